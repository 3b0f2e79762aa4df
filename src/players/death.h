// Death and respawn of a player, run by the bookkeeping pass of
// player_controls for every player, dead or alive.
#pragma once

// Frames from the frame of death to the frame of respawn.
enum : int { RESPAWN_DELAY = 199 };

// Notices a death (health below 1), counts the dead timer and brings the
// player back when it runs out.
void player_death(int i);
