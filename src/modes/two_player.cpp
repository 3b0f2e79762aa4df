// Two-player rounds: level start, the clock, the end rules, random crates
// and the scores.
#include "core/records.h"
#include "core/random.h"
#include "gfx/gfx.h"
#include "gfx/tints.h"
#include "modes/mode_common.h"
#include "modes/modes.h"
#include "terrain/terrain.h"
#include "weapons/shots.h"

namespace {

enum : int {
    CRATE_LIST_LEN = 50,        // settings entries 45..94
    CRATE_LIFE_MIN = 10000, CRATE_LIFE_SPAN = 5000,
    CRATE_CARTS_MAX = 3,
    CRATE_DROP_X = 4, CRATE_DROP_Y = 5,   // clearing centre to crate corner
};

// Message numbers: file 1 holds the in-game numbers, file 0 the mode clock.
enum : int {
    FILE_NUMBERS = 1, MSG_KILLS = 0, MSG_LEVEL_CLOCK = 1, MSG_LEVEL_CLOCK_PADDED = 3,
    FILE_MODE_CLOCK = 0, MSG_MODE_CLOCK = 2, MSG_MODE_CLOCK_PADDED = 3,
};
enum : int { COL_CLOCK = 17, COL_CLOCK_TAB = 182 };
// The level clock sits on a solid tab over the split line, so the divider
// never runs through its digits.
enum : int { CLOCK_ABOVE_MAP = 10, TAB_PAD_X = 3, TAB_PAD_TOP = 2, TAB_PAD_BOTTOM = 10 };
enum : int { KILLS_LINE_H = 20, MODE_CLOCK_LINE_H = 20 };

// At most one try every 50 frames. The crate list and the rate come from
// the options file, so a list longer than its 50 slots is cut, an empty one
// drops nothing, and a rolled entry that is no weapon drops nothing.
void random_crate() {
    if (j[J::tick50] != 1 || jj[JJ::crate_rate] == 0) return;
    int count = jj[JJ::crate_count];
    if (count > CRATE_LIST_LEN) count = CRATE_LIST_LEN;
    if (count < 1) return;
    const int rate = jj[JJ::crate_rate] > 100 ? 100 : jj[JJ::crate_rate];
    if (jrand() % (55 - rate / 2) != 0) return;
    const int x = jrand() % LS_W;
    const int y = jrand() % LS_H;
    if (!find_clearing(x, y)) return;
    const int w = jj[JJ::crate_list + jrand() % count];
    if (w < 0 || w >= WEAPONS) return;
    const int carts = jrand() % CRATE_CARTS_MAX + 1;
    const int life = jrand() % CRATE_LIFE_SPAN + CRATE_LIFE_MIN;
    new_sht(-1, SHOT::crate, life, (float)(x - CRATE_DROP_X), (float)(y - CRATE_DROP_Y), 0, 0,
            carts, w, -1);
}

void two_player_stuff() {
    if (jj[JJ::players] != 2) return;
    if (j[J::tick50] == 0) {
        jj[JJ::dm_clock]--;
        if (jj[JJ::mode] == MODE_DEATHMATCH && jj[JJ::dm_clock] >= 0 && jj[JJ::dm_clock] <= 10)
            play_jsnd(SND_TICK, j[J::cam1_x], j[J::cam1_y]);
    }
    if (jj[JJ::mode] == MODE_DEATHMATCH) {
        for (int k = 0; k < 2; k++)
            if (PLR[k].kills >= jj[JJ::kill_limit]) jj[JJ::winner] = k;
        if (jj[JJ::dm_clock] < 0) {
            play_jsnd(SND_GONG, j[J::cam1_x], j[J::cam1_y]);
            jj[JJ::winner] = PLR[0].kills > PLR[1].kills ? 0 : 1;
            if (PLR[0].kills == PLR[1].kills) jj[JJ::winner] = 2;
        }
    } else if (jj[JJ::mode] == MODE_KOTH || jj[JJ::mode] == MODE_CTF) {
        for (int k = 0; k < 2; k++)
            if (j[J::mode_clock + k] <= 0) jj[JJ::winner] = k;
    }
    if (jj[JJ::winner] != -1 && live_effects) {
        for (int s = 0; s < 64; s++) {
            load_jpal(-s, -s, -s);
            fscr();
        }
    }
    random_crate();
}

}  // namespace

void hold_clock_tick(int k) {
    const int t = --j[J::mode_clock + k];
    if (t <= LAST_TEN_SECONDS && t % FRAMES_PER_SECOND == 0)
        play_jsnd(SND_TICK, j[J::cam1_x], j[J::cam1_y]);
}

void levs(int new_level) {
    if (new_level) {
        load_level(jj[JJ::level] - 1);
        jj[JJ::dm_clock] = jj[JJ::time_limit] * 60;
        jj[JJ::fade_in] = -64;
    }
    two_player_stuff();
    if (jj[JJ::fade_in] < 0) {
        int b = jj[JJ::fade_in] + 1;
        if (live_effects) load_jpal(b, b, b);
        jj[JJ::fade_in]++;
    }
    if (++j[J::tick50] > 49) j[J::tick50] = 0;
}

// Player k's count: in his own view, or online in the one view shown, the
// rival's a line below the player's own.
static int count_view(int k) { return solo_view ? solo_view : k + 1; }
static int count_row(int k) { return solo_view && k != solo_view - 1 ? 1 : 0; }

void show_kills() {
    if (jj[JJ::players] != 2) return;
    if (jj[JJ::mode] == MODE_DEATHMATCH) {
        int m = jj[JJ::dm_clock] / 60, s = jj[JJ::dm_clock] % 60;
        const int msg = clock_msg(MSG_LEVEL_CLOCK, MSG_LEVEL_CLOCK_PADDED, s);
        int w = wrt(0, 0, 400, msg, FILE_NUMBERS, 0, 0, m, s, 0, 0);
        const int x = hud_middle() - w / 2, y = psy - jj[JJ::map_h] - CLOCK_ABOVE_MAP;
        box(x - TAB_PAD_X, x + w + TAB_PAD_X, y - TAB_PAD_TOP, y + TAB_PAD_BOTTOM, COL_CLOCK_TAB);
        wrt(x, y, 400, msg, FILE_NUMBERS, COL_CLOCK, 0, m, s, 0, 0);
        for (int k = 0; k < 2; k++)
            wrt(psx - 60, 1 + count_row(k) * KILLS_LINE_H, 400, MSG_KILLS, FILE_NUMBERS,
                player_colour(k, PCOL::hud), 0, PLR[k].kills, 0, 0, count_view(k));
    } else {
        for (int k = 0; k < 2; k++) {
            int t = j[J::mode_clock + k];
            int m = t / 3000, s = t / 50 - 60 * m, h = 2 * (t - 3000 * m - 50 * s);
            wrt(psx - 60, count_row(k) * MODE_CLOCK_LINE_H, 400, clock_msg(MSG_MODE_CLOCK, MSG_MODE_CLOCK_PADDED, s),
                FILE_MODE_CLOCK, player_colour(k, PCOL::hud), 0, m, s, h, count_view(k));
        }
    }
}
