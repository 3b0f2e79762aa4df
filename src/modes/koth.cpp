// King of the hill: a ring of radius 110 that may roam from hill node to
// hill node; every frame a living player spends inside it comes off his
// clock.
#include <cmath>

#include "core/records.h"
#include "core/random.h"
#include "gfx/gfx.h"
#include "modes/mode_common.h"
#include "modes/modes.h"
#include "players/rope.h"
#include "weapons/vectors.h"

namespace {

enum : int {
    HILL_ROAMS = 2,            // hill_moves setting
    HILL_RADIUS = 110,
    RING_INNER = 100,
    RING_TICKS = 50,
    COL_RING = 52,
    NODE_REACHED = 10,         // closer than this, head for the next node
    HILL_PULL = 15,            // acceleration toward the node: 1 / 15
};
constexpr double HILL_DRAG = 0.95;
constexpr double RING_SPIN = 0.01;
constexpr double TURN = 6.283185;

void travel() {
    int d = j[J::hill_dot];
    if (j[J::node_count] < 1 || d < 0 || d >= NUM_DTS) return;
    float &x = f[F::hill_x], &y = f[F::hill_y], &vx = f[F::hill_vx], &vy = f[F::hill_vy];
    if (dist(x, y, DTS[d].x, DTS[d].y) < NODE_REACHED) {
        if (++j[J::hill_node] >= j[J::node_count]) j[J::hill_node] = 0;
        d = j[J::hill_dot] = find_koth_node(j[J::hill_node]);
    }
    float ux, uy;
    get_vect(x, y, DTS[d].x, DTS[d].y, &ux, &uy);
    vx += ux / HILL_PULL;
    vy += uy / HILL_PULL;
    vx = (float)(vx * HILL_DRAG);
    vy = (float)(vy * HILL_DRAG);
    x += vx;
    y += vy;
}

void draw_ring(int view, int cam_x, int cam_y) {
    const float x = f[F::hill_x], y = f[F::hill_y];
    for (int n = 0; n < RING_TICKS; n++) {
        const double a = n * TURN / RING_TICKS + f[F::hill_spin];
        const double c = std::cos(a), s = std::sin(a);
        jline((int)(x + RING_INNER * c - cam_x), (int)(y + RING_INNER * s - cam_y),
              (int)(x + HILL_RADIUS * c - cam_x), (int)(y + HILL_RADIUS * s - cam_y), COL_RING,
              view);
    }
}

}  // namespace

void init_koth() {
    if (jj[JJ::mode] != MODE_KOTH) return;
    if (j[J::node_count] > 0) {
        j[J::hill_node] = jrand() % j[J::node_count];
        const int d = j[J::hill_dot] = find_koth_node(j[J::hill_node]);
        f[F::hill_x] = DTS[d].x;
        f[F::hill_y] = DTS[d].y;
    } else {
        // No node to visit: the hill stays put in the middle.
        j[J::hill_node] = 0;
        j[J::hill_dot] = -1;
        f[F::hill_x] = NO_NODE_X;
        f[F::hill_y] = NO_NODE_Y;
    }
    f[F::hill_vx] = f[F::hill_vy] = 0;
    j[J::mode_clock] = j[J::mode_clock + 1] = jj[JJ::hill_time] * FRAMES_PER_SECOND;
}

void do_koth() {
    if (jj[JJ::mode] != MODE_KOTH) return;
    if (jj[JJ::hill_moves] == HILL_ROAMS) travel();

    for (int k = 0; k < 2; k++)
        if (j[J::dead_time + k] == 0 &&
            dist(PLR[k].x, PLR[k].y, f[F::hill_x], f[F::hill_y]) < HILL_RADIUS)
            hold_clock_tick(k);

    draw_ring(1, j[J::cam1_x], j[J::cam1_y]);
    draw_ring(2, j[J::cam2_x], j[J::cam2_y]);
    f[F::hill_spin] = (float)(f[F::hill_spin] + RING_SPIN);
}
