// The bot's map of the landscape: 8 x 8 cells sorted into open, soil and
// rock, and a cheapest-path search over them that knows a player walks,
// jumps a few cells, falls and digs.
#pragma once
#include <cstdint>

#include "core/records.h"

namespace nav {
enum : int { CELL = 8, MAX_PATH = 1024 };
enum Kind : uint8_t { OPEN = 0, SOIL = 1, ROCK = 2 };

// Landscape bytes: hard rock (also molten metal and timber) never digs;
// soil above 199 does, except the blast-proof slab range.
enum : int { HARD_LO = 100, SOFT_LO = 200, SLAB_LO = 217, SLAB_HI = 247 };
inline bool hard(int v) { return (v >= HARD_LO && v < SOFT_LO) || (v >= SLAB_LO && v <= SLAB_HI); }
inline bool diggable(int v) { return v >= SOFT_LO && !hard(v); }

// Brings the shared map up to date for simulation frame `frame`: all of it
// on a new match (or a jump in frames), else a few rows a frame.
void refresh(int frame);
Kind kind(int cx, int cy);
// Open cells of fall under cell c, as of the last search: 0 stands on ground.
int fall(int c);
inline int cell_of(float x, float y) {
    int cx = (int)x / CELL, cy = (int)y / CELL;
    if (cx < 0) cx = 0;
    if (cx >= GRID_W) cx = GRID_W - 1;
    if (cy < 0) cy = 0;
    if (cy >= GRID_H) cy = GRID_H - 1;
    return cy * GRID_W + cx;
}
inline float centre_x(int c) { return (float)((c % GRID_W) * CELL + CELL / 2); }
inline float centre_y(int c) { return (float)((c / GRID_W) * CELL + CELL / 2); }

// Where to go: any cell whose centre lies within `radius` pixels of (x, y);
// with `stand`, only cells a player can stand in.
struct Goal {
    float x, y, radius;
    bool stand;
};

// The cheapest way from (x, y) to the goal as cell indices, start first;
// when the goal can't be reached, the way to the reachable cell nearest it.
// Returns the number of cells written (at most max), 0 when there is no way;
// *reached (when given) tells whether the goal itself was reached.
int find_path(float x, float y, const Goal &goal, int16_t *path, int max, bool *reached = nullptr);
// Can a player at (x, y) get to within `radius` of (to_x, to_y)?
bool way_exists(float x, float y, float to_x, float to_y, float radius);
}  // namespace nav
