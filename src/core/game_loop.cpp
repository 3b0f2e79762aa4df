#include "core/game_loop.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "core/files.h"
#include "core/records.h"
#include "core/random.h"
#include "core/state_hash.h"
#include "core/watch.h"
#include "enemies/behaviour.h"
#include "gfx/gfx.h"
#include "gfx/held.h"
#include "input/gamepad.h"
#include "input/replay.h"
#include "input/sources.h"
#include "menus/menus.h"
#include "menus/prefs.h"
#include "modes/modes.h"
#include "net/online_game.h"
#include "particles/dots.h"
#include "platform/platform.h"
#include "players/hit_flash.h"
#include "players/jet.h"
#include "players/movement.h"
#include "terrain/terrain.h"
#include "weapons/explode.h"
#include "weapons/shots.h"

std::atomic<int> jtimer{0};
Launch launch;

MatchStart match_start;

void inc_jtimer() { jtimer.fetch_add(1, std::memory_order_relaxed); }

int startup(uint32_t seed) {
    jsx = 640;
    jsy = 400;
    psx = 320;
    psy = 400;
    if (!plat::init()) {
        plat::message("Grolms cannot start: no keyboard or timer could be set up.");
        return 1;
    }
    if (!plat::init_sound(7)) {
        std::printf("Error initialising sound system\n%s\n", plat::error_text());
        return 1;
    }
    jsrand(seed ? seed : (uint32_t)std::time(nullptr));
    if (!init_mem()) return 1;
    default_prefs();
    loadtex();
    hold_frame_files();
    plat::install_tick(inc_jtimer);
    return 0;
}

void start_match() { start_match_at(jrand_state()); }

void start_match_at(uint64_t seed) {
    match_start.seed = seed;
    std::memcpy(match_start.settings, jj, sizeof jj);
    clear_match_state();
    jrand_set_state(seed);
    recording_begin(seed, match_start.settings);
    graph(0);
    load_jpal(-64, -64, -64);
    init_1player();
    levs(1);
    jj[JJ::winner] = -1;
    clear_hit_flashes();
    plat::clear_screen();
}

constexpr double SHAKE_DECAY = 0.95, SHAKE_FADE = 0.05, SHAKE_STEP_X = 0.6524512, SHAKE_STEP_Y = 0.51334;

void update_camera(int view) {
    const int p = view - 1;
    const int cx = p ? J::cam2_x : J::cam1_x, cy = cx + 1;
    const int amp = p ? F::shake2_amp : F::shake1_amp, phx = amp + 1, phy = amp + 2;
    j[cx] = (int)(PLR[p].x - (float)(psx / 2));
    j[cy] = (int)(PLR[p].y - (float)(psy / 2));
    j[cx] = (int)(j[cx] + f[amp] * std::sin((double)f[phx]));
    j[cy] = (int)(j[cy] + f[amp] * std::cos((double)f[phy]));
    // Worked in double precision, each result kept as a float: the shake
    // (and so the whole match) comes out the same on every machine.
    if (f[amp] > 0) {
        f[amp] = (float)(f[amp] * SHAKE_DECAY);
        f[amp] = (float)(f[amp] - SHAKE_FADE);
        f[phx] = (float)(f[phx] + SHAKE_STEP_X);
        f[phy] = (float)(f[phy] + SHAKE_STEP_Y);
    }
    if (f[amp] < 0) f[amp] = f[phx] = f[phy] = 0;
    // Only a missile that is still this player's: a freed slot may already
    // hold somebody else's shot.
    int m = j[J::missile + p];
    if (missile_live(p, m)) {
        j[cx] = (int)(SHT[m].x - (float)(psx / 2));
        j[cy] = (int)(SHT[m].y - (float)(psy / 2));
    }
    if (j[cx] < 0) j[cx] = 0;
    if (j[cx] > LS_W - psx) j[cx] = LS_W - psx;
    if (j[cy] < 0) j[cy] = 0;
    if (j[cy] > LS_H - psy) j[cy] = LS_H - psy;
}

// Sleeps once to the tick the frame is due on: waking every millisecond
// to look cost more than the frame itself in a quiet menu.
void pace_frame(int ms) {
    for (int left; (left = ms - jtimer.load(std::memory_order_relaxed)) > 0;) plat::rest_ms(left);
    jtimer.store(0, std::memory_order_relaxed);
}

void NewKeyWait::start() {
    for (int k = 0; k < 128; k++) held[k] = plat::key_down(k);
}

bool NewKeyWait::pressed() {
    for (int k = 0; k < 128; k++) {
        const bool down = plat::key_down(k);
        if (down && !held[k]) return true;
        if (!down) held[k] = false;
    }
    return false;
}

// Fades the last frame to dark red, then waits for a key pressed after
// the red screen appeared: the fire button still held from play must not
// dismiss it (and then start a game in the menu).
static void game_over_fade() {
    NewKeyWait wait;
    wait.start();
    for (int i = 0; i < 64; i++) {
        load_jpal(-i / 5, -i, -i);
        fscr();
    }
    plat::clear_keybuf();
    while (!wait.pressed() && !plat::close_requested()) plat::rest_ms(10);
}

