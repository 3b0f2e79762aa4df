// Checks on the baked data: reproducible bytes, and the layouts and roles the
// game relies on (palette, font store, message files, BMP headers), plus
// rejection of broken sources.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "bake.h"
#include "level.h"
#include "bake_util.h"
#include "icon.h"
#include "synth.h"
#include "test_support.h"

using testsupport::read_all;
using testsupport::TempDir;
namespace fs = std::filesystem;

namespace {

class Baked : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        files_ = bake::bake_all(GROLMS_ASSETS, dir_->str());
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static fs::path out(const std::string &name) { return dir_->path() / name; }

    static std::vector<long> numbers(const std::string &name) {
        std::ifstream in(out(name));
        std::vector<long> v;
        long x;
        while (in >> x) v.push_back(x);
        return v;
    }
    static std::string text(const std::string &name) {
        auto b = read_all(out(name));
        return std::string(b.begin(), b.end());
    }

    static TempDir *dir_;
    static std::vector<std::string> files_;
};
TempDir *Baked::dir_ = nullptr;
std::vector<std::string> Baked::files_;

uint32_t le16(const std::vector<uint8_t> &b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t le32(const std::vector<uint8_t> &b, size_t at) { return le16(b, at) | (le16(b, at + 2) << 16); }

TEST_F(Baked, SameSourcesBakeIdenticalBytes) {
    TempDir again;
    auto files2 = bake::bake_all(GROLMS_ASSETS, again.str());
    ASSERT_EQ(files_, files2);
    for (const auto &name : files_) EXPECT_EQ(read_all(out(name)), read_all(again.path() / name)) << name;
}

TEST_F(Baked, PaletteHonoursIndexRoles) {
    auto v = numbers("jpal.txt");
    ASSERT_EQ(v.size(), 768u);
    for (long c : v) ASSERT_TRUE(c >= 0 && c <= 63);
    auto rgb = [&](int i) { return std::make_tuple(v[3 * i], v[3 * i + 1], v[3 * i + 2]); };
    auto lum = [&](int i) { return v[3 * i] * 3 + v[3 * i + 1] * 6 + v[3 * i + 2]; };
    EXPECT_EQ(rgb(0), std::make_tuple(0L, 0L, 0L));
    // Divider bevel runs light to dark, and stays dark enough for hole walls.
    for (int i = 1; i < 5; ++i) EXPECT_GT(lum(i), lum(i + 1)) << i;
    for (int i = 1; i <= 5; ++i) EXPECT_LT(lum(i), 400) << i;
    // Colours drawn on top of each other or of the ground must differ.
    const std::vector<std::pair<int, int>> distinct = {
        {46, 200}, {46, 108}, {7, 46},   {23, 34},  {23, 61}, {8, 61},   {58, 61}, {16, 17},
        {47, 48},  {60, 61},  {185, 51}, {185, 60}, {240, 185}, {68, 46}, {6, 46},  {52, 46}};
    for (auto [a, b] : distinct) EXPECT_NE(rgb(a), rgb(b)) << a << " vs " << b;
    // Blood is red, the sky is blue, health is green.
    EXPECT_GT(v[3 * 23], 3 * v[3 * 23 + 1]);
    EXPECT_GT(v[3 * 46 + 2], v[3 * 46]);
    EXPECT_GT(v[3 * 34 + 1], v[3 * 34]);
}

TEST_F(Baked, FontStoreHasEveryGlyphAndWidth) {
    auto v = numbers("tex.txt");
    ASSERT_EQ(v.size(), 6796u);
    for (int c = 34; c <= 125; ++c) {
        int ink = 0;
        for (int k = 0; k < 72; ++k) ink += v[size_t(72 * (c - 33) + k)] != 0;
        EXPECT_GT(ink, 0) << "code " << c;
        long w = v[size_t(6663 + c)];
        EXPECT_TRUE(w >= 1 && w <= 9) << "code " << c << " width " << w;
    }
    // Text drawing adds these advances to every space and string end.
    EXPECT_EQ(v[6663 + 0], 0);
    EXPECT_EQ(v[6663 + 32], 0);
    // Digits share one advance so clocks do not jitter.
    for (int c = '0'; c <= '9'; ++c) EXPECT_EQ(v[size_t(6663 + c)], v[6663 + '0']) << char(c);
}

TEST_F(Baked, MessageFilesHoldTheMessagesTheGameAsksFor) {
    // file -> highest message number read by the game
    const std::map<int, int> needed = {{0, 3},  {1, 3},  {2, 10}, {3, 19},  {4, 1},  {5, 17},  {6, 1},
                                       {7, 1},  {8, 1},  {9, 1},  {10, 1},  {11, 1}, {12, 2},  {13, 2},
                                       {14, 4}, {15, 50}, {16, 3}, {17, 5}, {18, 2}, {19, 125}, {20, 2},
                                       {21, 2}};
    for (auto [file, last] : needed) {
        std::string name = "t" + std::to_string(file) + ".txt";
        ASSERT_TRUE(fs::exists(out(name))) << name;
        std::string t = text(name);
        EXPECT_EQ(t.find('\n'), std::string::npos) << name;
        EXPECT_GE(std::count(t.begin(), t.end(), '~'), last + 1) << name;
    }
    EXPECT_EQ(text("game_speed.txt"), "1 20\n");
}

TEST_F(Baked, PicturesFollowTheBmpLayoutTheGameReads) {
    int pictures = 0;
    for (const auto &name : files_) {
        if (name.size() < 4 || name.substr(name.size() - 4) != ".bmp") continue;
        ++pictures;
        auto b = read_all(out(name));
        ASSERT_GE(b.size(), 1078u) << name;
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(le16(b, 28), 8u) << name;   // bits per pixel
        EXPECT_EQ(le32(b, 30), 0u) << name;   // uncompressed
        EXPECT_EQ(le32(b, 10), 1078u) << name;
        uint32_t w = le16(b, 18), h = le16(b, 22);
        EXPECT_EQ(le16(b, 20), 0u);
        EXPECT_EQ(b.size(), 1078u + ((w + 3) & ~3u) * h) << name;
    }
    EXPECT_GT(pictures, 0);

    auto size = [&](int s) {
        auto b = read_all(out("s" + std::to_string(s) + ".bmp"));
        return b.size() < 1078 ? std::make_pair(0u, 0u) : std::make_pair(le16(b, 18), le16(b, 22));
    };
    for (int s : {139, 193, 194, 195, 196}) EXPECT_GT(size(s).first, 0u) << s;
    // The score sits at y 4 and the stage progress at y 16: digits must fit.
    for (int base : {210, 220})
        for (int d = 0; d < 10; ++d) EXPECT_EQ(size(base + d), size(base)) << base + d;
    EXPECT_LE(size(210).second, 12u);
    // The panel's bars are drawn at fixed spots over it; the weapon picture below it.
    EXPECT_GE(size(139).first, 56u);
    EXPECT_LE(size(139).second, 46u);
}

TEST_F(Baked, IconIsTheHeadPictureInWholePixelsOnClearGround) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    const std::string path = out(bake::kIconFile).string();
    ASSERT_TRUE(png_image_begin_read_from_file(&img, path.c_str())) << img.message;
    img.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> px(PNG_IMAGE_SIZE(img));
    ASSERT_TRUE(png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) << img.message;
    ASSERT_EQ(img.width, unsigned(bake::kIconSize));
    ASSERT_EQ(img.height, unsigned(bake::kIconSize));

    // The head is 12 x 10: five times that, centred, each of its pixels a
    // 5 x 5 block of its palette colour; around it and where it is clear,
    // nothing.
    auto b = read_all(out(std::string(bake::kIconPicture) + ".bmp"));
    const int w = int(le16(b, 18)), h = int(le16(b, 22)), stride = (w + 3) & ~3;
    const int scale = std::min(bake::kIconSize / w, bake::kIconSize / h);
    ASSERT_GE(scale, 2);
    const int x0 = (bake::kIconSize - w * scale) / 2, y0 = (bake::kIconSize - h * scale) / 2;
    int opaque = 0;
    for (int y = 0; y < bake::kIconSize; ++y)
        for (int x = 0; x < bake::kIconSize; ++x) {
            const uint8_t *p = &px[size_t(y * bake::kIconSize + x) * 4];
            const int sx = (x - x0) / scale, sy = (y - y0) / scale;
            const bool inside = x >= x0 && y >= y0 && sx < w && sy < h;
            const uint8_t i = inside ? b[1078 + size_t((h - 1 - sy) * stride + sx)] : 0;
            ASSERT_EQ(p[3], i ? 255 : 0) << x << "," << y;
            if (!i) continue;
            ++opaque;
            EXPECT_EQ(p[0], b[54 + i * 4 + 2]) << x << "," << y;   // the colour table is blue green red
            EXPECT_EQ(p[1], b[54 + i * 4 + 1]);
            EXPECT_EQ(p[2], b[54 + i * 4]);
        }
    EXPECT_GT(opaque, bake::kIconSize * bake::kIconSize / 2);
}

