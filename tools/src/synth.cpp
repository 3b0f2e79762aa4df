/*
 * Parses sound recipes and renders each one to unsigned 8-bit samples. parse_sound_recipes reads
 * 'sound' lines, each followed by its 'layer' lines, and returns the recipes ordered by index with
 * no gaps. render_sound has render_layer add every layer into a floating-point mix. Each sample
 * goes through pitch, oscillator, filter or vowel formants, high-pass, drive and envelope. The mix
 * is then normalised, optionally driven and reverberated, DC-blocked, brought to a target loudness
 * under a soft-knee ceiling, faded at its tail and quantised around 128. All noise comes from
 * seeded xorshift generators, so a recipe renders the same samples every time.
 */
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "bake_util.h"

namespace bake {

namespace {

constexpr double kPi = 3.14159265358979323846;

// "a:b:c" -> {a, b, c}; at least `min_n`, at most `max_n` numbers.
std::vector<double> parse_list(const std::string &v, size_t min_n, size_t max_n, const std::string &key,
                               const std::string &where) {
    std::vector<double> out;
    size_t pos = 0;
    while (true) {
        size_t colon = v.find(':', pos);
        // Each piece runs from pos to the next colon, or to the end of the string; for example
        // "200:80" gives {200, 80}.
        out.push_back(parse_real(v.substr(pos, colon == std::string::npos ? std::string::npos : colon - pos), where));
        if (colon == std::string::npos) break;
        pos = colon + 1;
    }
    if (out.size() < min_n || out.size() > max_n)
        fail(where, key + "= takes " + std::to_string(min_n) + " to " + std::to_string(max_n) + " values");
    return out;
}

// Vowel formants: three resonances (centre Hz, relative gain), roughly an
// adult voice; fscale= shifts them for smaller or bigger throats.
struct Vowel {
    char name;
    std::array<double, 3> f, g;
};
constexpr Vowel kVowels[] = {
    {'a', {730, 1090, 2440}, {1.0, 0.50, 0.25}},
    {'e', {530, 1840, 2480}, {1.0, 0.40, 0.30}},
    {'i', {270, 2290, 3010}, {1.0, 0.30, 0.25}},
    {'o', {570, 840, 2410}, {1.0, 0.60, 0.15}},
    {'u', {300, 870, 2240}, {1.0, 0.30, 0.10}},
};
// Bandwidth of each formant in Hz. render_layer divides it by the centre frequency to get the
// filter damping, so a wider band or a lower centre gives a flatter resonance.
constexpr std::array<double, 3> kFormantWidth = {90, 110, 150};  // Hz

const Vowel *find_vowel(const std::string &s) {
    // Only a single letter found in kVowels matches. Anything else returns nullptr, which
    // parse_layer turns into an error.
    if (s.size() != 1) return nullptr;
    for (const Vowel &v : kVowels)
        if (v.name == s[0]) return &v;
    return nullptr;
}

Layer parse_layer(const std::vector<std::string> &t, const std::string &where) {
    Layer L;
    for (size_t k = 1; k < t.size(); ++k) {
        size_t eq = t[k].find('=');
        if (eq == std::string::npos) fail(where, "expected key=value, got '" + t[k] + "'");
        std::string key = t[k].substr(0, eq), val = t[k].substr(eq + 1);
        if (key == "wave") {
            if (val != "sine" && val != "square" && val != "saw" && val != "tri" && val != "noise" &&
                val != "hnoise" && val != "crackle")
                fail(where, "wave must be sine, square, saw, tri, noise, hnoise or crackle");
            L.wave = val;
        } else if (key == "freq") {
            // render_layer moves through these points in octaves using along_log, which divides
            // one point by another and raises the ratio to a power. That is why every point must
            // be positive.
            L.freq = parse_list(val, 1, 8, key, where);
            for (double f : L.freq)
                if (f <= 0) fail(where, "frequencies must be positive");
        } else if (key == "glide") L.glide = parse_real(val, where);
        else if (key == "pdecay") L.pdecay = parse_real(val, where);
        else if (key == "amp") L.amp = parse_real(val, where);
        else if (key == "start") L.start = parse_real(val, where);
        else if (key == "dur") L.dur = parse_real(val, where);
        else if (key == "attack") L.attack = parse_real(val, where);
        else if (key == "hold") L.hold = parse_real(val, where);
        else if (key == "decay") L.decay = parse_real(val, where);
        else if (key == "release") L.release = parse_real(val, where);
        else if (key == "filter") {
            if (val != "lp" && val != "hp" && val != "bp") fail(where, "filter must be lp, hp or bp");
            L.filter = val;
        } else if (key == "cutoff") {
            L.cutoff = parse_list(val, 1, 8, key, where);
            for (double f : L.cutoff)
                if (f <= 0) fail(where, "cutoff must be positive");
        } else if (key == "q") {
            L.q = parse_real(val, where);
            // q is passed to Svf::run as its damping term k, so smaller values give a narrower,
            // taller peak.
            if (L.q <= 0.01) fail(where, "q must be above 0.01");
        } else if (key == "hpf") L.hpf = parse_real(val, where);
        else if (key == "vowel") {
            L.vowel.clear();
            size_t pos = 0;
            while (true) {
                size_t colon = val.find(':', pos);
                std::string v = val.substr(pos, colon == std::string::npos ? std::string::npos : colon - pos);
                if (!find_vowel(v)) fail(where, "vowels are a, e, i, o and u");
                L.vowel.push_back(v);
                if (colon == std::string::npos) break;
                pos = colon + 1;
            }
        } else if (key == "fscale") {
            L.fscale = parse_real(val, where);
            if (L.fscale <= 0) fail(where, "fscale must be positive");
        } else if (key == "vib") {
            std::vector<double> v = parse_list(val, 2, 3, key, where);
            L.vib_rate = v[0];
            L.vib_depth = v[1];
            // -1 means there is no end depth, so the depth stays constant. With a third value, the
            // depth moves linearly from the second value to the third across the layer.
            L.vib_depth_end = v.size() > 2 ? v[2] : -1;
        } else if (key == "jitter") L.jitter = parse_real(val, where);
        else if (key == "fm") {
            std::vector<double> v = parse_list(val, 2, 2, key, where);
            L.fm_ratio = v[0];
            L.fm_index = v[1];
        } else if (key == "am") {
            std::vector<double> v = parse_list(val, 2, 2, key, where);
            L.am_rate = v[0];
            L.am_depth = v[1];
        } else if (key == "duty") L.duty = parse_real(val, where);
        else if (key == "drive") L.drive = parse_real(val, where);
        else fail(where, "unknown layer key '" + key + "'");
    }
    if (!L.filter.empty() && L.cutoff.empty()) fail(where, "a filter needs cutoff=");
    if (L.attack < 0 || L.hold < 0 || L.decay < 0 || L.release < 0 || L.start < 0 || L.pdecay < 0)
        fail(where, "times must not be negative");
    return L;
}

// Deterministic noise: xorshift32 mapped to -1..1.
struct Noise {
    uint32_t s;
    // xorshift32 stays at zero forever once it reaches zero, so a zero seed is replaced by a fixed
    // non-zero one.
    explicit Noise(uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
    double next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // s = 1 maps to just above -1, and s = 2^32 - 1 maps to exactly 1.
        return double(s) / 2147483647.5 - 1.0;
    }
};

// Zero-delay state-variable filter: stable and in tune right up to Nyquist.
struct Svf {
    double ic1 = 0, ic2 = 0;
    double low = 0, band = 0, high = 0;
    // k is the damping, and a higher k widens the band. fc is clamped before the tan prewarp
    // because tan grows without bound as fc approaches half the sample rate.
    void run(double x, double fc, double k) {
        fc = std::clamp(fc, 10.0, kSampleRate * 0.45);
        double g = std::tan(kPi * fc / kSampleRate);
        double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        double v3 = x - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        low = v2;
        band = v1;
        high = x - k * v1 - v2;
    }
};

// Position u (0..1) along a path of points, interpolated in the log domain
// (pitch and cutoff both move in octaves).
double along_log(const std::vector<double> &pts, double u) {
    // A single point gives a constant value. Example: points {400, 100} at u = 0.5 give 400 *
    // (1/4)^0.5 = 200. That is the geometric midpoint, one octave down, rather than the arithmetic
    // 250.
    if (pts.size() == 1) return pts[0];
    double x = std::clamp(u, 0.0, 1.0) * double(pts.size() - 1);
    // Clamping seg lets u = 1 land at f = 1 on the last segment instead of running past it.
    size_t seg = std::min(size_t(x), pts.size() - 2);
    double f = x - double(seg);
    return pts[seg] * std::pow(pts[seg + 1] / pts[seg], f);
}

void render_layer(const Layer &L, const SoundRecipe &r, uint32_t layer_no, std::vector<double> &mix) {
    const size_t n = mix.size();
    // Each layer's two streams depend on the recipe seed and on its number (starting at 1), so the
    // layers of one sound do not share noise.
    Noise noise(r.seed + 7919u * layer_no);
    Noise wander(r.seed * 31u + 104729u * layer_no);
    // start and dur are in seconds. A negative dur runs the layer to the end of the recipe's
    // length, and without glide= the pitch path spans the whole layer.
    size_t s0 = size_t(std::lround(L.start * kSampleRate));
    double dur = L.dur < 0 ? r.length - L.start : L.dur;
    size_t len = size_t(std::max(0.0, std::round(dur * kSampleRate)));
    double glide = L.glide > 0 ? L.glide : dur;
    double phase = 0, mod_phase = 0, vib_phase = 0, held = noise.next();
    double jit_a = wander.next(), jit_b = wander.next(), jit_phase = 0;
    Svf filt;
    std::array<Svf, 3> formant;
    std::vector<const Vowel *> vowels;
    for (const std::string &v : L.vowel) vowels.push_back(find_vowel(v));
    double hp_x = 0, hp_y = 0;
    double hp_a = L.hpf > 0 ? 1.0 / (1.0 + 2 * kPi * L.hpf / kSampleRate) : 0;
    // Samples that would fall past the end of mix are dropped, so a late layer is cut short
    // instead of overrunning the buffer.
    for (size_t i = 0; i < len && s0 + i < n; ++i) {
        double t = double(i) / kSampleRate;
        double frac = len > 1 ? double(i) / double(len - 1) : 0.0;

        // Pitch.
        double u = L.pdecay > 0 ? 1.0 - std::exp(-t / L.pdecay) : std::min(1.0, t / glide);
        double f = along_log(L.freq, u);
        if (L.vib_rate > 0) {
            vib_phase += L.vib_rate / kSampleRate;
            double depth = L.vib_depth_end < 0 ? L.vib_depth : L.vib_depth + (L.vib_depth_end - L.vib_depth) * frac;
            f *= 1.0 + depth * std::sin(2 * kPi * vib_phase);
        }
        if (L.jitter > 0) {
            jit_phase += 18.0 / kSampleRate;  // a new wander target 18 times a second
            if (jit_phase >= 1) {
                jit_phase -= 1;
                jit_a = jit_b;
                jit_b = wander.next();
            }
            // The wander value moves in a straight line between two random targets, so the pitch
            // drifts smoothly by at most ±jitter.
            f *= 1.0 + L.jitter * (jit_a + (jit_b - jit_a) * jit_phase);
        }
        double pm = 0;
        if (L.fm_ratio > 0) {
            // The modulator runs at f * fm_ratio and is wrapped to 0..1. Its sine, scaled by
            // fm_index, becomes a phase offset in radians.
            mod_phase += f * L.fm_ratio / kSampleRate;
            mod_phase -= std::floor(mod_phase);
            pm = L.fm_index * std::sin(2 * kPi * mod_phase);
        }
        phase += f / kSampleRate;
        // wrapped marks the start of a new carrier cycle. hnoise draws a fresh held value there,
        // which gives noise stepped at the pitch frequency.
        bool wrapped = phase >= 1.0;
        phase -= std::floor(phase);
        // The phase-modulation offset is added after the carrier wraps and is then wrapped again,
        // so every wave shape sees p in 0..1.
        double p = phase + pm / (2 * kPi);
        p -= std::floor(p);

        // Source.
        double v;
        if (L.wave == "sine") v = std::sin(2 * kPi * p);
        else if (L.wave == "square") v = (p < L.duty ? 1.0 : -1.0) + (1.0 - 2.0 * L.duty);  // no DC
        else if (L.wave == "saw") v = 2.0 * p - 1.0;
        else if (L.wave == "tri") v = p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
        else if (L.wave == "hnoise") {
            if (wrapped) held = noise.next();
            v = held;
        } else if (L.wave == "crackle") {
            // Each sample fires a click with probability f / sample rate, so freq= sets the
            // average number of clicks per second. A click has a random sign and a size of 0.4..1.
            double chance = (noise.next() + 1.0) * 0.5;
            double a = noise.next();
            v = chance < f / kSampleRate ? (a < 0 ? -1.0 : 1.0) * (0.4 + 0.6 * std::fabs(a)) : 0.0;
        } else v = noise.next();

        // Colour.
        if (!L.filter.empty()) {
            filt.run(v, along_log(L.cutoff, frac), L.q);
            v = L.filter == "lp" ? filt.low : L.filter == "hp" ? filt.high : filt.band;
        }
        if (!vowels.empty()) {
            // frac is spread across the vowel list. seg and nxt are clamped so the last vowel
            // holds at frac = 1. A single vowel gives seg = nxt = 0 and w = 0.
            double x = std::clamp(frac, 0.0, 1.0) * double(vowels.size() - 1);
            size_t seg = std::min(size_t(x), vowels.size() - 1);
            size_t nxt = std::min(seg + 1, vowels.size() - 1);
            double w = x - double(seg);
            double out = 0;
            for (int k = 0; k < 3; ++k) {
                double fc = vowels[seg]->f[k] * std::pow(vowels[nxt]->f[k] / vowels[seg]->f[k], w) * L.fscale;
                double gain = vowels[seg]->g[k] + (vowels[nxt]->g[k] - vowels[seg]->g[k]) * w;
                // Example: the first formant of 'a' at fscale 1 has damping 90 / 730 ≈ 0.12. The
                // same damp then scales the band output.
                double damp = kFormantWidth[k] * L.fscale / fc;
                formant[k].run(v, fc, damp);
                out += formant[k].band * damp * gain;  // unity peak per formant
            }
            v = out * 2.0;
        }
        if (L.hpf > 0) {
            hp_y = hp_a * (hp_y + v - hp_x);
            hp_x = v;
            v = hp_y;
        }
        // Dividing by tanh(1 + drive) maps an input of 1 back to exactly 1. Drive therefore adds
        // saturation without changing the level of a full-scale peak.
        if (L.drive > 0) v = std::tanh(v * (1.0 + L.drive)) / std::tanh(1.0 + L.drive);

        // Envelope.
        double env = 1.0;
        // The envelope stages multiply together: a linear attack from 0, an exponential decay that
        // begins after attack + hold, and a linear release over the last release seconds of dur.
        if (L.attack > 0 && t < L.attack) env *= t / L.attack;
        if (L.decay > 0) env *= std::exp(-std::max(0.0, t - L.attack - L.hold) / L.decay);
        double left = dur - t;
        if (L.release > 0 && left < L.release) env *= std::max(0.0, left / L.release);
        // Tremolo swings between 1 and 1 - am_depth and starts at full level at t = 0.
        if (L.am_rate > 0) env *= 1.0 - L.am_depth * 0.5 * (1.0 - std::cos(2 * kPi * L.am_rate * t));
        mix[s0 + i] += v * env * L.amp;
    }
}

// A small room: four damped feedback combs into two all-passes.
void add_room(std::vector<double> &x, double mix, double size) {
    static constexpr int kComb[4] = {557, 593, 641, 677};
    static constexpr int kPass[2] = {277, 113};
    // Larger rooms ring longer: size 1 gives feedback 0.76 and size 2 gives 0.90, and the clamp
    // keeps feedback at most 0.93.
    const double fb = std::clamp(0.62 + 0.14 * size, 0.0, 0.93);
    const double damp = 0.35;
    std::vector<std::vector<double>> comb(4), pass(2);
    std::array<size_t, 4> ci{};
    std::array<size_t, 2> pi{};
    std::array<double, 4> lp{};
    for (int k = 0; k < 4; ++k) comb[k].assign(size_t(std::max(8.0, kComb[k] * size)), 0.0);
    for (int k = 0; k < 2; ++k) pass[k].assign(size_t(std::max(4.0, kPass[k] * size)), 0.0);
    for (double &s : x) {
        double in = s * 0.25, wet = 0;
        for (int k = 0; k < 4; ++k) {
            double out = comb[k][ci[k]];
            // Each comb's feedback passes through a one-pole low-pass, so high frequencies die
            // away faster in the tail.
            lp[k] = out + damp * (lp[k] - out);
            comb[k][ci[k]] = in + lp[k] * fb;
            ci[k] = (ci[k] + 1) % comb[k].size();
            wet += out;
        }
        for (int k = 0; k < 2; ++k) {
            double buf = pass[k][pi[k]];
            double out = buf - wet * 0.5;
            pass[k][pi[k]] = wet + buf * 0.5;
            pi[k] = (pi[k] + 1) % pass[k].size();
            wet = out;
        }
        // Only the wet signal, scaled by mix, is added on top of the dry sample.
        s += mix * wet;
    }
}

}  // namespace

std::vector<SoundRecipe> parse_sound_recipes(const std::string &path) {
    std::map<int, SoundRecipe> by_index;
    // cur points into by_index. std::map does not move its elements on insert, so the pointer
    // stays valid while later sounds are added.
    SoundRecipe *cur = nullptr;
    for (const Line &ln : split_lines(read_text(path))) {
        std::string s = trim(ln.text.substr(0, ln.text.find('#')));
        if (s.empty()) continue;
        std::string where = at(path, ln.number);
        std::vector<std::string> t = tokens(s);
        if (t[0] == "sound") {
            if (t.size() < 3) fail(where, "expected: sound INDEX NAME [key=value ...]");
            SoundRecipe r;
            r.index = int(parse_int(t[1], where));
            if (r.index < 0 || r.index > 999) fail(where, "sound index out of range");
            r.name = t[2];
            r.origin = where;
            // The default seed depends only on the index, so reordering sounds in the file leaves
            // their noise unchanged. seed= replaces it.
            r.seed = uint32_t(r.index) * 2654435761u + 12345u;
            for (size_t k = 3; k < t.size(); ++k) {
                size_t eq = t[k].find('=');
                if (eq == std::string::npos) fail(where, "expected key=value, got '" + t[k] + "'");
                std::string key = t[k].substr(0, eq), val = t[k].substr(eq + 1);
                if (key == "length") r.length = parse_real(val, where);
                else if (key == "gain") r.gain = parse_real(val, where);
                else if (key == "level") r.level = parse_real(val, where);
                else if (key == "drive") r.drive = parse_real(val, where);
                else if (key == "reverb") {
                    std::vector<double> v = parse_list(val, 1, 2, key, where);
                    r.rev_mix = v[0];
                    r.rev_size = v.size() > 1 ? v[1] : 1.0;
                    if (r.rev_mix < 0 || r.rev_mix > 1 || r.rev_size <= 0 || r.rev_size > 2)
                        fail(where, "reverb=MIX:SIZE wants MIX 0..1 and SIZE above 0, at most 2");
                } else if (key == "seed") r.seed = uint32_t(parse_int(val, where));
                else fail(where, "unknown sound key '" + key + "'");
            }
            if (r.length <= 0 || r.length > 5) fail(where, "length must be in (0, 5] seconds");
            if (r.gain < 0 || r.gain > 0.98) fail(where, "gain must be 0..0.98");
            if (r.level <= 0 || r.level > 1) fail(where, "level must be in (0, 1]");
            if (r.drive < 0) fail(where, "drive must not be negative");
            auto [it, fresh] = by_index.emplace(r.index, r);
            // On a duplicate index, emplace keeps the first recipe, and the message names that
            // recipe's line.
            if (!fresh) fail(where, "sound " + t[1] + " already defined at " + it->second.origin);
            cur = &it->second;
        } else if (t[0] == "layer") {
            if (!cur) fail(where, "layer before any sound");
            cur->layers.push_back(parse_layer(t, where));
        } else {
            fail(where, "unknown directive '" + t[0] + "' (use sound or layer)");
        }
    }
    std::vector<SoundRecipe> out;
    for (auto &[idx, r] : by_index) {
        // by_index iterates in ascending order, so indices must run 0, 1, 2 ... without gaps; 0,
        // 1, 3 fails and names sound 2. A file with no sounds returns an empty list.
        if (idx != int(out.size())) fail(path, "sound " + std::to_string(out.size()) + " is missing");
        out.push_back(r);
    }
    return out;
}

// Measures loudness as the highest RMS over any 50 ms window, after a one-pole high-pass at 120 Hz
// so low rumble counts less. A running sum adds each new square and drops the one that leaves the
// window. A signal shorter than a window is divided by its own length, and an empty one returns 0.
double short_term_loudness(const std::vector<double> &x) {
    const double a = 1.0 / (1.0 + 2 * kPi * 120.0 / kSampleRate);
    const size_t win = size_t(0.05 * kSampleRate);
    std::vector<double> sq(x.size());
    double px = 0, py = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        py = a * (py + x[i] - px);
        px = x[i];
        sq[i] = py * py;
    }
    double acc = 0, best = 0;
    for (size_t i = 0; i < sq.size(); ++i) {
        acc += sq[i];
        if (i >= win) acc -= sq[i - win];
        best = std::max(best, acc);
    }
    return std::sqrt(best / double(std::min(win, std::max<size_t>(1, sq.size()))));
}

