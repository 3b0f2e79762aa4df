// The menu's pictures after a bake: every one the menu draws is there and
// fits the 640 x 400 screen where the menu puts it; the pointer fits at every
// target; the flags hang from the flag point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bake.h"
#include "test_support.h"

using testsupport::read_all;
using testsupport::TempDir;

namespace {

struct Pic {
    int w = 0, h = 0;
    std::vector<uint8_t> px;  // top row first
    uint8_t at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
};

// The game's reader: sizes at bytes 18 and 22, bottom-up rows from byte 1078.
Pic load(const std::string &path) {
    std::vector<uint8_t> b = read_all(path);
    Pic p;
    if (b.size() < 1078) return p;
    p.w = b[18] | b[19] << 8;
    p.h = b[22] | b[23] << 8;
    const size_t row = size_t((p.w + 3) & ~3);
    if (b.size() < 1078 + row * size_t(p.h)) return Pic{};
    for (int q = 0; q < p.h; ++q)
        for (int r = 0; r < p.w; ++r) p.px.push_back(b[1078 + size_t(p.h - 1 - q) * row + size_t(r)]);
    return p;
}

class MenuArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        bake::bake_all(GROLMS_ASSETS, dir_->str());
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static Pic pic(const std::string &name) { return load((dir_->path() / (name + ".bmp")).string()); }
    static TempDir *dir_;
};
TempDir *MenuArt::dir_ = nullptr;

struct Place {
    std::string name;
    int x, y;
};

// Every spot the menu and the results screen draw a picture at.
std::vector<Place> placements() {
    std::vector<Place> v = {
        {"o55", 0, 28},    {"o54", 240, 100}, {"o8", 248, 140}, {"o0", 240, 180},  // main
        {"o50", 276, 220},
        {"o0", 240, 40},   {"o2", 244, 80},  {"o3", 228, 120}, {"o4", 222, 160},   // options
        {"o5", 184, 200},  {"o6", 224, 240}, {"o7", 296, 280},
        {"o8", 248, 40},   {"o53", 256, 268}, {"o9", 288, 300}, {"o7", 296, 332},  // setup, mode
        {"o51", 80, 20},   {"o51", 400, 20}, {"o52", 272, 20}, {"o7", 296, 360},   // results
    };
    for (int b = 1; b <= 5; ++b) v.push_back({"o" + std::to_string(b + 9), 316, 80});
    for (int s = 1; s <= 7; ++s) {
        v.push_back({"o" + std::to_string(s + 19), 364, 120});
        v.push_back({"o" + std::to_string(s + 19), 370, 160});
        v.push_back({"o" + std::to_string(s + 29), 360, 200});
    }
    for (int m = 1; m <= 6; ++m) v.push_back({"o" + std::to_string(m + 39), 320, 240});
    return v;
}

TEST_F(MenuArt, EveryPictureExistsAndFitsTheScreenWhereItIsDrawn) {
    for (const Place &p : placements()) {
        Pic img = pic(p.name);
        ASSERT_GT(img.w, 0) << p.name << " is missing or unreadable";
        ASSERT_GT(img.h, 0) << p.name;
        EXPECT_LE(p.x + img.w, 640) << p.name << " at " << p.x << "," << p.y;
        EXPECT_LE(p.y + img.h, 400) << p.name << " at " << p.x << "," << p.y;
        int ink = 0;
        for (uint8_t v : img.px) ink += v != 0;
        EXPECT_GT(ink, 0) << p.name << " is blank";
    }
}

TEST_F(MenuArt, StackedItemsDoNotOverlap) {
    // Top to bottom on one screen; a label shares its row with its value.
    const std::vector<std::vector<Place>> screens = {
        {{"o55", 0, 28}, {"o54", 240, 100}, {"o8", 248, 140}, {"o0", 240, 180}, {"o50", 276, 220}},
        {{"o0", 240, 40}, {"o2", 244, 80}, {"o3", 228, 120}, {"o4", 222, 160}, {"o5", 184, 200},
         {"o6", 224, 240}, {"o7", 296, 280}},
        {{"o53", 256, 268}, {"o9", 288, 300}, {"o7", 296, 332}},
    };
    for (const auto &screen : screens)
        for (size_t k = 1; k < screen.size(); ++k)
            EXPECT_LE(screen[k - 1].y + pic(screen[k - 1].name).h, screen[k].y)
                << screen[k - 1].name << " runs into " << screen[k].name;
    // Labels end before their values start.
    const Place rows[][2] = {{{"o2", 244, 80}, {"o14", 316, 80}},
                             {{"o3", 228, 120}, {"o20", 364, 120}},
                             {{"o4", 222, 160}, {"o20", 370, 160}},
                             {{"o5", 184, 200}, {"o30", 360, 200}},
                             {{"o6", 224, 240}, {"o40", 320, 240}}};
    for (const auto &r : rows) EXPECT_LE(r[0].x + pic(r[0].name).w, r[1].x) << r[0].name;
}

TEST_F(MenuArt, PointerFitsAtEveryTarget) {
    Pic ptr = pic("o1");
    ASSERT_GT(ptr.w, 0);
    const int targets[][2] = {{240, 120}, {250, 160}, {240, 200}, {276, 240}, {244, 96},
                              {228, 136}, {222, 176}, {184, 216}, {224, 256}, {296, 296},
                              {256, 284}, {288, 316}, {296, 348}, {288, 376}, {262, 193}};
    for (const auto &t : targets) {
        // Drawn with its top-left 32 left of and 16 above the target.
        int x = t[0] - 32, y = t[1] - 16;
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LE(x + ptr.w, 640);
        EXPECT_LE(y + ptr.h, 400);
    }
    // It stops short of the item it points at.
    EXPECT_LE(ptr.w, 32);
}

TEST_F(MenuArt, BackdropIsFourWrappingStrips) {
    Pic bg = pic("g0");
    ASSERT_EQ(bg.w, 320);
    ASSERT_EQ(bg.h, 120);
    // The fill colour under each strip is its last byte; keep it opaque.
    for (int k = 1; k <= 4; ++k) EXPECT_NE(bg.at(319, 30 * k - 1), 0) << "strip " << k;
}

TEST_F(MenuArt, FlagsHangFromTheFlagPoint) {
    // 175 is drawn 16 left of and 20 above the flag point, 176 20 above it:
    // the pole's foot is on the point in both, and 176 mirrors 175.
    Pic right = pic("s175"), left = pic("s176");
    ASSERT_EQ(right.w, 17);
    ASSERT_EQ(right.h, 21);
    ASSERT_EQ(left.w, right.w);
    ASSERT_EQ(left.h, right.h);
    EXPECT_NE(right.at(16, 20), 0);
    EXPECT_NE(left.at(0, 20), 0);
    for (int y = 0; y < right.h; ++y)
        for (int x = 0; x < right.w; ++x) EXPECT_EQ(right.at(x, y), left.at(right.w - 1 - x, y));
}

}  // namespace
