// The SDL backend's pieces that need no window: the frame through the
// palette, where the frame sits in a window, the key table, the mixer and
// the datafile reader.
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafile.h"
#include "platform/datafile.h"
#include "platform/sdl_keys.h"
#include "platform/sdl_mixer.h"
#include "platform/sdl_scale.h"

TEST(SdlFrame, ConvertsThroughThePaletteRowByRow) {
    uint32_t pal[256];
    for (int i = 0; i < 256; i++) pal[i] = 0xff000000u | (uint32_t)i * 0x010101u;
    pal[7] = sdlscale::argb({63, 0, 32});
    EXPECT_EQ(pal[7], 0xffff0082u);   // 6-bit components reach the full 8-bit range
    // Three rows of two pixels out of a screen with four-byte rows.
    const uint8_t px[12] = {7, 1, 99, 99, 2, 3, 99, 99, 255, 0, 99, 99};
    std::vector<uint32_t> out(3 * 5, 0xdeadbeef);
    sdlscale::convert(px, 4, 2, 3, pal, out.data(), 5);
    const uint32_t want[3][2] = {{pal[7], pal[1]}, {pal[2], pal[3]}, {pal[255], pal[0]}};
    for (int y = 0; y < 3; y++) {
        for (int x = 0; x < 2; x++) EXPECT_EQ(out[y * 5 + x], want[y][x]) << x << "," << y;
        EXPECT_EQ(out[y * 5 + 2], 0xdeadbeefu);   // nothing written past the frame's width
    }
}

TEST(SdlFrame, PlacesTheFrameWithItsShapeKept) {
    struct { int fw, fh, ww, wh; bool whole; sdlscale::Rect r; } const cases[] = {
        {640, 400, 1280, 800, true, {0, 0, 1280, 800}},      // exact double
        {640, 400, 1920, 1080, true, {320, 140, 1280, 800}}, // whole pixels, bars all round
        {640, 400, 1920, 1080, false, {96, 0, 1728, 1080}},  // smooth: as tall as fits
        {640, 400, 800, 600, true, {80, 100, 640, 400}},
        {640, 400, 1000, 1000, false, {0, 187, 1000, 625}},  // bars above and below
        {640, 400, 320, 300, true, {0, 50, 320, 200}},       // smaller than one pixel each
        {320, 200, 1280, 800, true, {0, 0, 1280, 800}},      // the small modes scale by 4
        {640, 480, 1280, 800, true, {320, 160, 640, 480}},
        {640, 400, 0, 0, true, {0, 0, 0, 0}},
    };
    for (auto c : cases) {
        sdlscale::Rect r = sdlscale::place(c.fw, c.fh, c.ww, c.wh, c.whole);
        EXPECT_EQ(r.x, c.r.x) << c.ww << "x" << c.wh;
        EXPECT_EQ(r.y, c.r.y) << c.ww << "x" << c.wh;
        EXPECT_EQ(r.w, c.r.w) << c.ww << "x" << c.wh;
        EXPECT_EQ(r.h, c.r.h) << c.ww << "x" << c.wh;
    }
    EXPECT_EQ(sdlscale::largest_scale(640, 400, 1920, 1050), 2);   // a desktop with a panel
    EXPECT_EQ(sdlscale::largest_scale(640, 400, 2560, 1440), 3);
    EXPECT_EQ(sdlscale::largest_scale(640, 400, 800, 600), 1);
    EXPECT_EQ(sdlscale::largest_scale(640, 400, 600, 300), 1);      // never below one
}

