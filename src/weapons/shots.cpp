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
    for (int i = sht_free; i < NUM_SHT; i++) {
        Shot &s = SHT[i];
        if (s.active) continue;
        sht_free = i + 1;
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
    sht_free = NUM_SHT;
    return -1;
}

void free_sht(int i) {
    if (i < 0 || i >= NUM_SHT) return;
    SHT[i].active = 0;
    if (i < sht_free) sht_free = i;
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

namespace {
// One substep's push and move, given the weight sums and counts under the
// shot: the same float steps whether the sums were walked or known to be 0.
inline void push_and_move(Motion &m, int rx, int ry, int nx, int ny) {
    float fx = (float)-rx, fy = (float)-ry;
    // A push along the way the shot already goes counts half.
    if (m.vx * fx > 0) fx /= 2;
    if (m.vy * fy > 0) fy /= 2;
    m.vx += fx / PUSH_DIV;
    m.vy += fy / PUSH_DIV;
    if (nx > BURIED || ny > BURIED) m.vx = m.vy = 0;
    m.x += m.vx;
    m.y += m.vy;
    m.vy += THROW_GRAVITY;
}

// A shot in open air feels no weights and no probe finds ground, so its
// substeps are plain sums. They are run first in locals, gathering every
// pixel the weight maps and probes would have read; when all of it is clear
// the result stands, else the caller walks the substeps in full.
bool free_flight(Motion &m) {
    const SpriteInfo &wi = SWINF[SPR_WEIGHT_X];
    if (SWINF[SPR_WEIGHT_Y].w != wi.w || SWINF[SPR_WEIGHT_Y].h != wi.h || wi.w <= 0 || wi.h <= 0)
        return false;
    // A shot lying on something fails at once, before any sums.
    const int sx = (int)(m.x - WEIGHT_DX), sy = (int)(m.y - WEIGHT_DY);
    if (!clear_flight(sx, sy, sx + wi.w - 1, sy + wi.h - 1)) return false;
    Motion t = m;
    int x0 = LS_W, y0 = LS_H, x1 = -1, y1 = -1;
    auto cover = [&](int ax, int ay, int bx, int by) {
        x0 = ax < x0 ? ax : x0;
        y0 = ay < y0 ? ay : y0;
        x1 = bx > x1 ? bx : x1;
        y1 = by > y1 ? by : y1;
    };
    for (int k = 0; k < THROW_SUBSTEPS; k++) {
        const Motion before = t;
        const int wx = (int)(t.x - WEIGHT_DX), wy = (int)(t.y - WEIGHT_DY);
        cover(wx, wy, wx + wi.w - 1, wy + wi.h - 1);
        push_and_move(t, 0, 0, 0, 0);
        const int px = (int)t.x, foot = (int)(t.y + t.vy + FOOT_PROBE), rest = (int)(t.y + REST_PROBE);
        cover(px, foot < rest ? foot : rest, px, foot > rest ? foot : rest);
        if (before.same(t)) break;
    }
    if (!clear_flight(x0, y0, x1, y1)) return false;
    m = t;
    return true;
}
}  // namespace

void grenade_physics(float *x, float *y, float *vx, float *vy, int owner) {
    Motion m = {*x, *y, *vx, *vy};
    if (!free_flight(m)) {
        // Nothing else moves during these substeps: while the shot stays on
        // the same pixel, the weights under it stay what they were.
        Repulsion w;
        int at_x = 0, at_y = 0;
        bool known = false;
        for (int k = 0; k < THROW_SUBSTEPS; k++) {
            const Motion before = m;
            const int wx = (int)(m.x - WEIGHT_DX), wy = (int)(m.y - WEIGHT_DY);
            if (!known || wx != at_x || wy != at_y) {
                pnt_repulsion_pair(SPR_WEIGHT_X, SPR_WEIGHT_Y, wx, wy, owner, w);
                at_x = wx;
                at_y = wy;
                known = true;
            }
            push_and_move(m, w.x, w.y, w.nx, w.ny);
            if (gp((int)m.x, (int)(m.y + m.vy + FOOT_PROBE), m.vy) != 0) {
                m.vx *= GROUND_FRICTION;
                m.vy *= GROUND_FRICTION;
            }
            int g = gp((int)m.x, (int)(m.y + REST_PROBE), m.vy);
            if (g == GP::solid && m.vy * m.vy < REST_V2 && w.ny <= REST_BURIED) {
                m.vy = 0;
            } else if (g == GP::platform) {
                m.vy *= PLATFORM_BOUNCE;
                m.vx *= PLATFORM_ROLL;
            }
            // A step that changed nothing repeats itself to the end: nothing
            // else moves while this shot does. Resting shots stop here.
            if (before.same(m)) break;
        }
    }
    *x = m.x;
    *y = m.y;
    *vx = m.vx;
    *vy = m.vy;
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
