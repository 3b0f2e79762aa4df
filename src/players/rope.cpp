/*
 * Pulls each hanging player toward an anchor that follows his hook dot, like an elastic band, and
 * draws the rope as a line in both views; two distance helpers sit alongside. rope_con sets the
 * anchor from the hook's position plus its velocity, so it leads the hook by one step, and changes
 * only the player's velocity, never his position.
 */
#include "players/rope.h"

#include <cmath>

#include "core/records.h"
#include "gfx/gfx.h"
#include "players/movement.h"

namespace {
enum : int { ROPE_COLOUR = 6 };
constexpr float REST_LENGTH = 10.0f;
constexpr double STILL = 0.1;       // nearer than this (L1) the rope has no direction
constexpr float MAX_STRETCH = 4.0f;  // per axis, so the pull stays gentle
constexpr double STIFFNESS = 0.04;
}  // namespace

void rope_con() {
    for (int i = 0; i < player_count(); i++) {
        Body &b = PLR[i];
        if (j[J::dead_time + i] != 0 || b.rope != 1) continue;
        // The anchor rides on the hook; a hook index from nowhere keeps the
        // last anchor.
        int d = j[J::rope_dot + i];
        if (d >= 0 && d < NUM_DTS) {
            b.rope_x = DTS[d].x + DTS[d].vx;
            b.rope_y = DTS[d].y + DTS[d].vy;
        }
        b.rope_len = REST_LENGTH;

        // The direction is normalised so that |nx| + |ny| = 1.
        float dx = b.rope_x - b.x, dy = b.rope_y - b.y;
        float sx = dx < 0 ? -1.0f : 1.0f, sy = dy < 0 ? -1.0f : 1.0f;
        dx = std::fabs(dx);
        dy = std::fabs(dy);
        float nx = 0, ny = 0;
        // Nearer than STILL the direction stays zero, so there is no pull; this also keeps the
        // division away from a zero sum.
        if (dx + dy > STILL) {
            nx = sx * dx / (dx + dy);
            ny = sy * dy / (dx + dy);
        }

        // e is the stretch past the rest length; closer than 10 pixels it goes negative and the
        // rope pushes him away.
        float e = dist(b.rope_x, b.rope_y, b.x, b.y) - b.rope_len;
        float fx = nx * e, fy = ny * e;
        // Example: body at (0,0), anchor at (30,40): distance 50, e = 40, nx = 30/70, ny = 40/70,
        // so fx ≈ 17.1 and fy ≈ 22.9; both clamp to 4, and each velocity grows by 0.16.
        if (fx < -MAX_STRETCH) fx = -MAX_STRETCH;
        if (fx > MAX_STRETCH) fx = MAX_STRETCH;
        if (fy < -MAX_STRETCH) fy = -MAX_STRETCH;
        if (fy > MAX_STRETCH) fy = MAX_STRETCH;
        b.vx = (float)(b.vx + fx * STIFFNESS);
        b.vy = (float)(b.vy + fy * STIFFNESS);
    }
}

void draw_rope() {
    for (int i = 0; i < player_count(); i++) {
        const Body &b = PLR[i];
        if (b.rope == 0 || j[J::dead_time + i] != 0 || j[J::jet_time + i] != -1) continue;
        for (int view = 1; view <= 2; view++) {
            int cx = j[view == 1 ? J::cam1_x : J::cam2_x];
            int cy = j[view == 1 ? J::cam1_y : J::cam2_y];
            jline((int)(b.x - cx), (int)(b.y - cy), (int)(b.rope_x - cx), (int)(b.rope_y - cy),
                  ROPE_COLOUR, view);
        }
    }
}

float dist(float x1, float y1, float x2, float y2) {
    double dx = (double)x2 - x1, dy = (double)y2 - y1;
    return (float)std::sqrt(dx * dx + dy * dy);
}

int dist2(int x1, int y1, int x2, int y2) {
    int dx = x2 - x1, dy = y2 - y1;
    return dx * dx + dy * dy;
}
