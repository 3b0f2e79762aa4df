// Level compiler: turns a level source (assets/levels/*.lvl, see the README
// there) into the level text l<n>.txt the game loads, plus the object
// pictures l<k>.bmp and the background g<b>.bmp it names.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sprites.h"

namespace bake {

constexpr int kLevelW = 1280, kLevelH = 800;
constexpr int kGridW = 160, kGridH = 100;  // 8-pixel cells
constexpr int kBlocks = 4000;              // 16 x 16 blocks, 80 a row
constexpr int kRecords = 20000;

struct LevelRecord {
    int type, number, cell, param;
};

// A picture the level asks the baker to paint: l<number> or g<number>.
struct PictureRequest {
    char letter;
    int number;
    std::string painter;
    uint32_t seed;
    std::string where;
};

struct CompiledLevel {
    int number = 0;                    // writes l<number>.txt
    std::string source;                // for messages
    std::vector<uint8_t> land;         // 1280 x 800 landscape bytes
    std::vector<LevelRecord> records;  // active records in file order
    int background = 0;
    std::vector<PictureRequest> pictures;
    std::string text() const;          // the level text, ready to write
};

struct LevelBake {
    std::vector<CompiledLevel> levels;
    std::vector<Picture> pictures;  // l<k> object pictures and g<b> backgrounds
};

// Compiles one source file (pictures are painted by bake_levels).
CompiledLevel compile_level(const std::string &path);

// Every *.lvl in dir, in name order. Fails on a level number, picture or
// background defined twice, or a placement of a picture nobody defines.
LevelBake bake_levels(const std::string &dir);

}  // namespace bake
