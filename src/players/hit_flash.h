// A short red flash along the edge of a hurt player's view, on the side the
// hit came from. Only drawing: nothing of it is game state.
#pragma once

// Player p was hurt by a push of (push_x, push_y): the blow came from the
// other side. A blow without a push flashes the whole edge.
void note_hit(int p, float push_x, float push_y);
// Draws the flashes into the views and counts them down; once a frame.
void draw_hit_flashes();
// Forgets every flash (a new match).
void clear_hit_flashes();
