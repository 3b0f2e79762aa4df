// The main menu driven through the headless keyboard: navigation, settings,
// the crate list, key definition, leaving and the pointer.
#include "menus/menus.h"

#include <filesystem>
#include <fstream>
#include <cmath>

#include "core/game_loop.h"
#include "fixture.h"
#include "gfx/gfx.h"
#include "input/replay.h"
#include "menus/prefs.h"
#include "net/online_game.h"
#include "platform/headless.h"

namespace fs = std::filesystem;

class Menu : public GameTest {
protected:
    MenuState m;

    void SetUp() override {
        GameTest::SetUp();
        // The game's messages, font and palette, but options.txt of our own.
        for (const auto &e : fs::directory_iterator(GAME_DIR)) {
            std::string n = e.path().filename().string();
            bool text = n[0] == 't' && e.path().extension() == ".txt";   // tex.txt and t<n>.txt
            if (text || n == "jpal.txt") fs::copy_file(e.path(), scratch_dir() + "/" + n);
        }
        loadtex();
        plat::install_tick(inc_jtimer);
        std::memset(keyr, 0, sizeof keyr);
        graph(1);
        menu_open(m);
    }
    void frame() { menu_frame(m); }
    // A key tapped the way a player does: down for a frame, then up. The
    // menu acts on it in the frame after it came up.
    void press(int key, int times = 1) {
        for (int i = 0; i < times; i++) {
            headless::set_key(key, true);
            frame();
            headless::set_key(key, false);
            frame();
            frame();
        }
    }
    void on(int screen, int cursor) {
        m.screen = screen;
        m.cursor = cursor;
    }
    // The numbers in options.txt.
    static std::vector<int> saved() {
        std::ifstream in(scratch_dir() + "/options.txt");
        std::vector<int> v;
        for (int x; in >> x;) v.push_back(x);
        return v;
    }
};

TEST_F(Menu, CursorWrapsOnEveryScreen) {
    struct Case {
        int screen, cursor, key, expect;
    } const cases[] = {
        {SCR_MAIN, 1, KEY::UP, 6},      {SCR_MAIN, 6, KEY::DOWN, 1},   {SCR_OPTIONS, 1, KEY::UP, 9},
        {SCR_OPTIONS, 9, KEY::DOWN, 1}, {SCR_SETUP, 17, KEY::DOWN, 1}, {SCR_SETUP, 1, KEY::UP, 17},
        {SCR_MODE, 7, KEY::DOWN, 1},    {SCR_MODE, 1, KEY::UP, 7},
    };
    for (const Case &c : cases) {
        on(c.screen, c.cursor);
        press(c.key);
        EXPECT_EQ(m.screen, c.screen);
        EXPECT_EQ(m.cursor, c.expect) << "screen " << c.screen << " from " << c.cursor;
    }
    on(SCR_MAIN, 5);
    press(KEY::DOWN);
    EXPECT_EQ(m.tx, 276 - MENU_POINTER_GAP);   // quit, the tip short of its first letter
    EXPECT_EQ(m.ty, 320);
}

TEST_F(Menu, LeftAndRightStepAndWrapTheSettings) {
    struct Case {
        int screen, cursor, setting, start, key, expect;
    } const cases[] = {
        {SCR_SETUP, 1, JJ::level, 10, KEY::RIGHT, 1},
        {SCR_SETUP, 3, JJ::crate_rate, 0, KEY::LEFT, 100},
        {SCR_SETUP, 8, JJ::enemy_health, 1000, KEY::RIGHT, 20},
        {SCR_SETUP, 5, JJ::health1, 100, KEY::RIGHT, 110},
        {SCR_SETUP, 10, JJ::time_limit, 2, KEY::LEFT, 240},
        {SCR_SETUP, 4, JJ::start_weapon, 16, KEY::RIGHT, 0},
        {SCR_OPTIONS, 1, JJ::blood, 5, KEY::RIGHT, 1},
        {SCR_OPTIONS, 5, JJ::map_size, 1, KEY::LEFT, 6},
        {SCR_MODE, 1, JJ::mode, 1, KEY::LEFT, 3},
        {SCR_MODE, 2, JJ::hill_time, 600, KEY::RIGHT, 20},
        {SCR_MODE, 3, JJ::hill_moves, 2, KEY::RIGHT, 1},
        {SCR_MODE, 4, JJ::flag_time, 20, KEY::LEFT, 600},
    };
    for (const Case &c : cases) {
        on(c.screen, c.cursor);
        jj[c.setting] = c.start;
        press(c.key);
        EXPECT_EQ(jj[c.setting], c.expect) << "setting " << c.setting;
    }
    // A press also brings the screen's other settings back into range.
    jj[JJ::kill_limit] = 51;
    on(SCR_SETUP, 1);
    press(KEY::RIGHT);
    EXPECT_EQ(jj[JJ::kill_limit], 2);
}

