/*
 * Plays a recorded match again through the ordinary frame loop, with a ReplaySource feeding both
 * players' input. The viewer can pause, step FAST_FORWARD frames per shown frame, or leave with
 * Escape. The viewer's jj settings are saved first and put back afterwards, keeping only the quit
 * state, and both input sources are cleared.
 */
#include "core/watch.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/game_loop.h"
#include "core/records.h"
#include "gfx/gfx.h"
#include "input/sources.h"
#include "platform/platform.h"

namespace {
enum : int { HINT_COLOUR = 60, HINT_X = 8, HINT_MARGIN = 12, HINT_LEN = 64 };

// A released key: the same edge the menu acts on.
bool tapped(int key) {
    // Clearing the key makes one release toggle once, not on every frame it stays at 2.
    if (keyr[key] != 2) return false;
    keyr[key] = 0;
    return true;
}

void hint(bool paused, bool fast) {
    const char *text = paused ? "REPLAY - PAUSED   SPACE go on   ESC back"
                       : fast ? "REPLAY x4   SPACE pause   F normal speed   ESC back"
                              : "REPLAY   SPACE pause   F x4   ESC back";
    wrt2(HINT_X, jsy - HINT_MARGIN, HINT_LEN, HINT_COLOUR, 0, 0, text);
}
}  // namespace

void watch_replay(const Replay &r) {
    // The replay's settings stand in for the viewer's while it plays.
    static int32_t own[JJ_SIZE];
    // The last frame without the hint, shown again while paused.
    static uint8_t shown[VS_W * VS_H];
    // Saved before start_replay_match puts the replay's settings in jj.
    std::memcpy(own, jj, sizeof jj);
    ReplaySource source(r);
    start_replay_match(r, source);
    bool paused = false, fast = false, end = false;
    uint32_t played = 0;
    while (!end) {
        if (paused) {
            do_keyr();
            end = plat::key_down(KEY::ESC) || plat::close_requested();
            // Each paused frame starts from the clean copy, so the hint is drawn over the picture
            // again instead of piling up.
            std::memcpy(vs, shown, sizeof vs);
        } else {
            // At speed, four frames are simulated per shown frame, stopping early when a frame
            // ends the match, the recording runs out, or quit is set.
            for (int k = 0; k < (fast ? FAST_FORWARD : 1) && !end; k++)
                end = game_frame_compose() || ++played >= r.frames || jj[JJ::quit];
            std::memcpy(shown, vs, sizeof vs);
        }
        if (tapped(KEY::SPACE)) paused = !paused;
        if (tapped(KEY::F)) fast = !fast;
        hint(paused, fast);
        pace_frame(timer_rest);
        fscr();
    }
    // Read before jj is overwritten by the viewer's copy, so a quit during the replay still
    // reaches the caller.
    const int quit = jj[JJ::quit] || plat::close_requested();
    for (int p = 0; p < 2; p++) set_input_source(p, nullptr);
    std::memcpy(jj, own, sizeof jj);
    jj[JJ::winner] = -1;
    jj[JJ::quit] = quit;
}

bool watch_replay_file(const char *path) {
    Replay r;
    std::string why;
    if (!load_replay(path, r, why)) {
        char text[1024];
        std::snprintf(text, sizeof text, "This replay cannot be played: %s.\n%s", why.c_str(), path);
        std::fprintf(stderr, "%s\n", text);
        plat::message(text);
        return false;
    }
    watch_replay(r);
    return true;
}
