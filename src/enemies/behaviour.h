// Walkers, flyers, barrels and drone guns: enemy bodies live in PLR from
// slot 2 on and are made, moved, steered and killed here.
#pragma once
#include "core/records.h"

namespace ENEMY {
enum : int {
    walker = 0, flyer = 1, barrel = 2, drone_gun = 3,
    kinds = 4,
    first = 2,             // PLR slots 0 and 1 are the players
    no_target = -1,        // `target` of an enemy after nobody (255 as a byte)
};
}

// Words of an enemy's scratch area.
namespace SCRATCH {
enum : int {
    head_room = 0,         // flyer: obstruction score of the 10 pixels above it
    supports = 0,          // drone gun: two records of support_words words
    support_words = 4,     // used, anchor x, anchor y, rest length (1/65536 pixel)
    spin = 16,             // drone gun: barrel turning speed, a float
};
}

// Body slots in use: players and enemies, kept to the table.
inline int body_count() { return num_en < NUM_EN ? num_en : NUM_EN; }
// An enemy's target that names one of the two players.
inline bool targets_player(int t) { return t == 0 || t == 1; }

void do_enemys();
void draw_enemys();

// Creates an enemy of kind 0..3 in the lowest free slot; answers its index,
// 0 when no slot is free (or the kind is unknown).
int new_enemy(float x, float y, int kind, int spawner);
// One frame of walker or flyer physics; *blocked is 1 when the horizontal
// move was refused.
void enemy_physics1(int i, int *blocked);
// Obstruction of the straight line from the first point to the second:
// 10 per pixel of hard ground, 1 per pixel of soft ground; 100 off the map.
int check_sight(float x1, float y1, float x2, float y2);
