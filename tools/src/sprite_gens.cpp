// Pictures drawn by code rather than pixel art: shapes whose layout follows
// numbers elsewhere in the game (HUD bar positions) or is easier as geometry.
// To add one: write `Image gen_x(const Palette &)` and add a row to the table.
#include <cmath>

#include "noise.h"

#include "paint.h"
#include "sprites.h"

namespace bake {

namespace {

using paint::stamp;

// Palette roles used here (see assets/palette/ROLES.md).
constexpr uint8_t kNearBlack = 100, kTroughDark = 101;
constexpr uint8_t kSteelDark = 126, kSteelMid = 129, kSteelLight = 132, kSteelShine = 133;
constexpr uint8_t kRivet = 107;
constexpr uint8_t kBlood = 23, kBloodDark = 20, kFlesh = 27;
constexpr uint8_t kYellow = 17, kFireLight = 61, kFireDark = 58;
constexpr uint8_t kWhite = 16, kBrassDark = 192, kBrassLight = 198;

void fill(Image &img, int x0, int y0, int x1, int y1, uint8_t v) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) img.set(x, y, v);
}

// Raised metal plate: light top-left edge, dark bottom-right edge.
void plate(Image &img, int x0, int y0, int x1, int y1) {
    fill(img, x0, y0, x1, y1, kSteelMid);
    fill(img, x0, y0, x1, y0, kSteelLight);
    fill(img, x0, y0, x0, y1, kSteelLight);
    fill(img, x0, y1, x1, y1, kSteelDark);
    fill(img, x1, y0, x1, y1, kSteelDark);
    img.set(x0, y0, kSteelShine);
}

// Sunken slot: dark top-left edge, light bottom-right edge.
void trough(Image &img, int x0, int y0, int x1, int y1) {
    fill(img, x0, y0, x1, y1, kNearBlack);
    fill(img, x0, y0, x1, y0, kSteelDark);
    fill(img, x0, y0, x0, y1, kSteelDark);
    fill(img, x0, y1, x1, y1, kSteelLight);
    fill(img, x1, y0, x1, y1, kSteelLight);
}

// Status panel, drawn at (5, 5) of each view. The bars are drawn over it by
// the HUD: health at panel (6..55, 3..5), magazine (6..55, 20..22), the
// cartridge count text from (60, 18) and the charge marker over (6..57, 36..39);
// the weapon picture goes just below at panel y 46.
Image gen_hud_panel(const Palette &) {
    Image img(80, 44);
    fill(img, 0, 0, 3, 43, kSteelMid);  // spine joining the three plates
    fill(img, 0, 0, 0, 43, kSteelLight);
    fill(img, 3, 0, 3, 43, kSteelDark);

    plate(img, 0, 0, 69, 8);      // health
    trough(img, 5, 2, 56, 6);
    plate(img, 0, 15, 79, 28);    // magazine and cartridges
    trough(img, 5, 19, 56, 23);
    trough(img, 58, 16, 78, 27);
    plate(img, 0, 33, 69, 43);    // charge
    trough(img, 5, 35, 58, 40);
    for (int x = 10; x <= 55; x += 9) img.set(x, 39, kTroughDark);  // charge scale

    for (int y : {4, 21, 38}) img.set(2, y, kRivet);

    static const char *const heart[] = {".XX.XX.", "XHXXXXX", "XXXXXXX", ".XXXXX.", "..XXX..", "...X..."};
    static const uint8_t heart_v[] = {kBlood, kFlesh};
    stamp(img, 60, 1, heart, 6, "XH", heart_v);
    img.set(66, 3, kBloodDark);
    img.set(65, 4, kBloodDark);

    static const char *const bolt[] = {"...YY", "..YY.", ".YYYY", "...Y.", "..Y..", ".D...", "D...."};
    static const uint8_t bolt_v[] = {kYellow, kFireDark};
    stamp(img, 61, 35, bolt, 7, "YD", bolt_v);
    img.set(63, 37, kFireLight);
    return img;
}

