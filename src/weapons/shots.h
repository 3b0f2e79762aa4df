// Weapons and the shot table.
#pragma once
#include <cstring>

// Shot types.
namespace SHOT {
enum : int {
    bullet = 0, droplet = 1, grenade = 2, mine = 3, rocket = 4, splat_ball = 5, digger = 6,
    crate_spawner = 7, dart = 8, firework = 9, jet_wreck = 10, swarm = 11, swarm_bomb = 12,
    crate = 13, beam = 14, beam_orb = 15, bomblet = 16, cluster_grenade = 17,
    count = 18,
};
}

// Timer marks every shot type shares: a shot that strikes sets its timer to
// SHT_STRUCK and stays where it is; the pass at SHT_STRUCK is its ignition,
// the pass at SHT_BLAST its blast.
enum : int { SHT_STRUCK = 20, SHT_BLAST = 15 };

// A shot's position and speed, compared bit for bit: a substep of the motion
// that leaves them as they were, with nothing around moving, does so again.
struct Motion {
    float x, y, vx, vy;
    bool same(const Motion &o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

void use_wep();
void do_sht();
void draw_shts();

// Takes the lowest free shot slot. -1 when the table is full: callers then
// make nothing, so no live shot is ever overwritten.
int new_sht(int foe, int type, int timer, float x, float y, float vx, float vy, int param, int aux,
            int owner);
// Frees shot slot i. A player's steered missile that names the slot is let
// go at once, so no view or key follows a slot another shot may take next.
void free_sht(int i);

// May a shot of `owner` hurt body c (-1: no body)?
int hit_plr(int c, int owner);
// Moves a thrown shot (or any loose object) by twelve sub-steps.
void grenade_physics(float *x, float *y, float *vx, float *vy, int owner);
