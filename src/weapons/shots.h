// Weapons, shots, explosions and damage.
#pragma once

void use_wep();
void do_sht();
void draw_shts();
void do_exp_force();

// Takes the lowest free shot slot. -1 when the table is full: callers then
// make nothing, so no live shot is ever overwritten.
int new_sht(int foe, int type, int timer, float x, float y, float vx, float vy, int param, int aux,
            int owner);