TEST(SdlKeys, ScancodesGiveTheGamesOwnCodes) {
    struct { int sdl, game; } const cases[] = {
        {SDL_SCANCODE_A, KEY::A}, {SDL_SCANCODE_Z, KEY::Z}, {SDL_SCANCODE_0, KEY::K0},
        {SDL_SCANCODE_1, KEY::K1}, {SDL_SCANCODE_KP_0, KEY::PAD0}, {SDL_SCANCODE_KP_9, KEY::PAD9},
        {SDL_SCANCODE_F12, KEY::F12}, {SDL_SCANCODE_RETURN, KEY::ENTER},
        {SDL_SCANCODE_KP_ENTER, KEY::ENTER_PAD}, {SDL_SCANCODE_PERIOD, KEY::STOP},
        {SDL_SCANCODE_SPACE, KEY::SPACE}, {SDL_SCANCODE_ESCAPE, KEY::ESC},
        {SDL_SCANCODE_LEFT, KEY::LEFT}, {SDL_SCANCODE_DOWN, KEY::DOWN},
        // Both sides of each modifier stay apart, with the old numbers.
        {SDL_SCANCODE_LSHIFT, 103}, {SDL_SCANCODE_RSHIFT, 104}, {SDL_SCANCODE_LCTRL, 105},
        {SDL_SCANCODE_RCTRL, 106}, {SDL_SCANCODE_LALT, 107}, {SDL_SCANCODE_RALT, 108},
        {SDL_SCANCODE_CAPSLOCK, 114}, {SDL_SCANCODE_MUTE, -1}, {SDL_SCANCODE_UNKNOWN, -1},
    };
    for (auto c : cases) EXPECT_EQ(sdlkeys::game_key(c.sdl), c.game) << c.sdl;
    // Every key the game names, and the numbered ones between, is reachable
    // and comes back as itself.
    for (int code = KEY::A; code < KEY::MAX; code++) {
        if (code >= 99 && code <= 102) continue;   // keys no SDL board has
        int sc = sdlkeys::scancode_of(code);
        ASSERT_GE(sc, 0) << code;
        EXPECT_EQ(sdlkeys::game_key(sc), code);
    }
}

namespace {
// A sample of `frames` frames of a constant level at the mixer's own rate.
datafile::Sample tone(int frames, int16_t level = 16000, int freq = 1000) {
    datafile::Sample s;
    s.freq = freq;
    s.pcm.assign((size_t)frames, level);
    return s;
}
int frames_until_silent(sdlmix::Mixer &m, int voice) {
    int n = 0;
    int16_t out[2];
    while (m.busy(voice) && n < 100000) {
        m.mix(out, 1);
        n++;
    }
    return n - 1;   // the last call only found it finished
}
}  // namespace

TEST(SdlMixer, PitchScalesTheLength) {
    datafile::Sample s = tone(1000);
    for (auto c : {std::pair<int, int>{1000, 1000}, {2000, 500}, {500, 2000}}) {
        sdlmix::Mixer m(1000, 7);
        int v = m.play(&s, 255, 128, c.first, 128);
        ASSERT_GE(v, 0);
        EXPECT_EQ(frames_until_silent(m, v), c.second) << "freq " << c.first;
    }
    // A sample recorded at twice the output rate plays twice as fast.
    datafile::Sample fast = tone(1000, 16000, 2000);
    sdlmix::Mixer m(1000, 7);
    EXPECT_EQ(frames_until_silent(m, m.play(&fast, 255, 128, 1000, 128)), 500);
}

TEST(SdlMixer, VolumeAndPan) {
    datafile::Sample s = tone(100, 16000);
    struct { int vol, pan, left, right; } const cases[] = {
        {255, 0, 8000, 0},        // hard left: half the range per voice
        {255, 255, 0, 8000},
        {255, 128, 3984, 4015},   // centre: the two sides share it
        {128, 0, 4015, 0},
        {0, 128, 0, 0},
    };
    for (auto c : cases) {
        sdlmix::Mixer m(1000, 7);
        m.play(&s, c.vol, c.pan, 1000, 128);
        int16_t out[2];
        m.mix(out, 1);
        EXPECT_NEAR(out[0], c.left, 1) << c.vol << "/" << c.pan;
        EXPECT_NEAR(out[1], c.right, 1) << c.vol << "/" << c.pan;
    }
    // Voices add up and stop at the ends of the range instead of wrapping.
    sdlmix::Mixer m(1000, 7);
    datafile::Sample loud = tone(100, 32767);
    for (int i = 0; i < 7; i++) m.play(&loud, 255, 0, 1000, 128);
    int16_t out[2];
    m.mix(out, 1);
    EXPECT_EQ(out[0], 32767);
}

