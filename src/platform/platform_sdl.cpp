// The SDL2 backend: the one file of the game that opens SDL's window, audio
// and pads. The pure pieces it uses (palette conversion and placing the
// frame, the key table, the mixer, the datafile reader) live beside it.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/datafile.h"
#include "platform/platform.h"
#include "platform/sdl_keys.h"
#include "platform/sdl_mixer.h"
#include "platform/sdl_scale.h"

namespace {

enum : int {
    AUDIO_RATE = 44100,
    AUDIO_BUFFER = 1024,        // frames per callback: about 23 ms of latency
    MIN_REFRESH_FOR_VSYNC = 50, // slower screens would hold back the game's frames
    MAX_AUDIO_LEAD_MS = 250,    // how far sound may be handed out ahead of the clock
    NOTICE_CHARS = 96,
    TEXT_CHARS = 256,
};

// ---- window and frame ----
SDL_Window *window = nullptr;
SDL_Renderer *renderer = nullptr;
SDL_Texture *texture = nullptr;
WindowSetup setup;
int mode_w = 0, mode_h = 0;            // the game's display mode
int tex_w = 0, tex_h = 0;
int saved_w = 0, saved_h = 0;          // the window's size when not fullscreen
std::vector<uint8_t> display;          // the display as last shown, palette indices
std::vector<uint32_t> rgb;             // the same through the palette
uint32_t palette[256];
bool closing = false;

// ---- keys and text ----
bool down[KEY::MAX];
// Pressed since the last frame was shown, though maybe let go already: a
// tap that came and went between two frames (a busy machine, a quick
// finger) still counts for the next one.
bool tapped[KEY::MAX];
int presses = 0;
std::string typed;

// ---- sound ----
SDL_AudioDeviceID audio = 0;
sdlmix::Mixer *mixer = nullptr;
std::vector<datafile::Sample> samples;
int audio_rate = AUDIO_RATE;
uint64_t audio_frames = 0, audio_start_ms = 0;   // audio thread only

// Sounds asked for by the game, on their way to the mixer. The game never
// waits for the audio thread: that thread may be resting inside its
// callback, with the device's lock held, for a good part of a frame.
struct SoundCall {
    const datafile::Sample *s;
    int volume, pan, freq, priority;
};
constexpr unsigned SOUND_CALLS = 64;   // far more than a frame ever starts
SoundCall calls[SOUND_CALLS];
std::atomic<unsigned> calls_in{0};     // written by the game only
std::atomic<unsigned> calls_out{0};    // written by the audio thread, or under its lock

// ---- the 1 ms tick ----
void (*tick_cb)() = nullptr;
// The millisecond clock, given to the game's tick as the game looks at it:
// no thread wakes a thousand times a second for it.
using Clock = std::chrono::steady_clock;
Clock::time_point tick_start;
uint64_t ticks_given = 0;

// ---- pads ----
SDL_GameController *pads[plat::MAX_PADS];
char notice[NOTICE_CHARS];
bool notice_new = false;

// Calls the tick once for every millisecond passed since it was installed;
// a late look gives the missed ones at once, so the clock never drifts.
void catch_up_ticks() {
    if (!tick_cb) return;
    const auto due = (uint64_t)std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - tick_start).count();
    for (; ticks_given < due; ticks_given++) tick_cb();
}

void present() {
    if (!renderer || !texture) return;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    sdlscale::Rect r = sdlscale::place(mode_w, mode_h, ow, oh, !setup.smooth);
    SDL_Rect dst{r.x, r.y, r.w, r.h};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
    SDL_RenderPresent(renderer);
}

// The whole display through the palette into the texture, then on screen.
void refresh() {
    if (!texture || display.empty()) return;
    sdlscale::convert(display.data(), mode_w, mode_w, mode_h, palette, rgb.data(), mode_w);
    SDL_UpdateTexture(texture, nullptr, rgb.data(), mode_w * (int)sizeof(uint32_t));
    present();
}

void set_notice(const char *what, SDL_GameController *c, int slot) {
    const char *name = c ? SDL_GameControllerName(c) : nullptr;
    std::snprintf(notice, sizeof notice, "PAD %d %s%s%s", slot + 1, what, name ? ": " : "", name ? name : "");
    notice_new = true;
}

void pad_added(int device) {
    if (!SDL_IsGameController(device)) return;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
    for (SDL_GameController *c : pads)
        if (c && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return;
    for (int s = 0; s < plat::MAX_PADS; s++) {
        if (pads[s]) continue;
        pads[s] = SDL_GameControllerOpen(device);
        if (pads[s]) set_notice("CONNECTED", pads[s], s);
        return;
    }
}

void pad_removed(SDL_JoystickID id) {
    for (int s = 0; s < plat::MAX_PADS; s++) {
        if (!pads[s] || SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads[s])) != id) continue;
        set_notice("REMOVED", nullptr, s);
        SDL_GameControllerClose(pads[s]);
        pads[s] = nullptr;
    }
}

