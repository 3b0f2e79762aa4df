// The only door to the machine: keys, pads, the 1 ms timer, sound, the
// palette, showing a frame, the window and the message box. Three backends
// implement it: SDL2 for the game, Allegro 4 as a build option, and a
// headless one for tests, benchmarks and tools.
#pragma once
#include <cstdint>

// Allegro 4 scancodes, as the key bindings store them.
namespace KEY {
enum : int {
    A = 1, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    K0 = 27, K1, K2, K3, K4, K5, K6, K7, K8, K9,
    PAD0 = 37, PAD9 = 46,
    F1 = 47, F12 = 58,
    ESC = 59, TILDE, MINUS, EQUALS, BACKSPACE, TAB, OPENBRACE, CLOSEBRACE,
    ENTER = 67, COLON, QUOTE, BACKSLASH, BACKSLASH2, COMMA, STOP, SLASH,
    SPACE = 75, INSERT, DEL, HOME, END, PGUP, PGDN,
    LEFT = 82, RIGHT = 83, UP = 84, DOWN = 85,
    SLASH_PAD = 86, ASTERISK, MINUS_PAD, PLUS_PAD, DEL_PAD, ENTER_PAD,
    PRTSCR = 92, PAUSE = 93,
    // Allegro 4.0 numbering: the modifiers follow KANJI (102) directly.
    LSHIFT = 103, RSHIFT = 104, LCONTROL = 105, RCONTROL = 106,
    ALT = 107, ALTGR = 108, LWIN = 109, RWIN = 110, MENU = 111,
    SCRLOCK = 112, NUMLOCK = 113, CAPSLOCK = 114,
    MAX = 115,
};
}

// The right-hand twin of a left Shift, Control or Alt, -1 for other keys.
// Allegro's X11 keyboard reports a right-hand modifier as its left twin as
// well, so a left modifier only counts while its twin is up.
inline int right_twin(int code) {
    switch (code) {
    case KEY::LSHIFT: return KEY::RSHIFT;
    case KEY::LCONTROL: return KEY::RCONTROL;
    case KEY::ALT: return KEY::ALTGR;
    default: return -1;
    }
}

struct PalEntry {
    uint8_t r, g, b;            // 0..63 each
};

// Gamepad buttons and axes, laid out as on the common pads: south is the
// lowest face button, east the right one.
namespace PADB {
enum : int {
    south, east, west, north, back, guide, start, lstick, rstick, lshoulder, rshoulder,
    dup, ddown, dleft, dright, count
};
}
namespace PADA {
enum : int { left_x, left_y, right_x, right_y, ltrigger, rtrigger, count };
}

// How the window opens. Zero sizes and scale pick from the desktop.
struct WindowSetup {
    int scale = 0;              // whole multiple of the frame size
    int w = 0, h = 0;           // a remembered window size
    bool fullscreen = false;
    bool smooth = false;        // smooth scaling instead of whole pixels
};

namespace plat {

// Start-up and shut-down of keyboard, timer and the window system.
bool init();
void shutdown();

// Sound with `voices` reserved digital voices. False (with error_text())
// when no sound device can be opened.
bool init_sound(int voices);
const char *error_text();

// Samples: loads the datafile at `path`; answers the number of samples in
// it (0 when it cannot be read).
int load_samples(const char *path);
void unload_samples();
int sample_count();
// Plays sample n (0..255 volume, 0..255 pan, 1000 = natural pitch).
// A priority of -1 keeps the sample's own.
void play_sample(int n, int volume, int pan, int freq, int priority);

// Keys: the live state of an Allegro scancode; codes outside the table read up.
bool key_down(int code);
bool keypressed();
void clear_keybuf();
// The window's close button was pressed since start.
bool close_requested();

// The 1 ms tick: `cb` is called once per millisecond.
void install_tick(void (*cb)());
// Gives the processor away for a moment while the frame loop waits.
void rest_ms(int ms);

// Display.
bool set_mode(int w, int h);
// Shows the w x h rectangle of the byte screen `pixels` (row length
// `pitch`) at (dx, dy) of the display.
void show(const uint8_t *pixels, int pitch, int w, int h, int dx, int dy);
void clear_screen();
// Sets palette entries from..to (inclusive) from pal[from..to].
void set_palette(const PalEntry *pal, int from, int to, bool vsync);

// A message box (or standard error where there is no window).
void message(const char *text);

// The window: set up before the first set_mode; the rest any time after.
void setup_window(const WindowSetup &ws);
void set_fullscreen(bool on);
bool fullscreen();
void set_smooth(bool on);
// The window's size when not fullscreen; 0 x 0 before it opens.
void window_size(int &w, int &h);

// Gamepads in slots 0..MAX_PADS-1, in the order they were plugged in.
enum : int { MAX_PADS = 4, AXIS_MAX = 32767 };
bool pad_connected(int slot);
bool pad_button(int slot, int button);
int pad_axis(int slot, int axis);       // -32768..32767; triggers 0..32767
// A short line about a pad plugged in or removed since the last call, or nullptr.
const char *pad_notice();

// Text entry: while on, typed characters (UTF-8) are kept for take_text.
void text_input(bool on);
// Moves the characters typed so far into out (size n, NUL-ended); answers their bytes.
int take_text(char *out, int n);

}  // namespace plat
