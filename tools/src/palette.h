// The game palette: 256 entries of 6-bit red, green, blue (0..63).
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace bake {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};
using Palette = std::array<Rgb, 256>;

// A 6-bit palette component in 8 bits, spreading 63 to 255.
inline uint8_t widen(uint8_t v) { return uint8_t((v << 2) | (v >> 4)); }

// Reads assets/palette/palette.txt. Every index must be defined exactly once.
//   set  I  R G B                 one entry
//   ramp A B  R G B  R G B ...    entries A..B blended through two or more stops
// '#' starts a comment.
Palette parse_palette(const std::string &path);

// jpal.txt: 768 integers, one palette entry (r g b) per line.
std::string palette_text(const Palette &pal);

}  // namespace bake
