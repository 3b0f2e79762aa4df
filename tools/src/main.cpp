// grolms_bake <assets_dir> <out_dir>: writes every data file the game reads.
#include <cstdio>
#include <exception>

#include "bake.h"
#include "bake_util.h"

// Needs exactly two arguments, bakes everything from the assets directory into the output
// directory and prints how many files it wrote. It returns 2 on bad usage, 1 on any caught error
// and 0 on success. BakeError is caught first, so its message is reported as a plain error rather
// than an internal one.
int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <assets_dir> <out_dir>\n", argv[0]);
        return 2;
    }
    try {
        auto files = bake::bake_all(argv[1], argv[2]);
        std::printf("grolms_bake: wrote %zu files to %s\n", files.size(), argv[2]);
        return 0;
    } catch (const bake::BakeError &e) {
        std::fprintf(stderr, "grolms_bake: error: %s\n", e.what());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "grolms_bake: internal error: %s\n", e.what());
    }
    return 1;
}
