// The level text of the default level: a match started on it and played.
#include "fuzz.h"

FUZZ_FILE("l5.txt") { fuzz::restart(4); }
