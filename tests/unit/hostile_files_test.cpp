// Damaged and hostile files: numbers past every limit, files that are not
// files, endless files, planted links and settings that cannot be saved.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/files.h"
#include "core/game_loop.h"
#include "core/numbers.h"
#include "fixture.h"
#include "gfx/gfx.h"
#include "input/replay.h"
#include "menus/menus.h"
#include "menus/prefs.h"
#include "platform/headless.h"
#include "terrain/terrain.h"
#include "weapons/shots.h"

namespace fs = std::filesystem;

namespace {

// Every file these tests make or check lives in the fixture's scratch folder; the name is joined
// with a single slash and is not checked.
std::string path_of(const std::string &name) { return scratch_dir() + "/" + name; }

// Reads the whole file as text. If the file cannot be opened, nothing is copied and the result is
// empty, so it differs from any non-empty expected text.
std::string read_text(const std::string &path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every number NumberReader gives for text, until it stops.
std::vector<int> numbers_of(const std::string &text, int lo = INT_MIN, int hi = INT_MAX) {
    // Opens the string's own bytes as a read-only stream. The cast only drops const, because mode
    // "r" never writes. The string outlives the stream, since the stream is closed before
    // returning.
    FILE *fp = fmemopen((void *)text.data(), text.size(), "r");
    // The range lo..hi goes to every next() call, so each number is clamped into that range.
    NumberReader in(fp);
    std::vector<int> out;
    int v;
    while (in.next(v, lo, hi)) out.push_back(v);
    std::fclose(fp);
    return out;
}

// Makes the scratch folder one nobody can create files in, root included
// (for root, through the immutable flag), and undoes it at the end.
class ReadOnlyFolder {
public:
    // Removes write permission and, for root, also sets the immutable flag, then tries to create a
    // probe file exclusively. works_ ends true only if that creation failed. A probe that was
    // created is unlinked, so it never shows up in other_files.
    ReadOnlyFolder() {
        chmod(scratch_dir().c_str(), 0555);
        if (geteuid() == 0) set_immutable(true);
        std::string probe = path_of("probe");
        int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        works_ = fd < 0;
        if (fd >= 0) {
            close(fd);
            unlink(probe.c_str());
        }
    }
    // The immutable flag is cleared before chmod, because Linux refuses mode changes on an
    // immutable inode even for root. In the other order the folder would stay read-only for later
    // tests.
    ~ReadOnlyFolder() {
        if (geteuid() == 0) set_immutable(false);
        chmod(scratch_dir().c_str(), 0755);
    }
    bool works() const { return works_; }

private:
    // Reads the inode flags, changes only the immutable bit and writes them back, so the other
    // flags stay as they were. Errors are ignored here; the probe in the constructor finds out
    // whether the folder was really locked.
    void set_immutable(bool on) {
        int fd = open(scratch_dir().c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        int flags = 0;
        if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        close(fd);
    }
    bool works_ = false;
};

// Names in the scratch folder other than the given ones: leftovers of a save.
std::vector<std::string> other_files(std::initializer_list<std::string> keep) {
    // Lists every entry of the scratch folder whose name is not in keep, in directory order. A
    // non-empty result means a save left a temporary or stray file.
    std::vector<std::string> left;
    for (const auto &e : fs::directory_iterator(scratch_dir())) {
        std::string n = e.path().filename().string();
        if (std::find(keep.begin(), keep.end(), n) == keep.end()) left.push_back(n);
    }
    return left;
}

}  // namespace

// NumberReader follows "%i" prefixes: 0x is hex and a leading 0 is octal. It clamps instead of
// wrapping. For "012 08", 012 reads as octal 10, and "08" gives 0 and then 8, because 8 is no
// octal digit. That yields {10, 0, 8, ...}.
TEST(Numbers, ReadLikePercentIButSaturate) {
    struct Case {
        const char *text;
        std::vector<int> want;
    } const cases[] = {
        {"2147483647 -2147483648", {INT_MAX, INT_MIN}},
        {"2147483648 -2147483649", {INT_MAX, INT_MIN}},
        {"4294967279 -4294967279", {INT_MAX, INT_MIN}},   // no wrapping to -17
        {"99999999999999999999999999999999", {INT_MAX}},
        {"0x7fffffff 0x80000000 -0x80000000 0xFFFFFFFFFF", {INT_MAX, INT_MAX, INT_MIN, INT_MAX}},
        {"012 08 0x1f +5 -0", {10, 0, 8, 31, 5, 0}},
        {" \t\n\r\v\f7\n", {7}},
        {"12abc 5", {12}},                   // glued text stops the reading, as "%i" would
        {"3 - 4", {3}},
        {"0x", {0}},
        {"0xg 9", {0}},
        {"", {}},
    };
    // Each case reads with the full int range as bounds.
    for (const Case &c : cases) EXPECT_EQ(numbers_of(c.text), c.want) << c.text;
    // Leading zeros are fine; a number longer than any real one ends the file.
    EXPECT_EQ(numbers_of(std::string(200, '0') + "1 2"), (std::vector<int>{1, 2}));
    // Two hundred zeros before a 1 are accepted, but a run of NUMBER_MAX_CHARS + 1 digits stops
    // the reading. The trailing 2 is never returned.
    EXPECT_EQ(numbers_of("1 " + std::string(NUMBER_MAX_CHARS + 1, '9') + " 2"),
              (std::vector<int>{1}));
    // A field's own range.
    EXPECT_EQ(numbers_of("-5 5 99999999999", -3, 3), (std::vector<int>{-3, 3, 3}));
    int v = 0;
    // number_in_text accepts trailing text after the number ("x" here) and clamps -99999999999 to
    // INT_MIN.
    EXPECT_TRUE(number_in_text("-99999999999x", v));
    EXPECT_EQ(v, INT_MIN);
    // Unlike NumberReader, number_in_text reads a leading 0 as decimal, so "010" is 10, not 8. It
    // fails when the text does not start with a number.
    EXPECT_TRUE(number_in_text("010", v));   // settings.txt is decimal
    EXPECT_EQ(v, 10);
    EXPECT_FALSE(number_in_text("x1", v));
}

// GameTest with nothing added; the name only groups these tests.
class Hostile : public GameTest {};

TEST_F(Hostile, EveryReaderSaturatesNumbersAtAndPastTheIntLimits) {
    // Palette: components far past the limits, with fades on top.
    write_file("jpal.txt", "2147483647 2147483648 -2147483648 -2147483649 4294967279 "
                           "-4294967279 0x7fffffff 99999999999999999999 0");
    // Entry 0 reads as INT_MAX, INT_MAX, INT_MIN and entry 1 as INT_MIN, INT_MAX, INT_MIN, so each
    // component ends at 63 or 0. The fade offsets of 0, -64 and 100 must not move them off those
    // limits.
    const struct { int offset, e0r, e0g, e0b, e1r, e1g, e1b; } fades[] = {
        {0, 63, 63, 0, 0, 63, 0},
        {-64, 63, 63, 0, 0, 63, 0},
        {100, 63, 63, 0, 0, 63, 0},
    };
    for (auto f : fades) {
        load_jpal(f.offset, f.offset, f.offset);
        const PalEntry *pal = headless::palette();
        EXPECT_EQ(pal[0].r, f.e0r) << f.offset;
        EXPECT_EQ(pal[0].g, f.e0g) << f.offset;
        EXPECT_EQ(pal[0].b, f.e0b) << f.offset;
        EXPECT_EQ(pal[1].r, f.e1r) << f.offset;
        EXPECT_EQ(pal[1].g, f.e1g) << f.offset;
        EXPECT_EQ(pal[1].b, f.e1b) << f.offset;
    }

    // Font: the low byte of the saturated number.
    write_file("tex.txt", "4294967279 -4294967279 2147483647 -2147483648 256 -1");
    // tex keeps the low byte of each clamped number. For example, 4294967279 becomes INT_MAX, low
    // byte 0xff, and -4294967279 becomes INT_MIN, low byte 0x00. The seventh byte has no number in
    // the file and is expected to be 0.
    ASSERT_TRUE(loadtex());
    const uint8_t font[] = {0xff, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00};
    for (int i = 0; i < 7; i++) EXPECT_EQ(tex[i], font[i]) << i;

    // Frame pacing.
    const struct { const char *text; int vsync, rest; } speeds[] = {
        {"4294967279 4294967279", INT_MAX, 12},
        {"-2147483649 -99999999999", INT_MIN, 12},
        {"1 2147483648", 1, 12},
    };
    // enable_vsync takes the clamped first number. timer_rest ends at 12 in all three cases,
    // whatever the clamped second number is.
    for (auto s : speeds) {
        write_file("game_speed.txt", s.text);
        load_game_speed_controls();
        EXPECT_EQ(enable_vsync, s.vsync) << s.text;
        EXPECT_EQ(timer_rest, s.rest) << s.text;
    }

    // options.txt: the limits clamp into each entry's range.
    write_file("options.txt", "0 0 0 0 0 0 0 4294967279 -4294967279 2147483648");
    // Ten numbers are given. The clamped ones must land on each entry's own limits, and map_w is
    // expected from map_size, not read directly.
    ASSERT_TRUE(load_options());
    EXPECT_EQ(jj[JJ::blood], 5);
    EXPECT_EQ(jj[JJ::view_w], 1);
    EXPECT_EQ(jj[JJ::view_h], 7);
    EXPECT_EQ(jj[JJ::map_w], 160);   // follows map_size

    // settings.txt.
    write_file("settings.txt", "window_w 99999999999\nnet_port -4294967279\n"
                               "net_input_delay 2147483648\nwindow_h -2147483649\n");
    // Resetting first makes keys absent from the file hold their defaults. The four present keys
    // are clamped: window_w to 16384, net_port to 1, net_input_delay to 4 and window_h to 0.
    default_prefs();
    ASSERT_TRUE(load_prefs());
    EXPECT_EQ(prefs[PREF::window_w], 16384);
    EXPECT_EQ(prefs[PREF::net_port], 1);
    EXPECT_EQ(prefs[PREF::net_input_delay], 4);
    EXPECT_EQ(prefs[PREF::window_h], 0);
}

TEST_F(Hostile, LevelNumbersPastTheLimitsLoad) {
    // No blocks; then a crate spawner, enemies and pictures whose numbers
    // are far past the int range (weapon + 17, kind + 120 must not overflow).
    std::string text;
    // 4000 zeros fill the block part with nothing. After them come eight records of five numbers
    // each, several of them far outside the int range.
    for (int i = 0; i < 4000; i++) text += "0 ";
    text += "1 4 -99999999999 100 0  1 4 -2147483648 101 0  1 15 -2147483648 200 0 "
            "1 15 4294967400 300 0  1 0 99999999999 400 0  1 14 -4294967296 500 0 "
            "1 1 0 -2147483649 0  1 2 0 4294967296 0 ";
    write_file("l0.txt", text);
    // One player, weapon set 1, and a crate count of zero before loading, so the count of 2
    // afterwards comes from the level file alone.
    jj[JJ::players] = 1;
    jj[JJ::weapon_set] = 1;
    jj[JJ::crate_count] = 0;
    EXPECT_TRUE(load_level(0));
    int spawners = 0, enemies = 0;
    for (const Shot &s : SHT) spawners += s.active != 0;
    // Enemies are bodies from index 2 on, found by comparing pointers into PLR. Indices 0 and 1
    // are not counted.
    for (const Body &b : PLR) enemies += b.active != 0 && &b >= PLR + 2;
    EXPECT_EQ(spawners, 2);
    EXPECT_EQ(jj[JJ::crate_count], 2);
    EXPECT_EQ(enemies, 0);   // no such kinds
}

TEST_F(Hostile, OnlyRegularFilesAreRead) {
    // A valid options.txt: loading it sets blood to 4, against 3 after set_default_settings.
    const std::string saved = "1 0 0 0 -64 160 100 4";
    write_file("real.txt", saved);
    fs::create_symlink("/dev/zero", path_of("zero"));
    struct Case {
        const char *what;
        void (*make)(const std::string &path);
        bool loads;
    } const cases[] = {
        {"directory", [](const std::string &p) { fs::create_directory(p); }, false},
        {"endless file", [](const std::string &p) { fs::create_symlink("/dev/zero", p); }, false},
        {"pipe", [](const std::string &p) { mkfifo(p.c_str(), 0644); }, false},
        {"huge sparse file",
         [](const std::string &p) {
             // The first bytes are valid options text, but the file is stretched one byte past
             // DATA_FILE_MAX_BYTES, so only its size can cause it to be refused.
             std::ofstream(p) << "1 0 0 0 -64 160 100 4";
             fs::resize_file(p, DATA_FILE_MAX_BYTES + 1);
         },
         false},
        {"link to a real file",
         [](const std::string &p) { fs::create_symlink(path_of("real.txt"), p); }, true},
    };
    for (const Case &c : cases) {
        // remove_all clears whatever the previous case left, whether a directory, a FIFO or a
        // link. For a link it removes the link, not its target.
        fs::remove_all(path_of("options.txt"));
        c.make(path_of("options.txt"));
        set_default_settings();
        EXPECT_EQ(load_options(), c.loads) << c.what;
        EXPECT_EQ(jj[JJ::blood], c.loads ? 4 : 3) << c.what;
        // The other readers go through the same door.
        fs::remove_all(path_of("jpal.txt"));
        c.make(path_of("jpal.txt"));
        // The palette set count goes up by one only when load_jpal actually read the file.
        int sets = headless::palette_sets();
        load_jpal(0, 0, 0);
        EXPECT_EQ(headless::palette_sets(), sets + (c.loads ? 1 : 0)) << c.what;
        fs::remove_all(path_of("jpal.txt"));
    }
}

TEST_F(Hostile, ASaveNeverWritesThroughAPlantedLink) {
    write_file("victim.txt", "precious");
    struct Case {
        const char *what;
        std::string planted;
        bool link;
    } const cases[] = {
        {"temporary name is a link", "options.txt.new", true},
        {"the file itself is a link", "options.txt", true},
    };
    for (const Case &c : cases) {
        // Both cases plant a link to victim.txt: once at the temporary name, once at the final
        // name.
        fs::remove_all(path_of(c.planted));
        if (c.link)
            fs::create_symlink(path_of("victim.txt"), path_of(c.planted));
        else
            fs::create_directory(path_of(c.planted));
        jj[JJ::blood] = 2;
        // The save must succeed and leave victim.txt unchanged. symlink_status does not follow
        // links, so options.txt must now be a regular file itself, not a link.
        EXPECT_TRUE(save_options()) << c.what;
        EXPECT_EQ(read_text(path_of("victim.txt")), "precious") << c.what;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path_of("options.txt")))) << c.what;
        set_default_settings();
        ASSERT_TRUE(load_options()) << c.what;
        EXPECT_EQ(jj[JJ::blood], 2) << c.what;
        // Only the kept names may remain; the planted name is allowed because it is removed just
        // below.
        EXPECT_EQ(other_files({"victim.txt", "options.txt", c.planted}),
                  std::vector<std::string>{})
            << c.what;
        fs::remove_all(path_of(c.planted));
    }
}

