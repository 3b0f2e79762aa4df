// Drawing the players into both views, and stamping the very same sprite and
// placement into the collision buffer: what is seen is what can be hit.
#include "collision/collision.h"
#include "core/records.h"
#include "gfx/gfx.h"
#include "gfx/tints.h"
#include "players/movement.h"
#include "weapons/vectors.h"

namespace {
enum : int {
    BODY_SPRITE = 240,   // + anim_frame: 8 walking pictures, then airborne
    JET_SPRITE = 266,    // + one of 16 headings
    BODY_HALF = 6,       // body sprite corner, up and left of the centre
    JET_HALF = 8,
    CROSS_REACH = 12,    // aiming cross distance from the body centre
};

void draw_body(const Body &b, int i, int s, int mode, int aim, int view) {
    int cx = j[view == 1 ? J::cam1_x : J::cam2_x];
    int cy = j[view == 1 ? J::cam1_y : J::cam2_y];
    draw_sht_remap(s, (int)(b.x - cx - BODY_HALF), (int)(b.y - cy - BODY_HALF), view, mode,
                   player_remap(i));
    int ax = (int)((float)(int)(b.facing * jcos[aim] * CROSS_REACH) + (b.x - cx));
    int ay = (int)((float)(int)(jsin[aim] * CROSS_REACH) + (b.y - cy));
    const int centre = player_colour(i, PCOL::cross_centre), arms = player_colour(i, PCOL::cross_arms);
    Pixel(ax, ay, centre, view);
    Pixel(ax - 1, ay, arms, view);
    Pixel(ax + 1, ay, arms, view);
    Pixel(ax, ay - 1, arms, view);
    Pixel(ax, ay + 1, arms, view);
}

// Draws player i into both views; answers the sprite, mirror mode and
// half size his collision mask takes.
void draw_player(int i, int &s, int &mode, int &half) {
    Body &b = PLR[i];
    if (j[J::jet_time + i] != -1) {
        s = JET_SPRITE + get_anum2((uint8_t)j[J::jet_dir + i]);
        mode = MASK_AS_STORED;
        half = JET_HALF;
        for (int view = 1; view <= 2; view++) {
            const int cx = j[view == 1 ? J::cam1_x : J::cam2_x], cy = j[view == 1 ? J::cam1_y : J::cam2_y];
            draw_sht_remap(s, (int)(b.x - cx - JET_HALF), (int)(b.y - cy - JET_HALF), view, 1,
                           player_remap(i));
        }
    } else {
        s = BODY_SPRITE + j[J::anim_frame + 2 * i];
        mode = b.facing == 1 ? MASK_AS_STORED : MASK_MIRRORED;
        half = BODY_HALF;
        int aim = (int)b.aim & 255;
        draw_body(b, i, s, mode, aim, 1);
        draw_body(b, i, s, mode, aim, 2);
    }
}
}  // namespace

void draw_players() {
    for (int i = 0; i < player_count(); i++) {
        if (j[J::dead_time + i] != 0) continue;
        Body &b = PLR[i];
        int s, mode, half;
        draw_player(i, s, mode, half);
        update_coll_mask((int)(b.x - half), (int)(b.y - half), s, mode, &b.mask_x, &b.mask_y,
                         &b.mask_sprite, &b.mask_mode, i);
    }
}

void redraw_players() {
    for (int i = 0; i < player_count(); i++) {
        if (j[J::dead_time + i] != 0) continue;
        int s, mode, half;
        draw_player(i, s, mode, half);
    }
}
