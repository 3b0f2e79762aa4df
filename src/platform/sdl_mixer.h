// The game's sound voices, mixed in software: a fixed number of voices,
// each playing one sample once at its volume, pan and pitch. When all are
// busy a new sound takes the voice of the least important one, the oldest
// among equals, and only when it matters at least as much.
#pragma once
#include <cstdint>

#include "platform/datafile.h"

namespace sdlmix {

enum : int {
    MAX_VOICES = 16,
    NATURAL_PITCH = 1000,   // freq argument that plays a sample as recorded
    FULL = 255,             // the loudest volume and the rightmost pan
};

class Mixer {
public:
    // Mixes to interleaved stereo at `rate` samples per second.
    Mixer(int rate, int voices);
    // Starts sample `s` (volume 0..255, pan 0 left .. 255 right, freq in
    // thousandths of the natural pitch). Answers the voice, or -1 when
    // every voice plays something more important.
    int play(const datafile::Sample *s, int volume, int pan, int freq, int priority);
    // Adds nothing but the voices into `out`: `frames` stereo frames.
    void mix(int16_t *out, int frames);
    bool busy(int voice) const { return v_[voice].s != nullptr; }
    const datafile::Sample *playing(int voice) const { return v_[voice].s; }
    int voices() const { return nv_; }
    void stop_all();

private:
    struct Voice {
        const datafile::Sample *s = nullptr;
        uint64_t pos = 0, step = 0;   // in 1/65536 frames of the sample
        int left = 0, right = 0;      // gains, 0..FULL*FULL
        int priority = 0;
        uint64_t started = 0;         // order of starting, for ties
    };
    int rate_, nv_;
    uint64_t starts_ = 0;
    Voice v_[MAX_VOICES];
};

}  // namespace sdlmix
