#include "synth.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "bake_util.h"

namespace bake {

namespace {

constexpr double kPi = 3.14159265358979323846;

void parse_range(const std::string &v, double &a, double &b, const std::string &where) {
    size_t colon = v.find(':');
    if (colon == std::string::npos) {
        a = b = parse_real(v, where);
    } else {
        a = parse_real(v.substr(0, colon), where);
        b = parse_real(v.substr(colon + 1), where);
    }
}

Layer parse_layer(const std::vector<std::string> &t, const std::string &where) {
    Layer L;
    for (size_t k = 1; k < t.size(); ++k) {
        size_t eq = t[k].find('=');
        if (eq == std::string::npos) fail(where, "expected key=value, got '" + t[k] + "'");
        std::string key = t[k].substr(0, eq), val = t[k].substr(eq + 1);
        if (key == "wave") {
            if (val != "sine" && val != "square" && val != "saw" && val != "tri" && val != "noise")
                fail(where, "wave must be sine, square, saw, tri or noise");
            L.wave = val;
        } else if (key == "freq") {
            parse_range(val, L.f0, L.f1, where);
            if (L.f0 <= 0 || L.f1 <= 0) fail(where, "frequencies must be positive");
        } else if (key == "amp") L.amp = parse_real(val, where);
        else if (key == "start") L.start = parse_real(val, where);
        else if (key == "dur") L.dur = parse_real(val, where);
        else if (key == "attack") L.attack = parse_real(val, where);
        else if (key == "decay") L.decay = parse_real(val, where);
        else if (key == "release") L.release = parse_real(val, where);
        else if (key == "filter") {
            if (val != "lp" && val != "hp" && val != "bp") fail(where, "filter must be lp, hp or bp");
            L.filter = val;
        } else if (key == "cutoff") {
            parse_range(val, L.c0, L.c1, where);
            if (L.c0 <= 0 || L.c1 <= 0) fail(where, "cutoff must be positive");
        } else if (key == "q") L.q = parse_real(val, where);
        else if (key == "vib") parse_range(val, L.vib_rate, L.vib_depth, where);
        else if (key == "fm") parse_range(val, L.fm_ratio, L.fm_index, where);
        else if (key == "duty") L.duty = parse_real(val, where);
        else if (key == "drive") L.drive = parse_real(val, where);
        else fail(where, "unknown layer key '" + key + "'");
    }
    if (!L.filter.empty() && L.c0 <= 0) fail(where, "a filter needs cutoff=");
    if (L.attack < 0 || L.decay < 0 || L.release < 0 || L.start < 0) fail(where, "times must not be negative");
    return L;
}

// Deterministic noise: xorshift32 mapped to -1..1.
struct Noise {
    uint32_t s;
    explicit Noise(uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
    double next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return double(s) / 2147483647.5 - 1.0;
    }
};

}  // namespace

std::vector<SoundRecipe> parse_sound_recipes(const std::string &path) {
    std::map<int, SoundRecipe> by_index;
    SoundRecipe *cur = nullptr;
    for (const Line &ln : split_lines(read_text(path))) {
        std::string s = trim(ln.text.substr(0, ln.text.find('#')));
        if (s.empty()) continue;
        std::string where = at(path, ln.number);
        std::vector<std::string> t = tokens(s);
        if (t[0] == "sound") {
            if (t.size() < 3) fail(where, "expected: sound INDEX NAME [length=S] [gain=G] [seed=N]");
            SoundRecipe r;
            r.index = int(parse_int(t[1], where));
            if (r.index < 0 || r.index > 999) fail(where, "sound index out of range");
            r.name = t[2];
            r.origin = where;
            r.seed = uint32_t(r.index) * 2654435761u + 12345u;
            for (size_t k = 3; k < t.size(); ++k) {
                size_t eq = t[k].find('=');
                if (eq == std::string::npos) fail(where, "expected key=value, got '" + t[k] + "'");
                std::string key = t[k].substr(0, eq), val = t[k].substr(eq + 1);
                if (key == "length") r.length = parse_real(val, where);
                else if (key == "gain") r.gain = parse_real(val, where);
                else if (key == "seed") r.seed = uint32_t(parse_int(val, where));
                else fail(where, "unknown sound key '" + key + "'");
            }
            if (r.length <= 0 || r.length > 5) fail(where, "length must be in (0, 5] seconds");
            if (r.gain < 0 || r.gain > 1) fail(where, "gain must be 0..1");
            auto [it, fresh] = by_index.emplace(r.index, r);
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
        if (idx != int(out.size())) fail(path, "sound " + std::to_string(out.size()) + " is missing");
        out.push_back(r);
    }
    return out;
}

std::vector<uint8_t> render_sound(const SoundRecipe &r) {
    const size_t n = size_t(std::lround(r.length * kSampleRate));
    std::vector<double> mix(n, 0.0);
    uint32_t layer_no = 0;
    for (const Layer &L : r.layers) {
        Noise noise(r.seed + 7919u * ++layer_no);
        size_t s0 = size_t(std::lround(L.start * kSampleRate));
        double dur = L.dur < 0 ? r.length - L.start : L.dur;
        size_t len = size_t(std::max(0.0, std::round(dur * kSampleRate)));
        double phase = 0, mod_phase = 0, vib_phase = 0;
        double low = 0, band = 0;  // state-variable filter
        for (size_t i = 0; i < len && s0 + i < n; ++i) {
            double t = double(i) / kSampleRate;
            double frac = len > 1 ? double(i) / double(len - 1) : 0.0;
            double f = L.f0 * std::pow(L.f1 / L.f0, frac);
            if (L.vib_rate > 0) {
                vib_phase += L.vib_rate / kSampleRate;
                f *= 1.0 + L.vib_depth * std::sin(2 * kPi * vib_phase);
            }
            double pm = 0;
            if (L.fm_ratio > 0) {
                mod_phase += f * L.fm_ratio / kSampleRate;
                mod_phase -= std::floor(mod_phase);
                pm = L.fm_index * std::sin(2 * kPi * mod_phase);
            }
            phase += f / kSampleRate;
            phase -= std::floor(phase);
            double p = phase + pm / (2 * kPi);
            p -= std::floor(p);
            double v;
            if (L.wave == "sine") v = std::sin(2 * kPi * p);
            else if (L.wave == "square") v = p < L.duty ? 1.0 : -1.0;
            else if (L.wave == "saw") v = 2.0 * p - 1.0;
            else if (L.wave == "tri") v = p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
            else v = noise.next();
            if (!L.filter.empty()) {
                double fc = L.c0 * std::pow(L.c1 / L.c0, frac);
                double k = 2.0 * std::sin(kPi * std::min(fc, kSampleRate / 6.0) / kSampleRate);
                double high = v - low - L.q * band;
                band += k * high;
                low += k * band;
                v = L.filter == "lp" ? low : L.filter == "hp" ? high : band;
            }
            if (L.drive > 0) v = std::tanh(v * (1.0 + L.drive)) / std::tanh(1.0 + L.drive);
            double env = 1.0;
            if (L.attack > 0 && t < L.attack) env *= t / L.attack;
            if (L.decay > 0) env *= std::exp(-t / L.decay);
            double left = dur - t;
            if (L.release > 0 && left < L.release) env *= std::max(0.0, left / L.release);
            mix[s0 + i] += v * env * L.amp;
        }
    }
    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::fabs(v));
    double scale = peak > 1e-9 ? r.gain / peak : 0.0;
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        long v = std::lround(128.0 + 127.0 * mix[i] * scale);
        out[i] = uint8_t(std::clamp(v, 0L, 255L));
    }
    return out;
}

}  // namespace bake