void toggle_fullscreen() { plat::set_fullscreen(!plat::fullscreen()); }

void on_key(const SDL_KeyboardEvent &e) {
    const bool press = e.type == SDL_KEYDOWN;
    if (press && !e.repeat &&
        ((e.keysym.scancode == SDL_SCANCODE_RETURN && (e.keysym.mod & KMOD_ALT)) ||
         e.keysym.scancode == SDL_SCANCODE_F11)) {
        toggle_fullscreen();
        return;
    }
    int code = sdlkeys::game_key(e.keysym.scancode);
    if (code >= 0 && code < KEY::MAX) {
        down[code] = press;
        if (press) tapped[code] = true;
    }
    if (press) presses++;
}

void pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: closing = true; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: on_key(e.key); break;
        case SDL_TEXTINPUT:
            if (typed.size() + std::strlen(e.text.text) < TEXT_CHARS) typed += e.text.text;
            break;
        case SDL_CONTROLLERDEVICEADDED: pad_added(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: pad_removed(e.cdevice.which); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                std::memset(down, 0, sizeof down);
                std::memset(tapped, 0, sizeof tapped);
            }
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !plat::fullscreen()) {
                saved_w = e.window.data1;
                saved_h = e.window.data2;
            }
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                present();
            break;
        default: break;
        }
    }
}

bool open_window(int w, int h) {
    SDL_Rect usable{0, 0, w, h};
    SDL_GetDisplayUsableBounds(0, &usable);
    int ww = setup.w, wh = setup.h;
    if (setup.scale > 0 || ww <= 0 || wh <= 0) {
        int s = setup.scale > 0 ? setup.scale : sdlscale::largest_scale(w, h, usable.w, usable.h);
        ww = w * s;
        wh = h * s;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (setup.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow("Grolms", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh, flags);
    if (!window) return false;
    saved_w = ww;
    saved_h = wh;
    SDL_SetWindowMinimumSize(window, w / 2, h / 2);
    // Shown on the retrace where the screen is fast enough; the game's own
    // clock still decides when a frame is due.
    SDL_DisplayMode dm;
    bool vsync = SDL_GetDesktopDisplayMode(0, &dm) == 0 && dm.refresh_rate >= MIN_REFRESH_FOR_VSYNC;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer != nullptr;
}

void audio_callback(void *, Uint8 *stream, int len) {
    const int frames = len / (int)(2 * sizeof(int16_t));
    const unsigned in = calls_in.load(std::memory_order_acquire);
    for (unsigned out = calls_out.load(std::memory_order_relaxed); out != in; out++) {
        const SoundCall &c = calls[out % SOUND_CALLS];
        mixer->play(c.s, c.volume, c.pan, c.freq, c.priority);
    }
    calls_out.store(in, std::memory_order_release);
    mixer->mix((int16_t *)stream, frames);
    // A device that takes sound faster than it plays it (ALSA's null device
    // does) would spin this thread: hand it out at playing speed.
    const uint64_t now = SDL_GetTicks64();
    if (!audio_start_ms) audio_start_ms = now;
    audio_frames += (uint64_t)frames;
    const int64_t ahead = (int64_t)(audio_frames * 1000 / (uint64_t)audio_rate) - (int64_t)(now - audio_start_ms);
    if (ahead > MAX_AUDIO_LEAD_MS) SDL_Delay((Uint32)(ahead - MAX_AUDIO_LEAD_MS));
}

}  // namespace

namespace plat {

bool init() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Where SDL's own renderer is used, it draws into the window directly
    // instead of first probing OpenGL for a faster path.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    // Pads are welcome but not needed.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_StopTextInput();   // on only while the game asks for text
    std::memset(down, 0, sizeof down);
    std::memset(tapped, 0, sizeof tapped);
    return true;
}

void shutdown() {
    tick_cb = nullptr;
    if (audio) SDL_CloseAudioDevice(audio);
    audio = 0;
    delete mixer;
    mixer = nullptr;
    for (SDL_GameController *&c : pads)
        if (c) SDL_GameControllerClose(c), c = nullptr;
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    SDL_Quit();
}

bool init_sound(int voices) {
    // Without a sound device the game plays on silently.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "No sound: %s\n", SDL_GetError());
        return true;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = AUDIO_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = AUDIO_BUFFER;
    want.callback = audio_callback;
    mixer = new sdlmix::Mixer(AUDIO_RATE, voices);
    audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!audio) {
        std::fprintf(stderr, "No sound: %s\n", SDL_GetError());
        return true;
    }
    delete mixer;
    audio_rate = have.freq > 0 ? have.freq : AUDIO_RATE;
    mixer = new sdlmix::Mixer(audio_rate, voices);
    SDL_PauseAudioDevice(audio, 0);
    return true;
}

const char *error_text() { return SDL_GetError(); }

