// The dot table: particles and the level's fixtures.
#pragma once

void do_dts();
void draw_dts();

// Dot types: particles, impact animations and the level's machinery.
namespace DOT {
enum : int {
    dirt = 0, blood = 1, gib = 2, rising_puff = 3, blood_drop = 4, spark = 5, fire = 6,
    smoke = 7, impact_burst = 8, jump_pad = 9, fire_trap = 10, pendulum = 11, vent = 12,
    mist = 13, spike_trap = 14, hook = 15, impact_puff = 16, impact_flash = 17,
    enemy_spawner = 18, carrier_line = 19, carrier = 20, enemy_arrival = 21, hill_node = 22,
    token = 23, collected_token = 24, exit_marker = 25, oil_drop = 26, scrap = 27,
    whirlwind = 28,
    count = 29,
};
}

// Which dot types the explosion force field pushes (indexed by type).
extern const bool DOT_FEELS_FORCE[DOT::count];

// Takes the lowest free dot slot; -1 when all are in use.
int new_dts(int type, int timer, float x, float y, float vx, float vy, int owner);

// Throws count dirt dots out of a digging body, back against its aim.
void do_dirt(int body, int count);

// Bursts of particles.
void do_blood(float x, float y, int count, float vx, float vy, int base_speed, int owner, int kind);
void do_spark(int type, float x, float y, int count, float vx, float vy, int base_speed,
              int base_life, int owner);
void do_kill(float x, float y, int owner);
