// Small painting helpers shared by the picture painters: palette ramps,
// ordered dither and wrapping ridge lines. Pure functions, so every bake
// gives the same bytes.
#pragma once
#include <algorithm>
#include <cstdint>

#include "bmp_write.h"
#include "noise.h"

namespace bake::paint {

// Palette index along the ramp lo..hi for t in 0..1 (clamped).
inline uint8_t ramp(int lo, int hi, double t) {
    t = std::clamp(t, 0.0, 0.999);
    return uint8_t(lo + int(t * (hi - lo + 1)));
}

// 4x4 ordered dither threshold in 0..1, for 90s-style colour blends.
inline double bayer(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (m[y & 3][x & 3] + 0.5) / 16.0;
}

// Height in 0..1 along a background strip that wraps every 320 pixels;
// `scale` must divide 320.
inline double ridge(int x, double scale, uint32_t seed) {
    return fbm(x, 0, scale, seed, int(320 / scale));
}

// Small pixel art written as strings: each character of `keys` paints the
// matching value of `vals`; any other character leaves the pixel alone.
inline void stamp(Image &img, int x0, int y0, const char *const rows[], int n, const char *keys,
                  const uint8_t *vals) {
    for (int y = 0; y < n; ++y)
        for (int x = 0; rows[y][x]; ++x)
            for (int k = 0; keys[k]; ++k)
                if (rows[y][x] == keys[k]) img.set(x0 + x, y0 + y, vals[k]);
}

}  // namespace bake::paint
