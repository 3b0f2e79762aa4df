// The keyboard source: the live key table read through a player's bindings.
#pragma once
#include "input/gamepad.h"
#include "input/source.h"

// The actions player p's bound keys hold down right now.
ActionSet keyboard_actions(int player);

class KeyboardSource : public InputSource {
public:
    // The player's keys and his pad together.
    ActionSet next(int player, int) override { return keyboard_actions(player) | pad_actions(player); }
};
