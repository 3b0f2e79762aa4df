// Enemy drawing, which also stamps each enemy's hit shape.
#include "enemies/drawing.h"

#include <cstring>

#include "collision/collision.h"
#include "core/records.h"
#include "core/random.h"
#include "enemies/behaviour.h"
#include "enemies/drone_gun.h"
#include "gfx/gfx.h"
#include "players/rope.h"
#include "terrain/terrain.h"
#include "weapons/shots.h"
#include "weapons/vectors.h"

namespace {

// Sprite numbers and timings for every kind. FRAME_TIME is how many frames each animation picture
// is held, so a walker's picture is (clock % 20) / 10: picture 0 for clock 0..9 and picture 1 for
// clock 10..19.
enum : int {
    SPR_WALKER = 129,          // 129, 130: two walking frames
    SPR_FLYER = 131,           // 131..134: four wing frames
    SPR_DRONE_BODY = 301,
    SPR_DRONE_BARREL = 302,    // + one of 16 directions
    SPR_ANCHOR = 318,
    WALKER_FRAMES = 2, FLYER_FRAMES = 4, FRAME_TIME = 10,

    STRUT_DARK = 10, STRUT_LIGHT = 14,
};
// Compared with vx * vx, so a walker moving slower than 0.01 pixel per frame either way shows its
// first picture and does not animate.
constexpr float WALKER_STILL2 = 0.0001f;

// Barrel sprites by health, from the soundest.
struct BarrelLook {
    int min_health, sprite;
};
// barrel_sprite takes the first entry whose min_health is reached, so the rows must stay in
// falling order. For example, health 250 gives 298, and health below 100 gives the wreck.
const BarrelLook BARREL_LOOKS[] = {{400, 288}, {300, 297}, {200, 298}, {100, 299}};
enum : int { SPR_BARREL_WRECK = 300 };

// Second line of a thick line, by eight-way direction 1..8.
struct Offset {
    int x, y;
};
const Offset THICK_EDGE[8] = {{0, 1}, {0, 1}, {-1, 0}, {0, -1}, {0, -1}, {0, -1}, {1, 0}, {0, 1}};

int barrel_sprite(int health) {
    for (const BarrelLook &l : BARREL_LOOKS)
        if (health >= l.min_health) return l.sprite;
    return SPR_BARREL_WRECK;
}

// View 1 reads camera 1, and any other view number reads camera 2.
void view_camera(int view, int *cx, int *cy) {
    *cx = j[view == 1 ? J::cam1_x : J::cam2_x];
    *cy = j[view == 1 ? J::cam1_y : J::cam2_y];
}

// Struts and anchors are drawn first, then the barrel, then the body, so the body ends up on top.
// The barrel's picture comes from the low eight bits of aim, passed through get_anum2.
void draw_drone_gun(const Body &b, int view) {
    int cx, cy;
    view_camera(view, &cx, &cy);
    int gx = (int)b.x - cx, gy = (int)b.y - cy;
    for (int k = 0; k < 2; k++) {
        Support s = get_support(b, k);
        if (!s.used) continue;
        thick_line(gx, gy, s.x - cx, s.y - cy, STRUT_DARK, STRUT_LIGHT, view);
        draw_sht(SPR_ANCHOR, s.x - cx - 2, s.y - cy - 2, view);
    }
    draw_sht(SPR_DRONE_BARREL + get_anum2((uint8_t)((int)b.aim & 255)), gx - 10, gy - 10, view);
    draw_sht(SPR_DRONE_BODY, gx - 4, gy - 4, view);
}

// Draws one world-placed sprite into both views, each shifted by its own camera.
void draw_both(int s, int x, int y, int mode) {
    for (int view = 1; view <= 2; view++) {
        int cx, cy;
        view_camera(view, &cx, &cy);
        draw_sht2(s, x - cx, y - cy, view, mode);
    }
}

}  // namespace

// The second line is drawn one pixel beside the first in the direction's THICK_EDGE offset.
// Because colour2 is drawn last, it wins wherever the two lines touch.
void thick_line(int x1, int y1, int x2, int y2, int colour1, int colour2, int view) {
    int d = get_shot_ang((float)(x2 - x1), (float)(y2 - y1));
    Offset o = d >= 1 && d <= 8 ? THICK_EDGE[d - 1] : Offset{0, 1};
    jline(x1, y1, x2, y2, colour1, view);
    jline(x1 + o.x, y1 + o.y, x2 + o.x, y2 + o.y, colour2, view);
}

// Only bodies with active == 1, from slot 2 up to body_count, are drawn. Each kind picks a sprite
// and a top-left corner, which are then given to update_coll_mask, so the hit shape sits exactly
// where the picture was put.
void draw_enemys() {
    int n = body_count();
    for (int i = ENEMY::first; i < n; i++) {
        Body &b = PLR[i];
        if (b.active != 1) continue;
        int x = (int)b.x, y = (int)b.y;
        int s, mx, my;
        switch (b.kind) {
        case ENEMY::walker:
            s = SPR_WALKER + (b.vx * b.vx < WALKER_STILL2 ? 0 : (b.clock % (WALKER_FRAMES * FRAME_TIME)) / FRAME_TIME);
            mx = x - 6;
            my = y - 4;
            draw_both(s, mx, my, b.facing);
            break;
        case ENEMY::flyer:
            s = SPR_FLYER + (b.clock % (FLYER_FRAMES * FRAME_TIME)) / FRAME_TIME;
            mx = x - 8;
            my = y - 8;
            draw_both(s, mx, my, b.facing);
            break;
        case ENEMY::barrel:
            s = barrel_sprite(b.health);
            mx = x - 6;
            my = y - 12;
            draw_both(s, mx, my, b.facing);
            break;
        case ENEMY::drone_gun:
            draw_drone_gun(b, 1);
            draw_drone_gun(b, 2);
            s = SPR_DRONE_BODY;
            mx = x - 4;
            my = y - 4;
            break;
        default:
            // An unknown kind skips the mask update as well as the drawing.
            continue;
        }
        // For a drone gun only the body sprite becomes the hit shape; its barrel and struts never
        // do.
        update_coll_mask(mx, my, s, b.facing, &b.mask_x, &b.mask_y, &b.mask_sprite, &b.mask_mode, i);
    }
}