TEST_F(Baked, PixelRowsAreStoredBottomUp) {
    // The clock's 12 o'clock notch is near the top of the picture, so its
    // row must be near the end of the file.
    auto b = read_all(out("s195.bmp"));
    uint32_t w = le16(b, 18), h = le16(b, 22), stride = (w + 3) & ~3u;
    auto pixel = [&](uint32_t x, uint32_t y) { return b[1078 + (h - 1 - y) * stride + x]; };
    EXPECT_EQ(pixel(0, 0), 0);            // corner outside the round face
    EXPECT_NE(pixel(w / 2, h / 2), 0);    // hub
    EXPECT_NE(pixel(w / 2, 1), 0);        // notch at the top
}

// A baked 8-bit picture, top row first.
struct Pic {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    int at(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : px[size_t(y * w + x)]; }
};

Pic load_pic(const fs::path &p) {
    auto b = read_all(p);
    Pic pic;
    if (b.size() < 1078) return pic;
    pic.w = int(le16(b, 18));
    pic.h = int(le16(b, 22));
    const int stride = (pic.w + 3) & ~3;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) pic.px.push_back(b[size_t(1078 + (pic.h - 1 - y) * stride + x)]);
    return pic;
}

// The default level as the game builds it: landscape blocks, then pictures
// and hardening masks in record order.
struct Level {
    std::vector<uint8_t> ls = std::vector<uint8_t>(1280 * 800, 0);
    std::vector<std::array<long, 5>> records;  // active ones
    size_t numbers = 0;
    long background = -1;
};