// Clock face beside the campaign timer.
Image gen_clock_icon(const Palette &) {
    const int size = 11;
    const double c = 5.0;
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double dx = x - c, dy = y - c, d = std::sqrt(dx * dx + dy * dy);
            if (d <= 3.6) {
                img.set(x, y, kWhite);
            } else if (d <= 5.4) {
                // Brass rim lit from the top left.
                img.set(x, y, (dx + dy) < 0 ? kBrassLight : kBrassDark);
            }
        }
    for (int y = 2; y <= 5; ++y) img.set(5, y, kNearBlack);  // minute hand to 12
    for (int x = 6; x <= 7; ++x) img.set(x, 5, kNearBlack);  // hour hand to 3
    img.set(5, 1, kBrassDark);                                // 12 o'clock notch
    img.set(5, 5, kBlood);                                    // hub
    return img;
}

// ---- the Grolm: player body 240..248 ----
// 12 x 10, drawn with its top-left 6 pixels up and left of the body centre,
// so the feet sit on row 9 (centre + 3), the row just above the footing
// probe at centre + 4: standing on the ground, not in it. Faces right; the
// game mirrors it. Both players share the design.
constexpr int kGrolmW = 12, kGrolmH = 10;

void grolm_body(Image &img, int top) {
    static const char *const body[] = {
        "...oooooo...",
        "..oLLPPwwo..",
        ".oLPPPPwko..",
        ".oLPPPPPPFFo",
        ".oPPPPPPFFFo",
        ".oSPPPPPPoo.",
        "..oSSSSSSo..",
    };
    static const uint8_t vals[] = {30, 33, 32, 31, 16, 100, 27};
    stamp(img, 0, top, body, 7, "oLPSwkF", vals);
}

void grolm_leg(Image &img, int x, bool lifted) {
    const int foot = lifted ? 8 : 9;
    for (int y = 7; y < foot; ++y) img.set(x, y, 30);
    img.set(x, foot, 11);
    img.set(x + 1, foot, 11);  // toes point forward
}

// Frames 0..7 walk: the legs swing through -2..2 around columns 4 and 6 and
// the body bobs up while they pass each other.
Image gen_grolm_walk(int frame) {
    static const int swing[8] = {0, 1, 2, 1, 0, -1, -2, -1};
    Image img(kGrolmW, kGrolmH);
    const int f = swing[frame], b = -swing[frame];
    const bool bob = frame == 0 || frame == 4;
    // Back leg first so the front leg overlaps it.
    grolm_leg(img, 4 + b, frame >= 1 && frame <= 3);
    grolm_leg(img, 6 + f, frame >= 5 && frame <= 7);
    grolm_body(img, bob ? 0 : 1);
    return img;
}

// Frame 8, in the air: legs spread fore and aft, toes down.
Image gen_grolm_jump(const Palette &) {
    Image img(kGrolmW, kGrolmH);
    for (int k = 0; k < 2; ++k) {
        img.set(2 + k, 7 + k, 30);
        img.set(8 + k, 7 + k, 30);
    }
    img.set(1, 9, 11), img.set(2, 9, 11);
    img.set(9, 9, 11), img.set(10, 9, 11);
    grolm_body(img, 0);
    return img;
}

template <int N>
Image gen_grolm(const Palette &) { return gen_grolm_walk(N); }

// ---- masks: only their non-zero pixels count ----
constexpr uint8_t kMask = 4;

// Round hole `d` pixels across; rims of the bigger ones wobble a little,
// outward only, so a mask always clears at least its nominal disc.
Image round_mask(int d, uint32_t seed) {
    Image img(d, d);
    const double c = (d - 1) / 2.0, r = d / 2.0 - (d > 8 ? 1.5 : 0.0);
    for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x) {
            double dx = x - c, dy = y - c;
            double a = std::atan2(dy, dx) * 8;
            double wob = d > 8 ? 1.5 * value_noise(a + 50, 0, 1.3, seed) : 0.0;
            if (std::sqrt(dx * dx + dy * dy) <= r + wob) img.set(x, y, kMask);
        }
    return img;
}

Image gen_hole_small(const Palette &) { return round_mask(5, 1); }
Image gen_crater_14(const Palette &) { return round_mask(14, 2); }
Image gen_crater_28(const Palette &) { return round_mask(28, 3); }
Image gen_crater_44(const Palette &) { return round_mask(44, 4); }  // clears a crate's spot
Image gen_crater_56(const Palette &) { return round_mask(56, 5); }

