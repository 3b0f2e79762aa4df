// The menu: backdrop, titles, labels, values, pointer; the flags.
//
// Menu words are set in the menu's own display face: bold 7-row capitals,
// scaled up, shaded down a palette ramp, ringed in black and dropped on a
// shadow. The pointer is drawn at (target - (32, 16)), so every item picture
// puts the middle of its letters where the pointer's tip lands.
#include <cmath>
#include <string>

#include "bake_util.h"
#include "noise.h"
#include "paint.h"
#include "sprites.h"

namespace bake {

namespace {

using paint::bayer;
using paint::ramp;
using paint::ridge;

// Palette roles (assets/palette/ROLES.md); ramps run dark to light.
constexpr int kBrass0 = 190, kBrass1 = 199;
constexpr int kIce0 = 174, kIce1 = 181;
constexpr int kFire0 = 56, kFire1 = 63;
constexpr int kSteel0 = 126, kSteel1 = 133;
constexpr int kSlate0 = 182;                     // 182..189, blue-black to grey
constexpr int kViolet0 = 96;                     // 96..99, violet crystal
constexpr int kPurple0 = 30;                     // 30..33, the Grolm's skin
constexpr int kWood0 = 84;                       // 84..91
constexpr uint8_t kInk = 100, kInkSoft = 101;    // near-black outline, shadow
constexpr uint8_t kSky = 46;
constexpr uint8_t kDusk = 99, kGlowPink = 25, kGlowWarm = 26;
constexpr uint8_t kWhite = 16, kEmber = 57, kEmberHot = 59, kLamp = 47;

// ---- the display face ----

struct Glyph {
    char c;
    const char *rows[7];
};

// Bold capitals: two-pixel stems, seven rows; the width is the row length.
const Glyph kFace[] = {
    {'A', {".####.", "##..##", "##..##", "######", "##..##", "##..##", "##..##"}},
    {'B', {"#####.", "##..##", "##..##", "#####.", "##..##", "##..##", "#####."}},
    {'C', {".####.", "##..##", "##....", "##....", "##....", "##..##", ".####."}},
    {'D', {"####..", "##.##.", "##..##", "##..##", "##..##", "##.##.", "####.."}},
    {'E', {"######", "##....", "##....", "#####.", "##....", "##....", "######"}},
    {'F', {"######", "##....", "##....", "#####.", "##....", "##....", "##...."}},
    {'G', {".####.", "##..##", "##....", "##.###", "##..##", "##..##", ".#####"}},
    {'H', {"##..##", "##..##", "##..##", "######", "##..##", "##..##", "##..##"}},
    {'I', {"##", "##", "##", "##", "##", "##", "##"}},
    {'J', {"....##", "....##", "....##", "....##", "##..##", "##..##", ".####."}},
    {'K', {"##..##", "##.##.", "####..", "###...", "####..", "##.##.", "##..##"}},
    {'L', {"##....", "##....", "##....", "##....", "##....", "##....", "######"}},
    {'M', {"##...##", "###.###", "#######", "##.#.##", "##...##", "##...##", "##...##"}},
    {'N', {"##..##", "###.##", "######", "##.###", "##..##", "##..##", "##..##"}},
    {'O', {".####.", "##..##", "##..##", "##..##", "##..##", "##..##", ".####."}},
    {'P', {"#####.", "##..##", "##..##", "#####.", "##....", "##....", "##...."}},
    {'Q', {".####.", "##..##", "##..##", "##..##", "##.###", ".####.", "....##"}},
    {'R', {"#####.", "##..##", "##..##", "#####.", "####..", "##.##.", "##..##"}},
    {'S', {".####.", "##..##", "##....", ".####.", "....##", "##..##", ".####."}},
    {'T', {"######", "..##..", "..##..", "..##..", "..##..", "..##..", "..##.."}},
    {'U', {"##..##", "##..##", "##..##", "##..##", "##..##", "##..##", ".####."}},
    {'V', {"##..##", "##..##", "##..##", "##..##", "##..##", ".####.", "..##.."}},
    {'W', {"##...##", "##...##", "##...##", "##.#.##", "#######", "###.###", "##...##"}},
    {'X', {"##..##", "##..##", ".####.", "..##..", ".####.", "##..##", "##..##"}},
    {'Y', {"##..##", "##..##", "##..##", ".####.", "..##..", "..##..", "..##.."}},
    {'Z', {"######", "....##", "...##.", "..##..", ".##...", "##....", "######"}},
    {'0', {".####.", "##..##", "##.###", "######", "###.##", "##..##", ".####."}},
    {'1', {".##.", "###.", ".##.", ".##.", ".##.", ".##.", "####"}},
    {'2', {".####.", "##..##", "....##", "..###.", ".##...", "##....", "######"}},
    {'3', {".####.", "##..##", "....##", "..###.", "....##", "##..##", ".####."}},
    {'4', {"...##.", "..###.", ".####.", "##.##.", "######", "...##.", "...##."}},
    {'5', {"######", "##....", "#####.", "....##", "....##", "##..##", ".####."}},
    {'6', {".####.", "##....", "##....", "#####.", "##..##", "##..##", ".####."}},
    {'7', {"######", "....##", "...##.", "..##..", "..##..", "..##..", "..##.."}},
    {'8', {".####.", "##..##", "##..##", ".####.", "##..##", "##..##", ".####."}},
    {'9', {".####.", "##..##", "##..##", ".#####", "....##", "....##", ".####."}},
    // A small times sign for screen sizes: "640x400".
    {'x', {".....", ".....", "##.##", ".###.", "..#..", ".###.", "##.##"}},
    {'%', {"##...#", "##..##", "...##.", "..##..", ".##...", "##..##", "#...##"}},
    {'-', {"....", "....", "....", "####", "....", "....", "...."}},
    {'!', {"##", "##", "##", "##", "##", "..", "##"}},
    {' ', {"...", "...", "...", "...", "...", "...", "..."}},
};
constexpr int kFaceRows = 7;

const Glyph &glyph(char c, const std::string &text) {
    for (const Glyph &g : kFace)
        if (g.c == c) return g;
    throw BakeError("menu face has no glyph '" + std::string(1, c) + "' (in \"" + text + "\")");
}

// How a word is set: scale of the face, the ramp its letters are shaded
// with (dark index, light index) and the blank rows above it.
struct Style {
    int sx, sy;
    int dark, light;
    int pad;
};

// Navigation items and titles, option labels, option values, result banners.
constexpr Style kItem{2, 3, kBrass0, kBrass1, 3};
constexpr Style kMain{2, 4, kBrass0, kBrass1, 3};
constexpr Style kLabel{2, 3, kIce0, kIce1, 3};
constexpr Style kValue{2, 3, kFire0 + 1, kFire1 - 1, 3};
constexpr Style kWin{3, 4, kFire0 + 1, kFire1 - 1, 0};
constexpr Style kDraw{3, 4, kSteel0, kSteel1, 0};

// Shadow offset below and right of the outline.
constexpr int kShadowX = 2, kShadowY = 2;

Image words(const std::string &text, const Style &st) {
    // Lay the glyphs out at face size, one blank column between letters.
    int w1 = 0;
    for (size_t i = 0; i < text.size(); ++i)
        w1 += int(std::string(glyph(text[i], text).rows[0]).size()) + (i + 1 < text.size() ? 1 : 0);
    std::vector<uint8_t> face(size_t(w1) * kFaceRows, 0);
    int pen = 0;
    for (char c : text) {
        const Glyph &g = glyph(c, text);
        int gw = int(std::string(g.rows[0]).size());
        for (int y = 0; y < kFaceRows; ++y)
            for (int x = 0; x < gw; ++x)
                if (g.rows[y][x] == '#') face[size_t(y) * size_t(w1) + size_t(pen + x)] = 1;
        pen += gw + 1;
    }

    const int W = w1 * st.sx, H = kFaceRows * st.sy;
    auto ink = [&](int x, int y) {  // scaled face, (0, 0) its top-left
        if (x < 0 || y < 0 || x >= W || y >= H) return false;
        return face[size_t(y / st.sy) * size_t(w1) + size_t(x / st.sx)] != 0;
    };
    const int ox = 1, oy = st.pad + 1;  // letters start inside the outline
    Image img(W + 2 + kShadowX, st.pad + H + 2 + kShadowY);

    // Letters: bright at the top, sinking to the dark end at the foot, with
    // a lighter rim where light catches the top and left edges.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!ink(x, y)) continue;
            double f = H > 1 ? double(y) / double(H - 1) : 0.0;
            double t = f < 0.55 ? 1.0 - f * 0.9 : 0.5 - (f - 0.55) * 0.9;
            if (!ink(x, y - 1)) t = 1.0;
            else if (!ink(x - 1, y)) t += 0.15;
            if (!ink(x, y + 1) || !ink(x + 1, y)) t -= 0.2;
            img.set(ox + x, oy + y, ramp(st.dark, st.light, t));
        }
    // Black ring around the letters.
    Image ringed = img;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            if (img.get(x, y)) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) near = img.get(x + dx, y + dy) != 0;
            if (near) ringed.set(x, y, kInk);
        }
    // Drop shadow of letters and ring.
    Image out = ringed;
    for (int y = 0; y < ringed.h; ++y)
        for (int x = 0; x < ringed.w; ++x)
            if (!out.get(x, y) && ringed.get(x - kShadowX, y - kShadowY)) out.set(x, y, kInkSoft);
    return out;
}

