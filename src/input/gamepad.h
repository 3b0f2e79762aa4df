// Gamepads as players' controls: the pad in slot p plays with player p,
// beside his keys. A pad's controls are its buttons, then the left stick's
// four directions and the two triggers, each past its threshold.
#pragma once
#include <cstdint>

#include "input/actions.h"
#include "platform/platform.h"

namespace PADC {
enum : int {
    stick_left = PADB::count, stick_right, stick_up, stick_down, ltrigger, rtrigger,
    count,
};
}

// Bits of the controls bound to an action: any of them held does it.
using PadMask = uint32_t;
constexpr PadMask pad_bit(int control) { return (PadMask)1 << control; }
constexpr PadMask ALL_PAD_CONTROLS = pad_bit(PADC::count) - 1;

// The layout a pad starts with, per action in ACT bit order.
constexpr PadMask DEFAULT_PAD_LAYOUT[7] = {
    pad_bit(PADB::dleft) | pad_bit(PADC::stick_left),                            // left
    pad_bit(PADB::dright) | pad_bit(PADC::stick_right),                          // right
    pad_bit(PADB::dup) | pad_bit(PADC::stick_up),                                // aim up
    pad_bit(PADB::ddown) | pad_bit(PADC::stick_down),                            // aim down
    pad_bit(PADB::west) | pad_bit(PADC::rtrigger),                               // fire
    pad_bit(PADB::south),                                                        // jump
    pad_bit(PADB::north) | pad_bit(PADB::lshoulder) | pad_bit(PADB::rshoulder),  // change
};
// Control `control` of the pad in `slot` is held.
bool pad_control(int slot, int control);
// The actions player p's pad holds down right now, through his pad bindings.
ActionSet pad_actions(int player);
// In the menus the pads stand in for keys: d-pad and stick as the arrows,
// south as Space, east as Escape. A key is down when it or a pad holds it.
bool menu_key_down(int code);
// Off while a screen takes pad controls as themselves (binding them).
void pads_as_menu_keys(bool on);
// Once a frame, with the key edges: which pad controls were let go.
void update_pad_edges();
// Once a frame, over the finished picture: a pad plugged in or pulled out
// is told for a moment in a line near the top.
void draw_pad_notice();
// The notice on screen now, or nullptr.
const char *pad_notice_shown();
// A control of the pad in `slot` let go at the last update while the pads
// were not menu keys, or -1.
int pad_released(int slot);
