// 8-bit palettised pictures and the BMP layout the game's readers expect:
// 14-byte file header, 40-byte info header, 256-entry colour table, pixel
// rows from byte 1078, bottom row first, each row padded to 4 bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "palette.h"

namespace bake {

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> px;  // row-major, top row first; 0 = transparent

    Image() = default;
    Image(int w_, int h_, uint8_t fill = 0) : w(w_), h(h_), px(size_t(w_) * size_t(h_), fill) {}
    uint8_t get(int x, int y) const {
        return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : px[size_t(y) * size_t(w) + size_t(x)];
    }
    void set(int x, int y, uint8_t v) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * size_t(w) + size_t(x)] = v;
    }
};

constexpr int kBmpPixelOffset = 1078;

std::vector<uint8_t> encode_bmp8(const Image &img, const Palette &pal);
void write_bmp8(const std::string &path, const Image &img, const Palette &pal);

}  // namespace bake
