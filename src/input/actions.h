// The per-frame action set: what one player does in one frame, whoever
// drives him (keys, pad, script, replay, the computer, a remote peer). The
// simulation reads a player's controls only from here.
#pragma once
#include <cstdint>

using ActionSet = uint8_t;

namespace ACT {
enum : uint8_t {
    left = 1 << 0, right = 1 << 1, up = 1 << 2, down = 1 << 3,
    fire = 1 << 4, jump = 1 << 5, change = 1 << 6,
    all = 0x7f,
};
}

// This frame's actions of players 0 and 1, set before the simulation steps.
extern ActionSet frame_actions[2];

inline bool acting(int player, uint8_t action) { return (frame_actions[player] & action) != 0; }
