// The main menu: main, options, two-player setup and game-mode screens, the
// pointer and the frame of the menu. The key definition screens live in
// keys.cpp, the results screen in results.cpp, the options file in
// options.cpp.
#include "menus/menus.h"

#include <cstdio>

#include "core/files.h"
#include "core/game_loop.h"
#include "core/records.h"
#include "gfx/gfx.h"
#include "gfx/tints.h"
#include "input/gamepad.h"
#include "menus/prefs.h"
#include "platform/platform.h"
#include "players/rope.h"
#include "terrain/terrain.h"

// ---- pictures ---------------------------------------------------------------
enum : int {
    PIC_OPTIONS = 0, PIC_POINTER = 1, PIC_BLOOD = 2, PIC_VIEW_W = 3, PIC_VIEW_H = 4,
    PIC_SCREEN_MODE = 5, PIC_MAP_SIZE = 6, PIC_BACK = 7, PIC_TWO_PLAYERS = 8, PIC_START = 9,
    PIC_QUIT = 50, PIC_WINNER = 51, PIC_DRAW = 52, PIC_GAME_MODE = 53, PIC_ONE_PLAYER = 54, PIC_TITLE = 55,
    PIC_REPLAYS = 56,
};

enum : int { TEXT_COLOUR = 48, POINTER_COLOUR = 60 };

// Words shown in place of the pictures that are not there (yet).
static const char *const pic_words[MENU_PICTURES] = {
    "Options", nullptr, "Blood", "View width", "View height", "Screen mode", "Mini-map",
    "Back", "Two players", "Start",
    // 10..14 blood
    "1", "2", "3", "4", "5", nullptr, nullptr, nullptr, nullptr, nullptr,
    // 20..26 view size
    "1", "2", "3", "4", "5", "6", "7", nullptr, nullptr, nullptr,
    // 30..36 screen mode
    "640x400", "640x480", "320x240", "320x200", "360x240", "360x400", "400x300",
    nullptr, nullptr, nullptr,
    // 40..45 mini-map size
    "80x50", "96x60", "160x100", "200x125", "240x150", "none", nullptr, nullptr, nullptr, nullptr,
    "Quit", "Winner", "Draw", "Game mode", "One player", "GROLMS", "Replays",
};

std::string menu_replay;

// Which pictures exist, looked up once per visit rather than every frame.
static bool have_pic[MENU_PICTURES];

static void find_pictures() {
    for (int n = 0; n < MENU_PICTURES; n++) {
        loadn('o', n, 0);
        FILE *fp = open_data(xnam, "rb");
        have_pic[n] = fp != nullptr;
        if (fp) std::fclose(fp);
    }
}

void menu_pic(int n, int x, int y) {
    if (n < 0 || n >= MENU_PICTURES) return;
    if (have_pic[n]) {
        loadn('o', n, 0);
        dobmp(xnam, x, y, 1, 3);
    } else if (pic_words[n]) {
        wrt2(x, y + 4, 40, TEXT_COLOUR, 0, 0, pic_words[n]);
    }
}

int menu_text(int x, int y, int msg, int file, int colour, int p, int q) {
    return wrt(x, y, 640, msg, file, colour, 0, p, q, 0, 0);
}

// Keys down when the menu opened, until they are let go.
static bool held_at_open[128];

bool menu_pressed(int key) { return key >= 0 && key < 128 && keyr[key] == 2 && !held_at_open[key]; }
void menu_clear(int key) { keyr[key] = 0; }

// A label and its value side by side, the pair centred on x = 320.
// `measure_p` stands in for the value's number while measuring. Answers
// the label's x.
static int centred_pair(int y, int file, int label_msg, int label_col, int value_msg, int value_col,
                        int p, int q, int measure_p) {
    int wl = menu_text(0, 0, label_msg, file, 0);
    int wv = menu_text(0, 0, value_msg, file, 0, measure_p, q);
    int x = 320 - (wl + wv) / 2;
    menu_text(x, y, label_msg, file, label_col);
    menu_text(x + wl, y, value_msg, file, value_col, p, q);
    return x;
}

