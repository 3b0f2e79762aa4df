// Player movement: turns velocity into position through the landscape and
// the other bodies, probing only a handful of pixels around the body centre.
#include "players/movement.h"

#include "collision/collision.h"
#include "core/records.h"
#include "terrain/terrain.h"

namespace {
constexpr double DAMPING = 0.985;        // per frame, both axes
constexpr double GRAVITY = 0.08;         // terminal fall is about 0.08 / 0.015
constexpr double PLATFORM_LIFT = 0.4;    // rise per frame out of a platform block
constexpr double REST = 0.01;            // slower than this is standing still
constexpr double STEP_FRICTION = 0.8;    // vx kept when climbing a step
enum : int {
    FOOTING = 4,        // rows below the centre that carry the body
    FEET = 3,           // rows below the centre where a step is felt
    SLIDE = 2,          // a fall may edge this far sideways past a corner
};

bool on_foot(int i) {
    return j[J::dead_time + i] == 0 && j[J::jet_time + i] == -1 && j[J::ride_dot + i] == -1;
}
}  // namespace

int player_count() {
    int n = jj[JJ::players];
    return n < 0 ? 0 : n > 2 ? 2 : n;
}

void player_movement() {
    for (int i = 0; i < player_count(); i++) {
        if (!on_foot(i)) continue;
        Body &b = PLR[i];
        // The start-of-frame position; only the vertical move re-reads x.
        int px = (int)b.x, py = (int)b.y;

        b.vx = (float)(b.vx * DAMPING);
        b.vy = (float)(b.vy * DAMPING);
        if (gppjblk(px, py) == 1) b.y = (float)(b.y - PLATFORM_LIFT);
        if (gp2(px, (int)(b.y + FOOTING), b.vy, i) == GP::empty) b.vy = (float)(b.vy + GRAVITY);
        if (b.vx > -REST && b.vx < REST) b.vx = 0;
        if (b.vy > -REST && b.vy < REST) b.vy = 0;

        // One-pixel steps: lift the body when the feet are in something and
        // there is room one pixel higher.
        if (gp2(px, (int)(b.y + FEET), b.vy, i) && gpp2(px, (int)(b.y - 1), b.vy, i) == 0) {
            b.y -= 1;
            b.vy = 0;
            b.vx = (float)(b.vx * STEP_FRICTION);
        }

        if (gpp2((int)(b.x + b.vx), py, b.vy, i))
            b.vx = 0;
        else
            b.x += b.vx;

        px = (int)b.x;
        if (gpp2(px, (int)(b.y + b.vy), b.vy, i) == 0) {
            b.y += b.vy;
        } else {
            // Blocked: edge past a corner, the left side first.
            bool moved = false;
            for (int k = -SLIDE; k <= SLIDE && !moved; k++) {
                if (gpp2((int)(b.x + k), (int)(b.y + b.vy), b.vy, i) == 0) {
                    b.y += b.vy;
                    b.x += k;
                    moved = true;
                }
            }
            if (!moved) b.vy = 0;
        }
    }
}

void player_movement2() {
    for (int i = 0; i < player_count(); i++) {
        int d = j[J::ride_dot + i];
        if (j[J::dead_time + i] != 0 || d < 0 || d >= NUM_DTS) continue;
        Body &b = PLR[i];
        const Dot &dot = DTS[d];
        b.x = dot.x;
        b.y = dot.y;
        b.vx = dot.vx;
        b.vy = dot.vy;
    }
}