int load_samples(const char *path) {
    unload_samples();
    std::vector<datafile::Sample> loaded;
    std::string error;
    if (!datafile::load(path, loaded, error)) {
        SDL_SetError("%s", error.c_str());
        std::fprintf(stderr, "%s\n", error.c_str());
        return 0;
    }
    if (audio) SDL_LockAudioDevice(audio);
    samples.swap(loaded);
    if (audio) SDL_UnlockAudioDevice(audio);
    return (int)samples.size();
}

void unload_samples() {
    if (audio) SDL_LockAudioDevice(audio);
    if (mixer) mixer->stop_all();
    calls_out.store(calls_in.load());   // calls still queued name these samples
    samples.clear();
    if (audio) SDL_UnlockAudioDevice(audio);
}

int sample_count() { return (int)samples.size(); }

void play_sample(int n, int volume, int pan, int freq, int priority) {
    if (n < 0 || n >= (int)samples.size()) return;
    datafile::Sample &s = samples[n];
    // A priority given sticks to the sample, as it did on the old sound system.
    if (priority >= 0) s.priority = priority;
    if (!audio || !mixer) return;
    const unsigned in = calls_in.load(std::memory_order_relaxed);
    if (in - calls_out.load(std::memory_order_acquire) >= SOUND_CALLS) return;   // device stalled
    calls[in % SOUND_CALLS] = {&s, volume, pan, freq, s.priority};
    calls_in.store(in + 1, std::memory_order_release);
}

bool key_down(int code) { return code >= 0 && code < KEY::MAX && (down[code] || tapped[code]); }

bool keypressed() {
    pump();
    return presses > 0;
}

void clear_keybuf() {
    pump();
    presses = 0;
}

bool close_requested() { return closing; }

void install_tick(void (*cb)()) {
    tick_cb = cb;
    tick_start = Clock::now();
    ticks_given = 0;
}

void rest_ms(int ms) {
    pump();
    const uint64_t wait = ms > 0 ? (uint64_t)ms : 1;
    if (!tick_cb) {
        SDL_Delay((Uint32)wait);
        return;
    }
    // Sleeps to the tick itself, so a frame due on tick n starts right then.
    catch_up_ticks();
    std::this_thread::sleep_until(tick_start + std::chrono::milliseconds(ticks_given + wait));
    catch_up_ticks();
}

bool set_mode(int w, int h) {
    if (!window && !open_window(w, h)) return false;
    if (!texture || tex_w != w || tex_h != h) {
        if (texture) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!texture) return false;
        tex_w = w;
        tex_h = h;
    }
    set_smooth(setup.smooth);
    mode_w = w;
    mode_h = h;
    display.assign((size_t)w * h, 0);
    rgb.assign((size_t)w * h, 0);
    refresh();
    return true;
}

void show(const uint8_t *pixels, int pitch, int w, int h, int dx, int dy) {
    for (int y = 0; y < h; y++) {
        int sy = dy + y;
        if (sy < 0 || sy >= mode_h) continue;
        for (int x = 0; x < w; x++) {
            int sx = dx + x;
            if (sx >= 0 && sx < mode_w) display[(size_t)sy * mode_w + sx] = pixels[(size_t)y * pitch + x];
        }
    }
    refresh();
    // The frame shown has read its keys: taps from here on are the next one's.
    std::memset(tapped, 0, sizeof tapped);
    pump();
}

void clear_screen() {
    std::fill(display.begin(), display.end(), 0);
    refresh();
}

void set_palette(const PalEntry *pal, int from, int to, bool) {
    for (int i = from; i <= to && i < 256; i++) palette[i] = sdlscale::argb(pal[i]);
}

void message(const char *text) {
    std::fprintf(stderr, "%s\n", text);
    if (window) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Grolms", text, window);
}

void setup_window(const WindowSetup &ws) { setup = ws; }

void set_fullscreen(bool on) {
    setup.fullscreen = on;
    if (!window) return;
    SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    present();
}

bool fullscreen() {
    if (!window) return setup.fullscreen;
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void set_smooth(bool on) {
    setup.smooth = on;
    if (texture) SDL_SetTextureScaleMode(texture, on ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    present();
}

void window_size(int &w, int &h) {
    w = saved_w;
    h = saved_h;
}

bool pad_connected(int slot) { return slot >= 0 && slot < MAX_PADS && pads[slot]; }

bool pad_button(int slot, int button) {
    if (!pad_connected(slot) || button < 0 || button >= PADB::count) return false;
    return SDL_GameControllerGetButton(pads[slot], (SDL_GameControllerButton)button) != 0;
}

int pad_axis(int slot, int axis) {
    if (!pad_connected(slot) || axis < 0 || axis >= PADA::count) return 0;
    return SDL_GameControllerGetAxis(pads[slot], (SDL_GameControllerAxis)axis);
}

const char *pad_notice() {
    if (!notice_new) return nullptr;
    notice_new = false;
    return notice;
}

void text_input(bool on) {
    typed.clear();
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

int take_text(char *out, int n) {
    if (n <= 0) return 0;
    int k = std::snprintf(out, n, "%s", typed.c_str());
    typed.clear();
    return k < n ? k : n - 1;
}

}  // namespace plat