Level load_level(const fs::path &dir, const std::string &name) {
    std::ifstream in(dir / name);
    std::vector<long> v;
    long x;
    while (in >> x) v.push_back(x);
    Level lv;
    lv.numbers = v.size();
    size_t p = 4000;
    if (v.size() < p) return lv;
    for (int b = 0; b < 4000; ++b) {
        if ((v[size_t(b)] & 255) == 0) continue;
        for (int i = 0; i < 256 && p < v.size(); ++i, ++p)
            lv.ls[size_t(((b / 80) * 16 + i / 16) * 1280 + (b % 80) * 16 + i % 16)] = uint8_t(v[p]);
    }
    for (int k = 0; k < 20000 && p + 5 <= v.size(); ++k, p += 5)
        if (v[p]) lv.records.push_back({v[p], v[p + 1], v[p + 2], v[p + 3], v[p + 4]});
    if (p < v.size()) lv.background = v[p];
    for (const auto &r : lv.records) {
        if (r[1] != 0 && r[1] != 5) continue;
        Pic pic = load_pic(dir / ("l" + std::to_string(r[2]) + ".bmp"));
        const int X = int(r[3] % 160) * 8, Y = int(r[3] / 160) * 8;
        for (int y = 0; y < pic.h; ++y)
            for (int x = 0; x < pic.w; ++x) {
                int c = pic.at(r[4] & 1 ? pic.w - 1 - x : x, r[4] & 2 ? pic.h - 1 - y : y);
                if (!c || X + x >= 1280 || Y + y >= 800) continue;
                uint8_t &g = lv.ls[size_t((Y + y) * 1280 + X + x)];
                if (r[1] == 0) g = uint8_t(c);
                else if (g <= 99) g = uint8_t(g + 100);
            }
    }
    return lv;
}

TEST_F(Baked, DefaultLevelIsACompleteLevelText) {
    std::vector<long> v = numbers("l5.txt");
    ASSERT_GE(v.size(), 4000u);
    size_t flagged = 0;
    for (size_t b = 0; b < 4000; ++b) flagged += (v[b] & 255) != 0;
    ASSERT_EQ(v.size(), 4000 + 256 * flagged + 5 * 20000 + 1);
    for (size_t i = 4000; i < 4000 + 256 * flagged; ++i) ASSERT_TRUE(v[i] >= 0 && v[i] <= 255) << i;

    Level lv = load_level(dir_->path(), "l5.txt");
    EXPECT_TRUE(fs::exists(out("g" + std::to_string(lv.background) + ".bmp")));
    std::map<long, int> per_type;
    for (const auto &r : lv.records) {
        EXPECT_TRUE(r[3] >= 0 && r[3] < 16000) << "cell " << r[3];
        ++per_type[r[1]];
        if (r[1] == 0 || r[1] == 5 || r[1] == 14) {
            EXPECT_TRUE(fs::exists(out("l" + std::to_string(r[2]) + ".bmp"))) << r[2];
        }
    }
    EXPECT_EQ(per_type[1], 1);
    EXPECT_EQ(per_type[2], 1);
    for (int type : {0, 3, 5, 14}) EXPECT_GT(per_type[type], 0) << "no objects of type " << type;
    // The arena offers both kinds of ground to fight over.
    int soft = 0, hard = 0;
    for (uint8_t g : lv.ls) soft += g >= 200, hard += g >= 100 && g < 200;
    EXPECT_GT(soft, 100000);
    EXPECT_GT(hard, 10000);
}

