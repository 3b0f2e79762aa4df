// After start-up, neither a match frame nor a menu frame may allocate memory
// or open a file. The allocator and fopen of this test binary count while a
// run is being watched.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "core/files.h"
#include "core/game_loop.h"
#include "core/records.h"
#include "gfx/gfx.h"
#include "menus/menus.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {
std::atomic<bool> watching{false};
std::atomic<long> allocations{0}, opens{0};

using Fopen = FILE *(*)(const char *, const char *);
Fopen real_fopen = nullptr;
Fopen real_fopen64 = nullptr;
// Looked up before any watching: dlsym may allocate.
[[gnu::constructor]] void find_real_fopen() {
    real_fopen = (Fopen)dlsym(RTLD_NEXT, "fopen");
    real_fopen64 = (Fopen)dlsym(RTLD_NEXT, "fopen64");
}

inline void allocated() {
    if (watching.load(std::memory_order_relaxed)) allocations++;
}
}  // namespace

extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void __libc_free(void *);

void *malloc(size_t n) {
    allocated();
    return __libc_malloc(n);
}
void *calloc(size_t n, size_t k) {
    allocated();
    return __libc_calloc(n, k);
}
void *realloc(void *p, size_t n) {
    allocated();
    return __libc_realloc(p, n);
}
void free(void *p) { __libc_free(p); }

FILE *fopen(const char *path, const char *mode) {
    if (watching.load(std::memory_order_relaxed)) opens++;
    return real_fopen(path, mode);
}
FILE *fopen64(const char *path, const char *mode) {
    if (watching.load(std::memory_order_relaxed)) opens++;
    return real_fopen64(path, mode);
}
}

namespace {
enum : int {
    FRAMES = 1000,
    WARM_UP = 100,        // the level's first frames, before watching
    SOUND_ROOM = 256,     // sound log entries made room for before watching
};

// Tapped keys: both players walk, aim, jump and fire all the time, and the
// menu cursor runs up and down.
struct Tap {
    int key, period, len;
};
const Tap MATCH_KEYS[] = {
    {KEY::F, 30, 15},   {KEY::RSHIFT, 34, 17}, {KEY::A, 400, 200}, {KEY::D, 400, 150},
    {KEY::T, 90, 5},    {KEY::W, 120, 30},     {KEY::LEFT, 500, 250}, {KEY::ENTER, 70, 5},
    {KEY::H, 200, 20},
};
const Tap MENU_KEYS[] = {{KEY::DOWN, 20, 5}, {KEY::UP, 70, 5}};

template <size_t N>
void press(const Tap (&taps)[N], int frame) {
    for (const Tap &t : taps) headless::set_key(t.key, frame % t.period < t.len);
}

// The headless sound log is a test aid that grows: give it room first and
// empty it every frame, so only the game's own allocations count.
void room_for_sounds() {
    for (int i = 0; i < SOUND_ROOM; i++) plat::play_sample(0, 0, 0, 0, 0);
    headless::clear_sounds();
}

class FrameBudget : public ::testing::Test {
protected:
    void SetUp() override {
        set_data_dir(GAME_DIR);
        headless::reset();
        ASSERT_EQ(startup(5), 0) << headless::last_message();
        timer_rest = 0;
        room_for_sounds();
    }
    void TearDown() override {
        watching = false;
        shutdown_game();
    }
    static void watch(bool on) {
        if (on) allocations = opens = 0;
        watching = on;
    }
};

TEST_F(FrameBudget, MatchFramesNeitherAllocateNorOpenFiles) {
    for (int players : {2, 1}) {
        jj[JJ::players] = players;
        start_match();
        for (int n = 0; n < WARM_UP; n++) game_frame();
        watch(true);
        for (int n = 0; n < FRAMES; n++) {
            press(MATCH_KEYS, n);
            game_frame();
            headless::clear_sounds();
        }
        watch(false);
        EXPECT_EQ(allocations.load(), 0) << players << " players";
        EXPECT_EQ(opens.load(), 0) << players << " players";
    }
}

TEST_F(FrameBudget, MenuFramesNeitherAllocateNorOpenFiles) {
    graph(1);
    MenuState m;
    menu_open(m);
    watch(true);
    for (int n = 0; n < FRAMES && !m.leave; n++) {
        press(MENU_KEYS, n);
        menu_frame(m);
        headless::clear_sounds();
    }
    watch(false);
    EXPECT_FALSE(m.leave);
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(opens.load(), 0);
}
}  // namespace
