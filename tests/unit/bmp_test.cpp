// The picture readers: placement, clipping, transparency and damaged files.
#include "fixture.h"
#include "gfx/gfx.h"
#include "terrain/terrain.h"

using Readers = GameTest;

TEST_F(Readers, McgaClipsAtTheLeftEdge) {
    write_bmp("p.bmp", 4, 2, {1, 2, 3, 4, 5, 6, 7, 8});
    dobmp_mcga("p.bmp", -3, 0, 1);
    EXPECT_EQ(at(0, 0), 4);
    EXPECT_EQ(at(0, 1), 8);
    EXPECT_EQ(at(1, 0), 0);
    dobmp_mcga("p.bmp", 10, 10, -1);   // mirrored
    EXPECT_EQ(at(10, 10), 4);
    EXPECT_EQ(at(13, 10), 1);
}

TEST_F(Readers, ViewTargets) {
    write_bmp("p.bmp", 2, 1, {5, 0});
    dobmp("p.bmp", psx, 0, 1, 1);          // clipped away, not rejected
    dobmp("p.bmp", psx + 1, 0, 1, 1);      // rejected
    dobmp("p.bmp", 0, 0, 1, 2);            // view 2 lands psx to the right
    EXPECT_EQ(at(psx, 0), 5);
    EXPECT_EQ(at(psx + 1, 0), 0);          // 0 is transparent
    int n = 0;
    for (int i = 0; i < 640 * 400; i++) n += vs[i] != 0;
    EXPECT_EQ(n, 1);
}

TEST_F(Readers, BackgroundCopiesZerosToo) {
    std::memset(bg, 9, sizeof bg);
    write_bmp("g.bmp", 2, 2, {0, 1, 2, 0});
    dobmpbg("g.bmp", 318, 118);
    EXPECT_EQ(bg[118 * 320 + 318], 0);
    EXPECT_EQ(bg[118 * 320 + 319], 1);
    EXPECT_EQ(bg[119 * 320 + 318], 2);
    EXPECT_EQ(bg[0], 9);
}

TEST_F(Readers, LandscapeHardeningAndOrientation) {
    write_bmp("m.bmp", 1, 1, {7});
    struct { int before, after; } const hard[] = {{0, 100}, {57, 157}, {99, 199}, {100, 100},
                                                 {150, 150}, {230, 230}};
    for (auto c : hard) {
        ls[10 * LS_W + 10] = (uint8_t)c.before;
        dobmpls("m.bmp", 10, 10, 0, 1);
        EXPECT_EQ(ls[10 * LS_W + 10], c.after) << c.before;
    }
    write_bmp("rb.bmp", 2, 2, {4, 0, 0, 9});   // top row red (4), bottom blue (9)
    dobmpls("rb.bmp", 100, 100, 2, 0);         // upside down
    EXPECT_EQ(ls[100 * LS_W + 101], 9);
    EXPECT_EQ(ls[101 * LS_W + 100], 4);
    dobmpls("rb.bmp", 200, 100, 3, 0);         // both
    EXPECT_EQ(ls[100 * LS_W + 200], 9);
    EXPECT_EQ(ls[101 * LS_W + 201], 4);
    dobmpls("rb.bmp", 1279, 799, 0, 0);        // only the corner pixel fits
    EXPECT_EQ(ls[799 * LS_W + 1279], 4);
}

TEST_F(Readers, DirtSplashIsCentredAndSparesHardGround) {
    write_bmp("d.bmp", 5, 5, std::vector<uint8_t>(25, 68));
    drwls("d.bmp", 100, 100, 1);
    EXPECT_EQ(ls[98 * LS_W + 98], 68);
    EXPECT_EQ(ls[102 * LS_W + 102], 68);
    EXPECT_EQ(ls[103 * LS_W + 102], 0);
    std::memset(ls, 0, sizeof ls);
    ls[100 * LS_W + 200] = 150;   // indestructible
    ls[100 * LS_W + 201] = 40;    // scenery
    ls[100 * LS_W + 202] = 210;   // destructible: covered
    drwls("d.bmp", 200, 100, -1); // mirrored: 199..203
    EXPECT_EQ(ls[98 * LS_W + 198], 0);
    EXPECT_EQ(ls[98 * LS_W + 203], 68);
    EXPECT_EQ(ls[100 * LS_W + 200], 150);
    EXPECT_EQ(ls[100 * LS_W + 201], 40);
    EXPECT_EQ(ls[100 * LS_W + 202], 68);
}

TEST_F(Readers, SpriteIsStoredTopRowFirst) {
    write_bmp("s.bmp", 3, 2, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(load_spic("s.bmp", 1000, 5), 1006);
    EXPECT_EQ(SWINF[5].offset, 1000);
    EXPECT_EQ(SWINF[5].w, 3);
    EXPECT_EQ(SWINF[5].h, 2);
    for (int i = 0; i < 6; i++) EXPECT_EQ(swad[1000 + i], i + 1);
    EXPECT_EQ(load_spic("missing.bmp", 77, 6), 77);
    EXPECT_EQ(SWINF[6].w, 0);
}

TEST_F(Readers, DamagedFilesNeverOverrun) {
    // A picture cut short: what is there is drawn, nothing is read past it.
    std::vector<uint8_t> b = bmp_bytes(4, 4, std::vector<uint8_t>(16, 3));
    b.resize(1078 + 6);
    write_bytes("cut.bmp", b);
    dobmp_mcga("cut.bmp", 0, 0, 1);
    EXPECT_EQ(at(0, 3), 3);   // the bottom row comes first in the file
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(load_spic("cut.bmp", 0, 1), 16);
    EXPECT_EQ(swad[12], 3);
    EXPECT_EQ(swad[0], 0);

    // A header claiming 65535 rows of 65535 pixels does not fit the store.
    b = bmp_bytes(1, 1, {1});
    b[18] = b[19] = b[22] = b[23] = 0xff;
    write_bytes("huge.bmp", b);
    EXPECT_EQ(load_spic("huge.bmp", 500, 2), 500);
    EXPECT_EQ(SWINF[2].w, 0);
    dobmp_mcga("huge.bmp", 0, 0, 1);
    dobmpls("huge.bmp", 0, 0, 0, 0);

    // A sprite that would pass the end of the store is refused.
    write_bmp("s.bmp", 10, 10, std::vector<uint8_t>(100, 1));
    EXPECT_EQ(load_spic("s.bmp", SWAD_SIZE - 50, 3), SWAD_SIZE - 50);
    EXPECT_EQ(load_spic("s.bmp", SWAD_SIZE - 100, 3), SWAD_SIZE);

    // Zero rows, other bit depths and a file of a few bytes draw nothing.
    b = bmp_bytes(3, 1, {1, 1, 1});
    b[22] = 0;
    write_bytes("zero.bmp", b);
    EXPECT_EQ(load_spic("zero.bmp", 10, 4), 10);
    b = bmp_bytes(3, 1, {1, 1, 1});
    b[28] = 24;
    write_bytes("rgb.bmp", b);
    write_bytes("tiny.bmp", {'B', 'M', 1});
    std::memset(vs, 0, sizeof vs);
    dobmp_mcga("rgb.bmp", 0, 0, 1);
    dobmp_mcga("tiny.bmp", 0, 0, 1);
    for (int i = 0; i < 640 * 400; i++) ASSERT_EQ(vs[i], 0);
}
