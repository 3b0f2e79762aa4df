// The settings ranges and options.txt. The file is the player's to edit
// and may be damaged, so everything read from it is brought into range
// before any of it can become an index, a divisor or a view size.
#include <cstdio>

#include "core/files.h"
#include "core/numbers.h"
#include "core/records.h"
#include "menus/menus.h"

static const SettingRange ranges[] = {
    // options screen
    {JJ::blood, 1, 5},
    {JJ::view_w, 1, 7},
    {JJ::view_h, 1, 7},
    {JJ::screen_mode, 1, 7},
    {JJ::map_size, 1, 6},
    // two-player setup
    {JJ::level, 1, 10},
    {JJ::weapon_set, 1, 19},
    {JJ::crate_rate, 0, 100},
    {JJ::start_weapon, 0, WEAPONS - 1},
    {JJ::health1, 10, 400},
    {JJ::health2, 10, 400},
    {JJ::enemy_respawn, 0, 100},
    {JJ::enemy_health, 20, 1000},
    {JJ::kill_limit, 2, 50},
    {JJ::time_limit, 2, 240},
    {JJ::respawn_mode, 1, 2},
    {JJ::one_hit, 1, 2},
    // game mode
    {JJ::mode, 1, 3},
    {JJ::hill_time, 20, 600},
    {JJ::hill_moves, 1, 2},
    {JJ::flag_time, 20, 600},
    // game state that rides along in the file
    {JJ::dm_clock, 0, 240 * 60},
    {JJ::fade_in, -64, 0},
    {JJ::quit, 0, 1},
    {JJ::winner, -1, 2},
    {JJ::crate_count, 0, CRATE_LIST_MAX},
};

// Mini-map sizes for map_size 1..5; 6 is no map and keeps the last size.
static const int map_sizes[5][2] = {{80, 50}, {96, 60}, {160, 100}, {200, 125}, {240, 150}};
static const int blood_mults[5] = {0, 1, 2, 3, 5};

const SettingRange *setting_range(int index) {
    for (const SettingRange &r : ranges)
        if (r.index == index) return &r;
    return nullptr;
}

int wrap_setting(int index, int v) {
    const SettingRange *r = setting_range(index);
    if (!r) return v;
    if (v < r->lo) return r->hi;
    if (v > r->hi) return r->lo;
    return v;
}

void derive_settings() {
    int b = jj[JJ::blood];
    if (b >= 1 && b <= 5) j[J::blood_mult] = blood_mults[b - 1];
    int m = jj[JJ::map_size];
    if (m >= 1 && m <= 5) {
        jj[JJ::map_w] = map_sizes[m - 1][0];
        jj[JJ::map_h] = map_sizes[m - 1][1];
    }
}

static int clamp_into(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

int mend_settings() {
    int mended = 0;
    auto set = [&](int index, int v) {
        if (jj[index] != v) {
            jj[index] = v;
            mended++;
        }
    };
    // Read values are clamped, not wrapped: a huge number means "most".
    for (const SettingRange &r : ranges) set(r.index, clamp_into(jj[r.index], r.lo, r.hi));
    for (int k = 0; k < 2 * KEY_FUNCTIONS; k++)
        set(JJ::keys + k, clamp_into(jj[JJ::keys + k], 0, LAST_SCANCODE));
    // Listed crates are weapons; past the count the slots are empty.
    for (int k = 0; k < CRATE_LIST_MAX; k++) {
        int v = jj[JJ::crate_list + k];
        bool weapon = v >= 0 && v < WEAPONS;
        if (k < jj[JJ::crate_count])
            set(JJ::crate_list + k, weapon ? v : 0);
        else if (!weapon)
            set(JJ::crate_list + k, -1);
    }
    // The mini-map size follows map_size; with no map it only has to be sane.
    int m = jj[JJ::map_size];
    if (m <= 5) {
        set(JJ::map_w, map_sizes[m - 1][0]);
        set(JJ::map_h, map_sizes[m - 1][1]);
    } else {
        set(JJ::map_w, clamp_into(jj[JJ::map_w], map_sizes[0][0], map_sizes[4][0]));
        set(JJ::map_h, clamp_into(jj[JJ::map_h], map_sizes[0][1], map_sizes[4][1]));
    }
    return mended;
}

bool load_options() {
    FILE *fp = open_setting("options.txt", "r");
    if (!fp) return false;
    const int winner = jj[JJ::winner];
    // Text glued to a number ends the reading there, as a failed "%i" would.
    NumberReader in(fp);
    for (int i = 0; i < OPTIONS_COUNT; i++)
        if (!in.next(jj[i])) break;
    std::fclose(fp);
    jj[JJ::winner] = winner;
    mend_settings();
    return true;
}

bool save_options() {
    // Each entry is at most 11 characters and a space.
    static char text[OPTIONS_COUNT * 12 + 1];
    size_t n = 0;
    for (int i = 0; i < OPTIONS_COUNT; i++)
        n += (size_t)std::snprintf(text + n, sizeof text - n, "%i ", jj[i]);
    return save_file_atomically("options.txt", text, n);
}
