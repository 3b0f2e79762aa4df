#include "players/death.h"

// Nothing can die yet: damage arrives with the weapons.
void player_death(int) {}
