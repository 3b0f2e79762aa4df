/*
 * Gives the unit tests a shared starting point: a scratch directory private to this process that
 * serves as the data directory, helpers that write text, raw bytes or 8-bit BMP files into it, and
 * the GameTest and MatchTest fixtures. GameTest::SetUp wipes and recreates the scratch directory,
 * resets the headless platform, clears the screen, ground and sprite tables and the j array, and
 * seeds the random generator, so each test starts from the same state. MatchTest layers match
 * state on top of that and gives players 0 and 1 active bodies with 1000 health and fixed weapon
 * timings. make_sprite writes straight into the sprite tables, so tests pick offsets into swad
 * that do not overlap.
 */
#include "fixture.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "bmp_write.h"
#include "core/files.h"
#include "collision/collision.h"
#include "core/random.h"
#include "core/state_hash.h"
#include "gfx/gfx.h"
#include "platform/headless.h"

namespace fs = std::filesystem;

// Built once per process from the temp directory and the process id, so test processes running in
// parallel never share files.
std::string scratch_dir() {
    static std::string dir = [] {
        fs::path p = fs::temp_directory_path() / ("grolms_test_" + std::to_string(::getpid()));
        return p.string();
    }();
    return dir;
}

void write_file(const std::string &name, const std::string &text) {
    // The unnamed stream is destroyed at the end of the statement, which closes the file and
    // flushes the text before any later read.
    std::ofstream(scratch_dir() + "/" + name, std::ios::binary) << text;
}

void write_bytes(const std::string &name, const std::vector<uint8_t> &bytes) {
    std::ofstream out(scratch_dir() + "/" + name, std::ios::binary);
    out.write((const char *)bytes.data(), (std::streamsize)bytes.size());
}

// The default palette is used, so only the palette indices in px carry meaning.
std::vector<uint8_t> bmp_bytes(int w, int h, const std::vector<uint8_t> &px) {
    bake::Image img(w, h);
    img.px = px;
    return bake::encode_bmp8(img, bake::Palette{});
}

void write_bmp(const std::string &name, int w, int h, const std::vector<uint8_t> &px) {
    write_bytes(name, bmp_bytes(w, h, px));
}

void write_solid_font(int width) {
    std::string s;
    // Writes TEX_SIZE space-separated numbers: 1 for entries below 6663 and the given width from
    // 6663 on.
    for (int i = 0; i < TEX_SIZE; i++) s += i >= 6663 ? std::to_string(width) + " " : "1 ";
    write_file("tex.txt", s);
    // loadtex reads tex.txt from the data directory, so this only works after SetUp has pointed
    // that directory at the scratch folder.
    loadtex();
}

void GameTest::SetUp() {
    // Removing the folder first stops files written by an earlier test from being seen by this
    // one.
    fs::remove_all(scratch_dir());
    fs::create_directories(scratch_dir());
    set_data_dir(scratch_dir().c_str());
    headless::reset();
    // The headless platform is told there are 27 samples, which covers the sample numbers the
    // tests check, such as 16, 21 and 23.
    headless::set_sample_count(27);
    std::memset(vs, 0, sizeof vs);
    std::memset(ls, 0, sizeof ls);
    touch_all_rows();   // cleared by hand: summaries of the ground must look again
    recount_tables();   // tests clear and fill the dot and shot tables by hand
    std::memset(SWINF, 0, sizeof SWINF);
    std::memset(j, 0, sizeof j);
    set_default_settings();
    jsx = 640;
    jsy = 400;
    psx = 320;
    psy = 400;
    trig_tables();
    // A fixed seed makes the random draws repeat from run to run, so ranges and counts that depend
    // on jitter stay stable.
    jsrand(1);
}

void GameTest::make_sprite(int s, int w, int h, const std::vector<uint8_t> &px, int offset) {
    // The entry holds the offset into swad together with the width and height.
    SWINF[s] = {offset, w, h};
    // Copies px.size() bytes, so px is expected to hold w * h values.
    std::memcpy(swad + offset, px.data(), px.size());
}

// SetUp resets the data directory, so this call has to come after SetUp to take effect.
void use_baked_data() { set_data_dir(GAME_DIR); }

void MatchTest::SetUp() {
    GameTest::SetUp();
    clear_match_state();
    // Copies the 14 key bindings from the settings in jj into the match array j.
    for (int k = 0; k < 14; k++) j[J::keys + k] = jj[JJ::keys + k];
    for (int p = 0; p < 2; p++) {
        j[J::auto_count + p] = 1;
        j[J::auto_period + p] = 5;
        j[J::since_shot + p] = 1000;
        j[J::reload + p] = 10;
        j[J::max_charge + p] = 100;
        // Sets three per-player fields to -1 in one chained assignment.
        j[J::missile + p] = j[J::jet_time + p] = j[J::ride_dot + p] = -1;
        j[J::last_weapon + p] = 16;
        j[J::jet_dir + p] = 192;
        Body &b = PLR[p];
        b.facing = 1;
        b.active = 1;
        b.health = b.max_health = 1000;
        b.mass = 1;
        b.mask_sprite = -1;
    }
}
