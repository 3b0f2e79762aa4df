// Walkers, flyers, barrels and drone guns.
//
// Every picture is placed by the enemy drawing code with a fixed offset from
// the body's centre, and its non-zero pixels are the body's hit shape, so the
// sizes below follow those offsets:
//   walker     13 x 8,  from centre - (6, 4): feet on row 7 (centre + 3)
//   flyer      17 x 17, from centre - (8, 8)
//   barrel     13 x 15, from centre - (6, 12): the drum stands on row 14
//              (centre + 2), just above the ground a resting shot touches
//   drone gun  body 9 x 9 from centre - 4, barrel 21 x 21 from centre - 10,
//              strut anchor 5 x 5 from the anchor point - 2
// Walkers and flyers face right; the game mirrors them. Light comes from the
// top left as on the Grolm and the weapon art. Pure functions of their inputs
// (no randomness at all), so a bake is byte-identical from run to run.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "paint.h"
#include "sprites.h"

namespace bake {

namespace {

using paint::stamp;

using u8 = uint8_t;
constexpr double kPi = 3.14159265358979323846;

// ---- palette roles (assets/palette/ROLES.md) ----
constexpr u8 kWhite = 16, kYellow = 17;
constexpr u8 kBlood0 = 18;  // blood 18..23 dark to bright, flesh 24..29 on to pale
constexpr u8 kLeaf0 = 35;   // vegetation 35..41: the walker's hide
constexpr u8 kBone = 42;
constexpr u8 kFire0 = 56;   // fire 56..63
constexpr u8 kInk = 100, kInk2 = 101, kRivet = 107;
constexpr u8 kSteel0 = 126; // steel 126..133
constexpr u8 kRust0 = 134;  // rusted iron 134..141
constexpr u8 kOil = 11;

u8 clampi(int base, int n, int i) { return u8(base + std::clamp(i, 0, n - 1)); }
u8 red(int i) { return clampi(kBlood0, 12, i); }  // 18 (deep) .. 29 (pale flesh)
u8 leaf(int i) { return clampi(kLeaf0, 7, i); }
u8 fire(int i) { return clampi(kFire0, 8, i); }
u8 steel(int i) { return clampi(kSteel0, 8, i); }
u8 rust(int i) { return clampi(kRust0, 8, i); }

// Brightness 0..1 of a point on a ball of radius r, lit from the top left.
double ball_light(double dx, double dy, double r) {
    double nz2 = 1 - (dx * dx + dy * dy) / (r * r);
    double nz = nz2 > 0 ? std::sqrt(nz2) : 0;
    double l = (-dx * 0.55 - dy * 0.65) / r + nz * 0.55;
    return std::clamp(0.35 + 0.65 * l, 0.0, 1.0);
}

// ======================= walker: s129, s130 =======================
// A low armoured crawler: a domed back ridged with bone spikes, a heavy head
// carried low in front with one glowing eye and a jaw full of teeth. Frame 0
// (also shown standing) plants the legs swept back, frame 1 swings them
// forward.
constexpr int kWalkerW = 13, kWalkerH = 8;

Image walker(int frame) {
    static const char *const body[] = {
        "...s.s.s.....",
        "..oSoSoSo....",
        ".oLHLLLLGoo..",
        "oGLGGGGGGGGo.",
        "oGGGGGGGGoeGo",
        ".oddddddoGGGo",
    };
    static const char *const legs[2][2] = {
        {"..l..l..l.ttm", ".cc.cc.cc...."},
        {"...l..l..ltmt", "...cc.cc.cc.."},
    };
    static const u8 vals[] = {kBone, leaf(0), leaf(2), leaf(4), leaf(6),
                              leaf(1), fire(6), kInk, kWhite, leaf(0), kInk2};
    static const char *const keys = "soGLHdemtlc";
    Image img(kWalkerW, kWalkerH);
    stamp(img, 0, 0, body, 6, keys, vals);
    stamp(img, 0, 6, legs[frame], 2, keys, vals);
    // Spike bases sit in the hide.
    for (int x : {3, 5, 7}) img.set(x, 1, kBone);
    return img;
}

template <int F>
Image gen_walker(const Palette &) { return walker(F); }

// ======================= flyer: s131..s134 =======================
// A fire-spitting bat: a round red body with a yellow eye and a glowing maw,
// a leathery wing beating up, level, down and rising again (10 frames each
// in the game, so the beat takes 40 frames). The body bobs against the beat.
constexpr int kFlyerSize = 17;

// A wing in one pose, in picture pixels with the body at its rest place:
// the arm runs from the shoulder to the wrist, three fingers fan out from
// the wrist, and the membrane's trailing edge sags between the finger tips
// back to the flank.
struct Pt {
    double x, y;
};
struct WingPose {
    Pt wrist, tip[3], sag[2];
    int bob;  // body offset, pixels down
};

constexpr Pt kShoulder = {7, 5}, kFlank = {6, 8};

const WingPose kWing[4] = {
    {{6, 0.5}, {{1.5, -0.5}, {0, 3.5}, {2.5, 6}}, {{2.3, 2.4}, {3.0, 4.8}}, 1},     // up
    {{3.5, 3}, {{-0.5, 3.5}, {0, 7}, {3, 9}}, {{2.0, 5.4}, {3.0, 7.8}}, 0},        // level
    {{4, 8.5}, {{-0.5, 10.5}, {1.5, 13.5}, {4.5, 14.2}}, {{1.8, 11.0}, {3.4, 12.8}}, -1},  // down
    {{5, 2}, {{2, 1}, {1, 4}, {3, 7}}, {{2.8, 2.6}, {2.9, 5.4}}, 0},               // rising
};

bool inside(const Pt *poly, int n, double x, double y) {
    bool in = false;
    for (int i = 0, j = n - 1; i < n; j = i++)
        if ((poly[i].y > y) != (poly[j].y > y) &&
            x < poly[j].x + (poly[i].x - poly[j].x) * (y - poly[j].y) / (poly[i].y - poly[j].y))
            in = !in;
    return in;
}

void bone(Image &img, Pt a, Pt b, u8 v) {
    int n = int(std::ceil(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)))) + 1;
    for (int i = 0; i <= n; ++i) {
        double t = double(i) / n;
        img.set(int(std::lround(a.x + (b.x - a.x) * t)), int(std::lround(a.y + (b.y - a.y) * t)), v);
    }
}

