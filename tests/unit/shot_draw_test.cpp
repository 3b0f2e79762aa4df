// Drawing the shots: which picture each shot shows, and the frame-timed
// shots that the drawing pass counts and frees.
#include <cstring>
#include <vector>

#include "fixture.h"
#include "gfx/gfx.h"
#include "weapons/shots.h"

// Each case redraws the whole shot table into the two-view screen; camera 2 sits at (50, 20), so a
// landscape point shows in view 2 at (x - 50 + psx, y - 20).
class ShotDraw : public GameTest {
protected:
    // Clears the shot and dot tables, recounts them and gives every sprite a one-pixel picture, so
    // any drawn sprite can be told apart by the colour of a single screen pixel.
    void SetUp() override {
        GameTest::SetUp();
        std::memset(SHT, 0, sizeof SHT);
        std::memset(DTS, 0, sizeof DTS);
        recount_tables();
        std::memset(jblk, 0, sizeof jblk);
        jj[JJ::players] = 2;
        // Every sprite a single pixel of its own colour.
        for (int s = 0; s < NUM_SPRITES; s++) make_sprite(s, 1, 1, {colour(s)}, s);
        j[J::cam2_x] = 50;
        j[J::cam2_y] = 20;
    }
    // Colours run 1..254 and are never 0, so a drawn pixel always differs from blank screen;
    // sprite 254 wraps to colour 1, the same as sprite 0.
    static uint8_t colour(int s) { return (uint8_t)(s % 254 + 1); }
    static int shot(int type, int timer, float x, float y, float vx = 0, float vy = 0, int aux = 0) {
        return new_sht(1, type, timer, x, y, vx, vy, 0, aux, 0);
    }
    // Is sprite s drawn at landscape point (x, y) minus offset o in both views?
    static bool drawn(int s, float x, float y, int o) {
        int v1 = at((int)(x - o), (int)(y - o));
        // Example: x 100.7, y 60.2, o 2 gives view 1 pixel (98, 58) and view 2 pixel (48 + psx,
        // 38), the cast truncating after the offset is taken off.
        int v2 = at((int)(x - 50 - o) + psx, (int)(y - 20 - o));
        return v1 == colour(s) && v2 == colour(s);
    }
    // Counts the non-zero bytes of the screen buffer, i.e. every pixel either view has drawn.
    static int inked() {
        int n = 0;
        for (int i = 0; i < jsx * jsy; i++) n += vs[i] != 0;
        return n;
    }
};

TEST_F(ShotDraw, EachTypeShowsItsSprite) {
    const struct { int type, timer; float vx, vy; int aux, sprite, o; } cases[] = {
        {SHOT::bullet, 20, 0, 0, 1, 1, 2},             // struck: first puff frame
        {SHOT::bullet, 1, 0, 0, 1, 5, 2},              // its last drawn frame
        {SHOT::grenade, 300, 0, 0, 0, 16, 4},
        {SHOT::grenade, 12, 0, 0, 0, 172, 12},
        {SHOT::cluster_grenade, 300, 0, 0, 0, 286, 4},
        {SHOT::rocket, 2000, 0, 2, 0, 254, 4},          // straight down
        {SHOT::rocket, 2000, -2, 0, 0, 258, 4},         // left
        {SHOT::rocket, 20, 0, 0, 0, 63, 16},
        {SHOT::dart, 2000, 0, -2, 1, 103, 2},           // straight up
        {SHOT::digger, 2000, 2, 0, 1, 50, 4},
        {SHOT::digger, 3, 0, 0, 1, 21, 16},
        {SHOT::firework, 300, 0, 0, 0, 108, 4},
        {SHOT::firework, 0, 0, 0, 0, 115, 16},
        {SHOT::jet_wreck, 2000, 2, 0, 0, 266, 8},
        {SHOT::swarm, 300, 0, 0, 0, 138, 2},
        {SHOT::swarm_bomb, 300, 0, 0, 0, 136, 4},
        {SHOT::splat_ball, 39, 0, 0, 1, 32, 4},
        {SHOT::splat_ball, 39, 0, 0, -1, 39, 4},
        {SHOT::splat_ball, 0, 0, 0, 1, 39, 4},
        {SHOT::bomblet, 300, 0, 0, 0, 285, 2},
        {SHOT::bomblet, 20, 0, 0, 0, 170, 12},
        {SHOT::crate, 12000, 0, 0, 0, 78, 4},
        {SHOT::crate, 12000, 0, 0, 8, 86, 4},
        {SHOT::crate, 12000, 0, 0, 10, 107, 4},
        {SHOT::crate, 12000, 0, 0, 16, 287, 4},
        {SHOT::mine, 200000, 0, 0, 0, 22, 2},           // unarmed
        {SHOT::mine, 199900, 0, 0, 0, 23, 2},           // armed 100 passes later
    };
    for (auto &c : cases) {
        // TEST_F runs SetUp only once, so each case calls it again to clear the tables and any
        // pixels the previous case left behind.
        SetUp();
        shot(c.type, c.timer, 100.7f, 60.2f, c.vx, c.vy, c.aux);
        draw_shts();
        EXPECT_TRUE(drawn(c.sprite, 100.7f, 60.2f, c.o))
            << "type " << c.type << " timer " << c.timer << " wants sprite " << c.sprite;
    }
}

