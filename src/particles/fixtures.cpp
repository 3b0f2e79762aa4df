// The level's machinery, stepped once a frame by the dot pass.
#include "particles/fixtures.h"

void do_jump_pad(int) {}          // launches what stands on it, then recharges
void do_fire_trap(int) {}         // sprays fire at a player passing below
void do_pendulum(int) {}          // swings its blade and cuts what it meets
void do_vent(int) {}              // puffs mist and blows upward
void do_spike_trap(int) {}        // bites what stands on it early in its cycle
void do_hook(int) {}              // circles and catches players' ropes
void do_enemy_spawner(int) {}     // makes an enemy when its countdown ends
void do_carrier(int) {}           // slides along its rope, carrying a rider
void do_token(int) {}             // falls once blown loose; a player collects it
void do_collected_token(int) {}   // homes in on player 0 and scores
void do_whirlwind(int) {}         // blows upward for most of its cycle
