// The headless backend: no window, no sound card, no real clock. Tests and
// tools drive it through headless.h and read back what the game did.
#include <png.h>

#include <cstdio>
#include <cstring>

#include "platform/headless.h"

namespace {
// Indexed by the game's key codes 0..127. Both set_key and key_down ignore codes outside that
// range.
bool keys[128];
// Counts presses not yet reported. press_any_key adds one and each true answer from keypressed
// takes one, so two posted presses answer true twice.
int pending_keypress = 0;
void (*tick)() = nullptr;
bool auto_clock = true;
long long clock_total = 0;
// The clock reading at the last show; close_requested measures waits from it.
long long last_frame_clock = 0;
bool sound_fails = false;
int nsamples = 0;
// Every accepted play_sample call, in order, for tests to read through sounds().
std::vector<headless::SoundEvent> log;
PalEntry pal[256];
// Counts set_palette calls, not palette entries changed.
int pal_sets = 0;
int frames = 0;
int mw = 0, mh = 0;
std::vector<uint8_t> disp;
std::string last_msg;
struct Pad {
    bool connected;
    bool buttons[PADB::count];
    int axes[PADA::count];
};
Pad pads[plat::MAX_PADS];
std::string notice, notice_out;
bool notice_new = false;
bool text_on = false;
std::string typed;
WindowSetup window;
}  // namespace

namespace plat {

bool init() { return true; }
void shutdown() {}
bool init_sound(int) { return !sound_fails; }
const char *error_text() { return sound_fails ? "no sound device (headless)" : ""; }

int load_samples(const char *path) {
    // Reads only the header of an uncompressed datafile: its object count.
    FILE *fp = std::fopen(path, "rb");
    if (!fp) return 0;
    unsigned char h[12];
    bool ok = std::fread(h, 1, sizeof h, fp) == sizeof h && std::memcmp(h, "slh.ALL.", 8) == 0;
    std::fclose(fp);
    if (!ok) return 0;
    // The count is the big-endian 32-bit word after the eight-byte tag, so bytes 00 00 01 02 give
    // 258.
    nsamples = h[8] << 24 | h[9] << 16 | h[10] << 8 | h[11];
    return nsamples;
}
void unload_samples() {}
int sample_count() { return nsamples; }

void play_sample(int n, int volume, int pan, int freq, int priority) {
    // Out-of-range numbers are dropped without logging, so the log holds only calls on loaded
    // samples. set_sample_count can set the range without a file.
    if (n < 0 || n >= nsamples) return;
    log.push_back({n, volume, pan, freq, priority});
}

bool key_down(int code) { return code >= 0 && code < 128 && keys[code]; }
bool keypressed() {
    if (pending_keypress) {
        pending_keypress--;
        return true;
    }
    return false;
}
void clear_keybuf() { pending_keypress = 0; }
// Nobody can answer a headless wait: one that lasts ten minutes of the
// manual clock without a frame shown is taken as the window being closed,
// so a run that waits for a key it will never get still ends.
bool close_requested() { return clock_total - last_frame_clock > 600000; }

void install_tick(void (*cb)()) { tick = cb; }
void rest_ms(int ms) {
    // Under the automatic clock a rest advances the manual clock and fires the tick once per
    // millisecond. Zero or negative waits still move it by one, so a polling loop makes progress.
    // With the clock off a rest does nothing, and the test moves time itself.
    if (auto_clock) headless::advance_ms(ms > 0 ? ms : 1);
}

bool set_mode(int w, int h) {
    mw = w;
    mh = h;
    disp.assign((size_t)w * h, 0);
    return true;
}

void show(const uint8_t *pixels, int pitch, int w, int h, int dx, int dy) {
    frames++;
    last_frame_clock = clock_total;
    // The columns that land on the display, the same for every row.
    const int x0 = dx < 0 ? -dx : 0, x1 = dx + w > mw ? mw - dx : w;
    for (int y = 0; y < h && x0 < x1; y++) {
        int sy = dy + y;
        if (sy < 0 || sy >= mh) continue;
        // Relies on set_mode having sized disp to mw by mh.
        std::memcpy(&disp[(size_t)sy * mw + dx + x0], pixels + y * pitch + x0, (size_t)(x1 - x0));
    }
}

void clear_screen() { std::fill(disp.begin(), disp.end(), 0); }

void set_palette(const PalEntry *p, int from, int to, bool) {
    // Only entries from..to are copied, each taken from the same index of p. The last flag is
    // ignored.
    for (int i = from; i <= to && i < 256; i++) pal[i] = p[i];
    pal_sets++;
}

void message(const char *text) {
    // Kept so tests can check the last message as well as seeing it on stderr.
    last_msg = text;
    std::fprintf(stderr, "%s\n", text);
}

void setup_window(const WindowSetup &ws) { window = ws; }
void set_fullscreen(bool on) { window.fullscreen = on; }
bool fullscreen() { return window.fullscreen; }
void set_smooth(bool on) { window.smooth = on; }
void window_size(int &w, int &h) {
    w = window.w;
    h = window.h;
}

bool pad_connected(int slot) { return slot >= 0 && slot < MAX_PADS && pads[slot].connected; }
bool pad_button(int slot, int button) {
    return pad_connected(slot) && button >= 0 && button < PADB::count && pads[slot].buttons[button];
}
int pad_axis(int slot, int axis) {
    return pad_connected(slot) && axis >= 0 && axis < PADA::count ? pads[slot].axes[axis] : 0;
}
const char *pad_notice() {
    if (!notice_new) return nullptr;
    notice_new = false;
    // The text is copied out so the returned pointer stays valid, even if post_pad_notice replaces
    // the notice, until the next pad_notice call.
    notice_out = notice;
    return notice_out.c_str();
}

void text_input(bool on) {
    text_on = on;
    typed.clear();
}
int take_text(char *out, int n) {
    if (n <= 0) return 0;
    int k = std::snprintf(out, (size_t)n, "%s", typed.c_str());
    typed.clear();
    // snprintf answers the full length, so the result is clipped to what fit. "hello" with n 4
    // writes "hel" and answers 3; the rest is lost when the buffer is cleared.
    return k < n ? k : n - 1;
}

}  // namespace plat

