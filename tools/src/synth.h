// A small additive/subtractive synthesiser for the game's sound effects.
// Recipes live in assets/sounds/sounds.txt (format described there).
//
// Every voice ("layer") is an oscillator or noise source with a pitch path,
// an optional resonant filter, an optional vowel (formant) bank, shaping and
// an envelope. The layers are summed, optionally saturated and given a small
// room, then brought to a common loudness under a soft peak limiter, so loud
// and quiet recipes come out balanced and never clip. All noise is seeded
// from the recipe: the same file always renders the same bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bake {

constexpr int kSampleRate = 22050;

struct Layer {
    // sine square saw tri noise; hnoise = noise held at `freq` (gritty,
    // pitched rumble); crackle = random clicks, `freq` of them per second.
    std::string wave = "sine";
    std::vector<double> freq{440};  // pitch path, points spread over the glide
    double glide = -1;              // seconds the pitch path takes; < 0: whole layer
    double pdecay = 0;              // > 0: exponential pitch approach, time constant
    double amp = 1;
    double start = 0, dur = -1;  // seconds; dur < 0 runs to the end of the sound
    double attack = 0.002, hold = 0, decay = 0, release = 0.01;
    std::string filter;             // "", lp, hp, bp
    std::vector<double> cutoff;     // filter path over the layer
    double q = 0.7;                 // damping: lower rings more
    double hpf = 0;                 // extra gentle high-pass, Hz (0 = off)
    std::vector<std::string> vowel;  // formant path, e.g. a, o, u
    double fscale = 1;              // formant frequencies scaled (small mouths > 1)
    double vib_rate = 0, vib_depth = 0, vib_depth_end = -1;
    double jitter = 0;              // random pitch wander, fraction of pitch
    double fm_ratio = 0, fm_index = 0;
    double am_rate = 0, am_depth = 0;
    double duty = 0.5;
    double drive = 0;
};

struct SoundRecipe {
    int index = -1;
    std::string name;
    std::string origin;  // file:line
    double length = 0.2;
    double gain = 0.9;    // peak ceiling; 0 makes a silent sample
    double level = 0.3;   // target loudness (loudest 50 ms, weighted RMS)
    double drive = 0;     // saturation of the whole mix
    double rev_mix = 0, rev_size = 1;  // room: wet share and size
    uint32_t seed = 1;
    std::vector<Layer> layers;
};

std::vector<SoundRecipe> parse_sound_recipes(const std::string &path);

// Renders to 8-bit unsigned mono at kSampleRate.
std::vector<uint8_t> render_sound(const SoundRecipe &r);

// The loudness measure the renderer normalises to, on centred samples in
// -1..1: RMS of the loudest 50 ms window after a 120 Hz high-pass (deep
// rumble is felt more than heard, so it counts less).
double short_term_loudness(const std::vector<double> &x);

}  // namespace bake
