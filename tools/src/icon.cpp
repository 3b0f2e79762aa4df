/*
 * Draws a palette-indexed picture into a transparent RGBA square of side kIconSize, enlarged by a
 * whole-number factor and centred, then encodes that square as PNG in memory with libpng's
 * simplified write API. Any failure, from a picture that does not fit or from libpng, is thrown as
 * BakeError.
 */
#include "icon.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "bake_util.h"

namespace bake {

namespace {
constexpr int kRgba = 4;
constexpr uint8_t kOpaque = 255;
}  // namespace

std::vector<uint8_t> encode_icon_png(const Image &pic, const Palette &pal) {
    if (pic.w <= 0 || pic.h <= 0 || pic.w > kIconSize || pic.h > kIconSize)
        throw BakeError("icon picture of " + std::to_string(pic.w) + "x" + std::to_string(pic.h) +
                        " does not fit the icon");
    // The largest whole factor that fits both sides. For a 20 x 16 picture this is min(64/20,
    // 64/16) = min(3, 4) = 3, giving 60 x 48 pixels placed at x0 = 2, y0 = 8.
    const int scale = std::min(kIconSize / pic.w, kIconSize / pic.h);
    const int x0 = (kIconSize - pic.w * scale) / 2, y0 = (kIconSize - pic.h * scale) / 2;
    std::vector<uint8_t> rgba(size_t(kIconSize) * kIconSize * kRgba, 0);
    for (int y = 0; y < pic.h * scale; ++y)
        for (int x = 0; x < pic.w * scale; ++x) {
            const uint8_t i = pic.get(x / scale, y / scale);
            // Index 0 leaves the zero-filled pixel as it is, with alpha 0.
            if (i == 0) continue;
            uint8_t *p = &rgba[(size_t(y0 + y) * kIconSize + size_t(x0 + x)) * kRgba];
            p[0] = widen(pal[i].r);
            p[1] = widen(pal[i].g);
            p[2] = widen(pal[i].b);
            p[3] = kOpaque;
        }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = kIconSize;
    img.height = kIconSize;
    img.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call only sizes the output buffer; the second writes into it and may report a
    // smaller final size, so the buffer is shrunk to fit afterwards.
    if (!png_image_write_get_memory_size(img, size, 0, rgba.data(), 0, nullptr))
        throw BakeError(std::string("icon: ") + img.message);
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, rgba.data(), 0, nullptr))
        throw BakeError(std::string("icon: ") + img.message);
    out.resize(size);
    return out;
}

}  // namespace bake
