// The players: controls, movement, rope, drawing.
#pragma once

void player_controls();
void player_movement();
void player_movement2();
void rope_con();
void draw_rope();
void draw_players();
// Draws the living players again, over what was drawn after them (gems,
// blood, particles), without touching their collision masks.
void redraw_players();

// The human players the per-frame passes walk: the setting `players`, kept
// to the two pairs of per-player entries that exist.
int player_count();
