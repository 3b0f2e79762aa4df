// The desktop icon: one of our own pictures blown up in whole pixels and
// written as a PNG with a see-through background, for the icon theme.
#pragma once
#include <cstdint>
#include <vector>

#include "bmp_write.h"
#include "palette.h"

namespace bake {

// The icon's picture (a Grolm's head), its side in pixels and the file it
// is written to beside the data.
constexpr const char *kIconPicture = "s193";
constexpr int kIconSize = 64;
constexpr const char *kIconFile = "grolms.png";

// `pic` scaled by the largest whole factor that fits a kIconSize square,
// centred there; palette index 0 stays transparent.
std::vector<uint8_t> encode_icon_png(const Image &pic, const Palette &pal);

}  // namespace bake