static int centred(int y, int msg, int file, int colour, int p, int q) {
    int x = 320 - menu_text(0, 0, msg, file, 0, p, q) / 2;
    menu_text(x, y, msg, file, colour, p, q);
    return x;
}

// Points at an item whose label starts at x: the pointer's tip stops short
// of the first letter.
static void aim(MenuState &m, int x, int y) {
    m.tx = x - MENU_POINTER_GAP;
    m.ty = y;
}

static void wrap_cursor(MenuState &m, int items) {
    if (m.cursor < 1) m.cursor = items;
    if (m.cursor > items) m.cursor = 1;
}

// Left/Right: -1, +1 or 0 this frame.
static int left_right() {
    return (menu_pressed(KEY::RIGHT) ? 1 : 0) - (menu_pressed(KEY::LEFT) ? 1 : 0);
}

// ---- screen 0, main -----------------------------------------------------------
struct MainItem {
    int pic, px, py, tx, ty;
    const char *word;       // drawn when there is no picture (pic -1)
};
static const MainItem main_items[] = {
    {PIC_ONE_PLAYER, 240, 100, 240, 120, nullptr},
    {PIC_TWO_PLAYERS, 248, 140, 250, 160, nullptr},
    {PIC_OPTIONS, 240, 180, 240, 200, nullptr},
    {PIC_REPLAYS, 252, 220, 252, 240, nullptr},
    {-1, 262, 264, 262, 280, "Online"},
    {PIC_QUIT, 276, 300, 276, 320, nullptr},
};
enum : int {
    MAIN_ITEMS = 6, SETUP_START_CURSOR = 15, TITLE_Y = 14,
    MAIN_PANEL_LEFT = 210, MAIN_PANEL_RIGHT = 430,
};

static void main_screen(MenuState &m) {
    wrap_cursor(m, MAIN_ITEMS);
    shade_box(MAIN_PANEL_LEFT, 92, MAIN_PANEL_RIGHT, 342);
    menu_pic(PIC_TITLE, 0, TITLE_Y);
    for (const MainItem &it : main_items)
        if (it.word)
            wrt2(it.px, it.py, 40, TEXT_COLOUR, 0, 0, it.word);
        else
            menu_pic(it.pic, it.px, it.py);
    const MainItem &sel = main_items[m.cursor - 1];
    aim(m, sel.tx, sel.ty);
    if (!menu_pressed(KEY::SPACE)) return;
    switch (m.cursor) {
    case 1:
        jj[JJ::players] = 1;
        jj[JJ::campaign_stage] = 0;
        m.leave = true;
        break;
    case 2:
        m.screen = SCR_SETUP;
        m.cursor = SETUP_START_CURSOR;
        menu_clear(KEY::SPACE);
        break;
    case 3:
        m.screen = SCR_OPTIONS;
        break;
    case 4:
        open_replays_screen(m);
        menu_clear(KEY::SPACE);
        break;
    case 5:
        m.screen = SCR_ONLINE;
        m.cursor = 1;
        menu_clear(KEY::SPACE);
        break;
    case 6:
        jj[JJ::quit] = 1;
        m.leave = true;
        break;
    }
}