std::vector<uint8_t> render_sound(const SoundRecipe &r) {
    const size_t n = size_t(std::lround(r.length * kSampleRate));
    std::vector<double> mix(n, 0.0);
    uint32_t layer_no = 0;
    for (const Layer &L : r.layers) render_layer(L, r, ++layer_no, mix);

    auto peak_of = [](const std::vector<double> &x) {
        double p = 0;
        for (double v : x) p = std::max(p, std::fabs(v));
        return p;
    };
    double peak = peak_of(mix);
    // A silent mix or gain 0 goes to the else branch, which zeroes the mix, so every output byte
    // becomes 128.
    if (peak > 1e-9 && r.gain > 0) {
        for (double &v : mix) v /= peak;
        if (r.drive > 0) {
            const double norm = std::tanh(1.0 + r.drive);
            for (double &v : mix) v = std::tanh(v * (1.0 + r.drive)) / norm;
        }
        if (r.rev_mix > 0) add_room(mix, r.rev_mix, r.rev_size);
        // No DC: it would thump when the voice starts and stops.
        const double dc = 1.0 / (1.0 + 2 * kPi * 15.0 / kSampleRate);
        double dx = 0, dy = 0;
        for (double &v : mix) {
            dy = dc * (dy + v - dx);
            dx = v;
            v = dy;
        }
        // Loudness first, then a soft knee keeps the peaks under the
        // ceiling; the push into the knee is bounded so nothing is mangled.
        peak = peak_of(mix);
        double loud = short_term_loudness(mix);
        double scale = loud > 1e-9 ? r.level / loud : 1.0;
        // Example: level 0.3, loudness 0.1, peak 0.5 and gain 0.9 give 3.0 against 1.6 * 0.9 / 0.5
        // = 2.88, so 2.88 is used.
        scale = std::min(scale, 1.6 * r.gain / peak);
        // Above 0.7 * gain, tanh bends values toward gain without reaching it. With gain 0.9, knee
        // is 0.63 and room is 0.27, so the largest possible input of 1.44 leaves as 0.63 + 0.27 *
        // tanh(3) ≈ 0.899.
        const double knee = 0.7 * r.gain, room = r.gain - knee;
        for (double &v : mix) {
            double y = v * scale, a = std::fabs(y);
            if (a > knee) y = std::copysign(knee + room * std::tanh((a - knee) / room), y);
            v = y;
        }
        // A short fade so a cut-off tail ends without a click.
        size_t fade = std::min(n, size_t(0.004 * kSampleRate));
        // The last fade samples ramp down, and the final sample becomes 0. A sound shorter than 4
        // ms is faded across its whole length.
        for (size_t i = 0; i < fade; ++i) mix[n - 1 - i] *= double(i) / double(fade);
    } else {
        std::fill(mix.begin(), mix.end(), 0.0);
    }
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        // Maps -1 to 1, 0 to 128 and +1 to 255. The clamp holds any result inside 0..255.
        long v = std::lround(128.0 + 127.0 * mix[i]);
        out[i] = uint8_t(std::clamp(v, 0L, 255L));
    }
    return out;
}

}  // namespace bake