TEST_F(Hostile, AFailedSaveIsReportedAndKeepsTheOldFile) {
    // options.txt a folder: it cannot be replaced.
    fs::create_directory(path_of("options.txt"));
    // A directory at the final name makes the save fail. The directory must survive, and no
    // temporary file may be left behind.
    EXPECT_FALSE(save_options());
    EXPECT_TRUE(fs::is_directory(path_of("options.txt")));
    EXPECT_EQ(other_files({"options.txt"}), std::vector<std::string>{});
    fs::remove_all(path_of("options.txt"));

    // Either settings file a folder: leaving the menu says so (and the menu
    // then tells the player), and the other file is saved all the same.
    for (const char *blocked : {"options.txt", "settings.txt"}) {
        // Picks the settings file that is not blocked, which menu_close must still save.
        const char *other = std::string(blocked) == "options.txt" ? "settings.txt" : "options.txt";
        fs::remove(path_of(other));
        fs::remove(path_of(blocked));
        fs::create_directory(path_of(blocked));
        // menu_close reports false when either save fails, yet the other file must exist as a
        // regular file afterwards.
        EXPECT_FALSE(menu_close()) << blocked;
        EXPECT_TRUE(fs::is_directory(path_of(blocked))) << blocked;
        EXPECT_TRUE(fs::is_regular_file(path_of(other))) << blocked;
        EXPECT_EQ(other_files({"options.txt", "settings.txt"}), std::vector<std::string>{}) << blocked;
        fs::remove_all(path_of(blocked));
    }
    fs::remove(path_of("options.txt"));
    fs::remove(path_of("settings.txt"));

    // A folder nobody can write in.
    const std::string old = "1 0 0 0 -64 160 100 4";
    write_file("options.txt", old);
    write_file("settings.txt", "fullscreen 1\n");
    jj[JJ::blood] = 2;
    {
        // The block limits the folder lock, so the destructor restores write access before the
        // reads at the end. GTEST_SKIP returns from the test, and the destructor still runs then.
        ReadOnlyFolder ro;
        if (!ro.works()) GTEST_SKIP() << "this file system cannot make a folder read-only";
        EXPECT_FALSE(save_options());
        EXPECT_FALSE(save_prefs());
        EXPECT_FALSE(menu_close());
    }
    EXPECT_EQ(read_text(path_of("options.txt")), old);
    EXPECT_EQ(read_text(path_of("settings.txt")), "fullscreen 1\n");
    EXPECT_EQ(other_files({"options.txt", "settings.txt"}), std::vector<std::string>{});
    // With write access back, the same menu_close now succeeds.
    EXPECT_TRUE(menu_close());
}