void wing(Image &img, const WingPose &p) {
    const Pt poly[] = {kShoulder, p.wrist, p.tip[0], p.sag[0], p.tip[1], p.sag[1], p.tip[2], kFlank};
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (inside(poly, 8, x, y)) {
                double dx = x - p.wrist.x, dy = y - p.wrist.y;
                img.set(x, y, dx * dx + dy * dy < 9 ? rust(3) : rust(2));
            }
    bone(img, p.wrist, p.tip[1], rust(0));
    bone(img, p.wrist, p.tip[2], rust(0));
    bone(img, kShoulder, p.wrist, red(8));
    bone(img, p.wrist, p.tip[0], red(7));
}

Image flyer(int frame) {
    const WingPose &p = kWing[frame];
    Image img(kFlyerSize, kFlyerSize);
    const int cx = 8, cy = 8 + p.bob;
    // Tail and the claws tucked under the body.
    img.set(cx - 4, cy + 3, red(1));
    img.set(cx - 5, cy + 4, red(1));
    img.set(cx - 6, cy + 4, red(0));
    img.set(cx - 1, cy + 5, kBone);
    img.set(cx + 1, cy + 5, kBone);
    // Body.
    const double r = 4.2;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            double dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy > r * r) continue;
            double l = ball_light(dx, dy, r);
            bool rim = dx * dx + dy * dy > (r - 0.9) * (r - 0.9) && dx + dy > 0;
            img.set(x, y, rim ? red(1) : paint::ramp(red(2), red(7), l));
        }
    // Ears.
    img.set(cx + 1, cy - 4, red(5));
    img.set(cx + 2, cy - 5, red(4));
    // Eye, looking ahead.
    img.set(cx + 2, cy - 2, kYellow);
    img.set(cx + 3, cy - 2, kYellow);
    img.set(cx + 2, cy - 1, kYellow);
    img.set(cx + 3, cy - 1, kInk);
    // Maw with fangs and the fire inside.
    img.set(cx + 1, cy + 2, kInk);
    img.set(cx + 2, cy + 2, fire(5));
    img.set(cx + 3, cy + 2, fire(7));
    img.set(cx + 4, cy + 1, kWhite);
    img.set(cx + 4, cy + 2, kInk);
    img.set(cx + 3, cy + 3, kWhite);
    // The wing over the body's back; it rides with the body's bob.
    Image w(kFlyerSize, kFlyerSize);
    wing(w, p);
    for (int y = 0; y < kFlyerSize; ++y)
        for (int x = 0; x < kFlyerSize; ++x)
            if (w.get(x, y - p.bob)) img.set(x, y, w.get(x, y - p.bob));
    return img;
}

template <int F>
Image gen_flyer(const Palette &) { return flyer(F); }

