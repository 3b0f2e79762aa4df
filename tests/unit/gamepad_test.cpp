// Gamepads beside the keys: the default layout, the sticks' dead zone, keys
// and pad together, the menu driven by pad and pad controls bound in the
// key-definition screen.
#include "fixture.h"
#include "gfx/gfx.h"
#include "input/gamepad.h"
#include "input/sources.h"
#include "menus/menus.h"
#include "menus/prefs.h"

using Gamepad = MatchTest;

namespace {
ActionSet actions_of(int p) {
    gather_actions(0);
    return frame_actions[p];
}
}  // namespace

TEST_F(Gamepad, DefaultLayoutDeadZoneAndKeysTogether) {
    default_prefs();
    set_default_settings();
    headless::set_pad(1, true);   // player 2's pad
    struct { int button, axis, value; ActionSet want; } const cases[] = {
        {PADB::dleft, -1, 0, ACT::left},
        {PADB::south, -1, 0, ACT::jump},
        {PADB::west, -1, 0, ACT::fire},
        {PADB::rshoulder, -1, 0, ACT::change},
        {-1, PADA::rtrigger, 30000, ACT::fire},
        {-1, PADA::rtrigger, 10000, 0},          // a trigger barely touched
        {-1, PADA::left_x, 20000, ACT::right},
        {-1, PADA::left_x, 6000, 0},             // inside the dead zone
        {-1, PADA::left_y, -20000, ACT::up},
        {-1, PADA::left_y, 32767, ACT::down},
    };
    for (auto c : cases) {
        headless::set_pad(1, true);
        if (c.button >= 0) headless::set_pad_button(1, c.button, true);
        if (c.axis >= 0) headless::set_pad_axis(1, c.axis, c.value);
        EXPECT_EQ(actions_of(1), c.want) << c.button << " " << c.axis << " " << c.value;
        EXPECT_EQ(actions_of(0), 0) << "player 1 has no pad";
    }
    // The keyboard and the pad at once: both sets of actions.
    headless::set_pad(1, true);
    headless::set_pad_button(1, PADB::south, true);
    headless::set_key(j[J::keys + KB::fire + 1], true);
    EXPECT_EQ(actions_of(1), ACT::jump | ACT::fire);
    // The pad pulled out: the keys still play.
    headless::set_pad(1, false);
    EXPECT_EQ(actions_of(1), ACT::fire);
}

TEST_F(Gamepad, DrivesTheMenuAndBindsItsControls) {
    default_prefs();
    set_default_settings();
    headless::set_pad(0, true);
    std::memset(keyr, 0, sizeof keyr);
    // South is Space and east is Escape while the pads are menu keys.
    headless::set_pad_button(0, PADB::south, true);
    do_keyr();
    EXPECT_EQ(keyr[KEY::SPACE], 1);
    EXPECT_TRUE(menu_key_down(KEY::SPACE));
    headless::set_pad_button(0, PADB::south, false);
    headless::set_pad_axis(0, PADA::left_y, 30000);
    do_keyr();
    EXPECT_EQ(keyr[KEY::SPACE], 2);
    EXPECT_EQ(keyr[KEY::DOWN], 1);
    EXPECT_EQ(pad_released(0), -1) << "a menu press is not also a control";
    headless::set_pad_axis(0, PADA::left_y, 0);
    headless::set_pad_button(0, PADB::east, true);
    EXPECT_TRUE(menu_key_down(KEY::ESC));

    // In the key-definition screen the pad's controls bind themselves.
    headless::set_pad(0, true);
    pads_as_menu_keys(false);
    do_keyr();
    MenuState m;
    m.screen = SCR_KEYS1;
    const int presses[KEY_FUNCTIONS] = {PADB::dleft, PADC::stick_right, PADB::dup, PADB::ddown,
                                        PADC::ltrigger, PADB::east, PADB::start};
    for (int f = 0; f < KEY_FUNCTIONS; f++) {
        if (presses[f] < PADB::count)
            headless::set_pad_button(0, presses[f], true);
        else if (presses[f] == PADC::stick_right)
            headless::set_pad_axis(0, PADA::left_x, 30000);
        else
            headless::set_pad_axis(0, PADA::ltrigger, 30000);
        EXPECT_FALSE(menu_key_down(KEY::ESC)) << "east binds, it does not quit";
        do_keyr();
        headless::set_pad(0, true);   // everything let go
        do_keyr();
        key_screen(m);
    }
    EXPECT_EQ(m.screen, SCR_MODE);
    for (int f = 0; f < KEY_FUNCTIONS; f++)
        EXPECT_EQ(prefs[PREF::p1_pad_left + 2 * f], (int)pad_bit(presses[f])) << f;
    EXPECT_EQ(prefs[PREF::p2_pad_left], (int)DEFAULT_PAD_LAYOUT[0]) << "player 2 keeps his";
    pads_as_menu_keys(true);
}
