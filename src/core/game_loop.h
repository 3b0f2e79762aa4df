// Start-up, the outer menu/match loop and the paced frame loop.
#pragma once
#include <atomic>
#include <cstdint>

extern std::atomic<int> jtimer;
void inc_jtimer();

// The whole program: start-up, menu and matches until quit, shut-down.
// `seed` 0 seeds the random generator from the clock.
int grolms_main(int argc, char **argv, uint32_t seed = 0);

// Pieces of the loop, for the headless runner and the tests.
int startup(uint32_t seed);       // 0 when the game can run, else the exit code
void start_match();               // screen mode, black palette, level start
bool game_frame();                // one frame; true when the match has ended
// Waits until `ms` milliseconds have passed since the last call, then
// restarts the count: the pacing of the frame loop and the menu.
void pace_frame(int ms);
void update_camera(int view);     // follow, shake, missile, clamp
void shutdown_game();
