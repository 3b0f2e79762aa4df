// The Allegro 4 backend: the one file of the game that includes allegro.h.
#include <allegro.h>

#include <cerrno>
#include <cstdio>

#include "platform/platform.h"

namespace {
DATAFILE *samples = nullptr;
int nsamples = 0;
BITMAP *buf = nullptr;            // a view of the game's byte screen
volatile int closing = 0;

void on_close() { closing = 1; }
END_OF_FUNCTION(on_close)

// Allegro 4.0 numbered the modifier keys right after KANJI; later versions
// moved them up by 12. The game keeps the old numbers, so translate here.
int native_key(int code) {
    if (code < 0) return -1;
    if (code < KEY::LSHIFT) return code;
    if (code <= KEY::CAPSLOCK) return code + (KEY_LSHIFT - KEY::LSHIFT);
    return -1;
}
}  // namespace

namespace plat {

bool init() {
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) return false;
    install_keyboard();
    install_timer();
    set_window_title("Grolms");
    LOCK_VARIABLE(closing);
    LOCK_FUNCTION(on_close);
    set_close_button_callback(on_close);
    return true;
}

void shutdown() {
    if (buf) destroy_bitmap(buf);
    buf = nullptr;
    allegro_exit();
}

bool init_sound(int voices) {
    reserve_voices(voices, 0);
    return install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) == 0;
}

const char *error_text() { return allegro_error; }

int load_samples(const char *path) {
    unload_samples();
    samples = load_datafile(path);
    if (!samples) return 0;
    // Count the leading run of samples; anything else ends the usable table.
    while (samples[nsamples].type == DAT_SAMPLE) nsamples++;
    return nsamples;
}

void unload_samples() {
    if (samples) unload_datafile(samples);
    samples = nullptr;
    nsamples = 0;
}

int sample_count() { return nsamples; }

void play_sample(int n, int volume, int pan, int freq, int priority) {
    if (n < 0 || n >= nsamples) return;
    SAMPLE *s = (SAMPLE *)samples[n].dat;
    if (priority >= 0) s->priority = priority;
    ::play_sample(s, volume, pan, freq, 0);
}

static bool raw_key_down(int code) {
    int k = native_key(code);
    return k >= 0 && k < KEY_MAX && key[k];
}

bool key_down(int code) {
    const int twin = right_twin(code);
    return raw_key_down(code) && !(twin >= 0 && raw_key_down(twin));
}

bool keypressed() { return ::keypressed(); }
void clear_keybuf() { ::clear_keybuf(); }
bool close_requested() { return closing != 0; }

void install_tick(void (*cb)()) { install_int(cb, 1); }

void rest_ms(int ms) { rest(ms); }

bool set_mode(int w, int h) {
    set_color_depth(8);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, w, h, 0, 0) != 0 &&
        set_gfx_mode(GFX_AUTODETECT, w, h, 0, 0) != 0)
        return false;
    clear_to_color(::screen, 0);
    return true;
}

void show(const uint8_t *pixels, int pitch, int w, int h, int dx, int dy) {
    if (!::screen) return;
    if (!buf || buf->w != pitch || buf->h != h) {
        if (buf) destroy_bitmap(buf);
        buf = create_bitmap_ex(8, pitch, h);
        if (!buf) return;
    }
    // Aim the bitmap's rows into the game's screen: nothing is copied but
    // the blit itself.
    for (int i = 0; i < h; i++) buf->line[i] = (unsigned char *)pixels + i * pitch;
    blit(buf, ::screen, 0, 0, dx, dy, w, h);
}

void clear_screen() {
    if (::screen) clear_to_color(::screen, 0);
}

void set_palette(const PalEntry *pal, int from, int to, bool vsync) {
    PALETTE p;
    for (int i = from; i <= to; i++) p[i] = {pal[i].r, pal[i].g, pal[i].b, 0};
    set_palette_range(p, from, to, vsync ? 1 : 0);
}

void message(const char *text) {
    // Allegro shows a dialog where it can and falls back to standard error.
    if (::screen) set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    allegro_message("%s\n", text);
}

// Allegro's window has one size and no fullscreen toggle; it has no pads
// and no text entry of its own.
void setup_window(const WindowSetup &) {}
void set_fullscreen(bool) {}
bool fullscreen() { return false; }
void set_smooth(bool) {}
void window_size(int &w, int &h) {
    w = ::screen ? SCREEN_W : 0;
    h = ::screen ? SCREEN_H : 0;
}
bool pad_connected(int) { return false; }
bool pad_button(int, int) { return false; }
int pad_axis(int, int) { return 0; }
const char *pad_notice() { return nullptr; }
void text_input(bool) {}
int take_text(char *out, int n) {
    if (n > 0) out[0] = 0;
    return 0;
}

}  // namespace plat
