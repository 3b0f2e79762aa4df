// Shared set-up for the unit tests: a scratch data directory, the headless
// backend reset, and the screen and settings in their start-up state.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/random.h"
#include "input/keyboard.h"
#include "platform/headless.h"

// Holds or lets go of a player's bound key and hands the keys to the players
// as this frame's actions, the way the frame loop does before the controls.
inline void hold_bound_key(int kb, bool down, int p = 0) {
    headless::set_key(j[J::keys + kb + p], down);
    for (int q = 0; q < 2; q++) frame_actions[q] = keyboard_actions(q);
}

// A test's own data directory, emptied for every test.
std::string scratch_dir();
// Writes a file into the scratch directory.
void write_file(const std::string &name, const std::string &text);
void write_bytes(const std::string &name, const std::vector<uint8_t> &bytes);
// Writes an 8-bit BMP of w x h pixels given top row first.
void write_bmp(const std::string &name, int w, int h, const std::vector<uint8_t> &px);
// The bytes of a BMP, for tests that cut or corrupt one.
std::vector<uint8_t> bmp_bytes(int w, int h, const std::vector<uint8_t> &px);
// A font whose every glyph is solid ink and every width w.
void write_solid_font(int width);

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Reads a pixel of the virtual screen.
    static int at(int x, int y) { return vs[y * jsx + x]; }
    // Sets up the sprite table with one sprite of w x h at the store's start.
    static void make_sprite(int s, int w, int h, const std::vector<uint8_t> &px, int offset = 0);
};

// A match in progress without a level: bodies, shots, dots, ammunition and
// platform cells cleared, both players alive and facing right with the
// level-start values of their game state and the default keys.
class MatchTest : public GameTest {
protected:
    void SetUp() override;
};

// Points the game at the baked data of the build.
void use_baked_data();