TEST_F(ShotDraw, FlyingBulletIsOnePixelAndSpawnerIsInvisible) {
    shot(SHOT::bullet, 2000, 100.7f, 60.2f);
    draw_shts();
    // A bullet in flight is a single pixel of colour 7 at its truncated position, not a sprite,
    // one pixel in each view.
    EXPECT_EQ(at(100, 60), 7);
    EXPECT_EQ(at(50 + psx, 40), 7);
    EXPECT_EQ(inked(), 2);
    SetUp();
    // A spawner at timer 0 must leave the whole screen untouched.
    shot(SHOT::crate_spawner, 0, 100, 60, 100, 60);
    draw_shts();
    EXPECT_EQ(inked(), 0);
}

TEST_F(ShotDraw, ExplodingMineShowsBlastAndMine) {
    shot(SHOT::mine, 10, 100, 60);
    draw_shts();
    // A mine at timer 10 shows the blast sprite (offset 16) and, on top of it, the armed mine
    // sprite (offset 2).
    EXPECT_TRUE(drawn(17 + 2, 100, 60, 16));
    EXPECT_TRUE(drawn(23, 100, 60, 2));
}

TEST_F(ShotDraw, DropletIsCountedByTheFrameAndDrawnOnItsLast) {
    int a = shot(SHOT::droplet, 20, 100, 60, 1, 0);
    int b = shot(SHOT::droplet, 1, 140, 60, 1, 0);
    // Active 2 marks a droplet that has already hurt someone.
    SHT[b].active = 2;   // spent droplets count down and show too
    draw_shts();
    // The drawing pass, not the game pass, takes one off a droplet's timer; the one at timer 1
    // reaches its end and is freed, yet it is still drawn in that pass.
    EXPECT_EQ(SHT[a].timer, 19);
    EXPECT_EQ(SHT[a].active, 1);
    EXPECT_TRUE(drawn(6, 100, 60, 4));
    EXPECT_EQ(SHT[b].active, 0);
    EXPECT_TRUE(drawn(10, 140, 60, 4));
}

TEST_F(ShotDraw, DropletOnTheGroundStops) {
    // Land under the droplet's pixel makes the drawing pass zero both velocity components.
    ls[60 * LS_W + 100] = 150;
    int a = shot(SHOT::droplet, 20, 100, 60, 1, 0.5f);
    draw_shts();
    EXPECT_EQ(SHT[a].vx, 0);
    EXPECT_EQ(SHT[a].vy, 0);
}

TEST_F(ShotDraw, TracedBeamIsShownOnceAndFreed) {
    // A traced beam holds its end point in x, y and its start point in vx, vy, with timer 0.
    int traced = shot(SHOT::beam, 0, 130, 60, 100, 60);   // ran from (100, 60) to (130, 60)
    int waiting = shot(SHOT::beam, 2, 10, 10, 2, 0);      // an orb's, not yet traced
    draw_shts();
    EXPECT_EQ(SHT[traced].active, 0);
    EXPECT_EQ(SHT[waiting].active, 1);
    for (int x = 100; x <= 130; x++) EXPECT_EQ(at(x, 60), 52) << x;
    // The beam's end point (130, 60) in view 2: 130 - 50 = 80, 60 - 20 = 40.
    EXPECT_EQ(at(80 + psx, 40), 52);
    EXPECT_EQ(at(10, 10), 0);
    // With the screen cleared, a second pass must draw nothing, because the traced beam was freed
    // in the first.
    std::memset(vs, 0, sizeof vs);
    draw_shts();
    EXPECT_EQ(at(115, 60), 0);
}

TEST_F(ShotDraw, BeamOrbSendsAStarOfBeamsAndCountsItsFrames) {
    int orb = new_sht(1, SHOT::beam_orb, 400, 100, 60, 0.5f, 0.25f, 0, 0, 0);
    draw_shts();
    EXPECT_TRUE(drawn(142, 100, 60, 4));
    EXPECT_EQ(SHT[orb].timer, 399);
    const int angles[5] = {144, 195, 246, 41, 92};   // trunc(k * 51.2 + 400 % 256) & 255
    for (int k = 0; k < 5; k++) {
        const Shot &s = SHT[orb + 1 + k];
        // The five beams sit in later slots, and this pass does not run them, so each keeps its
        // timer of 2.
        EXPECT_EQ(s.active, 1);   // left alone by the pass that made it
        EXPECT_EQ(s.type, SHOT::beam);
        EXPECT_EQ(s.timer, 2);
        EXPECT_EQ(s.aux, 1);
        EXPECT_EQ(s.foe, 1);
        EXPECT_EQ(s.x, 100.5f);
        EXPECT_EQ(s.y, 60.25f);
        EXPECT_FLOAT_EQ(s.vx, 2 * jcos[angles[k]]);
        EXPECT_FLOAT_EQ(s.vy, 2 * jsin[angles[k]]);
    }
    // At timer 1 the next drawing pass counts the orb down and frees it.
    SHT[orb].timer = 1;
    draw_shts();
    EXPECT_EQ(SHT[orb].active, 0);
}