// Checks every start of a level: on the map, the body probes and the whole
// drawn body in open air (platform cells count as ground), ground within 16
// pixels below. Answers the starts' x positions in file order.
std::vector<int> check_starts(const Level &lv) {
    std::set<long> platforms;
    for (const auto &r : lv.records)
        if (r[1] == 3) platforms.insert(r[3]);
    auto blocked = [&](int x, int y) {
        return lv.ls[size_t(y * 1280 + x)] > 99 || (y % 8 <= 5 && platforms.count((y / 8) * 160 + x / 8));
    };
    std::vector<int> xs;
    for (const auto &r : lv.records) {
        if (r[1] != 1 && r[1] != 2) continue;
        const int x = int(r[3] % 160) * 8, y = int(r[3] / 160) * 8;
        xs.push_back(x);
        EXPECT_TRUE(x >= 8 && x < 1272 && y >= 8 && y < 780) << "start " << r[1];
        if (!(x >= 8 && x < 1272 && y >= 8 && y < 780)) continue;
        int solid = 0;
        for (int dy = -6; dy <= 3; ++dy)
            for (int dx = -6; dx <= 5; ++dx) solid += blocked(x + dx, y + dy);
        EXPECT_EQ(solid, 0) << "start " << r[1] << " is buried";
        int fall = 0;
        while (fall < 16 && !blocked(x, y + 4 + fall) && !blocked(x - 1, y + 4 + fall) && !blocked(x + 1, y + 4 + fall)) ++fall;
        EXPECT_LT(fall, 16) << "start " << r[1] << " has no ground close below";
    }
    return xs;
}

TEST_F(Baked, PlayersStartInOpenAirJustAboveTheGround) {
    Level lv = load_level(dir_->path(), "l5.txt");
    std::vector<int> xs = check_starts(lv);
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_GT(std::abs(xs[0] - xs[1]), 640);
}

// Points a run of tokens is worth when the streak is never broken.
long token_points(long tokens) {
    long points = 0, streak = 0;
    for (long i = 0; i < tokens; ++i) {
        ++streak;
        points += 1 + (streak > 24) + (streak > 49) + (streak > 74);
        if (streak > 99) streak = 0, points += 20;
    }
    return points;
}

TEST_F(Baked, EveryLevelIsPlayable) {
    // Campaign stages and the quota each must reach; the rest are arenas.
    const std::map<std::string, long> quota = {{"l9.txt", 500}, {"l10.txt", 800}};
    int arenas = 0;
    for (const auto &name : files_) {
        if (name[0] != 'l' || name.size() < 6 || name.compare(name.size() - 4, 4, ".txt") != 0) continue;
        SCOPED_TRACE(name);
        std::vector<long> v = numbers(name);
        ASSERT_GE(v.size(), 4000u);
        size_t flagged = 0;
        for (size_t b = 0; b < 4000; ++b) flagged += (v[b] & 255) != 0;
        ASSERT_EQ(v.size(), 4000 + 256 * flagged + 5 * 20000 + 1);
        Level lv = load_level(dir_->path(), name);
        EXPECT_TRUE(fs::exists(out("g" + std::to_string(lv.background) + ".bmp")));
        std::map<long, long> per_type;
        for (const auto &r : lv.records) {
            ASSERT_TRUE(r[3] >= 0 && r[3] < 16000) << "cell " << r[3];
            ++per_type[r[1]];
            if (r[1] == 0 || r[1] == 5 || r[1] == 14) {
                EXPECT_TRUE(fs::exists(out("l" + std::to_string(r[2]) + ".bmp")));
            }
            if (r[1] == 15) {
                EXPECT_TRUE(r[2] >= 120 && r[2] <= 123) << "enemy kind " << r[2];
            }
            if (r[1] == 4) {
                EXPECT_TRUE(r[2] >= 17 && r[2] <= 33) << "crate weapon " << r[2];
            }
        }
        std::vector<int> xs = check_starts(lv);
        EXPECT_EQ(per_type[1], 1);
        // Every level has a second start: loading may swap the two, and a
        // missing one would send player 1 wherever the last level left him.
        ASSERT_EQ(per_type[2], 1);
        auto q = quota.find(name);
        if (q != quota.end()) {
            EXPECT_EQ(xs[0], xs[1]) << "one-player stages start both on the same cell";
            EXPECT_EQ(per_type[18], 1) << "one exit";
            EXPECT_GE(token_points(per_type[17]), q->second);
            EXPECT_GT(per_type[15], 0) << "enemies";
        } else {
            ++arenas;
            EXPECT_GT(std::abs(xs[0] - xs[1]), 640);
            EXPECT_GE(per_type[16], 3) << "hill nodes";
            EXPECT_GT(per_type[4], 0) << "crate spawners";
        }
    }
    EXPECT_GE(arenas, 9);
    // The menu offers levels 1..10 (l0..l9) and the campaign goes on in l10.
    for (int n = 0; n <= 10; ++n) EXPECT_TRUE(fs::exists(out("l" + std::to_string(n) + ".txt"))) << "l" << n << ".txt";
}

