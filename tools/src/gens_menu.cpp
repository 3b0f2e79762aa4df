// The menu: backdrop, titles, labels, values, pointer; the flags.
//
// Menu words are set in the menu's own display face: bold 7-row capitals,
// scaled up, shaded down a palette ramp, ringed in black and dropped on a
// shadow. The pointer is drawn at (target - (32, 16)), so every item picture
// puts the middle of its letters where the pointer's tip lands.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

// Rings the ink with a one-pixel black border (the canvas must leave room).
Image ring(const Image &img) {
    Image out = img;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            if (img.get(x, y)) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) near = img.get(x + dx, y + dy) != 0;
            if (near) out.set(x, y, kInk);
        }
    return out;
}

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
// with (dark index, light index), the blank rows above it and the blank
// columns before it.
struct Style {
    int sx, sy;
    int dark, light;
    int pad;
    int indent = 0;
};

// Items of the other screens; main-screen items (also the screen titles);
// option labels; option values; result banners.
constexpr Style kItem{2, 3, kBrass0, kBrass1, 3};
constexpr Style kMain{2, 4, kBrass0, kBrass1, 3};
constexpr Style kLabel{2, 3, kIce0, kIce1, 3};
constexpr Style kValue{2, 3, kFire0 + 1, kFire1 - 1, 3};
constexpr Style kBloodValue{2, 3, kFire0 + 1, kFire1 - 1, 3, 6};  // its label ends close by
constexpr Style kWin{3, 4, kFire0 + 1, kFire1 - 1, 0};
constexpr Style kDraw{3, 4, kSteel0, kSteel1, 0};
constexpr Style kTitle{5, 6, kFire0 + 1, kFire1, 0};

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
    const int ox = st.indent + 1, oy = st.pad + 1;  // letters start inside the outline
    Image img(st.indent + W + 2 + kShadowX, st.pad + H + 2 + kShadowY);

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
    const Image ringed = ring(img);
    // Drop shadow of letters and ring.
    Image out = ringed;
    for (int y = 0; y < ringed.h; ++y)
        for (int x = 0; x < ringed.w; ++x)
            if (!out.get(x, y) && ringed.get(x - kShadowX, y - kShadowY)) out.set(x, y, kInkSoft);
    return out;
}

template <const char *Text, const Style *St>
Image gen_words(const Palette &) { return words(Text, *St); }

// The game's name over the main menu, centred on a screen-wide strip so the
// menu draws it at x = 0.
Image gen_title(const Palette &) {
    const Image word = words("GROLMS", kTitle);
    Image img(640, word.h);
    const int x0 = (640 - word.w) / 2;
    for (int y = 0; y < word.h; ++y)
        for (int x = 0; x < word.w; ++x) img.set(x0 + x, y, word.get(x, y));
    return img;
}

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
    return ring(img);
}

// ---- the flag: carried on a pole, the cloth streaming behind ----

