#include "core/game_loop.h"

int main(int argc, char **argv) { return grolms_main(argc, argv); }
