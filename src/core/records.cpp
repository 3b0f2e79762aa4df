/*
 * Holds the game's whole state in fixed global blocks (landscape, backgrounds, view buffer,
 * settings, bodies, dots and shots) and sets it up at start. The dot and shot tables carry an end
 * mark that trim_tables lowers past inactive trailing entries. init_mem checks the required data
 * files first, then clears the buffers, loads the tables and defaults, reads the speed file and
 * finally the sounds; delete_mem undoes only the collision buffer and samples.
 */
#include "core/records.h"

#include <cstdio>
#include <cstring>

#include "collision/collision.h"
#include "core/files.h"
#include "core/numbers.h"
#include "core/state_hash.h"
#include "gfx/gfx.h"
#include "platform/platform.h"

// The blocks live for the whole program; fixed arrays mean nothing can fail
// to allocate and nothing is ever allocated during a match.
uint8_t ls[LS_W * LS_H];
uint8_t bg[BG_W * BG_H];
uint8_t jblk[GRID_W * GRID_H];
uint8_t fg[FG_TILES * 64];
int32_t fgg[GRID_W * GRID_H];
int8_t expx[EXP_SIZE];
int8_t expy[EXP_SIZE];
uint8_t swad[SWAD_SIZE];
uint8_t vs[VS_W * VS_H];
int32_t j[J_SIZE];
int32_t jj[JJ_SIZE];
float f[F_SIZE];
Body PLR[NUM_EN];
Dot DTS[NUM_DTS];
Shot SHT[NUM_SHT];
int dts_end = 0, sht_end = 0;
int dts_free = 0, sht_free = 0;

// Only lowers each end, stopping at the last active entry, so it never finds entries beyond the
// current end.
void trim_tables() {
    while (dts_end > 0 && !DTS[dts_end - 1].active) dts_end--;
    while (sht_end > 0 && !SHT[sht_end - 1].active) sht_end--;
}

// Starts from the full table before trimming, so each end becomes one past the last active entry
// whatever it held; with only DTS[4] active, dts_end ends at 5.
void recount_tables() {
    dts_end = NUM_DTS;
    sht_end = NUM_SHT;
    dts_free = 0;
    sht_free = 0;
    trim_tables();
}
SpriteInfo SWINF[NUM_SPRITES];
int32_t preload[AMMO_SIZE];
int32_t pshot[AMMO_SIZE];
int32_t pcart[AMMO_SIZE];
char xnam[XNAM_SIZE];

int num_en = NUM_EN;
int jsx = 640, jsy = 400, psx = 320, psy = 400;
int timer_rest = 0;
int enable_vsync = 1;

static const int default_keys[14] = {
    KEY::A, KEY::LEFT, KEY::D, KEY::RIGHT, KEY::W, KEY::UP, KEY::S, KEY::DOWN,
    KEY::F, KEY::RSHIFT, KEY::T, KEY::ENTER, KEY::H, KEY::STOP,
};

void set_default_settings() {
    // Zeroed first, so every index the table below does not name stays 0.
    std::memset(jj, 0, sizeof jj);
    struct { int index, value; } const defaults[] = {
        {0, 1},
        {JJ::fade_in, -64}, {JJ::map_w, 160}, {JJ::map_h, 100},
        {JJ::blood, 3}, {JJ::view_w, 1}, {JJ::view_h, 1},
        {JJ::screen_mode, 1}, {JJ::map_size, 3}, {JJ::level, 6},
        {JJ::weapon_set, 1}, {JJ::health1, 100}, {JJ::health2, 100},
        {JJ::enemy_health, 100}, {JJ::kill_limit, 10}, {JJ::time_limit, 20},
        {JJ::respawn_mode, 1}, {JJ::one_hit, 1}, {JJ::winner, -1},
        {JJ::mode, 1}, {JJ::hill_time, 120}, {JJ::hill_moves, 2},
        {JJ::flag_time, 120}, {JJ::players, 2}, {JJ::stage_quota, 5000},
    };
    for (auto d : defaults) jj[d.index] = d.value;
    for (int k = 0; k < 14; k++) jj[JJ::keys + k] = default_keys[k];
    for (int k = 0; k < 50; k++) jj[JJ::crate_list + k] = -1;
}

void load_game_speed_controls() {
    FILE *fp = open_data("game_speed.txt", "r");
    if (!fp) return;
    NumberReader in(fp);
    // The delay is read only after the vsync flag is, and a failed read leaves its value as it
    // was.
    if (in.next(enable_vsync)) in.next(timer_rest);
    std::fclose(fp);
    // Out of 0..100 falls back to 12: a file "1 250" gives vsync 1 and timer_rest 12.
    if (timer_rest < 0 || timer_rest > 100) timer_rest = 12;
}

// Files without which the game cannot show or play anything.
static bool require(const char *name) {
    // Opening for reading also refuses a file that is not regular or is over DATA_FILE_MAX_BYTES.
    FILE *fp = open_data(name, "rb");
    if (fp) {
        std::fclose(fp);
        return true;
    }
    char text[512];
    std::snprintf(text, sizeof text,
                  "Grolms cannot start: the file \"%s\" is missing from %s.\n"
                  "Rebuild the game to bake its data files again.",
                  name, data_dir());
    plat::message(text);
    return false;
}

bool init_mem() {
    if (!require("jpal.txt") || !require("tex.txt") || !require("vudida.dat")) return false;
    init_coll_buf();
    clear_match_state();
    std::memset(bg, 0, sizeof bg);
    std::memset(vs, 0, sizeof vs);
    load_swad();
    trig_tables();
    set_default_settings();
    load_game_speed_controls();
    char path[4096];
    // False from data_path means the path did not fit; a count of 0 or less from load_samples is a
    // failure too.
    if (!data_path("vudida.dat", path, sizeof path) || plat::load_samples(path) <= 0) {
        plat::message("Grolms cannot start: the sound file \"vudida.dat\" could not be read.");
        return false;
    }
    return true;
}

void delete_mem() {
    plat::unload_samples();
    delete_coll_buf();
}
