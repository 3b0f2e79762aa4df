#include "input/sources.h"

#include "input/keyboard.h"

static KeyboardSource keyboard;
static InputSource *sources[2] = {&keyboard, &keyboard};

void set_input_source(int player, InputSource *source) {
    if (player == 0 || player == 1) sources[player] = source ? source : &keyboard;
}

InputSource *input_source(int player) { return sources[player & 1]; }

void gather_actions(int frame) {
    for (int p = 0; p < 2; p++) frame_actions[p] = (ActionSet)(sources[p]->next(p, frame) & ACT::all);
}