// ======================= barrel: s288, s297..s300 =======================
// A red fuel drum with rolled rims and a yellow-and-black hazard band, lit
// from the left. Damage builds up over the five states (health 400+, 300s,
// 200s, 100s, below 100): chipped paint, dents, a leaking hole, and at last a
// split seam glowing with the fire that is eating it (it smokes then).
constexpr int kBarrelW = 13, kBarrelH = 15;

struct Mark {
    int wear, x, y;
};

Image barrel(int wear) {
    Image img(kBarrelW, kBarrelH);
    const double cx = 6;
    for (int y = 0; y < kBarrelH; ++y)
        for (int x = 0; x < kBarrelW; ++x) {
            double s = (x - cx) / 6.5;  // -1 .. 1 across the drum
            if ((y == 0 || y == kBarrelH - 1) && std::fabs(x - cx) > 5) continue;  // round corners
            int light = std::clamp(int(std::lround(5.5 - 5.0 * s - 2.5 * s * s)), 0, 6);
            u8 v;
            if (y == 0) {
                v = red(light + 2);  // lid rim
            } else if (y == 1) {
                v = (x == 4 || x == 5) ? kInk2 : red(light + 1);  // lid and bung
            } else if (y == 3 || y == 11) {
                v = red(light + 2);  // rolled ribs catch the light
            } else if (y == 4 || y == 12) {
                v = red(light - 1);
            } else if (y >= 6 && y <= 8) {
                bool yellow = ((x + y) / 2) % 2 == 0;
                if (yellow) v = light >= 3 ? kYellow : fire(5);
                else v = light >= 3 ? kInk2 : kInk;
            } else if (y == 14) {
                v = red(std::max(0, light - 2));
            } else {
                v = red(light);
            }
            img.set(x, y, v);
        }
    // Damage, in a fixed order so a drum only ever gets worse.
    static const Mark chips[] = {{1, 2, 10}, {1, 9, 3}, {1, 4, 13}, {2, 7, 10}, {2, 1, 5}, {3, 10, 9}};
    for (const Mark &m : chips)
        if (m.wear <= wear) {
            img.set(m.x, m.y, steel(5));
            img.set(m.x + 1, m.y, steel(3));
        }
    static const Mark dents[] = {{2, 3, 9}, {2, 9, 12}, {3, 6, 4}, {3, 2, 13}};
    for (const Mark &m : dents)
        if (m.wear <= wear) {
            img.set(m.x, m.y, red(0));
            img.set(m.x + 1, m.y, red(0));
            img.set(m.x, m.y - 1, red(6));
        }
    if (wear >= 3) {
        // A hole on the dark side, leaking oil down to the base.
        img.set(9, 9, kInk);
        for (int y = 10; y <= 13; ++y) img.set(9, y, kOil);
        for (int x : {3, 8}) img.set(x, 7, rust(3));  // band scorched
        img.set(1, 0, 0);  // lid rim bent
        img.set(0, 1, 0);
    }
    if (wear >= 4) {
        // Split seam glowing down the front, flames at the bung.
        static const int seam[][2] = {{5, 2}, {6, 3}, {6, 4}, {5, 5}, {5, 9}, {6, 10}, {6, 11}, {5, 12}};
        for (const auto &q : seam) img.set(q[0], q[1], fire(q[1] % 2 ? 7 : 5));
        img.set(4, 0, fire(5));
        img.set(5, 0, fire(7));
        img.set(6, 0, fire(6));
    }
    return img;
}

template <int W>
Image gen_barrel(const Palette &) { return barrel(W); }

// ======================= drone gun: s301, s302..s317, s318 =======================
// An armoured ball hung on struts. Its gun is a separate picture in sixteen
// headings, drawn under the ball; the struts end in bolted anchor plates.

// Ball, 9 x 9 around its centre: steel lit from the top left with a welded
// seam and a red sensor lamp. The whole disc is solid: it is the gun's hit
// shape.
Image gen_drone_body(const Palette &) {
    Image img(9, 9);
    const double r = 4.45;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            double dx = x - 4, dy = y - 4, d2 = dx * dx + dy * dy;
            if (d2 > r * r) continue;
            double l = ball_light(dx, dy, r);
            u8 v = paint::ramp(steel(0), steel(7), l);
            if (d2 > (r - 1.0) * (r - 1.0) && dx + dy > 1) v = steel(0);
            if (y == 5 && std::fabs(dx) < 4) v = dx < -1 ? steel(3) : steel(1);  // seam
            img.set(x, y, v);
        }
    img.set(4, 3, kInk);     // lamp socket
    img.set(4, 4, kInk);
    img.set(3, 3, red(5));   // lamp
    img.set(3, 4, red(3));
    img.set(2, 2, steel(7)); // glint
    for (int x : {1, 7}) img.set(x, 5, kRivet);
    return img;
}

