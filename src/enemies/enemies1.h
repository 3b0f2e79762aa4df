// Walkers, flyers, barrels and drone guns.
#pragma once

void do_enemys();
void draw_enemys();

// Creates an enemy of kind 0..3; answers its index, 0 when none was made.
int new_enemy(float x, float y, int kind, int spawner);
