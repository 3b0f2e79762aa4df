// Small seeds for fuzz_datafile, written by the baker's own datafile writer
// (the game's vudida.dat is a seed too, but a big one): a lone short sample,
// and two samples of other rates and lengths.
//   datafile_seeds OUT_DIR
#include <cstdio>
#include <string>
#include <vector>

#include "bake_util.h"
#include "datafile.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    enum : int { SILENCE = 128, LOUD = 255, SLOW_RATE = 8000, FAST_RATE = 44100 };
    const std::string out = argv[1];
    const bake::DatSample click{"CLICK", SLOW_RATE, {SILENCE, LOUD, 0, SILENCE}};
    const bake::DatSample tone{"TONE", FAST_RATE, std::vector<uint8_t>(64, LOUD)};
    bake::write_bytes(out + "/one.dat", bake::encode_sample_datafile({click}));
    bake::write_bytes(out + "/two.dat", bake::encode_sample_datafile({click, tone}));
    return 0;
}
