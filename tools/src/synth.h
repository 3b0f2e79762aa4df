// A small additive/subtractive synthesiser for the game's sound effects.
// Recipes live in assets/sounds/sounds.txt (format described there).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bake {

constexpr int kSampleRate = 22050;

struct Layer {
    std::string wave = "sine";  // sine square saw tri noise
    double f0 = 440, f1 = 440;  // start and end frequency (exponential glide)
    double amp = 1;
    double start = 0, dur = -1;  // seconds; dur < 0 runs to the end of the sound
    double attack = 0.002, decay = 0, release = 0.01;
    std::string filter;          // "", lp, hp, bp
    double c0 = 0, c1 = 0, q = 0.7;  // filter cutoff glide and damping
    double vib_rate = 0, vib_depth = 0;
    double fm_ratio = 0, fm_index = 0;
    double duty = 0.5;
    double drive = 0;
};

struct SoundRecipe {
    int index = -1;
    std::string name;
    std::string origin;  // file:line
    double length = 0.2;
    double gain = 0.9;   // peak after normalising
    uint32_t seed = 1;
    std::vector<Layer> layers;
};

std::vector<SoundRecipe> parse_sound_recipes(const std::string &path);

// Renders to 8-bit unsigned mono at kSampleRate.
std::vector<uint8_t> render_sound(const SoundRecipe &r);

}  // namespace bake