TEST(SdlMixer, AFullMixerGivesWayByPriority) {
    datafile::Sample s[8];
    for (auto &x : s) x = tone(1000);
    sdlmix::Mixer m(1000, 7);
    const int prio[7] = {50, 10, 128, 10, 200, 60, 90};
    for (int i = 0; i < 7; i++) ASSERT_EQ(m.play(&s[i], 255, 128, 1000, prio[i]), i);
    // Below every voice: not played, nothing cut.
    EXPECT_EQ(m.play(&s[7], 255, 128, 1000, 5), -1);
    // Equal to the lowest: the older of the two lowest voices gives way.
    EXPECT_EQ(m.play(&s[7], 255, 128, 1000, 10), 1);
    EXPECT_EQ(m.playing(1), &s[7]);
    EXPECT_EQ(m.play(&s[7], 255, 128, 1000, 255), 3);
    EXPECT_EQ(m.play(&s[7], 255, 128, 1000, 255), 1);   // the 10 it got is now the lowest
    // A finished voice is free again for anything.
    sdlmix::Mixer n(1000, 1);
    datafile::Sample blip = tone(3);
    n.play(&blip, 255, 128, 1000, 255);
    frames_until_silent(n, 0);
    EXPECT_EQ(n.play(&s[0], 255, 128, 1000, 0), 0);
}

namespace {
std::vector<uint8_t> baked_two() {
    bake::DatSample a{"a", 22050, {0, 128, 255}};
    bake::DatSample b{"b", 11025, {128, 129}};
    return bake::encode_sample_datafile({a, b});
}
std::string parse_error(const std::vector<uint8_t> &bytes) {
    std::vector<datafile::Sample> out;
    std::string error;
    if (datafile::parse(bytes.data(), bytes.size(), out, error)) return "";
    EXPECT_FALSE(error.empty());
    return error;
}
}  // namespace

TEST(SdlDatafile, ReadsWhatTheBakerWrites) {
    std::vector<uint8_t> bytes = baked_two();
    std::vector<datafile::Sample> out;
    std::string error;
    ASSERT_TRUE(datafile::parse(bytes.data(), bytes.size(), out, error)) << error;
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].freq, 22050);
    EXPECT_EQ(out[0].channels, 1);
    EXPECT_EQ(out[0].pcm, (std::vector<int16_t>{-32768, 0, 32512}));
    EXPECT_EQ(out[1].freq, 11025);
    EXPECT_EQ(out[1].frames(), 2);
    EXPECT_EQ(out[1].priority, datafile::DEFAULT_PRIORITY);

    // The game's own sound file.
    ASSERT_TRUE(datafile::load(GAME_DIR "/vudida.dat", out, error)) << error;
    ASSERT_EQ(out.size(), 27u);
    for (const auto &s : out) EXPECT_GT(s.frames(), 0);
}

TEST(SdlDatafile, RefusesCutDamagedAndPackedFiles) {
    const std::vector<uint8_t> good = baked_two();
    // Cut anywhere: always a message, never a crash or a short sample.
    for (size_t n = 0; n < good.size(); n++) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + (long)n);
        EXPECT_NE(parse_error(cut), "") << "cut at " << n;
    }
    struct { size_t at; uint8_t value; const char *says; } const cases[] = {
        {3, '!', "packed"},           // the packed magic
        {0, 'x', "not a datafile"},
        {8, 0x7f, "objects"},         // an absurd object count
        {29, 0xff, "packed"},         // an object's size marked compressed
        {44, 9, "holds"},             // a sample longer than its object
        {38, 7, "bit"},               // 7-bit data
    };
    for (auto c : cases) {
        std::vector<uint8_t> bad = good;
        bad[c.at] = c.value;
        EXPECT_NE(parse_error(bad).find(c.says), std::string::npos)
            << "byte " << c.at << ": " << parse_error(bad);
    }
    std::vector<datafile::Sample> out;
    std::string error;
    EXPECT_FALSE(datafile::load("/nonexistent/vudida.dat", out, error));
    EXPECT_NE(error.find("/nonexistent/vudida.dat"), std::string::npos);
}
