// The dot table: particles and the level's fixtures.
#pragma once

void do_dts();
void draw_dts();

// Dot types made by level loading, and the particles the players throw.
namespace DOT {
enum : int {
    dirt = 0, impact_puff = 16,
    jump_pad = 9, fire_trap = 10, pendulum = 11, vent = 12, spike_trap = 14, hook = 15,
    enemy_spawner = 18, carrier_line = 19, carrier = 20, hill_node = 22, token = 23,
    exit_marker = 25, whirlwind = 28,
};
}

// Takes the lowest free dot slot; -1 when all are in use.
int new_dts(int type, int timer, float x, float y, float vx, float vy, int owner);

// Throws count dirt dots out of a digging body, back against its aim.
void do_dirt(int body, int count);
