// The 8x9 bitmap font and its 6796-byte store (tex.txt).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bake {

constexpr int kFirstGlyph = 34, kLastGlyph = 125;
constexpr int kGlyphW = 8, kGlyphH = 9;
constexpr int kStoreSize = 6796;
constexpr int kWidthBase = 6663;  // advance of code c at kWidthBase + c

struct Font {
    std::array<std::array<uint8_t, kGlyphW * kGlyphH>, 128> ink{};  // 1 = ink
    std::array<bool, 128> has{};
    std::array<int, 128> width{};  // advance in pixels
};

// Source: assets/font/font.txt, see the comment at its top.
Font parse_font(const std::string &path);

// Lays the font out in the game's store order.
std::vector<uint8_t> font_store(const Font &font, const std::string &where);
std::string font_store_text(const std::vector<uint8_t> &store);

}  // namespace bake
