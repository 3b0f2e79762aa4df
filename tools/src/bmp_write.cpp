/*
 * Encodes an image as an uncompressed 8-bit paletted BMP. The output is a 14-byte file header, a
 * 40-byte info header, one 4-byte colour entry per palette colour, then pixel rows stored
 * bottom-up. put16 and put32 write every header field little-endian.
 */
#include "bmp_write.h"

#include "bake_util.h"

namespace bake {

namespace {

void put16(std::vector<uint8_t> &b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t> &b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

}  // namespace

std::vector<uint8_t> encode_bmp8(const Image &img, const Palette &pal) {
    if (img.w <= 0 || img.h <= 0 || img.w > 0xFFFF || img.h > 0xFFFF)
        throw BakeError("picture size " + std::to_string(img.w) + "x" + std::to_string(img.h) +
                        " cannot be stored");
    // Each row is padded to a multiple of 4 bytes, so a width of 5 gives a stride of 8.
    const uint32_t stride = (uint32_t(img.w) + 3u) & ~3u;
    const uint32_t data_size = stride * uint32_t(img.h);
    std::vector<uint8_t> b;
    b.reserve(kBmpPixelOffset + data_size);
    // File header.
    b.push_back('B');
    b.push_back('M');
    // The file size is the pixel data offset plus the padded pixel bytes.
    put32(b, kBmpPixelOffset + data_size);
    put32(b, 0);
    put32(b, kBmpPixelOffset);
    // Info header (BITMAPINFOHEADER): positive height = bottom-up rows.
    put32(b, 40);
    put32(b, uint32_t(img.w));
    put32(b, uint32_t(img.h));
    put16(b, 1);      // planes
    put16(b, 8);      // bits per pixel
    put32(b, 0);      // no compression
    put32(b, data_size);
    put32(b, 2835);   // 72 dpi
    put32(b, 2835);
    put32(b, 256);    // colours used
    put32(b, 0);
    // Colour table, blue green red pad.
    for (const Rgb &c : pal) {
        // Palette entries are written blue, green, red and a zero pad byte, each component through
        // widen.
        b.push_back(widen(c.b));
        b.push_back(widen(c.g));
        b.push_back(widen(c.r));
        b.push_back(0);
    }
    // A positive height declares bottom-up rows, so the last image row is written first and each
    // row is padded with zeros to the stride.
    for (int y = img.h - 1; y >= 0; --y) {
        for (int x = 0; x < img.w; ++x) b.push_back(img.get(x, y));
        for (uint32_t p = uint32_t(img.w); p < stride; ++p) b.push_back(0);
    }
    return b;
}

void write_bmp8(const std::string &path, const Image &img, const Palette &pal) {
    write_bytes(path, encode_bmp8(img, pal));
}

}  // namespace bake
