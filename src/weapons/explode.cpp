#include "weapons/explode.h"

void make_expl(int, int, int) {}
void feel_explosion(int, int, float *, float *, float) {}
void do_exp_force() {}
void feel_exp_force(int, float, float, float, float, float) {}
