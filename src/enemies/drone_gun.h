// The drone gun: its struts, aiming and firing.
#pragma once
#include <cstdint>

struct Body;

// The smaller one-way difference of two angles (256ths of a turn), 0..127;
// *dir is the way to turn b toward a (-1, +1, or 0 when equal or opposite).
int ang_diff(int a, int b, int *dir);
// Finds the two strut anchors of drone gun i around its position.
void set_up_drone_gun_supports(int i);
// One frame of drone gun i.
void drone_gun_stuff1(int i);

// A drone gun's strut, as kept in its scratch area.
struct Support {
    int32_t used, x, y, rest;   // rest length in 1/65536 pixel
};
Support get_support(const Body &b, int k);
void set_support(Body &b, int k, const Support &s);
float get_spin(const Body &b);
void set_spin(Body &b, float spin);
