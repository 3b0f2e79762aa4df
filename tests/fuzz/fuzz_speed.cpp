// game_speed.txt: the frame pacing, then frames paced by it.
#include "fuzz.h"
#include "core/records.h"

FUZZ_FILE("game_speed.txt") {
    load_game_speed_controls();
    fuzz::play(1);
}
