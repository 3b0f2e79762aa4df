#include "bot/nav.h"

#include <cstdlib>
#include <cstring>

#include "particles/dots.h"

namespace nav {
namespace {
enum : int {
    CELLS = GRID_W * GRID_H,
    ROWS_PER_FRAME = 2,        // a full sweep of the map every 50 frames
    OPEN_MAX = 36,             // solid pixels a cell may hold and still be walked through
    ROCK_MIN = 12,             // hard pixels that make a cell undiggable
    JUMP_CELLS = 3,            // cells a jump lifts a player above his footing
    FAR = 15,                  // cells of fall counted, at most
    // Costs of entering a cell.
    STEP = 2, CLIMB = 1, DIG = 3, DIG_PER_PIXELS = 8,
    HAZARD = 14, HAZARD_CELLS = 2,
    LEAP_CELLS = 6,           // the widest gap a running jump clears
    LEAP = 10,                 // the cost of jumping it, beyond the distance
    BUCKETS = 32,              // more than the dearest single step
    BUCKET_CAP = 8192,
    UNSEEN = 0xffff,
};
// Per pixel: 1 for soil, 256 for hard rock, summed per cell.
uint16_t weight[256];

uint8_t kinds[CELLS];
uint8_t soil_px[CELLS];
uint8_t hazard[CELLS];
uint8_t reach[CELLS];         // open cells of fall below a cell: 0 stands
int last_frame = -1;

uint16_t dist_to[CELLS];
int16_t came_from[CELLS];     // the cell the cheapest way came from
int16_t bucket[BUCKETS][BUCKET_CAP];
int bucket_n[BUCKETS];

const int DX[4] = {-1, 1, 0, 0}, DY[4] = {0, 0, -1, 1};
enum : int { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };

void init_weights() {
    for (int v = 0; v < 256; v++) weight[v] = hard(v) ? 256 : diggable(v) ? 1 : 0;
}

void scan_row(int cy) {
    for (int cx = 0; cx < GRID_W; cx++) {
        unsigned sum = 0;
        for (int y = 0; y < CELL; y++) {
            const uint8_t *p = ls + (cy * CELL + y) * LS_W + cx * CELL;
            for (int x = 0; x < CELL; x++) sum += weight[p[x]];
        }
        int soft = sum & 255, hard = sum >> 8;
        int c = cy * GRID_W + cx;
        soil_px[c] = (uint8_t)soft;
        kinds[c] = hard >= ROCK_MIN ? ROCK : soft + hard > OPEN_MAX ? SOIL : OPEN;
    }
}

void mark_hazard(float x, float y) {
    int cx = (int)x / CELL, cy = (int)y / CELL;
    for (int dy = -HAZARD_CELLS; dy <= HAZARD_CELLS; dy++)
        for (int dx = -HAZARD_CELLS; dx <= HAZARD_CELLS; dx++) {
            int ux = cx + dx, uy = cy + dy;
            if (ux >= 0 && ux < GRID_W && uy >= 0 && uy < GRID_H) hazard[uy * GRID_W + ux] = HAZARD;
        }
}

// Traps stay where the level put them: found once a match.
void scan_hazards() {
    std::memset(hazard, 0, sizeof hazard);
    for (int i = 0; i < dts_end; i++) {
        const Dot &d = DTS[i];
        if (!d.active) continue;
        if (d.type == DOT::fire_trap) mark_hazard(d.x, d.y + 2 * CELL);
        if (d.type == DOT::spike_trap || d.type == DOT::pendulum) mark_hazard(d.x, d.y);
    }
}

// Per column from the bottom: how far an open cell is above something to
// stand on (ground or a platform cell).
void compute_reach() {
    for (int cx = 0; cx < GRID_W; cx++) {
        int below = 0;
        for (int cy = GRID_H - 1; cy >= 0; cy--) {
            int c = cy * GRID_W + cx;
            int r;
            if (kinds[c] != OPEN || cy == GRID_H - 1 || jblk[c]) {
                r = 0;
            } else {
                int b = c + GRID_W;
                r = kinds[b] != OPEN || jblk[b] ? 0 : below + 1;
                if (r > FAR) r = FAR;
            }
            reach[c] = (uint8_t)r;
            below = r;
        }
    }
}

bool may_step(int from, int to, int dir) {
    if (kinds[to] == ROCK) return false;
    switch (dir) {
    case DOWN: return !jblk[from];   // a platform carries whoever stands on it
    case UP: return kinds[to] == SOIL || reach[to] <= JUMP_CELLS;
    default: return reach[from] <= JUMP_CELLS;
    }
}

int step_cost(int to, int dir) {
    int c = kinds[to] == SOIL ? STEP + DIG + soil_px[to] / DIG_PER_PIXELS : STEP;
    if (dir == UP) c += CLIMB;
    return c + hazard[to];
}

// The first cell within jumping reach of ground across open air from
// (cx, cy) in direction dx, or -1.
int leap(int cx, int cy, int dx) {
    if (cy < 1) return -1;
    for (int k = 2; k <= LEAP_CELLS; k++) {
        int x = cx + dx * k;
        if (x < 0 || x >= GRID_W) return -1;
        int m = cy * GRID_W + x;
        if (kinds[m] != OPEN || kinds[m - GRID_W] != OPEN) return -1;
        if (reach[m] <= JUMP_CELLS) return m;
    }
    return -1;
}

bool meets(int c, const Goal &g) {
    float dx = centre_x(c) - g.x, dy = centre_y(c) - g.y;
    if (dx * dx + dy * dy > g.radius * g.radius) return false;
    return !g.stand || (kinds[c] == OPEN && reach[c] == 0);
}

void push(int c, int d) {
    int b = d % BUCKETS;
    if (bucket_n[b] < BUCKET_CAP) bucket[b][bucket_n[b]++] = (int16_t)c;
}
}  // namespace

void refresh(int frame) {
    if (frame == last_frame) return;
    if (weight[HARD_LO] == 0) init_weights();
    if (last_frame < 0 || frame < last_frame || frame > last_frame + 1) {
        for (int cy = 0; cy < GRID_H; cy++) scan_row(cy);
        scan_hazards();
    } else {
        for (int k = 0; k < ROWS_PER_FRAME; k++) scan_row((frame * ROWS_PER_FRAME + k) % GRID_H);
    }
    last_frame = frame;
}

Kind kind(int cx, int cy) {
    if (cx < 0 || cx >= GRID_W || cy < 0 || cy >= GRID_H) return ROCK;
    return (Kind)kinds[cy * GRID_W + cx];
}

int fall(int c) { return c >= 0 && c < CELLS ? reach[c] : 0; }

int find_path(float x, float y, const Goal &goal, int16_t *path, int max, bool *reached) {
    compute_reach();
    std::memset(dist_to, 0xff, sizeof dist_to);
    std::memset(bucket_n, 0, sizeof bucket_n);
    int start = cell_of(x, y);
    dist_to[start] = 0;
    push(start, 0);
    int found = -1, nearest = start;
    float nearest_d2 = 1e30f;
    // Dial's search: costs are small integers, so a ring of buckets is the queue.
    for (int d = 0, empty = 0; found < 0 && empty < BUCKETS; d++) {
        int b = d % BUCKETS;
        if (bucket_n[b] == 0) {
            empty++;
            continue;
        }
        empty = 0;
        for (int i = 0; i < bucket_n[b] && found < 0; i++) {
            int c = bucket[b][i];
            if (dist_to[c] != d) continue;   // reached cheaper since
            if (meets(c, goal)) {
                found = c;
                break;
            }
            float gx = centre_x(c) - goal.x, gy = centre_y(c) - goal.y;
            if (gx * gx + gy * gy < nearest_d2) {
                nearest_d2 = gx * gx + gy * gy;
                nearest = c;
            }
            int cx = c % GRID_W, cy = c / GRID_W;
            auto reach_to = [&](int n, int nd) {
                if (nd >= dist_to[n]) return;
                dist_to[n] = (uint16_t)nd;
                came_from[n] = (int16_t)c;
                push(n, nd);
            };
            for (int dir = 0; dir < 4; dir++) {
                int nx = cx + DX[dir], ny = cy + DY[dir];
                if (nx < 0 || nx >= GRID_W || ny < 0 || ny >= GRID_H) continue;
                int n = ny * GRID_W + nx;
                if (may_step(c, n, dir)) reach_to(n, d + step_cost(n, dir));
                // A running jump over a gap too deep to climb out of.
                if (dir <= RIGHT && kinds[n] == OPEN && reach[n] > JUMP_CELLS && reach[c] <= JUMP_CELLS) {
                    int m = leap(cx, cy, DX[dir]);
                    if (m >= 0) reach_to(m, d + LEAP + STEP * std::abs(m % GRID_W - cx));
                }
            }
        }
        bucket_n[b] = 0;
    }
    if (reached) *reached = found >= 0;
    int end = found >= 0 ? found : nearest;
    int n = 0;
    for (int c = end; n < max; n++) {
        path[n] = (int16_t)c;
        if (c == start) break;
        c = came_from[c];
    }
    if (n == max) return 0;   // longer than we can hold: go by the next plan
    n++;
    for (int a = 0, z = n - 1; a < z; a++, z--) {
        int16_t t = path[a];
        path[a] = path[z];
        path[z] = t;
    }
    return n;
}
bool way_exists(float x, float y, float to_x, float to_y, float radius) {
    static int16_t scratch[MAX_PATH];
    bool reached = false;
    find_path(x, y, Goal{to_x, to_y, radius, false}, scratch, MAX_PATH, &reached);
    return reached;
}
}  // namespace nav
