// One step of each level fixture type, run by the dot pass on slot i.
#pragma once

void do_jump_pad(int i);
void do_fire_trap(int i);
void do_pendulum(int i);
void do_vent(int i);
void do_spike_trap(int i);
void do_hook(int i);
void do_enemy_spawner(int i);
void do_carrier(int i);
void do_token(int i);
void do_collected_token(int i);
void do_whirlwind(int i);