namespace headless {

// Clears input, clock, sound log, counters, pads, text and window setup. The palette, sample
// count, mode and display keep their values.
void reset() {
    std::memset(keys, 0, sizeof keys);
    pending_keypress = 0;
    auto_clock = true;
    clock_total = 0;
    last_frame_clock = 0;
    sound_fails = false;
    log.clear();
    pal_sets = 0;
    frames = 0;
    last_msg.clear();
    std::memset(pads, 0, sizeof pads);
    notice_new = false;
    text_on = false;
    typed.clear();
    window = WindowSetup();
}

void set_pad(int slot, bool connected) {
    if (slot < 0 || slot >= plat::MAX_PADS) return;
    // Replacing the whole entry releases every button and zeroes every axis before the connection
    // flag is set.
    pads[slot] = Pad();
    pads[slot].connected = connected;
}
void set_pad_button(int slot, int button, bool down) {
    if (slot >= 0 && slot < plat::MAX_PADS && button >= 0 && button < PADB::count)
        pads[slot].buttons[button] = down;
}
void set_pad_axis(int slot, int axis, int value) {
    if (slot >= 0 && slot < plat::MAX_PADS && axis >= 0 && axis < PADA::count) pads[slot].axes[axis] = value;
}
void post_pad_notice(const char *text) {
    notice = text;
    notice_new = true;
}
void type_text(const char *text) {
    // Text typed while the game has text input off is dropped.
    if (text_on) typed += text;
}
bool text_input_on() { return text_on; }
const WindowSetup &window_setup() { return window; }

void set_key(int code, bool down) {
    if (code >= 0 && code < 128) keys[code] = down;
}
void press_any_key() { pending_keypress++; }
void advance_ms(int ms) {
    // One tick per millisecond, so advance_ms(5) calls the installed tick five times. Zero or a
    // negative value does nothing.
    for (int i = 0; i < ms; i++) {
        clock_total++;
        if (tick) tick();
    }
}
void set_auto_clock(bool on) { auto_clock = on; }
long long clock_ms() { return clock_total; }
void fail_sound(bool fail) { sound_fails = fail; }
const std::vector<SoundEvent> &sounds() { return log; }
void clear_sounds() { log.clear(); }
void set_sample_count(int n) { nsamples = n; }
const PalEntry *palette() { return pal; }
int palette_sets() { return pal_sets; }
int shown_frames() { return frames; }
int mode_w() { return mw; }
int mode_h() { return mh; }
const std::vector<uint8_t> &display() { return disp; }
const std::string &last_message() { return last_msg; }

bool save_png(const std::string &path) {
    // Without a mode set there is no image to write.
    if (mw <= 0 || mh <= 0) return false;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = (png_uint_32)mw;
    img.height = (png_uint_32)mh;
    img.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb((size_t)mw * mh * 3);
    for (size_t i = 0; i < disp.size(); i++) {
        // Scale 6-bit components to 8 bits the way VGA hardware looked.
        const PalEntry &e = pal[disp[i]];
        rgb[i * 3] = (uint8_t)(e.r << 2 | e.r >> 4);
        rgb[i * 3 + 1] = (uint8_t)(e.g << 2 | e.g >> 4);
        rgb[i * 3 + 2] = (uint8_t)(e.b << 2 | e.b >> 4);
    }
    // A row stride of 0 tells libpng the rows are packed back to back.
    return png_image_write_to_file(&img, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

}  // namespace headless
