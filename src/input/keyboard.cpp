#include "input/keyboard.h"

#include "core/records.h"
#include "platform/platform.h"

// Binding offset inside the key block for each action bit, in bit order.
static const int BINDING[7] = {KB::left, KB::right, KB::up, KB::down, KB::fire, KB::jump, KB::change};

ActionSet keyboard_actions(int player) {
    ActionSet a = 0;
    for (int bit = 0; bit < 7; bit++)
        if (plat::key_down(j[J::keys + BINDING[bit] + player])) a |= (ActionSet)(1 << bit);
    return a;
}
