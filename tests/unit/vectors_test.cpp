// Unit vectors, angles, direction numbers and distances.
#include <gtest/gtest.h>

#include "players/rope.h"
#include "weapons/vectors.h"

// Delta (3,4) has length 5, so the unit vector is (0.6, 0.8); two equal points give (0, 0) instead
// of a division by zero.
TEST(Vectors, UnitVectors) {
    float ux = 9, uy = 9;
    get_vect(10, 10, 13, 14, &ux, &uy);
    EXPECT_FLOAT_EQ(ux, 0.6f);
    EXPECT_FLOAT_EQ(uy, 0.8f);
    get_vect(5, 5, 5, 5, &ux, &uy);
    EXPECT_EQ(ux, 0.0f);
    EXPECT_EQ(uy, 0.0f);
    // get_r_vect normalises a raw vector, so (-3, 0) becomes (-1, 0).
    get_r_vect(-3, 0, &ux, &uy);
    EXPECT_FLOAT_EQ(ux, -1.0f);
    EXPECT_EQ(uy, 0.0f);
    get_r_vect(0.000001f, 0, &ux, &uy);   // too short to have a direction
    EXPECT_EQ(ux, 0.0f);
}

TEST(Vectors, AnglesStayInTheirQuadrant) {
    const struct { float x, y; int a; } cases[] = {
        {1, 1, 31},        {1, -1, 223},     {-1, 1, 95},     {-1, -1, 159},
        {0.0005f, -3, 192}, {-2, 0.0005f, 128}, {0, 0, 64},    {5, 0, 0},
        {0, 2, 64},        {1, 0.01f, 0},    {0.01f, -1, 192}, {-1, -0.01f, 128},
    };
    // A turn has 256 steps; each case is near an axis or on a diagonal, and near-axis vectors land
    // exactly on 0, 64, 128 or 192, while (0, 0) yields 64.
    for (auto &c : cases) EXPECT_EQ(get_A(c.x, c.y), c.a) << c.x << "," << c.y;
}

TEST(Vectors, DirectionNumbers) {
    const struct { int a, eight, sixteen; } cases[] = {
        {0, 1, 0},    {15, 1, 1},   {16, 2, 1},   {48, 2, 3},  {49, 3, 3},   {204, 7, 13},
        {205, 8, 13}, {240, 8, 15}, {241, 1, 15}, {7, 1, 0},   {8, 1, 1},    {247, 1, 15},
        {248, 1, 0},  {255, 1, 0},  {128, 5, 8},  {192, 7, 12},
    };
    // The cases mark each sector edge: eight directions numbered 1..8 (15→1, 16→2, 48→2, 49→3, 241
    // wraps to 1) and sixteen numbered 0..15 (7→0, 8→1, 248 wraps to 0).
    for (auto &c : cases) {
        EXPECT_EQ(get_anum((uint8_t)c.a), c.eight) << c.a;
        EXPECT_EQ(get_anum2((uint8_t)c.a), c.sixteen) << c.a;
    }
    EXPECT_EQ(get_shot_ang(0, 0), 3);
    EXPECT_EQ(get_shot_ang2(0, 0), 4);
    EXPECT_EQ(get_shot_ang(-2, 0), 5);
    EXPECT_EQ(get_shot_ang2(0, -7), 12);
}

TEST(Vectors, Distances) {
    EXPECT_EQ(dist(0, 0, 3, 4), 5.0f);
    EXPECT_EQ(dist(1, 1, 1, 1), 0.0f);
    // dist2 is the squared distance as an integer: (-2,7) to (1,3) is 9 + 16 = 25.
    EXPECT_EQ(dist2(0, 0, 3, 4), 25);
    EXPECT_EQ(dist2(-2, 7, 1, 3), 25);
}
