/*
 * Mixes a fixed set of voices into interleaved stereo 16-bit frames. play claims a voice: an idle
 * one first, otherwise the lowest-priority voice whose priority does not exceed the new one's,
 * taking the earliest started among equals. mix then steps every busy voice through its sample in
 * 16.16 fixed point and frees the voice when the sample ends. stop_all frees all voices at once.
 */
#include "platform/sdl_mixer.h"

namespace sdlmix {

namespace {
enum : int {
    FRAC_BITS = 16,
    // Each voice at full volume takes half the output's range, so two loud
    // sounds together still fit before clipping.
    VOICE_SHIFT = 1,
};
int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
}  // namespace

// The rate is kept at least 1 so the step division in play never divides by zero.
Mixer::Mixer(int rate, int voices) : rate_(rate > 0 ? rate : 1), nv_(clamp(voices, 1, MAX_VOICES)) {}

int Mixer::play(const datafile::Sample *s, int volume, int pan, int freq, int priority) {
    if (!s || s->frames() == 0 || freq <= 0) return -1;
    int pick = -1;
    for (int i = 0; i < nv_ && pick < 0; i++)
        if (!v_[i].s) pick = i;
    if (pick < 0) {
        for (int i = 0; i < nv_; i++) {
            const Voice &c = v_[i];
            if (c.priority > priority) continue;
            if (pick < 0 || c.priority < v_[pick].priority ||
                (c.priority == v_[pick].priority && c.started < v_[pick].started))
                pick = i;
        }
        if (pick < 0) return -1;
    }
    Voice &v = v_[pick];
    v.s = s;
    v.pos = 0;
    // Example: a 22050 Hz sample at freq 1000 on a 44100 Hz output gives step 32768, half a sample
    // frame per output frame. A zero step is raised to 1 so the voice still reaches its end.
    v.step = ((uint64_t)s->freq << FRAC_BITS) * (uint64_t)freq / NATURAL_PITCH / (uint64_t)rate_;
    if (v.step == 0) v.step = 1;
    volume = clamp(volume, 0, FULL);
    pan = clamp(pan, 0, FULL);
    // Volume 255 at pan 0 gives left 65025, the full FULL*FULL, and right 0.
    v.left = volume * (FULL - pan);
    v.right = volume * pan;
    v.priority = priority;
    v.started = starts_++;
    return pick;
}

void Mixer::mix(int16_t *out, int frames) {
    for (int k = 0; k < frames; k++) {
        int l = 0, r = 0;
        for (int i = 0; i < nv_; i++) {
            Voice &v = v_[i];
            if (!v.s) continue;
            const uint64_t at = v.pos >> FRAC_BITS;
            if (at >= (uint64_t)v.s->frames()) {
                v.s = nullptr;
                continue;
            }
            const int16_t *p = &v.s->pcm[at * v.s->channels];
            // A mono sample feeds the same value to both sides; for stereo the last channel feeds
            // the right.
            const int sl = p[0], sr = p[v.s->channels - 1];
            l += (int)((long long)sl * v.left / (FULL * FULL)) >> VOICE_SHIFT;
            r += (int)((long long)sr * v.right / (FULL * FULL)) >> VOICE_SHIFT;
            v.pos += v.step;
        }
        // Clamped after summing so overlapping loud voices clip instead of wrapping around.
        out[2 * k] = (int16_t)clamp(l, INT16_MIN, INT16_MAX);
        out[2 * k + 1] = (int16_t)clamp(r, INT16_MIN, INT16_MAX);
    }
}

void Mixer::stop_all() {
    for (Voice &v : v_) v.s = nullptr;
}

}  // namespace sdlmix
