// Ropes hang players from the swinging hooks; the distance helpers live here
// too and are used all over the game.
#pragma once

// Pulls every hanging player toward his hook like an elastic band.
void rope_con();
// Draws each hanging player's rope in both views, under the sprites.
void draw_rope();

// Euclidean distance, worked out in double precision.
float dist(float x1, float y1, float x2, float y2);
// Squared distance, for cheap range tests.
int dist2(int x1, int y1, int x2, int y2);
