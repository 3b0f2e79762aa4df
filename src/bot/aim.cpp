#include "bot/aim.h"

#include <cmath>

#include "terrain/terrain.h"

namespace bot_aim {
namespace {
constexpr float PI = 3.14159265f;
constexpr float RISING = -1.0f;   // ground tests as for a rising shot: platforms let it pass
enum : int { LINE_STEP = 3, ARC_SAMPLES = 24 };
constexpr Style D = Style::direct, L = Style::lob, H = Style::heal, N = Style::never;
// Ticks per frame: shots move twice a frame, thrown ones twelve times a pass.
enum : int { PASSES = 2, THROWN = 24 };
constexpr float BULLET_FALL = 0.005f, DROP_FALL = 0.01f, FALL = 0.016f, THROWN_FALL = 0.00015f;
}  // namespace

// clang-format off
const Sense SENSE[WEP::count] = {
//   style gravity       ticks    near far  worth
    {D,    BULLET_FALL,  PASSES,  0,   420, 5},   // 0 single shot
    {D,    DROP_FALL,    PASSES,  0,   36,  6},   // 1 droplet spray: short lived
    {D,    BULLET_FALL,  PASSES,  0,   110, 9},   // 2 scatter gun
    {L,    THROWN_FALL,  THROWN,  45,  420, 7},   // 3 grenade
    {N,    FALL,         PASSES,  0,   0,   0},   // 4 mine
    {D,    BULLET_FALL,  PASSES,  0,   320, 8},   // 5 machine gun
    {D,    FALL,         PASSES,  40,  380, 8},   // 6 rocket
    {D,    FALL,         PASSES,  24,  260, 6},   // 7 splat ball
    {N,    0,            PASSES,  0,   0,   0},   // 8 digging missile: steered
    {D,    BULLET_FALL,  PASSES,  0,   300, 6},   // 9 dart gun
    {H,    0,            PASSES,  0,   0,   0},   // 10 health pack
    {L,    THROWN_FALL,  THROWN,  60,  400, 5},   // 11 firework
    {N,    0,            PASSES,  0,   0,   0},   // 12 jet: ridden
    {L,    THROWN_FALL,  THROWN,  50,  400, 6},   // 13 swarm bomb
    {D,    0,            PASSES,  0,   190, 8},   // 14 beam
    {D,    0,            8,       30,  300, 6},   // 15 beam orb: four sub-steps a pass
    {L,    THROWN_FALL,  THROWN,  45,  420, 8},   // 16 cluster grenade
};
// clang-format on

float speed(int w, int charge) {
    const WeaponSpeed &s = WEAPON[w].speed;
    return (float)((s.rand_range / 2.0 + s.base + charge * s.k1 * s.k2) / s.div);
}

bool solve(float dx, float dy, float v, float g, bool high, Throw &out) {
    if (dx < 1) dx = 1;
    float up = -dy, theta;
    if (g <= 0) {
        theta = std::atan2(up, dx);
    } else {
        float v2 = v * v, disc = v2 * v2 - g * (g * dx * dx + 2 * up * v2);
        if (disc < 0) return false;
        float root = std::sqrt(disc);
        theta = std::atan((high ? v2 + root : v2 - root) / (g * dx));
    }
    out.aim = -theta * TURN / (2 * PI);
    if (out.aim < -AIM_LIMIT || out.aim > AIM_LIMIT) return false;
    out.ticks = dx / (v * std::cos(theta));
    return true;
}

bool clear_arc(float x, float y, int facing, float aim, float v, float g, float ticks, float slack) {
    float a = aim * 2 * PI / TURN;
    float vx = facing * v * std::cos(a), vy = v * std::sin(a);
    float until = ticks * (1 - slack);
    for (int k = 1; k <= ARC_SAMPLES; k++) {
        float t = ticks * k / ARC_SAMPLES;
        if (t > until) break;
        float px = x + vx * t, py = y + vy * t + g * t * t / 2;
        if (gp((int)px, (int)py, RISING) == 1) return false;
    }
    return true;
}

bool clear_line(float x0, float y0, float x1, float y1) {
    float dx = x1 - x0, dy = y1 - y0;
    float len = std::sqrt(dx * dx + dy * dy);
    int n = (int)(len / LINE_STEP);
    for (int k = 1; k < n; k++) {
        float t = (float)k / n;
        if (gp((int)(x0 + dx * t), (int)(y0 + dy * t), RISING) == 1) return false;
    }
    return true;
}
}  // namespace bot_aim