TEST_F(Hostile, HugePicturesAreReadOnlyWhereTheyCanBeDrawn) {
    // A header claiming 65535 x 65535 over a file of the largest size we read.
    std::vector<uint8_t> b = bmp_bytes(4, 4, std::vector<uint8_t>(16, 9));
    // In the BMP info header, width is at offset 18 and height at 22. Setting their two low bytes
    // to 0xff, with the upper bytes 0 from the 4 x 4 picture, declares 65535 x 65535.
    b[18] = b[19] = b[22] = b[23] = 0xff;
    write_bytes("huge.bmp", b);
    // The file reaches exactly the largest size that is read, still far short of 65535 x 65535
    // pixels. No loader may draw it, and load_spic returns 0.
    fs::resize_file(path_of("huge.bmp"), DATA_FILE_MAX_BYTES);
    dobmp_mcga("huge.bmp", 0, 0, 1);
    dobmp("huge.bmp", 0, 0, 1, 1);
    dobmpbg("huge.bmp", 0, 0);
    dobmpls("huge.bmp", 0, 0, 0, 0);
    drwls("huge.bmp", 100, 100, 1);
    EXPECT_EQ(load_spic("huge.bmp", 0, 1), 0);

    // 65535 x 600 fits the size: only the corners that land on screen are
    // fetched, from the right places of the file.
    const long row = 65536, pixels = 1078;
    b = bmp_bytes(4, 4, std::vector<uint8_t>(16, 0));
    b.resize(pixels);
    b[18] = b[19] = 0xff;
    // The height 600 is stored little-endian: low byte 600 % 256 = 88, high byte 600 / 256 = 2.
    b[22] = 600 % 256;
    b[23] = 600 / 256;
    write_bytes("wide.bmp", b);
    fs::resize_file(path_of("wide.bmp"), pixels + 600 * row);
    {
        std::fstream f(path_of("wide.bmp"), std::ios::in | std::ios::out | std::ios::binary);
        // BMP rows run bottom-up, so the screen's top row is file row 599, and screen row 399 is
        // file row 599 - 399 = 200.
        const struct { long at; char v; } marks[] = {
            {pixels + 599 * row + 0, 9},       // top row, first column
            {pixels + 599 * row + 639, 8},     // top row, column 639
            {pixels + 599 * row + 65534, 7},   // top row, last column
            {pixels + 200 * row + 1, 6},       // row 399 from the top, column 1
        };
        for (auto m : marks) f.seekp(m.at).put(m.v);
    }
    dobmp_mcga("wide.bmp", 0, 0, 1);
    EXPECT_EQ(at(0, 0), 9);
    EXPECT_EQ(at(639, 0), 8);
    EXPECT_EQ(at(1, 399), 6);
    std::memset(vs, 0, sizeof vs);
    // With -1 the picture is mirrored: screen column 0 shows the top row's last pixel, 7.
    dobmp_mcga("wide.bmp", 0, 0, -1);
    EXPECT_EQ(at(0, 0), 7);
    dobmpls("wide.bmp", 0, 0, 2, 0);   // flipped: the file's first row at the top
    EXPECT_EQ(ls[599 * LS_W], 9);
    EXPECT_EQ(ls[200 * LS_W + 1], 6);
    // Past that size the file is not read at all.
    fs::resize_file(path_of("huge.bmp"), 4LL << 30);
    std::memset(bg, 1, sizeof bg);
    dobmpbg("huge.bmp", 0, 0);
    EXPECT_EQ(bg[0], 1);
}

