// Who drives a player: one call a frame gives that frame's action set.
// Keyboard, pad, script, replay, bot and network are each one source.
#pragma once
#include "input/actions.h"

class InputSource {
public:
    virtual ~InputSource() = default;
    // The actions of `player` (0 or 1) for simulation frame `frame`.
    virtual ActionSet next(int player, int frame) = 0;
};