// Sprite 175 faces right (the carrier runs right, the cloth trails left):
// 17 x 21, the pole at column 16 with its foot at row 20, the flag point.
// Sprite 176 is its mirror, pole at column 0.
Image flag_right() {
    const int w = 17, h = 21, pole = 16;
    Image img(w, h);
    img.set(pole, 0, kBrass1);  // brass knob
    img.set(pole, 1, kBrass0 + 5);
    for (int y = 2; y < h; ++y) img.set(pole, y, y < 11 ? kWood0 + 6 : kWood0 + 4);
    // Cloth on rows 2..9 at the pole, rippling as it streams away from it;
    // folds turned up to the light are brighter. The free end is forked.
    auto wave = [](int x) { return std::sin((15 - x) * 0.45) * 1.3; };
    for (int x = 1; x < pole; ++x) {
        int top = 2 + int(std::lround(wave(x)));
        double slope = wave(x) - wave(x + 1);
        uint8_t body = slope > 0.35 ? kFire0 + 4 : slope < -0.35 ? kFire0 + 2 : kFire0 + 3;
        for (int y = top; y < top + 8; ++y) {
            uint8_t v = body;
            if (y == top) v = uint8_t(body + 1);
            if (y == top + 7) v = kFire0 + 1;
            if (x <= 3 && y > top + 1 && y < top + 6 - (x - 1)) continue;  // fork
            img.set(x, y, v);
        }
        if (x == 1) img.set(x, top + 1, kFire0 + 1);
    }
    // A Grolm's eye on the cloth: a dark ring with a yellow pupil.
    static const char *const eye[] = {".kk.", "kyyk", ".kk."};
    const int ey = 2 + int(std::lround(wave(8))) + 2;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            if (eye[r][c] != '.' && img.get(7 + c, ey + r))
                img.set(7 + c, ey + r, eye[r][c] == 'k' ? kInk : kWhite + 1);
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
// fades into that colour. Far layers are hazy and light, near ones black.

int wrap(int x) { return ((x % 320) + 320) % 320; }

// Strip 1: the dusk sky glowing behind far violet peaks.
void far_peaks(Image &img, uint32_t seed) {
    auto peak = [&](int x) {
        double n = 1 - std::fabs(2 * ridge(x, 64, seed) - 1);  // sharp crests
        return 12 + int((1 - (0.7 * n * n + 0.3 * ridge(x, 16, seed + 1))) * 16);
    };
    for (int x = 0; x < 320; ++x) {
        int top = std::min(27, peak(x));
        bool lit = top < peak(wrap(x - 1));
        for (int y = 0; y < 30; ++y) {
            uint8_t v;
            if (y < top) {
                // Blue above, lavender, then the warm afterglow low down.
                double f = double(y) / 27;
                double d = bayer(x, y);
                if (f < 0.3) v = d < f / 0.3 ? kDusk - 1 : kSky;
                else if (f < 0.6) v = d < (f - 0.3) / 0.3 ? kDusk : kDusk - 1;
                else v = d < (f - 0.6) / 0.4 ? (f > 0.85 ? kGlowWarm : kGlowPink) : kDusk;
            } else {
                int d = y - top;
                v = uint8_t(kViolet0 + 1);
                if (d == 0) v = lit ? kGlowPink : kViolet0 + 2;
                else if (d < 3 && lit && bayer(x, y) < 0.6) v = kViolet0 + 2;
                else if (d > 5 && bayer(x, y) < 0.12 * (d - 5)) v = kViolet0;
            }
            img.set(x, y, v);
        }
        img.set(x, 29, kViolet0);
    }
}

// Strip 2: hazy slate crags with burrow mouths, embers glowing inside.
void crags(Image &img, uint32_t seed) {
    auto height = [&](int x) {
        double n = 1 - std::fabs(2 * ridge(x, 40, seed) - 1);
        return 2 + int((1 - (0.6 * n + 0.4 * ridge(x, 10, seed + 1))) * 22);
    };
    for (int x = 0; x < 320; ++x) {
        int top = height(x);
        bool lit = top < height(wrap(x - 1));
        for (int y = top; y < 30; ++y) {
            int d = y - top;
            uint8_t v = kSlate0 + 4;
            if (d == 0) v = lit ? kSlate0 + 7 : kSlate0 + 5;
            else if (d < 3 && lit) v = kSlate0 + 6;
            else if (fbm(x, y, 8, seed + 2, 40) > 0.62) v = kSlate0 + 5;  // ledges
            else if (fbm(x, y, 6, seed + 3, 53) < 0.3) v = kSlate0 + 3;   // gullies
            if (y > 20 && bayer(x, y) < (y - 20) / 8.0) v = kSlate0 + 3;
            img.set(x, 30 + y, v);
        }
    }
    // Burrows: dark mouths in the rock, a few with a fire deep inside.
    for (int k = 0; k < 4; ++k) {
        int cx = 30 + k * 80 + int(hash01(k, 0, seed + 4) * 40);
        int ry = 2 + int(hash01(k, 1, seed + 4) * 2), rx = ry + 1;
        int cy = std::clamp(height(wrap(cx)) + rx + 2 + int(hash01(k, 2, seed + 4) * 5), 8, 26);
        bool fire = k != 2;
        for (int dy = -ry; dy <= ry; ++dy)
            for (int dx = -rx; dx <= rx; ++dx) {
                double e = double(dx * dx) / (rx * rx + 0.5) + double(dy * dy) / (ry * ry + 0.5);
                if (e > 1) continue;
                int x = wrap(cx + dx), y = 30 + cy + dy;
                uint8_t v = kInk;
                if (fire && dy >= 0 && e < 0.45) v = bayer(x, y) < 0.35 ? kEmberHot : kEmber;
                else if (fire && dy >= 0 && e < 0.8 && bayer(x, y) < 0.3) v = kEmber - 1;
                img.set(x, y, v);
            }
    }
    for (int x = 0; x < 320; ++x) img.set(x, 59, kSlate0 + 3);
}

// Strip 3: dead trees, rock needles, Grolm huts and a watchtower, black on
// the valley haze, mist lying at their feet.
void valley(Image &img, uint32_t seed) {
    const uint8_t dark = kSlate0 + 1;
    auto put = [&](int x, int y, uint8_t v) {
        if (y >= 0 && y < 30) img.set(wrap(x), 60 + y, v);
    };
    std::vector<int> ground(320);
    for (int x = 0; x < 320; ++x) {
        ground[size_t(x)] = 19 + int((1 - ridge(x, 32, seed)) * 6);
        for (int y = ground[size_t(x)]; y < 30; ++y) put(x, y, dark);
    }
    auto needle = [&](int cx, int h, int half) {
        int g = ground[size_t(wrap(cx))];
        for (int y = 0; y < h; ++y)
            for (int dx = -half * (y + 1) / h; dx <= half * (y + 1) / h; ++dx) put(cx + dx, g - h + y, dark);
    };
    auto tree = [&](int cx, int h, uint32_t s) {
        int g = ground[size_t(wrap(cx))];
        for (int y = 0; y < h; ++y) {
            put(cx, g - y, dark);
            if (y < h / 2) put(cx + 1, g - y, dark);
        }
        for (int b = 0; b < 5; ++b) {  // crooked, upswept branches
            int by = g - h / 3 - b * h / 8;
            int dir = (b + int(s)) % 2 ? 1 : -1;
            int len = 2 + int(hash01(b, 5, s) * (6 - b));
            for (int i = 1; i <= len; ++i) put(cx + dir * i, by - (i + 1) / 2, dark);
            put(cx + dir * len, by - (len + 1) / 2 - 1, dark);
        }
    };
    auto hut = [&](int cx) {
        int g = ground[size_t(wrap(cx))] + 1;
        for (int y = 0; y < 7; ++y)
            for (int dx = -6; dx <= 6; ++dx)
                if (dx * dx / 36.0 + (7 - y) * (7 - y) / 49.0 <= 1) put(cx + dx, g - 7 + y, dark);
        put(cx, g - 8, dark), put(cx, g - 9, dark);  // smoke hole
        for (int y = 3; y < 7; ++y) put(cx + 2, g - 7 + y, y < 5 ? kLamp : kEmberHot);  // lit door
        put(cx + 3, g - 3, kLamp);
        for (int k = 0; k < 6; ++k)  // smoke drifting off
            if (hash01(cx, k, seed) < 0.7) put(cx + k / 2, g - 11 - k, kSlate0 + 4);
    };
    for (int k = 0; k < 8; ++k)
        needle(10 + k * 40 + int(hash01(k, 1, seed + 1) * 25), 6 + int(hash01(k, 2, seed + 1) * 12),
               1 + int(hash01(k, 3, seed + 1) * 3));
    for (int k = 0; k < 7; ++k)
        tree(25 + k * 45 + int(hash01(k, 4, seed + 2) * 20), 11 + int(hash01(k, 6, seed + 2) * 10), seed + uint32_t(k));
    hut(112);
    hut(190);
    // Watchtower: a shaft with a crenellated top and a lit window.
    const int tx = 262, tg = ground[size_t(tx)];
    for (int y = 4; y <= tg; ++y)
        for (int dx = -3; dx <= 3; ++dx) put(tx + dx + (y > tg - 3 ? (dx < 0 ? -1 : 1) : 0), y, dark);
    for (int dx = -5; dx <= 5; ++dx) put(tx + dx, 4, dark), put(tx + dx, 5, dark);
    for (int dx = -5; dx <= 5; dx += 2) put(tx + dx, 3, dark);
    put(tx - 1, 8, kLamp), put(tx, 8, kLamp), put(tx - 1, 9, kEmberHot), put(tx, 9, kEmberHot);
    // Mist over the valley floor, thickening downwards into the haze below.
    for (int x = 0; x < 320; ++x)
        for (int y = 22; y < 30; ++y)
            if (bayer(x, y) < (y - 21) / 8.0 + (fbm(x, y, 16, seed + 3, 20) - 0.5) * 0.5)
                put(x, y, kSlate0 + 3);
    for (int x = 0; x < 320; ++x) put(x, 29, kSlate0 + 2);
}

// Strip 4: near crags and thorn grass, black against the haze, rimmed by
// the last light.
void foreground(Image &img, uint32_t seed) {
    for (int x = 0; x < 320; ++x) {
        double r = ridge(x, 20, seed) * 0.6 + ridge(x, 80, seed + 1) * 0.4;
        int top = 6 + int((1 - r) * 18);
        for (int y = top; y < 30; ++y) {
            uint8_t v = kInk;
            if (y == top) v = kSlate0 + 4;
            else if (y == top + 1 && bayer(x, y) < 0.5) v = kSlate0 + 2;
            img.set(x, 90 + y, v);
        }
        // Thorn blades stand up from the crest.
        if (hash01(x, 7, seed + 2) < 0.22) {
            int len = 2 + int(hash01(x, 8, seed + 2) * 6);
            for (int i = 1; i <= len; ++i) img.set(x, 90 + top - i, i == len ? kSlate0 + 3 : kInk);
        }
        img.set(x, 119, kInk);
    }
}

Image gen_backdrop(const Palette &) {
    const uint32_t seed = 1907;
    Image img(320, 120);
    far_peaks(img, seed);
    crags(img, seed + 20);
    valley(img, seed + 30);
    foreground(img, seed + 40);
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
        {"o10", "blood 1", gen_words<kB1, &kBloodValue>},
        {"o11", "blood 2", gen_words<kB2, &kBloodValue>},
        {"o12", "blood 3", gen_words<kB3, &kBloodValue>},
        {"o13", "blood 4", gen_words<kB4, &kBloodValue>},
        {"o14", "blood 5", gen_words<kB5, &kBloodValue>},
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
        {"o55", "the title GROLMS over the main menu", gen_title},
        {"o53", "GAME MODE item of the setup screen", gen_words<kGameMode, &kItem>},
        {"o54", "ONE PLAYER: main item 1", gen_words<kOnePlayer, &kMain>},
        {"s175", "flag, carrier facing right", gen_flag_right},
        {"s176", "flag, carrier facing left", gen_flag_left},
    };
    return table;
}

}  // namespace bake
