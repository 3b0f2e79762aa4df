// Shots, particles, explosions, crates, weapon pictures, force templates and weight maps.
#include "sprites.h"

namespace bake {

const std::vector<PictureGenerator> &weapon_generators() {
    static const std::vector<PictureGenerator> table = {
    };
    return table;
}

}  // namespace bake
