// Game modes: two-player rounds, capture the flag, king of the hill, the
// campaign, and the HUD.
#pragma once
#include <cstdint>

enum : int { EXIT_PARTICLES = 500 };

// The campaign's exit swirl and palette clocks. The swirl draws from the
// game's generator, so it is match state like any other: it lives in the
// state blocks and starts empty with every match.
struct CampaignFx {
    int32_t tim1, tim2;                       // exit pulse and streak glow clocks
    float pos[EXIT_PARTICLES], posy[EXIT_PARTICLES];   // swirl particles: life, angle
};
extern CampaignFx campaign_fx;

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
// The panel's counts for this frame, before the simulation runs.
void hud_step();
// The x the clock and the mini-map are centred on: the split line, or the
// middle of the one view shown online.
int hud_middle();
// The palette glow's clock, once per simulated frame.
void glow_step();
void do_1player_stats();
void draw_map();
// The marks over the mini-map: shots, the hill or flag, the players.
void draw_map_marks();
// True when the views are too small for the full status panel.
bool compact_hud();
void do_pal_effect();
void init_koth();
void init_ctf();
// DTS index of hill node n; 0 when the level has no such node.
int find_koth_node(int n);
// Plots landscape point (x, y) onto the mini-map; points off it are skipped.
void map_pixel(int x, int y, int colour);
