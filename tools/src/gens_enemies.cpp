// Walkers, flyers, barrels and drone guns.
#include "sprites.h"

namespace bake {

const std::vector<PictureGenerator> &enemy_generators() {
    static const std::vector<PictureGenerator> table = {
    };
    return table;
}

}  // namespace bake