// ---- screen 1, options --------------------------------------------------------
struct OptionItem {
    int label, lx, ly;      // label picture and its place
    int setting, pic_base;  // value picture = setting + pic_base
    int vx, tx, ty;         // value picture x (at the label's y), pointer target
};
static const OptionItem option_items[] = {
    {PIC_BLOOD, 244, 80, JJ::blood, 9, 316, 244, 96},
    {PIC_VIEW_W, 228, 120, JJ::view_w, 19, 364, 228, 136},
    {PIC_VIEW_H, 222, 160, JJ::view_h, 19, 370, 222, 176},
    {PIC_SCREEN_MODE, 184, 200, JJ::screen_mode, 29, 360, 184, 216},
    {PIC_MAP_SIZE, 224, 240, JJ::map_size, 39, 320, 224, 256},
};
// Settings of settings.txt shown as text under the pictures: a label and
// the value's message (first_value + the setting), one row each.
struct PrefItem {
    int pref, label_msg, first_value_msg;
    void (*apply)(bool on);   // puts a change into effect at once, or nullptr
};
static const PrefItem pref_items[] = {
    {PREF::classic_look, 0, 1, nullptr},
    {PREF::fullscreen, 3, 1, plat::set_fullscreen},
    {PREF::smooth_scale, 4, 1, plat::set_smooth},
};
enum : int {
    OPTION_SETTINGS = 5, SCREEN_MODE_ITEM = 4,
    PREF_ITEMS = (int)(sizeof pref_items / sizeof pref_items[0]),
    OPTION_ITEMS = OPTION_SETTINGS + PREF_ITEMS + 1,
    OPTIONS_TEXT = 21, PREF_Y = 282, PREF_STEP = 14, PREF_LABEL_COLOUR = 47, PREF_VALUE_COLOUR = 48,
    OPTIONS_BACK_Y = PREF_Y + PREF_ITEMS * PREF_STEP + 8,
};

static void options_screen(MenuState &m) {
    wrap_cursor(m, OPTION_ITEMS);
    shade_box(MENU_PANEL_LEFT, 76, MENU_PANEL_RIGHT, OPTIONS_BACK_Y + 36);
    menu_pic(PIC_OPTIONS, 240, 40);
    set_pref(PREF::fullscreen, plat::fullscreen() ? 1 : 0);   // Alt+Enter switches it anywhere
    int dir = left_right();
    if (dir && m.cursor <= OPTION_SETTINGS) {
        const OptionItem &it = option_items[m.cursor - 1];
        jj[it.setting] += dir;
    }
    if (dir) {
        for (const OptionItem &it : option_items)
            jj[it.setting] = wrap_setting(it.setting, jj[it.setting]);
        // The bigger map fits only the 640-wide modes.
        if (m.cursor == SCREEN_MODE_ITEM) jj[JJ::map_size] = jj[JJ::screen_mode] <= 2 ? 3 : 1;
    }
    const int pref_n = m.cursor - OPTION_SETTINGS - 1;
    if (dir && pref_n >= 0 && pref_n < PREF_ITEMS) {
        // Steps wrap like the pictures' settings: past either end to the other.
        const PrefInfo &pi = pref_info(pref_items[pref_n].pref);
        const PrefItem &it = pref_items[pref_n];
        int v = prefs[it.pref] + dir;
        set_pref(it.pref, v > pi.hi ? pi.lo : v < pi.lo ? pi.hi : v);
        if (it.apply) it.apply(prefs[it.pref] != 0);
    }
    derive_settings();
    for (const OptionItem &it : option_items) {
        menu_pic(it.label, it.lx, it.ly);
        menu_pic(jj[it.setting] + it.pic_base, it.vx, it.ly);
    }
    for (int k = 0; k < PREF_ITEMS; k++) {
        const PrefItem &it = pref_items[k];
        const int y = PREF_Y + PREF_STEP * k;
        const int x = centred_pair(y, OPTIONS_TEXT, it.label_msg, PREF_LABEL_COLOUR,
                                   it.first_value_msg + prefs[it.pref], PREF_VALUE_COLOUR, 0, 0, 0);
        if (m.cursor == OPTION_SETTINGS + 1 + k) aim(m, x, y + 5);
    }
    menu_pic(PIC_BACK, 296, OPTIONS_BACK_Y);
    if (m.cursor <= OPTION_SETTINGS) {
        const OptionItem &it = option_items[m.cursor - 1];
        aim(m, it.tx, it.ty);
    } else if (m.cursor == OPTION_ITEMS) {
        aim(m, 296, OPTIONS_BACK_Y + 16);
        if (menu_pressed(KEY::SPACE)) {
            m.screen = SCR_MAIN;
            m.cursor = 1;
        }
    }
}

