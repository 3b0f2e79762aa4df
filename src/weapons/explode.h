// The explosion force field and radial blast pushes.
#pragma once

// Stamps the push templates s and s + 1 centred on landscape point (X, Y).
void make_expl(int s, int X, int Y);
// Adds the field's push at (X, Y), scaled by k, to a velocity.
void feel_explosion(int X, int Y, float *vx, float *vy, float k);
// Once a frame: the field pushes everything on it, then is cleared.
void do_exp_force();
// Pushes body c away from (sx, sy); d is its distance to that point.
void feel_exp_force(int c, float sx, float sy, float d, float P, float F);