template <const char *Text, const Style *St>
Image gen_words(const Palette &) { return words(Text, *St); }

// ---- the pointer: a Grolm's claw with a glowing eye ----

// The game draws the pointer with its top-left 32 left of and 16 above the
// target; the claw's tip is at (29, 14), just short of the item it points at.
constexpr int kTipX = 29, kTipY = 14;

Image gen_pointer(const Palette &) {
    Image img(30, 28);
    // Arrow head: a barbed triangle from x 9 to the tip, with a short shaft.
    auto inside = [&](int x, int y) {
        double dy = std::fabs(y - kTipY);
        if (x >= 9 && x <= kTipX && dy <= (kTipX - x) * 0.62 + 0.4) {
            // A notch at the back makes the barbs.
            if (x < 15 && dy < (15 - x) * 0.9) return false;
            return true;
        }
        return x >= 2 && x < 15 && dy <= 2.4;  // shaft
    };
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            if (!inside(x, y)) continue;
            // Lit from the top left: upper half lighter.
            double t = 0.75 - (y - kTipY) * 0.09 - (x - 20) * 0.01;
            if (!inside(x, y - 1)) t += 0.3;
            if (!inside(x, y + 1)) t -= 0.3;
            img.set(x, y, ramp(kPurple0, kPurple0 + 3, t));
        }
    // The eye: a glowing yellow almond with a slit pupil.
    for (int y = kTipY - 2; y <= kTipY + 2; ++y)
        for (int x = 16; x <= 24; ++x) {
            double u = (x - 20) / 4.5, v = (y - kTipY) / (2.6 * (1 - u * u) + 0.01);
            if (std::fabs(u) > 1 || std::fabs(v) > 1) continue;
            img.set(x, y, std::fabs(v) > 0.6 || std::fabs(u) > 0.75 ? kEmberHot + 1 : kEmberHot + 3);
        }
    for (int y = kTipY - 2; y <= kTipY + 2; ++y) img.set(20, y, kInk);
    img.set(21, kTipY - 1, kWhite);  // glint
    // Ring, then a faint ember glow dithered around it.
    Image ringed = img;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            if (img.get(x, y)) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) near = img.get(x + dx, y + dy) != 0;
            if (near) ringed.set(x, y, kInk);
        }
    Image out = ringed;
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            if (ringed.get(x, y)) continue;
            int close = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) close += ringed.get(x + dx, y + dy) == kInk;
            if (close > 0 && bayer(x, y) < 0.08 * close) out.set(x, y, kEmber);
        }
    return out;
}