// ---- screen 2, two-player setup ----------------------------------------------
enum : int { VALUE_MSG, VALUE_NUMBER };   // value: message `setting + add`, or message 1 with it
struct SetupItem {
    int y, file, kind, add, setting, step;
    bool measure_zero;   // the value is measured with 0 for its number
};
static const SetupItem setup_items[] = {
    {80, 2, VALUE_MSG, 0, JJ::level, 1, false},
    {104, 3, VALUE_MSG, 0, JJ::weapon_set, 1, false},
    {116, 4, VALUE_NUMBER, 0, JJ::crate_rate, 10, true},
    {128, 5, VALUE_MSG, 1, JJ::start_weapon, 1, false},
    {140, 6, VALUE_NUMBER, 0, JJ::health1, 10, false},
    {152, 7, VALUE_NUMBER, 0, JJ::health2, 10, false},
    {176, 8, VALUE_NUMBER, 0, JJ::enemy_respawn, 10, false},
    {188, 9, VALUE_NUMBER, 0, JJ::enemy_health, 20, false},
    {212, 10, VALUE_NUMBER, 0, JJ::kill_limit, 1, false},
    {224, 11, VALUE_NUMBER, 0, JJ::time_limit, 1, true},
    {236, 12, VALUE_MSG, 0, JJ::respawn_mode, 1, false},
    {248, 13, VALUE_MSG, 0, JJ::one_hit, 1, false},
};
enum : int {
    SETUP_SETTINGS = 12, SETUP_ITEMS = 17, CRATE_ITEM = 2,
    ITEM_DRIVER1 = 13, ITEM_DRIVER2 = 14,
    ITEM_GAME_MODE = 15, ITEM_START = 16, ITEM_BACK = 17,
    DRIVER_Y = 262, DRIVER_STEP = 12, DRIVER_TEXT = 40,
    SETUP_PICS_DOWN = 28,     // the pictures below make room for the driver rows
    WEAPON_SET_LEVEL = 1, WEAPON_SET_REMOVE = 19, WEAPON_SET_FIRST_ADD = 2,
    LABEL_COLOUR = 47, VALUE_COLOUR = 48, FIRST_ITEM_COLOUR = 60,
};

// Crate icon sprite of each weapon.
static const int crate_icons[WEAPONS] = {78, 79, 80, 81, 82, 83, 84, 85, 86,
                                         105, 107, 109, 115, 137, 140, 141, 287};

static void edit_crate_list() {
    int ws = jj[JJ::weapon_set], &count = jj[JJ::crate_count];
    if (ws >= WEAPON_SET_FIRST_ADD && ws < WEAPON_SET_REMOVE && count < CRATE_LIST_MAX) {
        jj[JJ::crate_list + count] = ws - WEAPON_SET_FIRST_ADD;
        count++;
    } else if (ws == WEAPON_SET_REMOVE && count > 0) {
        count--;
    }
}

// Who drives each player: a human at the keys or the computer at a strength.
static const char *const driver_names[DRIVER::bot_hard + 1] = {
    "Human", "Computer (easy)", "Computer (normal)", "Computer (hard)",
};

// The two driver rows: "Player n: <driver>", Left and Right step through
// the choices, wrapping at both ends.
static void driver_rows(MenuState &m, int dir) {
    for (int p = 0; p < 2; p++) {
        const int pref = p ? PREF::p2_driver : PREF::p1_driver;
        if (dir && m.cursor == ITEM_DRIVER1 + p) {
            const PrefInfo &pi = pref_info(pref);
            const int v = prefs[pref] + dir;
            set_pref(pref, v > pi.hi ? pi.lo : v < pi.lo ? pi.hi : v);
        }
        char label[DRIVER_TEXT];
        std::snprintf(label, sizeof label, "Player %d: ", p + 1);
        const char *value = driver_names[prefs[pref]];
        const int wl = wrt2(0, 0, DRIVER_TEXT, 0, 0, 0, label);
        const int wv = wrt2(0, 0, DRIVER_TEXT, 0, 0, 0, value);
        const int x = 320 - (wl + wv) / 2, y = DRIVER_Y + DRIVER_STEP * p;
        wrt2(x, y, DRIVER_TEXT, LABEL_COLOUR, 0, 0, label);
        wrt2(x + wl, y, DRIVER_TEXT, VALUE_COLOUR, 0, 0, value);
        if (m.cursor == ITEM_DRIVER1 + p) aim(m, x, y + 5);
    }
}

