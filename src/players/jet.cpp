#include "players/jet.h"

// The jet and the missile arrive with their weapons; until then nobody
// rides or steers.
void jet_ride(int) {}
void steer_missile(int) {}