// A hill node (and so a hill or a flag) on a start point is won before the
// other player has moved.
TEST_F(Baked, HillNodesStandClearOfTheStartPoints) {
    constexpr long kClear = 150;
    int levels = 0;
    for (const auto &name : files_) {
        if (name[0] != 'l' || name.size() < 6 || name.compare(name.size() - 4, 4, ".txt") != 0) continue;
        SCOPED_TRACE(name);
        Level lv = load_level(dir_->path(), name);
        std::vector<std::array<long, 2>> starts, nodes;
        for (const auto &r : lv.records) {
            const long x = (r[3] % 160) * 8, y = (r[3] / 160) * 8;
            if (r[1] == 1 || r[1] == 2) starts.push_back({x, y});
            if (r[1] == 16) nodes.push_back({x + 4, y + 4});   // the node dot sits mid-cell
        }
        for (const auto &n : nodes)
            for (const auto &st : starts) {
                const long dx = n[0] - st[0], dy = n[1] - st[1];
                EXPECT_GE(dx * dx + dy * dy, kClear * kClear)
                    << "node at (" << n[0] << ", " << n[1] << ") near the start at (" << st[0] << ", " << st[1] << ")";
            }
        levels += !nodes.empty();
    }
    EXPECT_GE(levels, 9);
}