static void setup_screen(MenuState &m) {
    wrap_cursor(m, SETUP_ITEMS);
    shade_box(MENU_PANEL_LEFT, 72, MENU_PANEL_RIGHT, DRIVER_Y + 2 * DRIVER_STEP + 4);
    menu_pic(PIC_TWO_PLAYERS, 248, 40);
    menu_pic(PIC_GAME_MODE, 256, 268 + SETUP_PICS_DOWN);
    menu_pic(PIC_START, 288, 300 + SETUP_PICS_DOWN);
    menu_pic(PIC_BACK, 296, 332 + SETUP_PICS_DOWN);
    int dir = left_right();
    driver_rows(m, dir);
    if (dir && m.cursor <= SETUP_SETTINGS) {
        const SetupItem &it = setup_items[m.cursor - 1];
        jj[it.setting] += dir * it.step;
    }
    if (dir)
        for (const SetupItem &it : setup_items)
            jj[it.setting] = wrap_setting(it.setting, jj[it.setting]);
    for (int i = 0; i < SETUP_SETTINGS; i++) {
        const SetupItem &it = setup_items[i];
        int v = jj[it.setting];
        int msg = it.kind == VALUE_MSG ? v + it.add : 1;
        int p = it.kind == VALUE_NUMBER ? v : 0;
        int lc = i == 0 ? FIRST_ITEM_COLOUR : LABEL_COLOUR;
        int vc = i == 0 ? FIRST_ITEM_COLOUR : VALUE_COLOUR;
        int x = centred_pair(it.y, it.file, 0, lc, msg, vc, p, 0, it.measure_zero ? 0 : p);
        if (m.cursor == i + 1) aim(m, x, it.y + 5);
    }
    if (jj[JJ::weapon_set] != WEAPON_SET_LEVEL) {
        int count = jj[JJ::crate_count];
        for (int k = 0; k < count && k < CRATE_LIST_MAX; k++) {
            int w = jj[JJ::crate_list + k];
            if (w >= 0 && w < WEAPONS) draw_sht3(crate_icons[w], 320 - 5 * count + 10 * k, 95);
        }
    }
    switch (m.cursor) {
    case ITEM_GAME_MODE: aim(m, 256, 284 + SETUP_PICS_DOWN); break;
    case ITEM_START: aim(m, 288, 316 + SETUP_PICS_DOWN); break;
    case ITEM_BACK: aim(m, 296, 348 + SETUP_PICS_DOWN); break;
    }
    if (!menu_pressed(KEY::SPACE)) return;
    switch (m.cursor) {
    case CRATE_ITEM: edit_crate_list(); break;
    case ITEM_GAME_MODE: m.screen = SCR_MODE; break;
    case ITEM_START:
        jj[JJ::players] = 2;
        m.leave = true;
        break;
    case ITEM_BACK: m.screen = SCR_MAIN; break;
    }
}

// ---- screen 4, game mode --------------------------------------------------------
enum : int {
    MODE_ITEMS = 7, KEYS1_ITEM = 5, KEYS2_ITEM = 6, MODE_BACK_ITEM = 7,
    DIM_HEAD = 15, DIM_TEXT = 9, LIT_HEAD = 60, LIT_TEXT = 46, KEYS_COLOUR = 46,
    MODE_KOTH = 2, MODE_CTF = 3,
    HILL_TIME_PADDED = 5, FLAG_TIME_PADDED = 2,   // hold times with the seconds padded
};
struct ModeSetting {
    int setting, step;
};
static const ModeSetting mode_settings[] = {
    {JJ::mode, 1}, {JJ::hill_time, 20}, {JJ::hill_moves, 1}, {JJ::flag_time, 20},
};
enum : int { MODE_SETTINGS = 4 };

