// Loads the baked sound datafile with the real Allegro 4 library, the way
// the game does, and checks every sample the game plays is there.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "bake.h"
#include "test_support.h"

#define ALLEGRO_NO_MAGIC_MAIN
#define ALLEGRO_USE_CONSOLE
#include <allegro.h>

namespace {

TEST(SoundDatafile, LoadsAsTwentySevenDistinctSamples) {
    testsupport::TempDir dir;
    // Baking into a fresh temp dir produces the datafile; install_allegro with SYSTEM_NONE needs
    // no display or sound driver, and it must run before load_datafile.
    bake::bake_all(GROLMS_ASSETS, dir.str());
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    std::string path = dir.str() + "/vudida.dat";
    DATAFILE *dat = load_datafile(path.c_str());
    ASSERT_NE(dat, nullptr) << "Allegro could not load " << path;

    // Allegro ends the object array with a DAT_END entry, so counting up to it gives the number of
    // objects.
    int count = 0;
    while (dat[count].type != DAT_END) ++count;
    EXPECT_EQ(count, 27);

    std::set<std::string> bodies;
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(dat[i].type, DAT_SAMPLE) << "object " << i;
        const SAMPLE *s = static_cast<const SAMPLE *>(dat[i].dat);
        EXPECT_EQ(s->bits, 8) << i;
        EXPECT_EQ(s->stereo, 0) << i;
        EXPECT_EQ(s->freq, 22050) << i;
        // Length in seconds is frames over rate: 33075 frames at 22050 Hz is exactly 1.5 s, the
        // limit for every sample but 25.
        double seconds = double(s->len) / s->freq;
        EXPECT_GT(s->len, 0UL) << i;
        EXPECT_LE(seconds, i == 25 ? 3.5 : 1.5) << "sample " << i;
        const unsigned char *p = static_cast<const unsigned char *>(s->data);
        // Byte-identical samples collapse into one set entry, so the size check below fails.
        bodies.insert(std::string(p, p + s->len));
        if (i != 19) {  // 19 is never played and may be silent
            int lo = 255, hi = 0;
            // Unsigned 8-bit samples span 0 to 255; a peak-to-peak range above 150 rules out
            // near-silence.
            for (unsigned long k = 0; k < s->len; ++k) lo = std::min(lo, int(p[k])), hi = std::max(hi, int(p[k]));
            EXPECT_GT(hi - lo, 150) << "sample " << i << " is nearly silent";
        }
    }
    EXPECT_EQ(bodies.size(), size_t(count)) << "two samples are identical";
    unload_datafile(dat);
}

}  // namespace