// ---- the flag: carried on a pole, the cloth streaming behind ----

// Sprite 175 faces right (the carrier runs right, the cloth trails left):
// 17 x 21, the pole at column 16 with its foot at row 20, the flag point.
// Sprite 176 is its mirror, pole at column 0.
Image flag_right() {
    const int w = 17, h = 21, pole = 16;
    Image img(w, h);
    for (int y = 2; y < h; ++y) img.set(pole, y, y < 10 ? kWood0 + 6 : kWood0 + 4);
    img.set(pole, 0, kBrass1);  // brass knob
    img.set(pole, 1, kBrass0 + 5);
    // Cloth rows 2..10, waving: each column dips along a sine.
    for (int x = 1; x < pole; ++x) {
        double wave = std::sin((pole - x) * 0.55) * 1.2;
        int top = 2 + int(std::lround(wave + (pole - x) * 0.08));
        int bottom = top + 8 - (x < 4 ? (4 - x) : 0);  // swallowtail end
        for (int y = top; y <= bottom; ++y) {
            double t = 0.85 - double(y - top) / 9 * 0.5 - (wave < 0 ? 0.25 : 0);
            uint8_t v = ramp(kFire0 + 1, kFire1 - 2, t);
            if (y == top) v = kFire1 - 2;
            if (y == bottom) v = kFire0 + 1;
            img.set(x, y, v);
        }
        if (x < 3) img.set(x, top + 4, 0);  // the fork of the tail
    }
    // The Grolm eye on the cloth.
    static const char *const eye[] = {".ooo.", "oyOyo", ".ooo."};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            char c = eye[y][x];
            if (c == 'o') img.set(7 + x, 5 + y, kInk);
            if (c == 'y') img.set(7 + x, 5 + y, kWhite);
            if (c == 'O') img.set(7 + x, 5 + y, kInk);
        }
    return img;
}

