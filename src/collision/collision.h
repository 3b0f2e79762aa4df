// The per-pixel body buffer: which body covers each landscape pixel, and
// every question the game asks of it.
#pragma once
#include <cstdint>

// One cell per landscape pixel (index y * 1280 + x): the PLR index of the
// body covering it, or NO_BODY.
extern int16_t coll_buf[];

enum : int {
    NO_BODY = -1,
    NO_MASK = -1,          // mask_sprite of a body that is not in the buffer
    MASK_AS_STORED = 1,
    MASK_MIRRORED = 2,
    MASK_STALE = 2,        // added to mask_mode to force the next re-stamp
};

// Answers of gp2 (the first three are those of the landscape test gp).
namespace GP {
enum : int { empty = 0, solid = 1, platform = 2, body = 3 };
}

void init_coll_buf();
void delete_coll_buf();
void clear_coll_buf();

// Stamps sprite s with its top-left corner at (x, y), mode 1 as stored or 2
// mirrored, writing id only into empty cells: the first body keeps overlaps.
void draw_to_coll_buf(int s, int x, int y, int mode, int id);
// Empties the cells under the mask that still hold id.
void draw_to_coll_buf_clear(int s, int x, int y, int mode, int id);
// Moves a body's mask to a new placement, given its cached one; sprite -1
// removes the body from the buffer.
void update_coll_mask(int x, int y, int s, int mode, int32_t *mask_x, int32_t *mask_y,
                      int32_t *mask_sprite, int32_t *mask_mode, int id);
// Marks every live body's mask stale, so overlaps left by a removed body are
// filled on the next re-stamp.
void update_coll_masks();

// The body at a pixel, or -1 (also off the map).
int get_coll(int x, int y);
// The first body on rings of probes of radius n, n - 4, ... and the centre.
int get_coll_circ(int x, int y, int n);
// As get_coll_circ, finding players only.
int get_coll_circ2(int x, int y, int n);

// Landscape or body at a pixel: GP::empty, solid, platform or body.
int gp2(int x, int y, float vy, int self);
// The body probes around (x, y): 0 free, 1 side blocked, 2 head blocked.
int gpp2(int x, int y, float vy, int self);
// 1 when any of the three pixels four rows below (x - 1 .. x + 1) is not free.
int get_jump2(int x, int y, float vy, int self);

// Sums (weight - 17) over the pixels of sprite s at (x, y) that overlap hard
// landscape or another body; *count gets the number of such pixels.
int pnt_repulsion(int s, int x, int y, int *count, int self);

// True when the whole rectangle is on the map and holds no ground that gp
// or a weight map feels, no body and no platform: a shot flying through it
// meets nothing.
bool clear_flight(int x0, int y0, int x1, int y1);

// Both weight maps of a thrown shot at once: sx and sy of the same size.
struct Repulsion {
    int x, nx;   // pnt_repulsion of sx, and its count
    int y, ny;   // the same of sy
};
void pnt_repulsion_pair(int sx, int sy, int x, int y, int self, Repulsion &out);