// Gun, 21 x 21 around the ball's centre, pointing along heading n x 22.5
// degrees (0 right, 4 down, 8 left, 12 up). Only the part outside the ball
// (radius 4.5) shows: a ringed barrel with a flared muzzle, lit from the
// top left whatever its heading.
Image gun(int n) {
    Image img(21, 21);
    const double ang = n * kPi / 8, c = std::cos(ang), s = std::sin(ang);
    // World-space side of the barrel facing the light.
    const double lit_side = (-s) * -0.55 + c * -0.65;  // light . (across axis)
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) {
            double dx = x - 10, dy = y - 10;
            double u = dx * c + dy * s, v = -dx * s + dy * c;
            double av = std::fabs(v);
            bool mount = u >= 2.5 && u < 5.8 && av < 2.05;    // collar at the ball
            bool tube = u >= 2.5 && u < 8.4 && av < 1.3;
            bool muzzle = u >= 8.4 && u < 9.9 && av < 1.45;
            if (!mount && !tube && !muzzle) continue;
            // -1 .. 1 across the barrel, toward the lit side positive.
            double across = std::clamp(v * (lit_side >= 0 ? 1 : -1) / (mount ? 2.05 : muzzle ? 1.45 : 1.3), -1.0, 1.0);
            int shade = int(std::lround(3.5 + 3.0 * across * std::min(1.0, std::fabs(lit_side) * 1.3 + 0.25)));
            u8 v8;
            if (muzzle) v8 = u > 9.0 && av < 0.6 ? kInk : steel(shade - 1);
            else if (mount) v8 = steel(shade - 1);
            else v8 = steel(shade);
            img.set(x, y, v8);
        }
    return img;
}

template <int N>
Image gen_drone_gun(const Palette &) { return gun(N); }

// Anchor plate, 5 x 5 around the strut's end: a bolted steel bracket.
Image gen_drone_anchor(const Palette &) {
    static const char *const rows[] = {".aab.", "ablcd", "alkcd", "bccdd", ".ddd."};
    static const u8 v[] = {steel(6), steel(4), steel(3), steel(1), kRivet, kInk};
    Image img(5, 5);
    stamp(img, 0, 0, rows, 5, "abcdlk", v);
    return img;
}

}  // namespace

const std::vector<PictureGenerator> &enemy_generators() {
    static const std::vector<PictureGenerator> table = {
        {"s129", "walker, legs back (also standing)", gen_walker<0>},
        {"s130", "walker, legs forward", gen_walker<1>},
        {"s131", "flyer, wing up", gen_flyer<0>},
        {"s132", "flyer, wing level", gen_flyer<1>},
        {"s133", "flyer, wing down", gen_flyer<2>},
        {"s134", "flyer, wing rising", gen_flyer<3>},
        {"s288", "barrel, whole", gen_barrel<0>},
        {"s297", "barrel, chipped", gen_barrel<1>},
        {"s298", "barrel, dented", gen_barrel<2>},
        {"s299", "barrel, leaking", gen_barrel<3>},
        {"s300", "barrel, burning", gen_barrel<4>},
        {"s301", "drone gun ball", gen_drone_body},
        {"s302", "drone gun barrel 0", gen_drone_gun<0>},
        {"s303", "drone gun barrel 1", gen_drone_gun<1>},
        {"s304", "drone gun barrel 2", gen_drone_gun<2>},
        {"s305", "drone gun barrel 3", gen_drone_gun<3>},
        {"s306", "drone gun barrel 4", gen_drone_gun<4>},
        {"s307", "drone gun barrel 5", gen_drone_gun<5>},
        {"s308", "drone gun barrel 6", gen_drone_gun<6>},
        {"s309", "drone gun barrel 7", gen_drone_gun<7>},
        {"s310", "drone gun barrel 8", gen_drone_gun<8>},
        {"s311", "drone gun barrel 9", gen_drone_gun<9>},
        {"s312", "drone gun barrel 10", gen_drone_gun<10>},
        {"s313", "drone gun barrel 11", gen_drone_gun<11>},
        {"s314", "drone gun barrel 12", gen_drone_gun<12>},
        {"s315", "drone gun barrel 13", gen_drone_gun<13>},
        {"s316", "drone gun barrel 14", gen_drone_gun<14>},
        {"s317", "drone gun barrel 15", gen_drone_gun<15>},
        {"s318", "drone gun strut anchor", gen_drone_anchor},
    };
    return table;
}

}  // namespace bake