void simulation_steps() {
    trim_tables();
    hud_step();
    gather_actions(j[J::frame]++);
    player_controls();
    use_wep();
    player_movement();
    rope_con();
    do_exp_force();
    do_dts();
    do_enemys();
    for (int pass = 0; pass < 2; pass++) {
        do_sht();
        player_movement2();
    }
}

// Escape, the window's close button, a decided match or the campaign lost.
static bool match_ending() {
    bool end = false;
    if (plat::key_down(KEY::ESC)) end = true;
    if (plat::close_requested()) {
        end = true;
        jj[JJ::quit] = 1;
    }
    if (jj[JJ::winner] != -1) end = true;
    if (jj[JJ::players] == 1 && jj[JJ::lives] < 0 && j[J::dead_time] > 180) {
        end = true;
        jj[JJ::campaign_stage] = 0;
        game_over_fade();
    }
    return end;
}

// The simulation steps and the drawing pass, whose jobs move shots, dots and
// bodies too. With live effects off only those jobs run, none of the pure
// drawing, and the local view's cameras stay where the last shown frame put
// them.
static void step_frame() {
    simulation_steps();

    // The backgrounds use last frame's cameras: they lag by one frame.
    if (live_effects) {
        draw_bg(1, 3200 - j[J::cam1_x], j[J::cam1_y], 0);
        draw_bg(2, 3200 - j[J::cam2_x], j[J::cam2_y], 0);
        update_camera(1);
        update_camera(2);
        draw_ls(j[J::cam1_x], j[J::cam1_y], 1);
        draw_ls(j[J::cam2_x], j[J::cam2_y], 2);
    }
    draw_rope();
    do_ctf();
    draw_players();
    draw_enemys();
    draw_dts();
    redraw_players();   // a player stays in sight over the gems and sparks around him
    draw_shts();
    if (live_effects) {
        draw_fg(j[J::cam1_x], j[J::cam1_y], 1);
        draw_fg(j[J::cam2_x], j[J::cam2_y], 2);
    }
    do_koth();
    draw_exit(j[J::exit_x], j[J::exit_y]);
    glow_step();
}

void simulate_frame() {
    levs(0);
    step_frame();
}

void present_frame() {
    draw_hit_flashes();
    if (jj[JJ::players] == 2 && !solo_view)
        for (int x = psx - 2; x <= psx + 2; x++)
            for (int y = 0; y < psy; y++) vs[y * jsx + x] = (uint8_t)(x - psx + 3);
    show_kills();
    stats_stuff();
    do_1player_stats();
    draw_map();
    do_keyr();
    do_pal_effect();
    draw_pad_notice();
}

bool game_frame_compose() {
    levs(0);
    bool end = match_ending();
    step_frame();
    present_frame();
    return end;
}

bool game_frame() {
    bool end = game_frame_compose();
    pace_frame(timer_rest);
    fscr();
    return end;
}

void shutdown_game() {
    delete_mem();
    freetex();
    drop_frame_files();
    plat::shutdown();
}

// Who drives each player in a match started from the menu: the campaign is
// one human's; the two-player setup chooses.
static void set_menu_drivers() {
    const bool campaign = jj[JJ::players] == 1;
    set_driver(0, campaign ? DRIVER::human : prefs[PREF::p1_driver]);
    set_driver(1, campaign ? DRIVER::human : prefs[PREF::p2_driver]);
}

int grolms_main(int argc, char **argv, uint32_t seed) {
    use_exe_dir(argc > 0 ? argv[0] : nullptr);
    const char *replay = launch.replay;
    int rc = startup(seed);
    if (rc) return rc;
    load_prefs();
    WindowSetup ws;
    ws.scale = launch.scale;
    ws.w = prefs[PREF::window_w];
    ws.h = prefs[PREF::window_h];
    ws.fullscreen = launch.fullscreen >= 0 ? launch.fullscreen != 0 : prefs[PREF::fullscreen] != 0;
    ws.smooth = prefs[PREF::smooth_scale] != 0;
    plat::setup_window(ws);
    if (replay) {
        graph(1);
        rc = watch_replay_file(replay) ? 0 : 1;
        shutdown_game();
        return rc;
    }
    const bool online_first = net::online_request.ask != net::ASK::nothing;   // --host or --join
    for (bool first = true;; first = false) {
        graph(1);
        psx = jj[JJ::players] == 1 ? 640 : 320;
        psy = 400;
        if (first && online_first) {
            load_options();   // the host's match is played as its saved settings give it
            jj[JJ::quit] = 0;
        } else {
            main_menu();
        }
        if (jj[JJ::quit] == 1) break;
        if (net::online_request.ask != net::ASK::nothing) {
            net::play_requested_online();
            if (jj[JJ::quit] == 1) break;
            continue;
        }
        if (!menu_replay.empty()) {
            watch_replay_file(menu_replay.c_str());
            menu_replay.clear();
            if (jj[JJ::quit] == 1) break;
            continue;
        }
        start_match();
        set_menu_drivers();
        while (!game_frame()) {
        }
        keep_replay(recording_finish());
        for (int p = 0; p < 2; p++) set_driver(p, DRIVER::human);
    }
    shutdown_game();
    return 0;
}
