// Start-up, the outer menu/match loop and the paced frame loop.
#pragma once
#include <atomic>
#include <cstdint>

#include "core/records.h"

extern std::atomic<int> jtimer;

// Choices from the command line that win over the saved settings.
struct Launch {
    int scale = 0;              // 0: the saved window size, or from the desktop
    int fullscreen = -1;        // -1: as saved
    const char *replay = nullptr;   // a replay file to watch instead of the menu
};
extern Launch launch;
void inc_jtimer();

// The whole program: start-up, menu and matches until quit, shut-down.
// `seed` 0 seeds the random generator from the clock.
int grolms_main(int argc, char **argv, uint32_t seed = 0);

// Pieces of the loop, for the headless runner and the tests.
int startup(uint32_t seed);       // 0 when the game can run, else the exit code
// What a match is a pure function of, besides the data files and the
// players' actions: the generator's state and the settings at its start.
struct MatchStart {
    uint64_t seed;
    int32_t settings[JJ_SIZE];
};
extern MatchStart match_start;

// Screen mode, black palette, level start. A match starts from a clean
// state and the generator state `seed`; start_match() goes on from the
// generator's state as it is.
void start_match_at(uint64_t seed);
void start_match();
bool game_frame();                // one frame; true when the match has ended
// The frame without its pacing and showing: simulate and draw into vs.
bool game_frame_compose();
// The frame's simulation steps before any drawing: actions, controls,
// weapons, movement, pushes, dots, enemies and the two shot passes.
void simulation_steps();
// The two halves of a frame for online play: the simulation with its drawing
// pass (only the jobs when live_effects is off, for frames re-run by a
// rollback), then the HUD and palette over the views; neither paces nor shows.
void simulate_frame();
void present_frame();
// Waits until `ms` milliseconds have passed since the last call, then
// restarts the count: the pacing of the frame loop and the menu.
void pace_frame(int ms);
void update_camera(int view);     // follow, shake, missile, clamp

// A key pressed after a screen appeared: keys held at start() (or
// auto-repeating) count only after they have been let go.
struct NewKeyWait {
    bool held[128];
    void start();
    bool pressed();   // true once a key went down since start()
};
void shutdown_game();
