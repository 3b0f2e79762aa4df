// The main menu and its screens, the options file and the results screen.
#pragma once
#include <string>

// The menu's screens.
enum : int {
    SCR_MAIN = 0,
    SCR_OPTIONS = 1,
    SCR_SETUP = 2,
    SCR_RESULTS = 3,
    SCR_MODE = 4,
    SCR_KEYS1 = 5,        // keys of player 0
    SCR_KEYS2 = 6,        // keys of player 1
    SCR_REPLAYS = 7,      // the kept replays
    SCR_ONLINE = 8,
};

enum : int {
    MENU_FRAME_MS = 25,   // one menu frame per 25 milliseconds
    KEY_FUNCTIONS = 7,    // left, right, up, down, fire, jump, change
    LAST_SCANCODE = 124,  // the key codes the menu and the bindings use
    OPTIONS_COUNT = 200,  // settings entries kept in options.txt
    CRATE_LIST_MAX = 50,
    MENU_PICTURES = 57,   // o0.bmp .. o56.bmp
    MENU_PIC_BACK = 7,
};

// Everything one visit to the menu keeps between its frames.
struct MenuState {
    int screen = SCR_MAIN;
    int cursor = 1;
    float sx = 200, sy = 140;   // pointer position and velocity
    float vx = 0, vy = 0;
    int tx = 240, ty = 140;     // where the pointer glides to
    int scroll = 0;             // background scroll
    int key_n = 0;              // key definition: function being asked
    bool leave = false;         // the menu closes at the end of this frame
    bool esc_armed = false;     // Escape has been up since the menu opened
    int refused = -1;           // key definition: the key just refused as taken
};

// Menu layout shared by the screens: the dark panel behind text blocks and
// the room the pointer keeps left of the label it points at.
enum : int { MENU_PANEL_LEFT = 150, MENU_PANEL_RIGHT = 490, MENU_POINTER_GAP = 6 };

void main_menu();
// The pieces of main_menu, for the tests.
void menu_open(MenuState &m);
void menu_frame(MenuState &m);
// Saves the settings; false when they could not be saved.
bool menu_close();

// ---- settings ranges and the options file (options.cpp) -------------------
struct SettingRange {
    int index, lo, hi;
};
// The range of a settings entry, nullptr for entries without one.
const SettingRange *setting_range(int index);
// Brings `v` into the entry's range the way the menu steps do: below the
// low end gives the high end and above the high end gives the low one.
int wrap_setting(int index, int v);
// Reads options.txt into the settings (all but `winner`); false when there
// is no readable file. Every entry read is brought into range.
bool load_options();
// Writes the settings to options.txt through a temporary file, so a failed
// write leaves the previous file whole. False when the file was not written.
bool save_options();
// Brings every meaningful saved entry into range; answers how many changed.
int mend_settings();
// The mini-map size and the blood amount derived from their settings.
void derive_settings();

// ---- screens in their own files --------------------------------------------
void key_screen(MenuState &m);       // keys.cpp
// Who else holds `key` while player p defines function n: the settings
// offset inside the key block (2 * function + player), or -1 when free. The
// functions p is still to define don't count: they are about to change.
int key_owner(int key, int p, int n);
void results_screen(MenuState &m);   // results.cpp
// replays.cpp: reads the kept replays and shows their list.
void open_replays_screen(MenuState &m);
void replays_screen(MenuState &m);
void online_screen(MenuState &m);    // online_screen.cpp

// ---- the lines of the results screen (results.cpp) -------------------------
enum : int { DAMAGE_SOURCES = 4, DAMAGE_CAUSES = 50 };
// A message and the two numbers it shows; for damage, amount and percent.
struct DamageLine {
    int msg, value, percent;
};
// Player p's score in the mode played (msg -1: no score line).
void score_line(int p, DamageLine &out);
// Damage from the opponent, himself, enemies and the world.
void source_lines(int p, DamageLine out[DAMAGE_SOURCES]);
// Damage by cause, the causes of at least one percent; answers how many.
int cause_lines(int p, DamageLine out[DAMAGE_CAUSES]);

// ---- drawing helpers shared by the screens (menus.cpp) --------------------
// The key's menu press: it went up since the last update. A key already
// down when the menu opened gives no press until it has been let go.
bool menu_pressed(int key);
// Forgets a press, so no later screen of the same frame sees it.
void menu_clear(int key);
// Draws picture o<n>.bmp at (x, y), or a word in its place while the
// picture is not there.
void menu_pic(int n, int x, int y);
// Message `msg` of text file `file` at (x, y) in `colour`; colour 0 only
// measures. Answers the width.
int menu_text(int x, int y, int msg, int file, int colour, int p = 0, int q = 0);

// The replay file the viewer chose to watch; empty when the menu closed to
// start a match or to quit.
extern std::string menu_replay;