TEST_F(Hostile, ViewTwoDrawsNothingInAOnePlayerGame) {
    write_solid_font(6);
    make_sprite(0, 4, 4, std::vector<uint8_t>(16, 5));
    write_bmp("p.bmp", 4, 4, std::vector<uint8_t>(16, 5));
    jj[JJ::players] = 1;
    psx = 640;
    psy = 400;
    drawc(0, 0, 'A', 5, 7, 2);
    wrt2(0, 0, 5, 5, 7, 2, "AAAA");
    wnum(0, 0, 123, 5, 7, 2);
    draw_sht(0, 0, 0, 2);
    draw_sht2(0, 0, 0, 2, 2);
    Pixel(0, 0, 5, 2);
    jline(0, 0, 10, 10, 5, 2);
    dobmp("p.bmp", 0, 0, 1, 2);
    // ASSERT stops at the first non-zero pixel of the 640 x 480 screen.
    for (int i = 0; i < 640 * 480; i++) ASSERT_EQ(vs[i], 0) << i;
}

TEST_F(Hostile, ReplaysAreReadOnlyFromRegularFilesAndSavedSafely) {
    Replay r, back;
    r.frames = 3;
    r.runs = {{5, 3}};
    std::string why;
    mkfifo(path_of("pipe.grr").c_str(), 0644);
    fs::create_symlink("/dev/zero", path_of("zero.grr"));
    // A FIFO and a link to /dev/zero are both refused before any replay data is decoded.
    EXPECT_FALSE(load_replay(path_of("pipe.grr").c_str(), back, why));
    EXPECT_FALSE(load_replay(path_of("zero.grr").c_str(), back, why));

    write_file("victim.txt", "precious");
    // A link planted at the temporary name must not be followed; victim.txt keeps its text.
    fs::create_symlink(path_of("victim.txt"), path_of("saved.grr.new"));
    ASSERT_TRUE(save_replay(path_of("saved.grr").c_str(), r));
    EXPECT_EQ(read_text(path_of("victim.txt")), "precious");
    std::ifstream in(path_of("saved.grr"), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    // The saved bytes must decode as a replay again, with the 3 frames kept.
    ASSERT_TRUE(decode_replay(bytes.data(), bytes.size(), back, why)) << why;
    EXPECT_EQ(back.frames, 3u);
}
