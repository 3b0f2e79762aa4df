// The players: controls, movement, rope, drawing.
#pragma once

void player_controls();
void player_movement();
void player_movement2();
void rope_con();
void draw_rope();
void draw_players();

// The human players the per-frame passes walk: the setting `players`, kept
// to the two pairs of per-player entries that exist.
int player_count();
