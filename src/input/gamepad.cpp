/*
 * Turns gamepad state into player actions and menu key presses, and tracks which pad controls are
 * released and when pads connect or disconnect. pad_control reads one button or one thresholded
 * axis, and held_mask gathers a slot's controls into a PadMask. pad_actions matches that mask
 * against each player's bindings in prefs, and menu_key_down matches it against a fixed key table.
 * update_pad_edges runs once a frame and compares the mask with the previous frame to find
 * released controls, except while pads act as menu keys. draw_pad_notice keeps the platform's
 * latest notice on screen for NOTICE_FRAMES calls.
 */
#include "input/gamepad.h"

#include <cstdio>

#include "gfx/gfx.h"
#include "menus/prefs.h"

namespace {

enum : int {
    // A quarter of the stick's travel is slack: worn sticks rest off centre.
    STICK_DEAD_ZONE = plat::AXIS_MAX / 4,
    // Triggers are analogue; half way is a press.
    TRIGGER_PRESS = plat::AXIS_MAX / 2,
    NOTICE_FRAMES = 100,   // two seconds of match frames
    NOTICE_CHARS = 96,
};

// The keys the pads press in the menus, and with which controls.
const struct {
    int key;
    PadMask controls;
} MENU_KEYS[] = {
    {KEY::LEFT, pad_bit(PADB::dleft) | pad_bit(PADC::stick_left)},
    {KEY::RIGHT, pad_bit(PADB::dright) | pad_bit(PADC::stick_right)},
    {KEY::UP, pad_bit(PADB::dup) | pad_bit(PADC::stick_up)},
    {KEY::DOWN, pad_bit(PADB::ddown) | pad_bit(PADC::stick_down)},
    {KEY::SPACE, pad_bit(PADB::south)},
    {KEY::ESC, pad_bit(PADB::east)},
};

// Bit c is set while control c is held; a disconnected pad gives 0, because pad_control returns
// false for it.
PadMask held_mask(int slot) {
    PadMask m = 0;
    for (int c = 0; c < PADC::count; c++)
        if (pad_control(slot, c)) m |= pad_bit(c);
    return m;
}

PadMask last_held[plat::MAX_PADS];
// -1 means nothing was released in that slot this frame.
int released[plat::MAX_PADS] = {-1, -1, -1, -1};
bool menu_keys = true;
char notice[NOTICE_CHARS];
int notice_frames = 0;

}  // namespace

bool pad_control(int slot, int control) {
    if (!plat::pad_connected(slot)) return false;
    if (control >= 0 && control < PADB::count) return plat::pad_button(slot, control);
    switch (control) {
    case PADC::stick_left: return plat::pad_axis(slot, PADA::left_x) < -STICK_DEAD_ZONE;
    case PADC::stick_right: return plat::pad_axis(slot, PADA::left_x) > STICK_DEAD_ZONE;
    case PADC::stick_up: return plat::pad_axis(slot, PADA::left_y) < -STICK_DEAD_ZONE;
    case PADC::stick_down: return plat::pad_axis(slot, PADA::left_y) > STICK_DEAD_ZONE;
    case PADC::ltrigger: return plat::pad_axis(slot, PADA::ltrigger) > TRIGGER_PRESS;
    case PADC::rtrigger: return plat::pad_axis(slot, PADA::rtrigger) > TRIGGER_PRESS;
    default: return false;
    }
}

ActionSet pad_actions(int player) {
    if (player < 0 || player > 1 || !plat::pad_connected(player)) return 0;
    const PadMask held = held_mask(player);
    ActionSet a = 0;
    for (int bit = 0; bit < 7; bit++)
        if (held & (PadMask)prefs[PREF::p1_pad_left + 2 * bit + player]) a |= (ActionSet)(1 << bit);
    return a;
}

bool menu_key_down(int code) {
    if (plat::key_down(code)) return true;
    if (!menu_keys) return false;
    for (const auto &m : MENU_KEYS) {
        if (m.key != code) continue;
        for (int s = 0; s < plat::MAX_PADS; s++)
            if (held_mask(s) & m.controls) return true;
    }
    return false;
}

void pads_as_menu_keys(bool on) { menu_keys = on; }

void update_pad_edges() {
    for (int s = 0; s < plat::MAX_PADS; s++) {
        // gone holds the controls that were held last frame and are not held now.
        const PadMask now = held_mask(s), gone = last_held[s] & ~now;
        last_held[s] = now;
        // Cleared every frame, so a release is reported for one frame only.
        released[s] = -1;
        // A release the menu took as a key press is not also a control.
        if (menu_keys) continue;
        // When several controls are let go at once, the lowest-numbered one is the one reported.
        for (int c = 0; c < PADC::count && released[s] < 0; c++)
            if (gone & pad_bit(c)) released[s] = c;
    }
}

int pad_released(int slot) { return slot >= 0 && slot < plat::MAX_PADS ? released[slot] : -1; }

void draw_pad_notice() {
    if (const char *n = plat::pad_notice()) {
        // A new notice replaces the old one, is cut to fit the buffer and restarts the countdown.
        std::snprintf(notice, sizeof notice, "%s", n);
        notice_frames = NOTICE_FRAMES;
    }
    if (notice_frames <= 0) return;
    // The countdown is in calls to this function, so the notice lasts 100 frames only if it is
    // called once a frame.
    notice_frames--;
    notice_line(notice);
}

const char *pad_notice_shown() { return notice_frames > 0 ? notice : nullptr; }
