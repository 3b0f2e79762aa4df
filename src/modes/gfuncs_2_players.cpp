// Two-player rounds: level start, the clock, the end rules and the scores.
#include "core/jmem.h"
#include "gfx/fmain.h"
#include "modes/modes.h"
#include "terrain/terrain.h"

enum : int { SND_TICK = 24, SND_GONG = 25 };

// Runs each frame; only a two-player game has a clock and end rules here.
static void two_player_stuff() {
    if (jj[JJ::players] != 2) return;
    // tick50 wraps 49 to 0, so a second comes off each 50 frames; deathmatch ticks from 10 down to
    // 0.
    if (j[J::tick50] == 0) {
        jj[JJ::dm_clock]--;
        if (jj[JJ::mode] == 1 && jj[JJ::dm_clock] >= 0 && jj[JJ::dm_clock] <= 10)
            play_jsnd(SND_TICK, j[J::cam1_x], j[J::cam1_y]);
    }
    if (jj[JJ::mode] == 1) {
        for (int k = 0; k < 2; k++)
            if (PLR[k].kills >= jj[JJ::kill_limit]) jj[JJ::winner] = k;
        if (jj[JJ::dm_clock] < 0) {
            play_jsnd(SND_GONG, j[J::cam1_x], j[J::cam1_y]);
            // Out of time, more kills win and equal kills give 2, a draw.
            jj[JJ::winner] = PLR[0].kills > PLR[1].kills ? 0 : 1;
            if (PLR[0].kills == PLR[1].kills) jj[JJ::winner] = 2;
        }
    } else if (jj[JJ::mode] == 2 || jj[JJ::mode] == 3) {
        for (int k = 0; k < 2; k++)
            if (j[J::mode_clock + k] <= 0) jj[JJ::winner] = k;
    }
    // A decided round fades the palette to black in 64 steps.
    if (jj[JJ::winner] != -1) {
        for (int s = 0; s < 64; s++) {
            load_jpal(-s, -s, -s);
            fscr();
        }
    }
}

void levs(int new_level) {
    if (new_level) {
        load_level(jj[JJ::level] - 1);
        jj[JJ::dm_clock] = jj[JJ::time_limit] * 60;
        jj[JJ::fade_in] = -64;
    }
    two_player_stuff();
    if (jj[JJ::fade_in] < 0) {
        // fade_in -64 loads -63 first; after 64 calls it is 0 and brightening stops.
        int b = jj[JJ::fade_in] + 1;
        load_jpal(b, b, b);
        jj[JJ::fade_in]++;
    }
    if (++j[J::tick50] > 49) j[J::tick50] = 0;
}

void show_kills() {
    if (jj[JJ::players] != 2) return;
    if (jj[JJ::mode] == 1) {
        int m = jj[JJ::dm_clock] / 60, s = jj[JJ::dm_clock] % 60;
        // The measured width w centres the clock on psx.
        int w = wrt(0, 0, 400, 1, 1, 0, 0, m, s, 0, 0);
        wrt(psx - w / 2, psy - jj[JJ::map_h] - 10, 400, 1, 1, 17, 0, m, s, 0, 0);
        for (int k = 0; k < 2; k++) wrt(psx - 60, 1, 400, 0, 1, 16, 0, PLR[k].kills, 0, 0, k + 1);
    } else {
        for (int k = 0; k < 2; k++) {
            int t = j[J::mode_clock + k];
            // t counts frames, 3000 a minute, and h is hundredths at 2 a frame: t 3175 gives 1 m,
            // 3 s and h 50.
            int m = t / 3000, s = t / 50 - 60 * m, h = 2 * (t - 3000 * m - 50 * s);
            wrt(psx - 60, 0, 400, 2, 0, 17, 0, m, s, h, k + 1);
        }
    }
}

// Mode and map hooks with empty bodies.
void do_ctf() {}
void init_ctf() {}
void init_koth() {}
void do_koth() {}
void stats_stuff() {}
void draw_map() {}
