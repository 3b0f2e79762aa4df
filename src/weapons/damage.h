// Damage to bodies, with its bookkeeping, and screen shake.
#pragma once

void take_damage(int p, int damage, int blood, int blood_speed, float push_x, float push_y,
                 float blood_vx, float blood_vy, int attacker, int cause);
void do_shake(int x, int y, float strength);
