// Painters for the pictures levels use: object pictures l<k>.bmp (stamped
// into the landscape, hardening masks, foreground pieces) and the parallax
// backgrounds g<b>.bmp. A level source names a painter and a seed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "bmp_write.h"

namespace bake {

// Names of the object painters, for error messages and the README.
std::vector<std::string> object_painters();
// Throws BakeError (naming `where`) for an unknown painter.
Image paint_object(const std::string &painter, uint32_t seed, const std::string &where);

std::vector<std::string> background_painters();
// 320 x 120: four 30-row strips, far to near. Each strip's last byte is the
// colour the game fills below it with.
Image paint_background(const std::string &painter, uint32_t seed, const std::string &where);

}  // namespace bake
