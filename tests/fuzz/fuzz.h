// What every fuzz target shares: the game started once on the headless
// backend over a private copy of the baked data folder, one file of it
// replaced by each input, and a few frames of play.
//
// A target is one short file:
//
//   #include "fuzz.h"
//   FUZZ_FILE("jpal.txt") {
//       load_jpal(0, 0, 0);       // read the input through the game's own code
//       fuzz::play(3);            // then play where that uses what was read
//   }
//
// and one line in CMakeLists.txt; its seeds go in corpus/<target name>/.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace fuzz {
// Starts the game once; later calls only restore the settings and state a
// previous input may have changed.
void begin();
// Makes the data file `name` hold exactly the input.
void put(const char *name, const uint8_t *data, size_t n);
// Plays `frames` frames, both players walking, digging and firing, from
// the match begin() started over the baked files (the quick way).
void play(int frames);
// The same from a new match read from the files as they are now (for
// inputs that a match reads at its start: levels, settings).
void restart(int frames);
// Makes every level the small one of the level seeds, for targets whose
// input picks the level and would otherwise spend their time reading one.
void use_small_levels();
}  // namespace fuzz

#define FUZZ_FILE(name)                                                        \
    static void fuzz_body();                                                   \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t n) {     \
        fuzz::begin();                                                         \
        fuzz::put(name, data, n);                                              \
        fuzz_body();                                                           \
        return 0;                                                              \
    }                                                                          \
    static void fuzz_body()
