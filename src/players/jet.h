// The jet ride and the steered missile: the passes of player_controls that
// take a player's keys away from his feet.
#pragma once

// One frame of jet flight for a living player whose jet_time is not -1.
void jet_ride(int i);
// One frame of steering for a living player whose missile is not -1.
void steer_missile(int i);