// Digging: the mask is centred on the body centre, 25 x 16 so that column 12
// and row 8 are the centre. The hole lies ahead of the body, rows -8..+3: it
// stops on the row above the feet' floor, so digging straight ahead makes a
// level tunnel a Grolm (10 tall) fits through.
Image gen_dig_right(const Palette &) {
    Image img(25, 16);
    const double cx = 17.5, cy = 5.5, rx = 7.0, ry = 6.3;
    for (int y = 0; y <= 11; ++y)
        for (int x = 0; x < 25; ++x) {
            double dx = std::fabs(x - cx) / rx, dy = std::fabs(y - cy) / ry;
            if (std::pow(dx, 2.4) + std::pow(dy, 2.4) <= 1) img.set(x, y, kMask);
        }
    return img;
}

Image gen_dig_left(const Palette &pal) {
    Image r = gen_dig_right(pal), img(r.w, r.h);
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) img.set(r.w - 1 - x, y, r.get(x, y));
    return img;
}

// Stains: irregular splats; the stain code keeps the ground's own colours.
Image splat(int d, int drops, uint32_t seed) {
    Image img(d, d);
    const double c = (d - 1) / 2.0;
    for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x) {
            double dx = x - c, dy = y - c;
            double a = std::atan2(dy, dx);
            double r = d * (0.22 + 0.16 * value_noise(a * 3 + 10, 0, 1, seed));
            if (dx * dx + dy * dy <= r * r) img.set(x, y, kBlood);
        }
    for (int k = 0; k < drops; ++k) {
        double a = hash01(k, 0, seed) * 6.283, rr = d * (0.32 + 0.14 * hash01(k, 1, seed));
        int x = int(std::lround(c + std::cos(a) * rr)), y = int(std::lround(c + std::sin(a) * rr));
        img.set(x, y, kBlood);
        if (k % 2) img.set(x + 1, y, kBlood);
    }
    return img;
}

Image gen_stain_big(const Palette &) { return splat(11, 6, 7); }
Image gen_stain_small(const Palette &) { return splat(7, 3, 8); }

// Dirt splash left where a flying clod lands, centred on the spot.
Image gen_dirt_clump(const Palette &) {
    static const char *const rows[] = {".ab..", "cdba.", "ecdce", ".fef."};
    static const uint8_t vals[] = {70, 69, 67, 68, 66, 65};
    Image img(5, 4);
    stamp(img, 0, 0, rows, 4, "abcdef", vals);
    return img;
}

}  // namespace

const std::vector<PictureGenerator> &picture_generators() {
    static const std::vector<PictureGenerator> all = [] {
        std::vector<PictureGenerator> v;
        for (auto *t : {&body_generators(), &weapon_generators(), &menu_generators(),
                        &enemy_generators()})
            v.insert(v.end(), t->begin(), t->end());
        return v;
    }();
    return all;
}

const std::vector<PictureGenerator> &body_generators() {
    static const std::vector<PictureGenerator> table = {
        {"s139", "HUD status panel", gen_hud_panel},
        {"s195", "campaign clock icon", gen_clock_icon},
        {"s186", "stain, big splat (scorch, blood)", gen_stain_big},
        {"s187", "stain, small splat (blood)", gen_stain_small},
        {"s230", "dig mask, facing right", gen_dig_right},
        {"s231", "small hole", gen_hole_small},
        {"s232", "crater 14", gen_crater_14},
        {"s233", "crater 28", gen_crater_28},
        {"s234", "crater 44, also clears crate spots", gen_crater_44},
        {"s237", "dig mask, facing left", gen_dig_left},
        {"s240", "Grolm walking 0", gen_grolm<0>},
        {"s241", "Grolm walking 1", gen_grolm<1>},
        {"s242", "Grolm walking 2", gen_grolm<2>},
        {"s243", "Grolm walking 3", gen_grolm<3>},
        {"s244", "Grolm walking 4", gen_grolm<4>},
        {"s245", "Grolm walking 5", gen_grolm<5>},
        {"s246", "Grolm walking 6", gen_grolm<6>},
        {"s247", "Grolm walking 7", gen_grolm<7>},
        {"s248", "Grolm in the air", gen_grolm_jump},
        {"s282", "crater 56", gen_crater_56},
        {"d0", "dirt splash", gen_dirt_clump},
    };
    return table;
}

}  // namespace bake