static void mode_screen(MenuState &m) {
    wrap_cursor(m, MODE_ITEMS);
    shade_box(MENU_PANEL_LEFT, 72, MENU_PANEL_RIGHT, 216);
    menu_pic(PIC_TWO_PLAYERS, 248, 40);
    menu_pic(PIC_BACK, 296, 332);
    int dir = left_right();
    if (dir && m.cursor <= MODE_SETTINGS) {
        const ModeSetting &s = mode_settings[m.cursor - 1];
        jj[s.setting] += dir * s.step;
    }
    if (dir)
        for (const ModeSetting &s : mode_settings)
            jj[s.setting] = wrap_setting(s.setting, jj[s.setting]);
    // The settings of the chosen mode stand out.
    bool koth = jj[JJ::mode] == MODE_KOTH, ctf = jj[JJ::mode] == MODE_CTF;
    int h1 = koth ? LIT_HEAD : DIM_HEAD, h2 = koth ? LIT_TEXT : DIM_TEXT;
    int c1 = ctf ? LIT_HEAD : DIM_HEAD, c2 = ctf ? LIT_TEXT : DIM_TEXT;
    int hill = jj[JJ::hill_time], flag = jj[JJ::flag_time];

    int tx[MODE_ITEMS + 1], ty[MODE_ITEMS + 1];
    tx[1] = centred_pair(80, 16, 0, 60, jj[JJ::mode], 61, 0, 0, 0);
    ty[1] = 85;
    menu_text(274, 104, 0, 17, h1);
    tx[2] = centred(116, hill % 60 < 10 ? HILL_TIME_PADDED : 1, 17, h2, hill / 60, hill % 60);
    ty[2] = 121;
    tx[3] = centred_pair(128, 17, 2, h2, jj[JJ::hill_moves] + 2, h2, 0, 0, 0);
    ty[3] = 133;
    menu_text(279, 152, 0, 18, c1);
    tx[4] = centred(164, flag % 60 < 10 ? FLAG_TIME_PADDED : 1, 18, c2, flag / 60, flag % 60);
    ty[4] = 169;
    tx[5] = centred(188, 0, 19, KEYS_COLOUR, 0, 0);
    ty[5] = 193;
    tx[6] = centred(200, 1, 19, KEYS_COLOUR, 0, 0);
    ty[6] = 205;
    tx[7] = 296;
    ty[7] = 348;
    aim(m, tx[m.cursor], ty[m.cursor]);

    if (!menu_pressed(KEY::SPACE)) return;
    switch (m.cursor) {
    case KEYS1_ITEM:
    case KEYS2_ITEM:
        m.screen = m.cursor == KEYS1_ITEM ? SCR_KEYS1 : SCR_KEYS2;
        m.key_n = 0;
        m.refused = -1;
        menu_clear(KEY::SPACE);
        break;
    case MODE_BACK_ITEM:
        m.screen = SCR_SETUP;
        m.cursor = ITEM_START;
        menu_clear(KEY::SPACE);
        break;
    }
}

// ---- the pointer -------------------------------------------------------------------
static void glide_pointer(MenuState &m) {
    float d = dist(m.sx, m.sy, (float)m.tx, (float)m.ty);
    if (d > 0.2f) {
        m.sx += m.vx;
        m.sy += m.vy;
        if (m.sx < m.tx) m.sx += 1;
        if (m.sx > m.tx) m.sx -= 1;
        if (m.sy < m.ty) m.sy += 1;
        if (m.sy > m.ty) m.sy -= 1;
        float dd = d < 50 ? d : 50;
        m.vx = (dd + 2) * (m.tx - m.sx) / 500;
        m.vy = (dd + 2) * (m.ty - m.sy) / 500;
    } else {
        m.vx = m.vy = 0;
    }
    m.sx += m.vx;
    m.sy += m.vy;
    int x = (int)(m.sx - 32), y = (int)(m.sy - 16);
    if (have_pic[PIC_POINTER]) {
        loadn('o', PIC_POINTER, 0);
        dobmp(xnam, x, y, 1, 3);
    } else {
        wrt2(x + 20, y + 12, 1, POINTER_COLOUR, 0, 0, ">");
    }
}

