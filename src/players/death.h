// Death and respawn of a player, run by the bookkeeping pass of
// player_controls for every player, dead or alive.
#pragma once

void player_death(int i);
