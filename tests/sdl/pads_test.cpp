// The SDL backend's pads, with SDL's own virtual joysticks on its dummy
// screen and sound: a pad plugged in during a match plays for player 1 beside
// his keys, is told on screen when it comes and goes, and once pulled out
// leaves him his keys; the menu is driven by a pad plugged in there. Also the
// keyboard's side of the same queue: a tap between two frames.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/files.h"
#include "core/game_loop.h"
#include "core/records.h"
#include "gfx/gfx.h"
#include "input/actions.h"
#include "input/gamepad.h"
#include "input/keyboard.h"
#include "menus/menus.h"
#include "platform/platform.h"
#include "platform/sdl_keys.h"

namespace fs = std::filesystem;

namespace {

enum : int { SEED = 7, SETTLE_FRAMES = 3, MENU_FRAMES_MAX = 100 };

class SdlPads : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The dummy screen's window never has the focus SDL wants for pads.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        set_data_dir(GAME_DIR);
        // Settings of the test's own, never the build's.
        settings = fs::temp_directory_path() / ("grolms_sdl_pads_" + std::to_string(getpid()));
        fs::create_directories(settings);
        set_settings_dir(settings.c_str());
        ASSERT_EQ(startup(SEED), 0);
    }
    static void TearDownTestSuite() {
        shutdown_game();
        fs::remove_all(settings);
    }
    void TearDown() override {
        if (pad) detach();
        settle();
    }

    // A pad of every standard button and axis, as SDL's virtual joystick,
    // held open by the test to press its buttons.
    static SDL_Joystick *pad;
    static bool attach() {
        SDL_VirtualJoystickDesc d;
        SDL_zero(d);
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        d.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        d.name = "Test Pad";
        const int device = SDL_JoystickAttachVirtualEx(&d);
        pad = device >= 0 ? SDL_JoystickOpen(device) : nullptr;
        return pad != nullptr;
    }
    static void detach() {
        const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
        SDL_JoystickClose(pad);
        pad = nullptr;
        for (int d = 0; d < SDL_NumJoysticks(); d++)
            if (SDL_JoystickGetDeviceInstanceID(d) == id) SDL_JoystickDetachVirtual(d);
    }
    static void press(int button, bool down) { SDL_JoystickSetVirtualButton(pad, button, down ? 1 : 0); }
    static void key(int code, bool down) {
        SDL_Event e;
        SDL_zero(e);
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = (SDL_Scancode)sdlkeys::scancode_of(code);
        SDL_PushEvent(&e);
    }
    // Events and pad states travel through SDL's queue: a frame takes them in.
    static void settle() { for (int i = 0; i < SETTLE_FRAMES; i++) plat::keypressed(); }
    // Frames of the match; answers player 1's actions of the last one.
    static ActionSet play(int frames) {
        for (int i = 0; i < frames; i++) {
            game_frame_compose();
            fscr();
        }
        return frame_actions[0];
    }

    static fs::path settings;
};
fs::path SdlPads::settings;
SDL_Joystick *SdlPads::pad = nullptr;

TEST_F(SdlPads, PluggedInMidMatchPlaysBesideTheKeysAndLeavesThemWhenPulled) {
    set_default_settings();
    start_match();
    play(SETTLE_FRAMES);
    ASSERT_FALSE(plat::pad_connected(0));

    ASSERT_TRUE(attach()) << SDL_GetError();
    play(SETTLE_FRAMES);
    ASSERT_TRUE(plat::pad_connected(0)) << "the pad was not picked up";
    ASSERT_NE(pad_notice_shown(), nullptr);
    EXPECT_NE(std::string(pad_notice_shown()).find("PAD 1 CONNECTED"), std::string::npos) << pad_notice_shown();

    press(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(play(SETTLE_FRAMES), ACT::jump) << "south jumps";
    key(j[J::keys + KB::fire], true);
    EXPECT_EQ(play(SETTLE_FRAMES), ACT::jump | ACT::fire) << "pad and keys at once";

    detach();
    EXPECT_EQ(play(SETTLE_FRAMES), ACT::fire) << "the keys still play";
    EXPECT_FALSE(plat::pad_connected(0));
    ASSERT_NE(pad_notice_shown(), nullptr);
    EXPECT_NE(std::string(pad_notice_shown()).find("PAD 1 REMOVED"), std::string::npos) << pad_notice_shown();
    key(j[J::keys + KB::fire], false);
    EXPECT_EQ(play(SETTLE_FRAMES), 0);

    // Plugged in again, it takes the free place.
    ASSERT_TRUE(attach());
    play(SETTLE_FRAMES);
    EXPECT_TRUE(plat::pad_connected(0));
}

TEST_F(SdlPads, APadPluggedInTheMenuDrivesIt) {
    MenuState m;
    menu_open(m);
    menu_frame(m);
    ASSERT_TRUE(attach()) << SDL_GetError();
    for (int i = 0; i < MENU_FRAMES_MAX && !plat::pad_connected(0); i++) menu_frame(m);
    ASSERT_TRUE(plat::pad_connected(0));
    menu_frame(m);   // a frame ends by taking in SDL's news; the next one shows it
    ASSERT_NE(pad_notice_shown(), nullptr) << "the menu tells of the pad";
    // A menu press is a button pushed and let go.
    auto tap = [&](int button) {
        press(button, true);
        for (int i = 0; i < SETTLE_FRAMES && !m.leave; i++) menu_frame(m);
        press(button, false);
        for (int i = 0; i < SETTLE_FRAMES && !m.leave; i++) menu_frame(m);
    };
    // Down on the d-pad to "Two players", south to open it, east to leave.
    ASSERT_EQ(m.cursor, 1);
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(m.cursor, 2);
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(m.screen, SCR_SETUP);
    tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(m.leave);
    EXPECT_EQ(jj[JJ::quit], 1);
}

}  // namespace

// A key pressed and let go before the game looked (a busy machine, a quick
// finger) still counts for one frame.
TEST_F(SdlPads, AKeyTappedBetweenTwoFramesCountsForTheNext) {
    const int code = KEY::SPACE;
    key(code, true);
    key(code, false);
    settle();
    EXPECT_TRUE(plat::key_down(code)) << "the tap was lost";
    fscr();
    EXPECT_FALSE(plat::key_down(code)) << "the tap outlived its frame";
}