TEST_F(Menu, ScreenModeChoosesTheMiniMapAndDerivedValuesFollow) {
    on(SCR_OPTIONS, 4);
    jj[JJ::screen_mode] = 2;
    press(KEY::RIGHT);
    EXPECT_EQ(jj[JJ::screen_mode], 3);
    EXPECT_EQ(jj[JJ::map_size], 1);
    EXPECT_EQ(jj[JJ::map_w], 80);
    EXPECT_EQ(jj[JJ::map_h], 50);
    press(KEY::LEFT, 2);
    EXPECT_EQ(jj[JJ::screen_mode], 1);
    EXPECT_EQ(jj[JJ::map_size], 3);
    EXPECT_EQ(jj[JJ::map_w], 160);
    on(SCR_OPTIONS, 1);
    press(KEY::RIGHT, 2);   // blood 3 -> 5
    EXPECT_EQ(j[J::blood_mult], 5);
}

TEST_F(Menu, TwoPlayerGameStartsFromMainThroughSetup) {
    press(KEY::DOWN);
    press(KEY::SPACE);
    // The press that opened the setup screen did not also open the game mode.
    EXPECT_EQ(m.screen, SCR_SETUP);
    EXPECT_EQ(m.cursor, 15);   // game mode
    press(KEY::DOWN);
    jj[JJ::players] = 1;
    press(KEY::SPACE);
    EXPECT_TRUE(m.leave);
    EXPECT_EQ(jj[JJ::players], 2);
    EXPECT_EQ(jj[JJ::quit], 0);
    menu_close();
    EXPECT_EQ((int)saved().size(), OPTIONS_COUNT);
}

TEST_F(Menu, MainItemsOnePlayerOptionsAndQuit) {
    jj[JJ::campaign_stage] = 1;
    press(KEY::SPACE);
    EXPECT_TRUE(m.leave);
    EXPECT_EQ(jj[JJ::players], 1);
    EXPECT_EQ(jj[JJ::campaign_stage], 0);

    menu_open(m);
    on(SCR_MAIN, 3);
    press(KEY::SPACE);
    EXPECT_EQ(m.screen, SCR_OPTIONS);
    EXPECT_EQ(m.cursor, 3);
    on(SCR_OPTIONS, 9);
    press(KEY::SPACE);
    EXPECT_EQ(m.screen, SCR_MAIN);
    EXPECT_EQ(m.cursor, 1);
    press(KEY::UP);
    press(KEY::SPACE);
    EXPECT_TRUE(m.leave);
    EXPECT_EQ(jj[JJ::quit], 1);
}

TEST_F(Menu, CrateListGrowsToFiftyShrinksAndIsNeverLeftEmpty) {
    on(SCR_SETUP, 2);
    jj[JJ::weapon_set] = 7;
    press(KEY::SPACE, 51);
    EXPECT_EQ(jj[JJ::crate_count], 50);
    for (int k = 0; k < 50; k++) ASSERT_EQ(jj[JJ::crate_list + k], 5);
    jj[JJ::weapon_set] = 19;
    press(KEY::SPACE);
    EXPECT_EQ(jj[JJ::crate_count], 49);

    // Leaving with an empty list and crates that are not the level's own.
    jj[JJ::crate_count] = 0;
    menu_close();
    EXPECT_EQ(jj[JJ::crate_count], 1);
    EXPECT_EQ(jj[JJ::crate_list], 0);
    jj[JJ::weapon_set] = 1;
    jj[JJ::crate_count] = 0;
    menu_close();
    EXPECT_EQ(jj[JJ::crate_count], 0);
}

