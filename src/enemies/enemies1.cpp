/*
 * Enemy entry points that do nothing; new_enemy always answers 0.
 */
#include "enemies/enemies1.h"

void do_enemys() {}
void draw_enemys() {}

int new_enemy(float, float, int, int) { return 0; }
