#include "particles/dots.h"

#include "core/jmem.h"
#include "core/jrand.h"
#include "gfx/fmain.h"

int new_dts(int type, int timer, float x, float y, float vx, float vy, int owner) {
    for (int i = 0; i < NUM_DTS; i++) {
        Dot &d = DTS[i];
        if (d.active) continue;
        d.active = 1;
        d.type = (uint8_t)type;
        d.owner = (int8_t)owner;
        d.timer = timer;
        d.x = x;
        d.y = y;
        d.vx = vx;
        d.vy = vy;
        return i;
    }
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

void do_dts() {}
void draw_dts() {}

void do_blood(float, float, int, float, float, int, int, int) {}
void do_spark(int, float, float, int, float, float, int, int, int) {}
void do_kill(float, float, int) {}