TEST_F(Menu, DefiningKeysTakesSevenKeysInOrder) {
    const int keys[KEY_FUNCTIONS] = {KEY::J, KEY::L, KEY::I, KEY::K, KEY::SPACE, KEY::B, KEY::N};
    for (int p = 0; p < 2; p++) {
        set_default_settings();
        on(SCR_MODE, 5 + p);
        press(KEY::SPACE);
        ASSERT_EQ(m.screen, SCR_KEYS1 + p);
        ASSERT_EQ(m.key_n, 0);   // the space that opened the screen is not a key
        // The first key is held for many frames: it is still taken once.
        headless::set_key(keys[0], true);
        for (int i = 0; i < 10; i++) frame();
        headless::set_key(keys[0], false);
        frame();
        frame();
        EXPECT_EQ(m.key_n, 1);
        for (int k = 1; k < KEY_FUNCTIONS; k++) press(keys[k]);
        EXPECT_EQ(m.screen, SCR_MODE);
        EXPECT_EQ(m.cursor, 7);
        int got[2 * KEY_FUNCTIONS];
        for (int k = 0; k < 2 * KEY_FUNCTIONS; k++) got[k] = jj[JJ::keys + k];
        set_default_settings();
        for (int n = 0; n < KEY_FUNCTIONS; n++) {
            EXPECT_EQ(got[2 * n + p], keys[n]);
            EXPECT_EQ(got[2 * n + 1 - p], jj[JJ::keys + 2 * n + 1 - p]);   // the other player's
        }
    }
}

TEST_F(Menu, EscapeQuitsFromAnyScreenAndSaves) {
    const int screens[] = {SCR_MAIN, SCR_OPTIONS, SCR_SETUP, SCR_RESULTS, SCR_MODE, SCR_KEYS1, SCR_KEYS2,
                           SCR_REPLAYS, SCR_ONLINE};
    for (int screen : screens) {
        fs::remove(scratch_dir() + "/options.txt");
        menu_open(m);
        on(screen, 1);
        jj[JJ::blood] = 4;
        headless::set_key(KEY::ESC, true);
        frame();
        headless::set_key(KEY::ESC, false);
        ASSERT_TRUE(m.leave) << "screen " << screen;
        EXPECT_EQ(jj[JJ::quit], 1);
        menu_close();
        ASSERT_EQ((int)saved().size(), OPTIONS_COUNT);
        EXPECT_EQ(saved()[JJ::blood], 4);
    }
}

TEST_F(Menu, EscapeStillHeldFromTheMatchDoesNotQuit) {
    headless::set_key(KEY::ESC, true);
    menu_open(m);
    for (int i = 0; i < 5; i++) frame();
    EXPECT_FALSE(m.leave);
    headless::set_key(KEY::ESC, false);
    frame();
    headless::set_key(KEY::ESC, true);
    frame();
    EXPECT_TRUE(m.leave);
    EXPECT_EQ(jj[JJ::quit], 1);
}

TEST_F(Menu, PointerGlidesToItsTargetAndStays) {
    on(SCR_MAIN, 6);   // from (200, 140) to (270, 320)
    int n = 0;
    while ((m.vx != 0 || m.vy != 0 || n == 0) && n < 500) {
        frame();
        n++;
    }
    ASSERT_LT(n, 500);
    EXPECT_LE(std::hypot(m.sx - (276 - MENU_POINTER_GAP), m.sy - 320), 0.2f);
    float x = m.sx, y = m.sy;
    for (int i = 0; i < 20; i++) frame();
    EXPECT_EQ(m.sx, x);
    EXPECT_EQ(m.sy, y);
}

TEST_F(Menu, FramesArePacedAndShown) {
    long long before = headless::clock_ms();
    int shown = headless::shown_frames();
    for (int i = 0; i < 40; i++) frame();
    EXPECT_GE(headless::clock_ms() - before, 40 * MENU_FRAME_MS);
    EXPECT_LE(headless::clock_ms() - before, 40 * (MENU_FRAME_MS + 1));
    EXPECT_EQ(headless::shown_frames() - shown, 40);
}

TEST_F(Menu, EachPlayerIsHumanOrTheComputerAtAStrength) {
    // Setup rows 13 and 14; Right steps through the drivers and wraps.
    on(SCR_SETUP, 14);
    const int seen[] = {DRIVER::bot_easy, DRIVER::bot_normal, DRIVER::bot_hard, DRIVER::human};
    for (int d : seen) {
        press(KEY::RIGHT);
        EXPECT_EQ(prefs[PREF::p2_driver], d);
    }
    press(KEY::RIGHT, 3);
    on(SCR_SETUP, 13);
    press(KEY::LEFT);
    EXPECT_EQ(prefs[PREF::p1_driver], DRIVER::bot_hard);
    EXPECT_EQ(prefs[PREF::p2_driver], DRIVER::bot_hard);
    menu_close();
    // Kept in settings.txt, options.txt as it was.
    default_prefs();
    ASSERT_TRUE(load_prefs());
    EXPECT_EQ(prefs[PREF::p1_driver], DRIVER::bot_hard);
    EXPECT_EQ(prefs[PREF::p2_driver], DRIVER::bot_hard);
    EXPECT_EQ(saved().size(), (size_t)OPTIONS_COUNT);
}

