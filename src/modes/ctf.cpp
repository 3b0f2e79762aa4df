// Capture the flag: one flag starts on a random hill node; its carrier's
// clock runs while he lives, and a dropped flag tumbles like a grenade.
#include "core/records.h"
#include "core/random.h"
#include "gfx/gfx.h"
#include "modes/mode_common.h"
#include "modes/modes.h"
#include "particles/dots.h"
#include "players/rope.h"
#include "weapons/explode.h"
#include "weapons/shots.h"

namespace {

enum : int {
    SPR_FLAG = 175,            // carrier facing right; +1 facing left
    NOBODY = 3,                // flag_holder when the flag lies loose
    NO_BODY = -2,              // grenade_physics owner: every body deflects it
    FLAG_REACH = 8,
    FLAG_LIFT = 2,             // the flag rides this far above the carrier
    FLAG_SPRITE_DX = 16, FLAG_SPRITE_DY = 20,
    CARRIER_SPEED_SCALE = 50,  // body velocity to the flag's sub-step units
};
constexpr float FLAG_BLAST = 0.4f;

void draw_flag(int view, int cam_x, int cam_y) {
    const int m = j[J::flag_facing] == 1 ? 0 : 1;
    draw_sht(SPR_FLAG + m, (int)(f[F::flag_x] - cam_x - FLAG_SPRITE_DX + FLAG_SPRITE_DX * m),
             (int)(f[F::flag_y] - cam_y - FLAG_SPRITE_DY), view);
}

}  // namespace

int find_koth_node(int n) {
    for (int i = 0; i < dts_end; i++)
        if (DTS[i].active && DTS[i].type == DOT::hill_node && DTS[i].timer == n) return i;
    return 0;
}

void init_ctf() {
    if (jj[JJ::mode] != MODE_CTF) return;
    if (j[J::node_count] > 0) {
        const int d = find_koth_node(jrand() % j[J::node_count]);
        f[F::flag_x] = DTS[d].x;
        f[F::flag_y] = DTS[d].y;
    } else {
        f[F::flag_x] = NO_NODE_X;
        f[F::flag_y] = NO_NODE_Y;
    }
    f[F::flag_vx] = f[F::flag_vy] = 0;
    j[J::mode_clock] = j[J::mode_clock + 1] = jj[JJ::flag_time] * FRAMES_PER_SECOND;
}

void do_ctf() {
    if (jj[JJ::mode] != MODE_CTF) return;
    float &x = f[F::flag_x], &y = f[F::flag_y], &vx = f[F::flag_vx], &vy = f[F::flag_vy];
    grenade_physics(&x, &y, &vx, &vy, NO_BODY);
    grenade_physics(&x, &y, &vx, &vy, NO_BODY);

    if (j[J::flag_holder] == NOBODY)
        for (int k = 0; k < 2; k++)
            if (j[J::dead_time + k] == 0 && dist(PLR[k].x, PLR[k].y, x, y) < FLAG_REACH)
                j[J::flag_holder] = k;

    for (int k = 0; k < 2; k++)
        if (j[J::dead_time + k] == 0 && k == j[J::flag_holder]) hold_clock_tick(k);

    const int c = j[J::flag_holder];
    if (c == 0 || c == 1) {
        x = PLR[c].x;
        y = PLR[c].y - FLAG_LIFT;
        vx = PLR[c].vx / CARRIER_SPEED_SCALE;
        vy = PLR[c].vy / CARRIER_SPEED_SCALE;
        j[J::flag_facing] = PLR[c].facing;
    }

    feel_explosion((int)x, (int)y, &vx, &vy, FLAG_BLAST);

    draw_flag(1, j[J::cam1_x], j[J::cam1_y]);
    draw_flag(2, j[J::cam2_x], j[J::cam2_y]);
}
