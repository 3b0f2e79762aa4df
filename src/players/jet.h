// The jet ride and the steered missile: the passes of player_controls that
// take a player's keys away from his feet.
#pragma once

enum : int {
    JET_TIME = 4000,          // frames of a jet ride
    JET_START_DIR = 192,      // straight up
    JET_AMMO = 150,           // rounds of the jet's machine gun
    JET_GUN_PERIOD = 4,       // frames between jet-gun rounds while fire is held
};

// One frame of jet flight for a living player whose jet_time is not -1.
void jet_ride(int i);
// One frame of steering for a living player whose missile is not -1.
void steer_missile(int i);

// Is shot m still player p's live digging missile? A freed slot may have
// been taken by another shot since.
bool missile_live(int p, int m);
// Makes player p's missile go off within a few passes; one that has already
// struck is left to its own blast.
void detonate_missile(int p);
