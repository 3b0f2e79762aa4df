// Unit vectors, angles in 256ths of a turn (0 right, 64 down, 128 left,
// 192 up) and the direction numbers that pick pre-drawn sprite orientations.
#pragma once
#include <cstdint>

// The unit vector from (x1, y1) to (x2, y2); (0, 0) for two equal points.
void get_vect(float x1, float y1, float x2, float y2, float *ux, float *uy);
// (vx, vy) scaled to length 1; (0, 0) for a null vector.
void get_r_vect(float vx, float vy, float *ux, float *uy);
// The angle of (ax, ay), always inside its own quadrant.
uint8_t get_A(float ax, float ay);
// 8-way direction number 1..8 (1 right, 3 down, 5 left, 7 up).
int get_anum(uint8_t a);
// 16-way direction number 0..15, sector n centred on angle 16 n.
int get_anum2(uint8_t a);
// The direction numbers of a velocity.
int get_shot_ang(float vx, float vy);
int get_shot_ang2(float vx, float vy);
