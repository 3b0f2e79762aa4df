// Extra controls of the headless backend, for tests, benchmarks and tools.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/platform.h"

namespace headless {

struct SoundEvent {
    int sample, volume, pan, freq, priority;
};

void reset();                          // keys up, logs empty, no failures
void set_key(int code, bool down);
void press_any_key();                  // makes keypressed() answer true once
void advance_ms(int ms);               // runs the tick callback ms times
// When on, rest_ms advances the manual clock, so waits end at once.
void set_auto_clock(bool on);
long long clock_ms();                  // total milliseconds advanced

void fail_sound(bool fail);            // makes init_sound fail
const std::vector<SoundEvent> &sounds();
void clear_sounds();
void set_sample_count(int n);          // pretend a datafile of n samples

const PalEntry *palette();             // the palette as last set
int palette_sets();                    // how often set_palette was called
int shown_frames();
int mode_w();
int mode_h();
// The display as last shown, one palette index per pixel.
const std::vector<uint8_t> &display();
// Writes the display in the current palette as an RGB PNG.
bool save_png(const std::string &path);
const std::string &last_message();

// Pads, text and the window, as a test sets them up.
void set_pad(int slot, bool connected);     // a pad leaving lets go of everything
void set_pad_button(int slot, int button, bool down);
void set_pad_axis(int slot, int axis, int value);
void post_pad_notice(const char *text);
void type_text(const char *text);           // typed while text input is on
bool text_input_on();
const WindowSetup &window_setup();          // as last set up, fullscreen and smooth kept current

}  // namespace headless
