// Bakes every data file of the game from the sources in assets_dir.
#pragma once
#include <string>
#include <vector>

namespace bake {

// Returns the names of the files written into out_dir, sorted.
// Throws BakeError on a bad source.
std::vector<std::string> bake_all(const std::string &assets_dir, const std::string &out_dir);

}  // namespace bake