// ---- the menu's frame ----------------------------------------------------------------
void menu_open(MenuState &m) {
    m = MenuState();
    load_options();
    load_prefs();
    dobmpbg("g0.bmp", 0, 0);
    jj[JJ::quit] = 0;
    find_pictures();
    if (jj[JJ::winner] != -1) m.screen = SCR_RESULTS;
    // Key edges left over from the match are not menu presses, and an
    // Escape still held from ending the match must not quit at once.
    for (int k = 0; k <= LAST_SCANCODE; k++)
        if (keyr[k] == 2) keyr[k] = 0;
    m.esc_armed = !menu_key_down(KEY::ESC);
    // A key still held from the match (the Space that closed the game-over
    // screen, say) must not choose anything here when it comes up.
    for (int k = 0; k < 128; k++) held_at_open[k] = menu_key_down(k);
    build_shade_table();
}

void menu_frame(MenuState &m) {
    m.scroll += 4;
    draw_bg(1, 500 + m.scroll, 500, 1);
    if (menu_pressed(KEY::DOWN)) m.cursor++;
    if (menu_pressed(KEY::UP)) m.cursor--;

    // A screen that switches lets the later ones run for the new screen in
    // the same frame.
    if (m.screen == SCR_MAIN) main_screen(m);
    if (m.screen == SCR_OPTIONS) options_screen(m);
    if (m.screen == SCR_SETUP) setup_screen(m);
    if (m.screen == SCR_MODE) mode_screen(m);
    if (m.screen == SCR_KEYS1 || m.screen == SCR_KEYS2) key_screen(m);
    if (m.screen == SCR_RESULTS) results_screen(m);
    if (m.screen == SCR_REPLAYS) replays_screen(m);
    if (m.screen == SCR_ONLINE) online_screen(m);

    glide_pointer(m);
    pads_as_menu_keys(m.screen != SCR_KEYS1 && m.screen != SCR_KEYS2);
    do_keyr();
    for (int k = 0; k < 128; k++)
        if (held_at_open[k] && keyr[k] == 2) {   // let go: its release is no press
            keyr[k] = 0;
            held_at_open[k] = false;
        }
    draw_pad_notice();
    pace_frame(MENU_FRAME_MS);
    // The menu's own view sizes, in case the choice of players just changed.
    psx = jj[JJ::players] == 1 ? 640 : 320;
    fscr();

    if (!menu_key_down(KEY::ESC)) m.esc_armed = true;
    if ((m.esc_armed && menu_key_down(KEY::ESC)) || plat::close_requested()) {
        m.leave = true;
        jj[JJ::quit] = 1;
    }
}

bool menu_close() {
    // Crates with nothing listed would carry nothing: give them weapon 0.
    if (jj[JJ::weapon_set] != WEAPON_SET_LEVEL && jj[JJ::crate_count] < 1) {
        jj[JJ::crate_count] = 1;
        jj[JJ::crate_list] = 0;
    }
    bool saved = save_options();
    remember_window();
    return save_prefs() && saved;
}

// Tells the player, over the last menu frame, that the settings were lost.
static void show_unsaved_notice() {
    enum : int { NOTICE_MS = 1500 };
    notice_line("SETTINGS COULD NOT BE SAVED");
    fscr();
    for (int t = 0; t < NOTICE_MS && !plat::close_requested(); t += MENU_FRAME_MS)
        plat::rest_ms(MENU_FRAME_MS);
}

void main_menu() {
    MenuState m;
    menu_open(m);
    while (!m.leave) menu_frame(m);
    if (!menu_close()) show_unsaved_notice();
}
