// Colours derived at draw time: the darkening table behind panels and each
// player's own colours (body tint, aiming cross, HUD and map marks).
#pragma once
#include <cstdint>

// Each palette entry's nearest darker colour, built from jpal.txt.
extern uint8_t shade_table[256];
// Rebuilds the darkening table from jpal.txt; false when it can't be read
// (the table then leaves every colour as it is).
bool build_shade_table();
// Darkens the screen rectangle x1 <= x < x2, y1 <= y < y2 (clipped) through
// the darkening table: a translucent dark panel.
void shade_box(int x1, int y1, int x2, int y2);

// What a player's colour is used for.
namespace PCOL {
enum : int { cross_centre, cross_arms, hud, map_mark, count };
}
// Player p's colour for `role`; with the classic look both players share
// the classic colours.
int player_colour(int p, int role);
// Player p's body remap: identity for player 0 and the classic look, the
// body ramp moved to another hue for player 1.
const uint8_t *player_remap(int p);