TEST_F(Menu, ReplaysListsTheKeptMatchesNewestFirstAndPicksOne) {
    Replay r;
    r.data_hash = data_files_hash();
    std::memcpy(r.settings, jj, sizeof jj);
    r.settings[JJ::level] = 3;
    r.drivers[1] = DRIVER::bot_hard;
    const std::string older = keep_replay(r);
    r.data_hash ^= 1;   // from other data files: listed, not playable
    const std::string newest = keep_replay(r);
    on(SCR_MAIN, 4);
    press(KEY::SPACE);
    ASSERT_EQ(m.screen, SCR_REPLAYS);
    EXPECT_EQ(m.cursor, 1);
    press(KEY::SPACE);   // the newest cannot be played: nothing happens
    EXPECT_FALSE(m.leave);
    EXPECT_TRUE(menu_replay.empty());
    press(KEY::DOWN);
    press(KEY::SPACE);
    EXPECT_TRUE(m.leave);
    EXPECT_EQ(menu_replay, older);
    EXPECT_EQ(jj[JJ::quit], 0);
    menu_replay.clear();
    // Back is the last item.
    menu_open(m);
    open_replays_screen(m);
    press(KEY::UP);
    press(KEY::SPACE);
    EXPECT_EQ(m.screen, SCR_MAIN);
}

// A key still down when the menu opens (the Space that closed the game-over
// screen, Escape pressed with fire held) chooses nothing when it comes up;
// the next press of it does.
TEST_F(Menu, KeysHeldAsTheMenuOpensAreNoPresses) {
    struct Case {
        int key, screen, cursor;
    } const cases[] = {
        {KEY::SPACE, SCR_MAIN, 1},   // would start a campaign
        {KEY::DOWN, SCR_MAIN, 1},    // would move the cursor
        {KEY::SPACE, SCR_SETUP, 16}, // would start a two-player game
    };
    for (const Case &c : cases) {
        headless::set_key(c.key, true);
        menu_open(m);
        on(c.screen, c.cursor);
        for (int i = 0; i < 3; i++) frame();
        headless::set_key(c.key, false);
        for (int i = 0; i < 3; i++) frame();
        EXPECT_FALSE(m.leave) << c.key;
        EXPECT_EQ(m.screen, c.screen);
        EXPECT_EQ(m.cursor, c.cursor);
    }
    press(KEY::SPACE);
    EXPECT_TRUE(m.leave);
    EXPECT_EQ(jj[JJ::players], 2);
}

// Allegro reports Right Shift as Left Shift too: both come up in the same
// frame. The binding is Right Shift's own code, and Left Shift alone still
// binds as itself.
TEST_F(Menu, RightHandModifiersKeepTheirOwnCodes) {
    struct Case {
        int left, right;
    } const cases[] = {
        {KEY::LSHIFT, KEY::RSHIFT}, {KEY::LCONTROL, KEY::RCONTROL}, {KEY::ALT, KEY::ALTGR}};
    for (const Case &c : cases) {
        set_default_settings();
        on(SCR_KEYS2, 1);
        m.key_n = 0;
        headless::set_key(c.left, true);
        headless::set_key(c.right, true);
        frame();
        headless::set_key(c.left, false);
        headless::set_key(c.right, false);
        frame();
        frame();
        ASSERT_EQ(m.key_n, 1);
        EXPECT_EQ(jj[JJ::keys + 1], c.right);
        press(c.left);
        ASSERT_EQ(m.key_n, 2);
        EXPECT_EQ(jj[JJ::keys + 2 + 1], c.left);
    }
}

