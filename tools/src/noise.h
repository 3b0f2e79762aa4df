// Deterministic noise for the level and picture painters: everything is a
// pure function of (x, y, seed), so the same sources always bake the same
// bytes on every machine.
#pragma once
#include <cmath>
#include <cstdint>

namespace bake {

inline uint32_t hash3(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u ^ uint32_t(x) * 0x85EBCA77u ^ uint32_t(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// 0 <= result < 1, a new value for every lattice point.
inline double hash01(int32_t x, int32_t y, uint32_t seed) {
    return double(hash3(x, y, seed) >> 8) / double(1u << 24);
}

// Smooth value noise in 0..1 with lattice spacing `scale` pixels. When
// period > 0 the lattice wraps every `period` lattice points in x, so a
// strip `period * scale` pixels wide tiles without a seam.
inline double value_noise(double x, double y, double scale, uint32_t seed, int period = 0) {
    double fx = x / scale, fy = y / scale;
    double ix = std::floor(fx), iy = std::floor(fy);
    double tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    int32_t x0 = int32_t(ix), y0 = int32_t(iy), x1 = x0 + 1, y1 = y0 + 1;
    if (period > 0) {
        x0 = ((x0 % period) + period) % period;
        x1 = ((x1 % period) + period) % period;
    }
    double a = hash01(x0, y0, seed), b = hash01(x1, y0, seed);
    double c = hash01(x0, y1, seed), d = hash01(x1, y1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Three octaves, each half the size and half the weight of the last; 0..1.
inline double fbm(double x, double y, double scale, uint32_t seed, int period = 0) {
    double sum = 0, w = 0.5714;  // 1 / (1 + 1/2 + 1/4)
    for (int o = 0; o < 3; ++o) {
        sum += w * value_noise(x, y, scale, seed + uint32_t(o) * 101u, period);
        scale /= 2;
        w /= 2;
        period *= 2;
    }
    return sum;
}

}  // namespace bake
