// Vector and angle helpers. Pure functions, called for every oriented shot
// and dot each frame.
#include "weapons/vectors.h"

#include <cmath>

namespace {
constexpr float MIN_LENGTH = 0.00001f;   // shorter vectors have no direction
constexpr double AXIS = 0.001;           // closer to an axis than this snaps to it
// A shade under 256 / 2 pi: a diagonal comes out as 31, never 32, so every
// angle stays inside its quadrant.
constexpr double UNITS_PER_RADIAN = 40.74;

enum : int { RIGHT = 0, DOWN = 64, LEFT = 128, UP = 192 };

void unit(float dx, float dy, float *ux, float *uy) {
    float len = (float)std::sqrt((double)(dx * dx + dy * dy));
    if (len > MIN_LENGTH) {
        *ux = dx / len;
        *uy = dy / len;
    } else {
        *ux = 0;
        *uy = 0;
    }
}

// The 8-way sectors 2..8; every other angle is sector 1 (right).
struct Sector {
    int first, last, number;
};
constexpr Sector SECTORS[] = {
    {16, 48, 2}, {49, 80, 3}, {81, 112, 4}, {113, 144, 5},
    {145, 176, 6}, {177, 204, 7}, {205, 240, 8},
};
}  // namespace

void get_vect(float x1, float y1, float x2, float y2, float *ux, float *uy) {
    unit(x2 - x1, y2 - y1, ux, uy);
}

void get_r_vect(float vx, float vy, float *ux, float *uy) { unit(vx, vy, ux, uy); }

uint8_t get_A(float ax, float ay) {
    int a;
    if (ax > -AXIS && ax < AXIS)
        a = ay >= 0 ? DOWN : UP;
    else if (ay > -AXIS && ay < AXIS)
        a = ax >= 0 ? RIGHT : LEFT;
    else if (ax >= 0 && ay >= 0)
        a = (int)(UNITS_PER_RADIAN * std::atan(ay / ax));
    else if (ax >= 0)
        a = (int)(UP + UNITS_PER_RADIAN * std::atan(ax / -ay));
    else if (ay >= 0)
        a = (int)(DOWN + UNITS_PER_RADIAN * std::atan(-ax / ay));
    else
        a = (int)(LEFT + UNITS_PER_RADIAN * std::atan(-ay / -ax));
    return (uint8_t)a;
}

int get_anum(uint8_t a) {
    for (const Sector &s : SECTORS)
        if (a >= s.first && a <= s.last) return s.number;
    return 1;
}

int get_anum2(uint8_t a) {
    if (a < 8 || a > 247) return 0;
    return (a + 8) / 16;
}

int get_shot_ang(float vx, float vy) {
    float ux, uy;
    get_r_vect(vx, vy, &ux, &uy);
    return get_anum(get_A(ux, uy));
}

int get_shot_ang2(float vx, float vy) {
    float ux, uy;
    get_r_vect(vx, vy, &ux, &uy);
    return get_anum2(get_A(ux, uy));
}