TEST_F(Menu, AKeyInUseIsRefusedWithAWord) {
    set_default_settings();
    on(SCR_KEYS2, 1);
    m.key_n = 0;
    const int p1_fire = jj[JJ::keys + 2 * 4];
    press(p1_fire);                 // player 1's fire
    EXPECT_EQ(m.key_n, 0);
    EXPECT_EQ(m.refused, p1_fire);
    EXPECT_EQ(jj[JJ::keys + 1], KEY::LEFT);   // unchanged
    press(KEY::RIGHT);              // player 2's own "right", asked later: free
    EXPECT_EQ(m.key_n, 1);
    EXPECT_EQ(m.refused, -1);
    EXPECT_EQ(jj[JJ::keys + 1], KEY::RIGHT);
    press(KEY::RIGHT);              // now "left" holds it
    EXPECT_EQ(m.key_n, 1);
    EXPECT_EQ(m.refused, KEY::RIGHT);
    press(KEY::LEFT);
    EXPECT_EQ(m.key_n, 2);
    EXPECT_EQ(jj[JJ::keys + 3], KEY::LEFT);
}

// The player colours are a setting of their own on the options screen.
TEST_F(Menu, ClassicLookIsAnOptionAndIsSaved) {
    load_prefs();
    prefs[PREF::classic_look] = 0;
    on(SCR_OPTIONS, 6);
    press(KEY::RIGHT);
    EXPECT_EQ(prefs[PREF::classic_look], 1);
    press(KEY::RIGHT);
    EXPECT_EQ(prefs[PREF::classic_look], 0);
    press(KEY::LEFT);
    EXPECT_EQ(prefs[PREF::classic_look], 1);
    menu_close();
    prefs[PREF::classic_look] = 0;
    ASSERT_TRUE(load_prefs());
    EXPECT_EQ(prefs[PREF::classic_look], 1);
}

// The Online screen: Host asks for a hosted match; Join takes the address
// as the platform types it (only what an address holds), not while empty;
// the input delay steps within 0..4.
TEST_F(Menu, OnlineScreenHostsJoinsTheTypedAddressAndSetsTheDelay) {
    net::online_request = net::OnlineRequest();
    on(SCR_ONLINE, 1);
    press(KEY::SPACE);
    EXPECT_TRUE(m.leave);
    EXPECT_EQ(net::online_request.ask, net::ASK::host);

    net::online_request = net::OnlineRequest();
    menu_open(m);
    on(SCR_ONLINE, 2);
    frame();
    ASSERT_TRUE(headless::text_input_on());
    press(KEY::ENTER);
    EXPECT_FALSE(m.leave);   // nothing typed yet
    headless::type_text("10.0.0.7 :2540!9x");
    frame();
    press(KEY::BACKSPACE);
    EXPECT_EQ(net::online_request.address, "10.0.0.7:25409");
    press(KEY::ENTER);
    EXPECT_TRUE(m.leave);
    EXPECT_EQ(net::online_request.ask, net::ASK::join);
    EXPECT_FALSE(headless::text_input_on());

    net::online_request = net::OnlineRequest();
    menu_open(m);
    on(SCR_ONLINE, 3);
    prefs[PREF::net_input_delay] = 2;
    press(KEY::RIGHT, 5);
    EXPECT_EQ(prefs[PREF::net_input_delay], 4);
    press(KEY::LEFT, 6);
    EXPECT_EQ(prefs[PREF::net_input_delay], 0);
    EXPECT_EQ(net::online_request.ask, net::ASK::nothing);
}

// The window's rows: a change takes effect at once, Alt+Enter anywhere shows
// in the row, and both are kept.
TEST_F(Menu, FullscreenAndSmoothScalingAreOptionsAndAreSaved) {
    load_prefs();
    plat::set_fullscreen(false);
    plat::set_smooth(false);
    on(SCR_OPTIONS, 7);
    press(KEY::RIGHT);
    EXPECT_TRUE(plat::fullscreen());
    EXPECT_EQ(prefs[PREF::fullscreen], 1);
    plat::set_fullscreen(false);   // as Alt+Enter does
    frame();
    EXPECT_EQ(prefs[PREF::fullscreen], 0);
    press(KEY::LEFT);
    EXPECT_TRUE(plat::fullscreen());
    press(KEY::DOWN);
    press(KEY::RIGHT);
    EXPECT_TRUE(headless::window_setup().smooth);
    EXPECT_EQ(prefs[PREF::smooth_scale], 1);
    menu_close();
    default_prefs();
    ASSERT_TRUE(load_prefs());
    EXPECT_EQ(prefs[PREF::fullscreen], 1);
    EXPECT_EQ(prefs[PREF::smooth_scale], 1);
    plat::set_fullscreen(false);
    plat::set_smooth(false);
}
