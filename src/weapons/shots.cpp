// The shot table: creating and freeing shots, who a shot may hurt, the
// bouncing motion of thrown shots, the simulation pass and the blast the
// bursting types share. Each type's own behaviour is in shot_types.cpp.
#include "weapons/shots.h"

#include "collision/collision.h"
#include "core/records.h"
#include "players/rope.h"
#include "terrain/terrain.h"
#include "weapons/shot_types.h"

namespace {
enum : int {
    PLAYERS = 2,               // bodies 0 and 1; enemies from 2
    // The weight maps of a thrown shot: x and y push per pixel, placed
    // around the shot's position.
    SPR_WEIGHT_X = 162, SPR_WEIGHT_Y = 163,
    WEIGHT_DX = 4, WEIGHT_DY = 5,
    THROW_SUBSTEPS = 12,
    BURIED = 25,               // buried pixels beyond which a shot sticks
    REST_BURIED = 3,           // at most this many in the y map to lie still
    FOOT_PROBE = 6,            // rows below the shot tested for friction
    REST_PROBE = 3,            // rows below the shot tested for landing
};
constexpr float PUSH_DIV = 1000.0f;    // weight sum to velocity
constexpr float THROW_GRAVITY = 0.00015f;
constexpr float GROUND_FRICTION = 0.995f;
constexpr float REST_V2 = 0.004f;      // squared speed below which a shot lands
constexpr float PLATFORM_BOUNCE = -0.6f;
constexpr float PLATFORM_ROLL = 0.994f;

bool is_body(int c) { return c >= 0 && c < NUM_EN && c < num_en; }
}  // namespace

int new_sht(int foe, int type, int timer, float x, float y, float vx, float vy, int param, int aux,
            int owner) {
    for (int i = 0; i < NUM_SHT; i++) {
        Shot &s = SHT[i];
        if (s.active) continue;
        s.param = (uint8_t)param;
        s.type = (uint8_t)type;
        s.foe = (int8_t)foe;
        s.aux = (int8_t)aux;
        s.owner = (int8_t)owner;
        s.timer = timer;
        s.x = x;
        s.y = y;
        s.vx = vx;
        s.vy = vy;
        s.active = 1;
        s.spawner = -1;
        if (i >= sht_end) sht_end = i + 1;
        return i;
    }
    return -1;
}

void free_sht(int i) {
    if (i < 0 || i >= NUM_SHT) return;
    SHT[i].active = 0;
    for (int p = 0; p < PLAYERS; p++)
        if (j[J::missile + p] == i) j[J::missile + p] = -1;
}

int hit_plr(int c, int owner) {
    if (!is_body(c)) return 0;
    if (!PLR[c].active) return 0;
    if (c >= PLAYERS && owner >= PLAYERS) return 0;  // enemies never hurt enemies
    if (c == owner) return 0;
    return 1;
}

void grenade_physics(float *x, float *y, float *vx, float *vy, int owner) {
    for (int k = 0; k < THROW_SUBSTEPS; k++) {
        const Motion before = {*x, *y, *vx, *vy};
        Repulsion w;
        pnt_repulsion_pair(SPR_WEIGHT_X, SPR_WEIGHT_Y, (int)(*x - WEIGHT_DX), (int)(*y - WEIGHT_DY), owner, w);
        const int rx = w.x, ry = w.y, nx = w.nx, ny = w.ny;
        float fx = (float)-rx, fy = (float)-ry;
        // A push along the way the shot already goes counts half.
        if (*vx * fx > 0) fx /= 2;
        if (*vy * fy > 0) fy /= 2;
        *vx += fx / PUSH_DIV;
        *vy += fy / PUSH_DIV;
        if (nx > BURIED || ny > BURIED) *vx = *vy = 0;
        *x += *vx;
        *y += *vy;
        *vy += THROW_GRAVITY;
        if (gp((int)*x, (int)(*y + *vy + FOOT_PROBE), *vy) != 0) {
            *vx *= GROUND_FRICTION;
            *vy *= GROUND_FRICTION;
        }
        int g = gp((int)*x, (int)(*y + REST_PROBE), *vy);
        if (g == GP::solid && *vy * *vy < REST_V2 && ny <= REST_BURIED) {
            *vy = 0;
        } else if (g == GP::platform) {
            *vy *= PLATFORM_BOUNCE;
            *vx *= PLATFORM_ROLL;
        }
        // A step that changed nothing repeats itself to the end: nothing
        // else moves while this shot does. Resting shots stop here.
        if (before.same({*x, *y, *vx, *vy})) break;
    }
}

void do_sht() {
    for (int i = 0; i < sht_end; i++) {   // shots fired on the way are moved too
        if (!SHT[i].active) continue;
        int t = SHT[i].type;
        if (t < SHOT::count) SHOT_BEHAVIOUR[t](i);
    }
}

void sht_blast(int i, const Blast &b) {
    const Shot &s = SHT[i];
    float sx = s.x, sy = s.y;
    int n = num_en < NUM_EN ? num_en : NUM_EN;
    for (int c = 0; c < n; c++) {
        const Body &p = PLR[c];
        if (!p.active) continue;
        if (dist2((int)sx, (int)sy, (int)p.x, (int)p.y) >= b.r2) continue;
        float d = dist(sx, sy, p.x, p.y);
        shot_fx.feel_exp_force(c, sx, sy, d, b.push, b.falloff);
        if (d < b.dmg_radius)
            shot_fx.take_damage(c, b.damage, b.blood, b.blood_speed, 0, 0, 0, 0, s.owner, b.cause);
    }
}