Image gen_flag_right(const Palette &) { return flag_right(); }

Image gen_flag_left(const Palette &) {
    Image r = flag_right(), l(r.w, r.h);
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) l.set(r.w - 1 - x, y, r.get(x, y));
    return l;
}

// ---- the backdrop g0: dusk over the Grolm hills ----
// Four 30-row strips, far to near; every strip wraps at 320 and its last row
// is the colour the game fills the band below it with, so each strip's foot
// fades into that colour.

Image gen_backdrop(const Palette &) {
    const uint32_t seed = 1907;
    Image img(320, 120);

    // Strip 1: dusk sky glowing behind far violet peaks.
    for (int x = 0; x < 320; ++x) {
        auto peak = [&](int xx) {
            double n = 1 - std::fabs(2 * ridge(xx, 64, seed) - 1);
            return 5 + int((1 - (0.75 * n * n + 0.25 * ridge(xx, 16, seed + 1))) * 26);
        };
        int top = std::min(27, peak(x));
        bool lit = top < peak((x + 319) % 320);
        for (int y = 0; y < 30; ++y) {
            uint8_t v;
            if (y < top) {
                // Sky: blue at the top, lavender, then the warm glow low down.
                double f = double(y) / 26;
                if (f < 0.35) v = bayer(x, y) < f / 0.35 ? kDusk - 1 : kSky;
                else if (f < 0.7) v = bayer(x, y) < (f - 0.35) / 0.35 ? kDusk : kDusk - 1;
                else v = bayer(x, y) < (f - 0.7) / 0.3 ? (f > 0.92 ? kGlowWarm : kGlowPink) : kDusk;
            } else {
                int d = y - top;
                v = uint8_t(kViolet0 + 1);
                if (d == 0) v = lit ? kViolet0 + 3 : kViolet0 + 2;
                else if (d < 3 && lit) v = kViolet0 + 2;
                if (d > 6 && bayer(x, y) < 0.1 * (d - 6)) v = kViolet0;
            }
            img.set(x, y, v);
        }
        img.set(x, 29, kViolet0);
    }

    // Strip 2: slate cliffs with burrow mouths glowing with embers.
    for (int x = 0; x < 320; ++x) {
        double r = ridge(x, 40, seed + 20) * 0.75 + ridge(x, 10, seed + 21) * 0.25;
        int top = 3 + int((1 - r) * 20);
        for (int y = top; y < 30; ++y) {
            int d = y - top;
            uint8_t v = kSlate0 + 2;
            if (d == 0) v = kSlate0 + 5;
            else if (d < 3) v = kSlate0 + 3;
            else if (fbm(x, y, 8, seed + 22) > 0.6) v = kSlate0 + 3;
            if (y > 22 && bayer(x, y) < (y - 22) / 7.0) v = kSlate0 + 1;
            img.set(x, 30 + y, v);
        }
    }
    for (int k = 0; k < 5; ++k) {  // burrows
        int cx = 20 + k * 64 + int(hash01(k, 0, seed + 23) * 30);
        double r = ridge(cx % 320, 40, seed + 20) * 0.75 + ridge(cx % 320, 10, seed + 21) * 0.25;
        int cy = std::min(24, 3 + int((1 - r) * 20) + 7);
        for (int dy = -4; dy <= 3; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                if (dx * dx / 16.0 + dy * dy / 12.0 > 1) continue;
                int x = (cx + dx) % 320, y = 30 + cy + dy;
                uint8_t v = kInk;
                if (dy >= 1 && std::abs(dx) <= 2) v = bayer(x, y) < 0.5 ? kEmberHot : kEmber;
                else if (dy >= 0 && std::abs(dx) <= 3 && bayer(x, y) < 0.4) v = kEmber - 1;
                img.set(x, y, v);
            }
    }
    for (int x = 0; x < 320; ++x) img.set(x, 59, kSlate0 + 1);

    // Strip 3: dead trees, rock spires and a watchtower in the valley mist.
    for (int x = 0; x < 320; ++x) {
        double r = ridge(x, 32, seed + 30);
        int base = 18 + int((1 - r) * 6);
        for (int y = base; y < 30; ++y) img.set(x, 60 + y, kSlate0);
        // Mist lies over the valley floor.
        for (int y = 24; y < 30; ++y)
            if (bayer(x, y) < (y - 23) / 6.0 + (fbm(x, y, 16, seed + 33, 20) - 0.5) * 0.4)
                img.set(x, 60 + y, kSlate0 + 2);
    }
    auto spire = [&](int cx, int h, int half) {
        for (int y = 0; y < h; ++y) {
            int w = half * (y + 1) / h;
            for (int dx = -w; dx <= w; ++dx) img.set(((cx + dx) % 320 + 320) % 320, 60 + 27 - h + y, kSlate0);
        }
    };
    for (int k = 0; k < 7; ++k) spire(15 + k * 46 + int(hash01(k, 1, seed + 34) * 20), 8 + int(hash01(k, 2, seed + 34) * 14), 2 + int(hash01(k, 3, seed + 34) * 3));
    auto dead_tree = [&](int cx, int h, uint32_t s) {
        for (int y = 0; y < h; ++y) {
            int yy = 60 + 26 - y;
            img.set(cx % 320, yy, kSlate0);
            if (y < h / 3) img.set((cx + 1) % 320, yy, kSlate0);
        }
        for (int b = 0; b < 4; ++b) {  // crooked branches
            int by = 26 - h / 3 - b * h / 6;
            int dir = (b + int(s)) % 2 ? 1 : -1, len = 3 + int(hash01(b, 5, s) * 5);
            for (int i = 1; i <= len; ++i) img.set(((cx + dir * i) % 320 + 320) % 320, 60 + by - i / 2, kSlate0);
        }
    };
    for (int k = 0; k < 6; ++k) dead_tree(40 + k * 53 + int(hash01(k, 4, seed + 35) * 16), 12 + int(hash01(k, 6, seed + 35) * 8), seed + k);
    // Watchtower with a lit window.
    for (int y = 4; y < 27; ++y)
        for (int dx = -3; dx <= 3; ++dx) img.set(262 + dx, 60 + y, kSlate0);
    for (int dx = -5; dx <= 5; ++dx) img.set(262 + dx, 60 + 4, kSlate0);
    for (int dx = -5; dx <= 5; dx += 2) img.set(262 + dx, 60 + 3, kSlate0);
    img.set(261, 60 + 8, kLamp), img.set(262, 60 + 8, kLamp), img.set(261, 60 + 9, kEmberHot);
    img.set(262, 60 + 9, kEmberHot);
    for (int x = 0; x < 320; ++x) img.set(x, 89, kSlate0 + 2);

    // Strip 4: near crags and thorn grass, black against the mist, rimmed
    // by the last light.
    for (int x = 0; x < 320; ++x) {
        double r = ridge(x, 20, seed + 40) * 0.6 + ridge(x, 80, seed + 41) * 0.4;
        int top = 4 + int((1 - r) * 20);
        for (int y = top; y < 30; ++y) {
            uint8_t v = kInk;
            if (y == top) v = kSlate0 + 4;
            else if (y == top + 1 && bayer(x, y) < 0.5) v = kSlate0 + 2;
            img.set(x, 90 + y, v);
        }
        // Thorn blades stand up from the crest.
        if (hash01(x, 7, seed + 42) < 0.22) {
            int len = 2 + int(hash01(x, 8, seed + 42) * 6);
            for (int i = 1; i <= len; ++i) img.set(x, 90 + top - i, i == len ? kSlate0 + 3 : kInk);
        }
        img.set(x, 119, kInk);
    }
    return img;
}

