// Game modes: two-player rounds, capture the flag, king of the hill, the
// campaign, and the HUD.
#pragma once

void levs(int start);
void init_1player();
void do_ctf();
void do_koth();
void draw_exit(int x, int y);
// The arrow at the screen edge pointing at an exit off screen; positions
// relative to view 1's camera.
void draw_exit_arrow(float px, float py, float ex, float ey);
void show_kills();
void stats_stuff();
void do_1player_stats();
void draw_map();
void do_pal_effect();
void init_koth();
void init_ctf();
// DTS index of hill node n; 0 when the level has no such node.
int find_koth_node(int n);
// Plots landscape point (x, y) onto the mini-map; points off it are skipped.
void map_pixel(int x, int y, int colour);