// The setup menu names level N with message N of t2.txt; each level source
// carries the same name, so a level and its name can't drift apart.
TEST_F(Baked, MenuNamesEveryLevelAfterItsSource) {
    std::vector<std::string> menu;
    std::string t = text("t2.txt"), cur;
    for (char c : t) {
        if (c == '~') {
            menu.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    menu.push_back(cur);
    int named = 0;
    for (const auto &e : fs::directory_iterator(std::string(GROLMS_ASSETS) + "/levels")) {
        if (e.path().extension() != ".lvl") continue;
        SCOPED_TRACE(e.path().filename().string());
        std::ifstream in(e.path());
        std::string line, name;
        long level = -1;
        while (std::getline(in, line) && line != "map") {
            if (line.rfind("level ", 0) == 0) level = std::stol(line.substr(6));
            if (line.rfind("name ", 0) == 0) name = line.substr(5);
        }
        ASSERT_FALSE(name.empty()) << "no name line";
        if (level + 1 >= (long)menu.size() || level + 1 > 10) continue;   // not offered by the menu
        EXPECT_EQ(menu[size_t(level + 1)], name) << "level " << level;
        ++named;
    }
    EXPECT_EQ(named, 10);
}

TEST_F(Baked, MasksAndBodyFitTheirPlacement) {
    auto sprite = [&](int s) { return load_pic(out("s" + std::to_string(s) + ".bmp")); };
    // Craters grow in this order.
    int last = 0;
    for (int s : {231, 232, 233, 234, 282}) {
        Pic p = sprite(s);
        EXPECT_GT(p.w, last) << s;
        last = p.w;
    }
    // A clearing for a crate is a 40 x 40 square around the centre; the mask
    // spans it and clears everything within 20 pixels of the centre.
    Pic clear = sprite(234);
    ASSERT_GE(clear.w, 40);
    ASSERT_GE(clear.h, 40);
    for (int dy = -20; dy <= 20; ++dy)
        for (int dx = -20; dx <= 20; ++dx)
            if (dx * dx + dy * dy <= 400) {
                ASSERT_NE(clear.at(clear.w / 2 + dx, clear.h / 2 + dy), 0) << dx << "," << dy;
            }

    // Digging: left is the mirror of right, the hole lies ahead of the centre
    // and stops above the floor the feet stand on (centre + 4).
    Pic right = sprite(230), left = sprite(237);
    ASSERT_EQ(right.w, left.w);
    ASSERT_EQ(right.h, left.h);
    int ahead = 0, behind = 0;
    for (int y = 0; y < right.h; ++y)
        for (int x = 0; x < right.w; ++x) {
            EXPECT_EQ(right.at(x, y), left.at(right.w - 1 - x, y));
            if (!right.at(x, y)) continue;
            EXPECT_LE(y - right.h / 2, 3);
            (x > right.w / 2 ? ahead : behind)++;
        }
    EXPECT_GT(ahead, 4 * behind);

    // Body frames are drawn from centre - 6: feet on the row above the footing probe.
    for (int s = 240; s <= 248; ++s) {
        Pic p = sprite(s);
        ASSERT_EQ(p.w, 12) << s;
        ASSERT_EQ(p.h, 10) << s;
        int feet = 0;
        for (int x = 0; x < p.w; ++x) feet += p.at(x, 9) != 0;
        EXPECT_GT(feet, 0) << s;
        EXPECT_NE(p.at(6, 4), 0) << s;  // the head probe hits the body
    }
    for (int s : {186, 187}) EXPECT_GT(sprite(s).w, 0) << s;
    EXPECT_GT(load_pic(out("d0.bmp")).w, 0);
}

// Enemy pictures have the sizes the enemy drawing places them with, and
// their hit shape (non-zero pixels) covers the body centre.
TEST_F(Baked, EnemyPicturesFitTheirPlacement) {
    struct Want {
        int first, last, w, h, cx, cy;  // cx, cy: body centre in the picture; -1 = not a hit shape
    };
    const Want wants[] = {
        {129, 130, 13, 8, 6, 4},     // walker, drawn from centre - (6, 4)
        {131, 134, 17, 17, 8, 8},    // flyer, centre - (8, 8)
        {288, 288, 13, 15, 6, 12},   // barrel, centre - (6, 12)
        {297, 300, 13, 15, 6, 12},
        {301, 301, 9, 9, 4, 4},      // drone gun ball, centre - (4, 4)
        {302, 317, 21, 21, -1, -1},  // its gun in 16 headings, centre - (10, 10)
        {318, 318, 5, 5, 2, 2},      // strut anchor, anchor - (2, 2)
    };
    for (const Want &w : wants)
        for (int s = w.first; s <= w.last; ++s) {
            Pic p = load_pic(out("s" + std::to_string(s) + ".bmp"));
            ASSERT_EQ(p.w, w.w) << s;
            ASSERT_EQ(p.h, w.h) << s;
            if (w.cx >= 0) {
                EXPECT_NE(p.at(w.cx, w.cy), 0) << s;
            }
        }
    // Walkers stand on row 7 (centre + 3); barrels on row 14 (centre + 2),
    // where a resting shot's point leaves them.
    for (int s : {129, 130, 288, 300}) {
        Pic p = load_pic(out("s" + std::to_string(s) + ".bmp"));
        int feet = 0;
        for (int x = 0; x < p.w; ++x) feet += p.at(x, p.h - 1) != 0;
        EXPECT_GT(feet, 0) << s;
    }
}

// Copies the sources, spoils one file, and expects the bake to refuse.
struct BadSource {
    const char *name;
    const char *file;
    const char *append;
    const char *expect;  // part of the error message
};

void PrintTo(const BadSource &c, std::ostream *os) { *os << c.name; }

class RejectsBadSource : public ::testing::TestWithParam<BadSource> {};

TEST_P(RejectsBadSource, WithAClearMessage) {
    const BadSource &c = GetParam();
    TempDir src, dst;
    fs::copy(GROLMS_ASSETS, src.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    {
        std::ofstream f(src.path() / c.file, std::ios::app);
        f << c.append;
    }
    try {
        bake::bake_all(src.str(), dst.str());
        FAIL() << "bake accepted " << c.file;
    } catch (const bake::BakeError &e) {
        EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(fs::path(c.file).filename().string()), std::string::npos)
            << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, RejectsBadSource,
    ::testing::Values(
        BadSource{"PaletteIndexSetTwice", "palette/palette.txt", "\nset 46 1 2 3\n", "already set"},
        BadSource{"PaletteComponentTooBig", "palette/palette.txt", "\nset 12 70 0 0\n", "outside 0..63"},
        BadSource{"TildeInsideMessage", "text/t1.txt", "\n3: two~messages\n", "'~'"},
        BadSource{"GapInMessageNumbers", "text/t1.txt", "\n99: gap\n", "is missing"},
        BadSource{"PixelWithoutLegend", "sprites/hud.art", "\npic s300\n.Z.\nend\n", "no legend entry"},
        BadSource{"PictureDefinedTwice", "sprites/hud.art", "\npic s193\no\nend\n", "defined twice"},
        BadSource{"GapInSoundNumbers", "sounds/sounds.txt", "\nsound 30 x\nlayer wave=sine\n", "missing"},
        BadSource{"GlyphDefinedTwice", "font/font.txt", "\nglyph 'A'\n", "defined twice"},
        BadSource{"LevelPlacesUnknownPicture", "levels/arena.lvl", "\nplace 999 1 1\n", "no level defines it"},
        BadSource{"LevelObjectOffTheGrid", "levels/arena.lvl", "\nobject 1 0 170 5\n", "outside 0..159"},
        BadSource{"LevelPainterUnknown", "levels/arena.lvl", "\npicture 998 teapot 1\n", "unknown picture painter"}),
    [](const ::testing::TestParamInfo<BadSource> &info) { return std::string(info.param.name); });

}  // namespace

// ---- sound effects: rendered straight from the recipes
namespace {

struct RenderedSounds {
    std::vector<bake::SoundRecipe> recipes;
    std::vector<std::vector<double>> centred;  // -1..1
    std::vector<std::vector<uint8_t>> bytes;
};

const RenderedSounds &rendered_sounds() {
    static const RenderedSounds all = [] {
        RenderedSounds r;
        r.recipes = bake::parse_sound_recipes(std::string(GROLMS_ASSETS) + "/sounds/sounds.txt");
        for (const auto &rec : r.recipes) {
            r.bytes.push_back(bake::render_sound(rec));
            std::vector<double> c;
            for (uint8_t b : r.bytes.back()) c.push_back((double(b) - 128.0) / 127.0);
            r.centred.push_back(std::move(c));
        }
        return r;
    }();
    return all;
}

constexpr size_t kSpareSound = 19;  // never played; may be silent

TEST(Sounds, NoneHitsTheRails) {
    const auto &s = rendered_sounds();
    for (size_t i = 0; i < s.bytes.size(); ++i) {
        size_t railed = size_t(std::count_if(s.bytes[i].begin(), s.bytes[i].end(),
                                             [](uint8_t b) { return b == 0 || b == 255; }));
        EXPECT_LE(railed, 3u) << "sound " << i << " (" << s.recipes[i].name << ") clips";
    }
}

TEST(Sounds, EveryPlayedSoundIsAudibleAndLevelsAreBalanced) {
    const auto &s = rendered_sounds();
    ASSERT_EQ(s.centred.size(), 27u);
    for (size_t i = 0; i < s.centred.size(); ++i) {
        if (i == kSpareSound) continue;
        double loud = bake::short_term_loudness(s.centred[i]);
        // About 10 dB between the quietest and the loudest effect at most.
        EXPECT_GT(loud, 0.14) << "sound " << i << " (" << s.recipes[i].name << ") is too quiet";
        EXPECT_LT(loud, 0.45) << "sound " << i << " (" << s.recipes[i].name << ") is too loud";
    }
}

// A coarse fingerprint: length, how the energy spreads over four bands and
// when it happens. Two effects that match on all of it would sound alike.
struct Print {
    double seconds, centre_time;
    std::array<double, 4> band;
};

Print fingerprint(const std::vector<double> &x) {
    Print p{double(x.size()) / bake::kSampleRate, 0, {}};
    const double cuts[3] = {300, 1200, 4000};
    std::array<double, 3> lp{}, k{};
    for (int c = 0; c < 3; ++c) k[c] = 1.0 - std::exp(-2 * 3.14159265358979 * cuts[c] / bake::kSampleRate);
    double total = 0, weighted_t = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        for (int c = 0; c < 3; ++c) lp[c] += k[c] * (x[i] - lp[c]);
        double parts[4] = {lp[0], lp[1] - lp[0], lp[2] - lp[1], x[i] - lp[2]};
        for (int b = 0; b < 4; ++b) p.band[b] += parts[b] * parts[b];
        total += x[i] * x[i];
        weighted_t += x[i] * x[i] * double(i) / bake::kSampleRate;
    }
    double bands = p.band[0] + p.band[1] + p.band[2] + p.band[3];
    for (double &b : p.band) b /= std::max(bands, 1e-12);
    p.centre_time = weighted_t / std::max(total, 1e-12);
    return p;
}

TEST(Sounds, NoTwoEffectsSoundAlike) {
    const auto &s = rendered_sounds();
    std::vector<Print> prints;
    for (const auto &x : s.centred) prints.push_back(fingerprint(x));
    for (size_t a = 0; a < prints.size(); ++a) {
        for (size_t b = a + 1; b < prints.size(); ++b) {
            if (a == kSpareSound || b == kSpareSound) continue;
            const Print &p = prints[a], &q = prints[b];
            double spread = 0;
            for (int k = 0; k < 4; ++k) spread = std::max(spread, std::fabs(p.band[k] - q.band[k]));
            bool same_length = std::fabs(p.seconds - q.seconds) < 0.1 * std::max(p.seconds, q.seconds);
            bool same_timing = std::fabs(p.centre_time - q.centre_time) < 0.015;
            EXPECT_FALSE(same_length && same_timing && spread < 0.05)
                << "sounds " << a << " (" << s.recipes[a].name << ") and " << b << " (" << s.recipes[b].name
                << ") are near copies";
        }
    }
}

}  // namespace

// Landscape bytes a blast turns into scenery or nothing.
static bool soft(int v) { return (v >= 200 && v <= 216) || v >= 248; }

// Carving turns soft ground into the dark walls of a hole (or nothing) and
// leaves scenery where it is: grass, tufts, snow or drips resting on soft
// ground, or hanging under it, would float after a blast. The ground's own
// dressing keeps to ground that stays, or is made of ground that goes.
TEST(LevelArt, NoDressingRestsOnGroundABlastRemoves) {
    auto loose = [](int v) { return v > 5 && v <= 99; };   // scenery, not a hole's wall
    int levels = 0;
    for (const auto &e : fs::directory_iterator(GROLMS_ASSETS "/levels")) {
        if (e.path().extension() != ".lvl") continue;
        SCOPED_TRACE(e.path().filename().string());
        const bake::CompiledLevel lv = bake::compile_level(e.path().string());
        ++levels;
        // Walkway planks are built across a gap on purpose.
        std::set<int> walkways;
        for (const auto &r : lv.records)
            if (r.type == 3) walkways.insert(r.cell);
        int resting = 0, hanging = 0;
        for (int y = 1; y + 1 < bake::kLevelH; ++y)
            for (int x = 0; x < bake::kLevelW; ++x) {
                if (!loose(lv.land[size_t(y * bake::kLevelW + x)])) continue;
                if (walkways.count((y / 8) * bake::kGridW + x / 8)) continue;
                resting += soft(lv.land[size_t((y + 1) * bake::kLevelW + x)]);
                hanging += soft(lv.land[size_t((y - 1) * bake::kLevelW + x)]);
            }
        EXPECT_EQ(resting, 0) << "scenery pixels resting on soft ground";
        EXPECT_EQ(hanging, 0) << "scenery pixels hanging under soft ground";
    }
    EXPECT_GE(levels, 11);
}

// The same for the small pictures set on the ground (mushrooms, tufts,
// bushes, bones): each stands on ground that stays.
TEST(LevelArt, SmallPicturesStandOnGroundThatStays) {
    const std::set<std::string> small = {"mushroom", "skull", "tall_grass", "bush"};
    const bake::LevelBake baked = bake::bake_levels(GROLMS_ASSETS "/levels");
    std::map<std::string, const bake::Image *> images;
    for (const auto &pic : baked.pictures) images[pic.name] = &pic.img;
    int checked = 0;
    for (const auto &lv : baked.levels) {
        SCOPED_TRACE(lv.source);
        std::map<int, std::string> painter;
        for (const auto &req : lv.pictures)
            if (req.letter == 'l') painter[req.number] = req.painter;
        for (const auto &r : lv.records) {
            if ((r.type != 0 && r.type != 14) || !small.count(painter[r.number])) continue;
            const bake::Image &img = *images.at("l" + std::to_string(r.number));
            const int X = (r.cell % bake::kGridW) * 8, Y = (r.cell / bake::kGridW) * 8;
            ++checked;
            for (int x = 0; x < img.w; ++x) {
                int bottom = -1;
                for (int y = 0; y < img.h; ++y) {
                    const int px = r.param & 1 ? img.w - 1 - x : x, py = r.param & 2 ? img.h - 1 - y : y;
                    if (img.get(px, py)) bottom = y;
                }
                const int gx = X + x, gy = Y + bottom + 1;
                if (bottom < 0 || gx >= bake::kLevelW || gy >= bake::kLevelH) continue;
                EXPECT_FALSE(soft(lv.land[size_t(gy * bake::kLevelW + gx)]))
                    << painter[r.number] << " l" << r.number << " stands on soft ground at " << gx << " " << gy;
            }
        }
    }
    EXPECT_GT(checked, 0);
}
