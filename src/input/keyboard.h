// The keyboard source: the live key table read through a player's bindings.
#pragma once
#include "input/source.h"

// The actions player p's bound keys hold down right now.
ActionSet keyboard_actions(int player);

class KeyboardSource : public InputSource {
public:
    ActionSet next(int player, int) override { return keyboard_actions(player); }
};