// ---- the words ----

// Main screen items; "two players" and "options" also title their screens.
constexpr char kOnePlayer[] = "ONE PLAYER", kTwoPlayers[] = "TWO PLAYERS";
constexpr char kOptions[] = "OPTIONS", kQuit[] = "QUIT";
// Options screen labels.
constexpr char kBlood[] = "BLOOD", kViewW[] = "VIEW WIDTH", kViewH[] = "VIEW HEIGHT";
constexpr char kScreen[] = "SCREEN SIZE", kMinimap[] = "MINIMAP";
// Items of several screens.
constexpr char kBack[] = "BACK", kStart[] = "START", kGameMode[] = "GAME MODE";
// Blood 1..5 (no blood, then more and more).
constexpr char kB1[] = "NONE", kB2[] = "LOW", kB3[] = "NORMAL", kB4[] = "HIGH", kB5[] = "EXTREME";
// View width or height 1..7: the view keeps (9 - value) eighths of its size.
constexpr char kV1[] = "100%", kV2[] = "88%", kV3[] = "75%", kV4[] = "63%", kV5[] = "50%",
               kV6[] = "38%", kV7[] = "25%";
// Screen modes 1..7.
constexpr char kS1[] = "640x400", kS2[] = "640x480", kS3[] = "320x240", kS4[] = "320x200",
               kS5[] = "360x240", kS6[] = "360x400", kS7[] = "400x300";
