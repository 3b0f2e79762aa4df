#include "players/hit_flash.h"

#include <cmath>

#include "core/records.h"
#include "gfx/gfx.h"

namespace {

enum : int {
    FLASH_FRAMES = 10,   // how long a flash lasts
    FLASH_WIDTH = 5,     // its band at full strength, in pixels
    FLASH_COLOUR = 23,
};
// A push needs this share of its length along an axis to mark that side.
constexpr float SIDE_SHARE = 0.38f;

enum : int { SIDE_LEFT = 1, SIDE_RIGHT = 2, SIDE_TOP = 4, SIDE_BOTTOM = 8, SIDE_ALL = 15 };

struct Flash {
    int frames, sides;
};
Flash flashes[2];

void band(int x1, int x2, int y1, int y2) { box(x1, x2, y1, y2, FLASH_COLOUR); }

}  // namespace

void note_hit(int p, float push_x, float push_y) {
    if (p < 0 || p > 1) return;
    int sides = 0;
    const float len = std::sqrt(push_x * push_x + push_y * push_y);
    if (len > 0 && std::isfinite(len)) {
        // The blow came from where the push points away from.
        if (push_x > SIDE_SHARE * len) sides |= SIDE_LEFT;
        if (push_x < -SIDE_SHARE * len) sides |= SIDE_RIGHT;
        if (push_y > SIDE_SHARE * len) sides |= SIDE_TOP;
        if (push_y < -SIDE_SHARE * len) sides |= SIDE_BOTTOM;
    }
    flashes[p] = {FLASH_FRAMES, sides ? sides : SIDE_ALL};
}

void draw_hit_flashes() {
    const int players = jj[JJ::players] == 1 ? 1 : 2;
    for (int p = 0; p < players; p++) {
        Flash &fl = flashes[p];
        if (fl.frames <= 0) continue;
        const int w = (FLASH_WIDTH * fl.frames + FLASH_FRAMES - 1) / FLASH_FRAMES;
        const int x0 = view_left(p + 1), x1 = x0 + psx;
        if (x0 < 0) continue;
        if (fl.sides & SIDE_LEFT) band(x0, x0 + w, 0, psy);
        if (fl.sides & SIDE_RIGHT) band(x1 - w, x1, 0, psy);
        if (fl.sides & SIDE_TOP) band(x0, x1, 0, w);
        if (fl.sides & SIDE_BOTTOM) band(x0, x1, psy - w, psy);
        fl.frames--;
    }
}

void clear_hit_flashes() {
    for (Flash &fl : flashes) fl = {0, 0};
}
