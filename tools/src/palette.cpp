/*
 * Builds the 256-entry palette from directive lines and writes it back out as text. Each line is
 * either 'set' for one entry or 'ramp' for a run of entries blended linearly through colour stops.
 * Both go through the define lambda, which records the source line of every index, so a second
 * definition reports where the first one was. Once all lines are read, any index still unset is an
 * error, so a returned palette has every entry defined exactly once.
 */
#include "palette.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "bake_util.h"

namespace bake {

namespace {

int component(const std::string &tok, const std::string &where) {
    long v = parse_int(tok, where);
    if (v < 0 || v > 63) fail(where, "colour component " + tok + " is outside 0..63");
    return static_cast<int>(v);
}

}  // namespace

Palette parse_palette(const std::string &path) {
    Palette pal{};
    // Source line numbers start at 1, which leaves 0 free to mean unset.
    std::array<int, 256> defined_at{};  // source line that set each entry, 0 = unset
    auto define = [&](int idx, Rgb c, const std::string &where, int line) {
        if (defined_at[idx])
            fail(where, "index " + std::to_string(idx) + " already set on line " +
                            std::to_string(defined_at[idx]));
        defined_at[idx] = line;
        pal[idx] = c;
    };

    for (const Line &ln : split_lines(read_text(path))) {
        std::string text = ln.text.substr(0, ln.text.find('#'));
        std::vector<std::string> t = tokens(text);
        if (t.empty()) continue;
        std::string where = at(path, ln.number);
        auto index = [&](const std::string &tok) {
            long v = parse_int(tok, where);
            if (v < 0 || v > 255) fail(where, "palette index " + tok + " is outside 0..255");
            return static_cast<int>(v);
        };
        if (t[0] == "set") {
            if (t.size() != 5) fail(where, "expected: set INDEX R G B");
            Rgb c{uint8_t(component(t[2], where)), uint8_t(component(t[3], where)),
                  uint8_t(component(t[4], where))};
            define(index(t[1]), c, where, ln.number);
        } else if (t[0] == "ramp") {
            // Requires at least two stops, which is nine tokens, and exactly three tokens per stop
            // after FIRST and LAST.
            if (t.size() < 9 || (t.size() - 3) % 3 != 0)
                fail(where, "expected: ramp FIRST LAST R G B R G B [R G B ...]");
            int a = index(t[1]), b = index(t[2]);
            if (b < a) fail(where, "ramp runs backwards");
            std::vector<std::array<double, 3>> stops;
            for (size_t i = 3; i < t.size(); i += 3)
                stops.push_back({double(component(t[i], where)), double(component(t[i + 1], where)),
                                 double(component(t[i + 2], where))});
            int n = b - a + 1;
            if (n < int(stops.size())) fail(where, "ramp has more stops than entries");
            for (int k = 0; k < n; ++k) {
                // Position along the stops, 0 at the first entry, last stop at the last.
                double pos = n == 1 ? 0.0 : double(k) * double(stops.size() - 1) / double(n - 1);
                // Clamping s to the second-to-last stop keeps s + 1 in range at the final entry,
                // where f becomes 1. Example: ramp 10 14 with 3 stops gives n = 5 and pos = 0,
                // 0.5, 1, 1.5, 2. Entry 14 takes s = 1 and f = 1, which is exactly the last stop.
                size_t s = std::min(size_t(pos), stops.size() - 2);
                double f = pos - double(s);
                Rgb c;
                uint8_t *out[3] = {&c.r, &c.g, &c.b};
                for (int ch = 0; ch < 3; ++ch) {
                    double v = stops[s][ch] + (stops[s + 1][ch] - stops[s][ch]) * f;
                    *out[ch] = uint8_t(std::lround(v));
                }
                define(a + k, c, where, ln.number);
            }
        } else {
            fail(where, "unknown directive '" + t[0] + "' (use set or ramp)");
        }
    }
    for (int i = 0; i < 256; ++i)
        if (!defined_at[i]) fail(path, "palette index " + std::to_string(i) + " is not set");
    return pal;
}

std::string palette_text(const Palette &pal) {
    std::ostringstream out;
    // One line per entry in index order, with components left in their 6-bit 0..63 range.
    for (const Rgb &c : pal) out << int(c.r) << ' ' << int(c.g) << ' ' << int(c.b) << '\n';
    return out.str();
}

}  // namespace bake
