#include "fuzz.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/game_loop.h"
#include "core/records.h"
#include "core/state_hash.h"
#include "gfx/gfx.h"
#include "menus/prefs.h"
#include "platform/headless.h"

namespace fs = std::filesystem;

namespace fuzz {

static std::string dir;
static std::vector<uint8_t> state;   // the match begin() started
static std::vector<uint8_t> sprites;  // the sprite store as baked
static SpriteInfo sprite_table[NUM_SPRITES];
static uint8_t font[TEX_SIZE];
static int settings[JJ_SIZE];

// The baked data, linked into a folder of our own so inputs never touch it.
static void make_data_dir() {
    dir = (fs::temp_directory_path() / ("grolms_fuzz_" + std::to_string(getpid()))).string();
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto &e : fs::directory_iterator(GAME_DIR))
        if (e.is_regular_file()) fs::create_symlink(e.path(), fs::path(dir) / e.path().filename());
    std::atexit([] { fs::remove_all(dir); });
    set_data_dir(dir.c_str());
}

void begin() {
    static bool started = false;
    if (!started) {
        make_data_dir();
        headless::reset();
        headless::set_auto_clock(true);
        if (startup(1) != 0) {
            std::fprintf(stderr, "the game did not start over %s\n", GAME_DIR);
            std::abort();
        }
        start_match();
        state.resize(state_size());
        save_state(state.data());
        sprites.assign(swad, swad + SWAD_SIZE);
        std::memcpy(sprite_table, SWINF, sizeof SWINF);
        std::memcpy(font, tex, sizeof tex);
        std::memcpy(settings, jj, sizeof jj);
        started = true;
    }
    // Only what an input can have changed is put back here; play() puts
    // back the whole match.
    headless::reset();
    headless::set_auto_clock(true);
    std::memcpy(jj, settings, sizeof jj);
    std::memcpy(tex, font, sizeof tex);
    default_prefs();
    timer_rest = 0;
}

void put(const char *name, const uint8_t *data, size_t n) {
    std::string path = dir + "/" + name;
    std::remove(path.c_str());   // the link to the baked file, or the last input
    FILE *fp = std::fopen(path.c_str(), "wb");
    if (!fp) std::abort();
    if (n) std::fwrite(data, 1, n, fp);
    std::fclose(fp);
}

// Right and fire for both players: they walk, dig, shoot and carve.
static void run(int frames) {
    const int held[] = {jj[JJ::keys + 2], jj[JJ::keys + 3], jj[JJ::keys + 8], jj[JJ::keys + 9]};
    for (int k : held) headless::set_key(k, true);
    for (int i = 0; i < frames; i++)
        if (game_frame()) break;
    for (int k : held) headless::set_key(k, false);
}

void play(int frames) {
    restore_state(state.data());
    std::memcpy(swad, sprites.data(), SWAD_SIZE);
    std::memcpy(SWINF, sprite_table, sizeof SWINF);
    run(frames);
}

void restart(int frames) {
    start_match();
    run(frames);
}

void use_small_levels() {
    static bool done = false;
    if (done) return;
    for (int n = 0; n <= 10; n++) {
        std::string path = dir + "/l" + std::to_string(n) + ".txt";
        fs::remove(path);
        fs::copy_file(SEEDS_DIR "/level/small.txt", path);
    }
    done = true;
}

}  // namespace fuzz
