#include "weapons/shots.h"

#include "core/jmem.h"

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
        return i;
    }
    return -1;
}

// Weapons arrive with the shot behaviours; until then nothing fires.
void use_wep() {}
void do_sht() {}
void draw_shts() {}

int hit_plr(int, int) { return 0; }
void grenade_physics(float *, float *, float *, float *, int) {}
