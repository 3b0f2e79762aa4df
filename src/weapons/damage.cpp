#include "weapons/damage.h"

void take_damage(int, int, int, int, float, float, float, float, int, int) {}
void do_shake(int, int, float) {}
