// The dot table: allocation, the per-type table and the spawners that throw
// out bursts of particles.
#include "particles/dots.h"

#include "core/records.h"
#include "core/random.h"
#include "gfx/gfx.h"

int new_dts(int type, int timer, float x, float y, float vx, float vy, int owner) {
    for (int i = dts_free; i < NUM_DTS; i++) {
        Dot &d = DTS[i];
        if (d.active) continue;
        d.active = 1;
        dts_free = i + 1;
        if (i >= dts_end) dts_end = i + 1;
        d.type = (uint8_t)type;
        d.owner = (int8_t)owner;
        d.timer = timer;
        d.x = x;
        d.y = y;
        d.vx = vx;
        d.vy = vy;
        return i;
    }
    dts_free = NUM_DTS;
    return -1;
}

namespace {
enum : int {
    DIRT_LIFE = 500,
    DIRT_SPREAD = 24,     // angles aim - 16 .. aim + 7: the spray leans one way
    DIRT_LEAN = 16,
};
}

void do_dirt(int body, int count) {
    if (body < 0 || body >= NUM_EN) return;
    const Body &b = PLR[body];
    for (int n = 0; n < count; n++) {
        int d = jrand() % DIRT_SPREAD - DIRT_LEAN;
        int a = (int)(b.aim + d) & 255;
        new_dts(DOT::dirt, DIRT_LIFE, b.x, b.y, b.facing * jcos[a] * -1, jsin[a] * -1, body);
    }
}

// Particles and the loose fixtures (carriers, the carrier line's second
// anchor, tokens) are blown about; the fixed machinery and the light effects
// that drift on their own are not.
const bool DOT_FEELS_FORCE[DOT::count] = {
    true,    // dirt
    true,    // blood
    true,    // gib
    false,   // rising_puff
    true,    // blood_drop
    false,   // spark
    true,    // fire
    true,    // smoke
    true,    // impact_burst
    false,   // jump_pad
    false,   // fire_trap
    false,   // pendulum
    false,   // vent
    false,   // mist
    false,   // spike_trap
    false,   // hook
    true,    // impact_puff
    false,   // impact_flash
    false,   // enemy_spawner
    true,    // carrier_line
    true,    // carrier
    true,    // enemy_arrival
    false,   // hill_node
    true,    // token
    true,    // collected_token
    true,    // exit_marker
    true,    // oil_drop
    true,    // scrap
    true,    // whirlwind
};

namespace {
enum : int {
    BLOOD_THIN_SHIFT = 8, BLOOD_THIN_MASK = 3,   // one attempt in four makes a drop
    BURST_SPEED_SPREAD = 300,                    // thousandths of a pixel per frame
    BLOOD_LIFE = 150, LIFE_SPREAD = 50,
    BLOOD_RED = 1, BLOOD_OIL = 2,                // body blood kinds
    GIB_LIFE = 150, GIB_SPEED_BASE = 600, GIB_SPEED_SPREAD = 200,
    GIBS_BASE = 3,
};
constexpr float SPEED_UNIT = 1000.0f;
constexpr float GIB_SPEED_UNIT = 500.0f;
}  // namespace

void do_blood(float x, float y, int count, float vx, float vy, int base_speed, int owner, int kind) {
    for (int n = 0; n < count; n++) {
        int r = jrand();
        if ((r >> BLOOD_THIN_SHIFT) & BLOOD_THIN_MASK) continue;
        int a = jrand() % 256;
        float s = (float)(jrand() % BURST_SPEED_SPREAD + base_speed) / SPEED_UNIT;
        int t = jrand() % 2;
        int type;
        if (kind == BLOOD_RED)
            type = t == 0 ? DOT::blood : DOT::blood_drop;
        else if (kind == BLOOD_OIL)
            type = t == 0 ? DOT::oil_drop : DOT::scrap;
        else
            type = t == 0 ? DOT::dirt : DOT::blood;
        int life = jrand() % LIFE_SPREAD + BLOOD_LIFE;
        new_dts(type, life, x, y, vx / 2 + jcos[a] * s, vy / 2 + jsin[a] * s, owner);
    }
}

void do_spark(int type, float x, float y, int count, float vx, float vy, int base_speed,
              int base_life, int owner) {
    for (int n = 0; n < count; n++) {
        int a = jrand() % 256;
        float s = (float)(jrand() % BURST_SPEED_SPREAD + base_speed) / SPEED_UNIT;
        int life = jrand() % LIFE_SPREAD + base_life;
        new_dts(type, life, x, y, vx / 2 + jcos[a] * s, vy / 2 + jsin[a] * s, owner);
    }
}

void do_kill(float x, float y, int owner) {
    int n = (j[J::blood_mult] / 2) * 3 + GIBS_BASE;
    for (int k = 0; k < n; k++) {
        int a = jrand() % 256;
        float s = (float)(jrand() % GIB_SPEED_SPREAD + GIB_SPEED_BASE) / GIB_SPEED_UNIT;
        int life = jrand() % LIFE_SPREAD + GIB_LIFE;
        new_dts(DOT::gib, life, x, y, jcos[a] * s, jsin[a] * s, owner);
    }
}
