// Pictures drawn by code rather than pixel art: shapes whose layout follows
// numbers elsewhere in the game (HUD bar positions) or is easier as geometry.
// To add one: write `Image gen_x(const Palette &)` and add a row to the table.
#include <cmath>

#include "sprites.h"

namespace bake {

namespace {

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

void stamp(Image &img, int x0, int y0, const char *const rows[], int n,
           const char *keys, const uint8_t *vals) {
    for (int y = 0; y < n; ++y)
        for (int x = 0; rows[y][x]; ++x)
            for (int k = 0; keys[k]; ++k)
                if (rows[y][x] == keys[k]) img.set(x0 + x, y0 + y, vals[k]);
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

}  // namespace

const std::vector<PictureGenerator> &picture_generators() {
    static const std::vector<PictureGenerator> table = {
        {"s139", "HUD status panel", gen_hud_panel},
        {"s195", "campaign clock icon", gen_clock_icon},
    };
    return table;
}

}  // namespace bake