// Mini-map sizes 1..6: 80x50 up to 240x150, then none.
constexpr char kM1[] = "TINY", kM2[] = "SMALL", kM3[] = "NORMAL", kM4[] = "LARGE", kM5[] = "HUGE",
               kM6[] = "OFF";
// Results banners.
constexpr char kWinner[] = "WINNER!", kDrawn[] = "DRAW";

}  // namespace

const std::vector<PictureGenerator> &menu_generators() {
    static const std::vector<PictureGenerator> table = {
        {"g0", "menu backdrop: dusk over the Grolm hills", gen_backdrop},
        {"o0", "OPTIONS: main item 3, options title", gen_words<kOptions, &kMain>},
        {"o1", "menu pointer, a claw with a glowing eye", gen_pointer},
        {"o2", "option label BLOOD", gen_words<kBlood, &kLabel>},
        {"o3", "option label VIEW WIDTH", gen_words<kViewW, &kLabel>},
        {"o4", "option label VIEW HEIGHT", gen_words<kViewH, &kLabel>},
        {"o5", "option label SCREEN SIZE", gen_words<kScreen, &kLabel>},
        {"o6", "option label MINIMAP", gen_words<kMinimap, &kLabel>},
        {"o7", "BACK item", gen_words<kBack, &kItem>},
        {"o8", "TWO PLAYERS: main item 2, setup and mode title", gen_words<kTwoPlayers, &kMain>},
        {"o9", "START item of the setup screen", gen_words<kStart, &kItem>},
        {"o10", "blood 1", gen_words<kB1, &kValue>},
        {"o11", "blood 2", gen_words<kB2, &kValue>},
        {"o12", "blood 3", gen_words<kB3, &kValue>},
        {"o13", "blood 4", gen_words<kB4, &kValue>},
        {"o14", "blood 5", gen_words<kB5, &kValue>},
        {"o20", "view size 1", gen_words<kV1, &kValue>},
        {"o21", "view size 2", gen_words<kV2, &kValue>},
        {"o22", "view size 3", gen_words<kV3, &kValue>},
        {"o23", "view size 4", gen_words<kV4, &kValue>},
        {"o24", "view size 5", gen_words<kV5, &kValue>},
        {"o25", "view size 6", gen_words<kV6, &kValue>},
        {"o26", "view size 7", gen_words<kV7, &kValue>},
        {"o30", "screen mode 1", gen_words<kS1, &kValue>},
        {"o31", "screen mode 2", gen_words<kS2, &kValue>},
        {"o32", "screen mode 3", gen_words<kS3, &kValue>},
        {"o33", "screen mode 4", gen_words<kS4, &kValue>},
        {"o34", "screen mode 5", gen_words<kS5, &kValue>},
        {"o35", "screen mode 6", gen_words<kS6, &kValue>},
        {"o36", "screen mode 7", gen_words<kS7, &kValue>},
        {"o40", "mini-map size 1", gen_words<kM1, &kValue>},
        {"o41", "mini-map size 2", gen_words<kM2, &kValue>},
        {"o42", "mini-map size 3", gen_words<kM3, &kValue>},
        {"o43", "mini-map size 4", gen_words<kM4, &kValue>},
        {"o44", "mini-map size 5", gen_words<kM5, &kValue>},
        {"o45", "mini-map off", gen_words<kM6, &kValue>},
        {"o50", "QUIT: main item 4", gen_words<kQuit, &kMain>},
        {"o51", "results banner WINNER!", gen_words<kWinner, &kWin>},
        {"o52", "results banner DRAW", gen_words<kDrawn, &kDraw>},
        {"o53", "GAME MODE item of the setup screen", gen_words<kGameMode, &kItem>},
        {"o54", "ONE PLAYER: main item 1", gen_words<kOnePlayer, &kMain>},
        {"s175", "flag, carrier facing right", gen_flag_right},
        {"s176", "flag, carrier facing left", gen_flag_left},
    };
    return table;
}

}  // namespace bake
