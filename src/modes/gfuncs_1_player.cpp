/*
 * Empty bodies for the one-player campaign hooks: each call does nothing.
 */
#include "modes/modes.h"

void init_1player() {}
void draw_exit(int, int) {}
void do_1player_stats() {}
void do_pal_effect() {}
