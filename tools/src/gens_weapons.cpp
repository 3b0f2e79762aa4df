// Shots, particles, explosions, crates, weapon pictures, force templates and weight maps.
//
// Most pictures here are shapes described in continuous coordinates and
// sampled once per pixel, so the same grenade or rocket can be drawn as a
// 9 x 9 sprite, turned into 16 headings, or blown up for the HUD picture.
// Everything is a pure function of its inputs (seeded noise only), so the
// bake is byte-identical from run to run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "noise.h"
#include "paint.h"
#include "sprites.h"

namespace bake {

namespace {

using paint::stamp;

using u8 = uint8_t;
constexpr double kPi = 3.14159265358979323846;

// ---- palette roles (assets/palette/ROLES.md) ----
constexpr u8 kWhite = 16, kYellow = 17;
constexpr u8 kBloodDeep = 18, kBloodDark = 20, kBloodMid = 21, kBlood = 23;
constexpr u8 kFlesh = 27, kFleshLight = 28;
constexpr u8 kPurpleDark = 30, kPurple = 31, kPurpleMid = 32, kPurpleLight = 33;
constexpr u8 kGreenDark = 36, kGreen = 37, kGreenLight = 38, kGreenShine = 39;
constexpr u8 kMist1 = 49, kMist2 = 50, kMist3 = 51, kBeam = 52, kBeamWhite = 53;
constexpr u8 kFire0 = 56;  // fire ramp 56 (deep red) .. 63 (white hot)
constexpr u8 kEarth = 64;  // earth 64..75, dark to light
constexpr u8 kStone = 76;  // stone greys 76..83: smoke
constexpr u8 kWood = 84;   // wood 84..91
constexpr u8 kTeal = 92;   // teal crystal 92..95
constexpr u8 kViolet = 96; // violet crystal 96..99
constexpr u8 kInk = 100, kInk2 = 101, kRivet = 107;
constexpr u8 kSteel = 126;  // steel 126..133
constexpr u8 kRust = 134;   // rusted iron 134..141
constexpr u8 kBrass = 190;  // brass 190..199
constexpr u8 kGlow = 232;   // streak glow 232..239, animated by the game

u8 fire(int i) { return u8(kFire0 + std::max(0, std::min(7, i))); }
u8 steel(int i) { return u8(kSteel + std::max(0, std::min(7, i))); }
u8 stone(int i) { return u8(kStone + std::max(0, std::min(7, i))); }
u8 brass(int i) { return u8(kBrass + std::max(0, std::min(9, i))); }
u8 wood(int i) { return u8(kWood + std::max(0, std::min(7, i))); }
u8 rust(int i) { return u8(kRust + std::max(0, std::min(7, i))); }
u8 earth(int i) { return u8(kEarth + std::max(0, std::min(11, i))); }

// ---- drawing helpers ----
void fill(Image &img, int x0, int y0, int x1, int y1, u8 v) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) img.set(x, y, v);
}

void line(Image &img, double x0, double y0, double x1, double y1, u8 v) {
    int n = int(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)))) + 1;
    for (int i = 0; i <= n; ++i) {
        double t = n ? double(i) / n : 0;
        img.set(int(std::lround(x0 + (x1 - x0) * t)), int(std::lround(y0 + (y1 - y0) * t)), v);
    }
}

// A shape in local coordinates: u along the heading, v across it (v > 0 is
// the shape's underside), one unit per sprite pixel. Returns 0 for empty.
using Shape = std::function<u8(double u, double v)>;

// Samples a shape at every pixel centre of a w x h picture, turned to the
// heading `ang` (radians, 0 right, y down). With `upright`, headings to the
// left are mirrored so the shape's top stays up (cockpits, canopies).
Image render(int w, int h, double ang, const Shape &f, double scale = 1, bool upright = false) {
    Image img(w, h);
    const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
    const double c = std::cos(ang), s = std::sin(ang);
    const bool flip = upright && c < -1e-6;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double dx = (x - cx) / scale, dy = (y - cy) / scale;
            double u = dx * c + dy * s, v = -dx * s + dy * c;
            if (flip) v = -v;
            img.set(x, y, f(u, v));
        }
    return img;
}

// Shade of a lit sphere: light from the top left; 0 (dark) .. 1 (lit).
double sphere_light(double dx, double dy, double r) {
    double nz2 = 1 - (dx * dx + dy * dy) / (r * r);
    double nz = nz2 > 0 ? std::sqrt(nz2) : 0;
    double l = (-dx * 0.55 - dy * 0.65) / r + nz * 0.55;
    return std::max(0.0, std::min(1.0, 0.35 + 0.65 * l));
}

// A ball of one ramp, lit from the top left, with a dark rim.
u8 ball(double dx, double dy, double r, u8 lo, int steps, u8 rim) {
    double d2 = dx * dx + dy * dy;
    if (d2 > r * r) return 0;
    if (d2 > (r - 0.9) * (r - 0.9) && dx + dy > 0) return rim;
    return u8(lo + std::lround(sphere_light(dx, dy, r) * (steps - 1)));
}

// 4 x 4 ordered dither threshold, 0..1: spreads a fraction evenly over cells.
double bayer(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (m[y & 3][x & 3] + 0.5) / 16.0;
}

// ======================= shapes shared by sprite and picture =======================

// Grenade: olive ball with a brass cap and a lever on its right shoulder.
u8 grenade_shape(double u, double v, u8 body_lo, int steps, u8 rim, bool segmented) {
    double by = v - 0.5;
    if (u >= -0.9 && u <= 0.9 && v >= -3.4 && v < -2.1) return brass(7);  // cap
    if (u > 0.9 && u < 2.4 && v >= -3.6 && v < -2.6) return steel(5);      // lever
    u8 b = ball(u, by, 3.05, body_lo, steps, rim);
    if (b && segmented && (std::fabs(u) < 0.45 || std::fabs(by) < 0.45) && u * u + by * by > 1.2)
        return rim;
    return b;
}

u8 grenade(double u, double v) { return grenade_shape(u, v, kGreenDark, 4, kInk2, false); }
u8 cluster_grenade(double u, double v) { return grenade_shape(u, v, u8(kRust + 2), 6, kInk2, true); }

// Rocket, heading +u: red nose, steel body, dark fins, a flame behind.
u8 rocket(double u, double v) {
    double av = std::fabs(v);
    if (u > 1.5 && u < 3.6 && av < 1.3 * (3.6 - u) / 2.1 + 0.2) return u > 2.6 ? fire(6) : kBlood;
    if (u >= -2.0 && u <= 1.5 && av < 1.2) return v < -0.3 ? steel(7) : steel(4);
    if (u >= -3.2 && u < -1.2 && av >= 1.0 && av < 2.3 && u < -1.2 - (av - 1.0)) return steel(1);
    if (u >= -4.4 && u < -2.0 && av < 0.9) return u < -3.4 ? fire(4) : fire(6);
    return 0;
}

// Digging missile, heading +u: brass drill cone with a spiral groove, a
// steel body and short fins.
u8 digger(double u, double v) {
    double av = std::fabs(v);
    if (u > 0.8 && u < 4.2 && av < 1.7 * (4.2 - u) / 3.4 + 0.15) {
        double groove = std::fmod(u * 2.2 + v * 1.3 + 20, 2.0);
        return groove < 0.7 ? brass(3) : (v < 0 ? brass(9) : brass(6));
    }
    if (u >= -2.4 && u <= 0.8 && av < 1.8) return v < -0.6 ? steel(6) : (v < 0.7 ? steel(4) : steel(2));
    if (u >= -3.8 && u < -2.4 && av < 2.6 && av > 0.7) return steel(1);
    return 0;
}

// Dart, heading +u: bright steel point, thin shaft, red flights.
u8 dart(double u, double v) {
    double av = std::fabs(v);
    if (u > 0.8 && u < 2.6 && av < 0.7 * (2.6 - u) / 1.8 + 0.15) return kWhite;
    if (u >= -0.8 && u <= 0.8 && av < 0.6) return steel(5);
    if (u >= -2.6 && u < -0.8 && av < 0.5 + (-0.8 - u) * 0.5) return kBlood;
    return 0;
}

// The jet with its Grolm aboard: a purple glass canopy over a steel hull,
// a swept wing, and exhaust at the tail. One unit is one sprite pixel at
// scale 1; the sprite is 17 x 17.
u8 jet(double u, double v) {
    // canopy (the rider's dome) over the front half
    double cu = u - 1.0, cv = v + 1.4;
    if (cv < 0.3 && (cu * cu) / 9.0 + (cv * cv) / 4.0 < 1.0) {
        if (cu * cu / 9.0 + cv * cv / 4.0 > 0.55) return kPurpleDark;
        return (cu < 0 && cv < -0.8) ? kPurpleLight : kPurpleMid;
    }
    // hull: pointed nose, blunt tail
    double half = u > 3.5 ? 1.6 * (6.8 - u) / 3.3 : 1.6;
    if (u >= -5.5 && u <= 6.8 && v > -1.1 && v < half - 0.4 + 1.0) {
        if (v < -0.3) return steel(7);
        if (v < 0.9) return steel(5);
        return steel(2);
    }
    // wing swept back under the hull
    if (v >= 1.2 && v < 2.8 && u > -3.5 + (v - 1.2) * 1.0 && u < 1.5 - (v - 1.2) * 1.2) return steel(3);
    // tail fin
    if (v >= -3.4 && v < -1.0 && u >= -5.5 && u < -5.5 + (v + 3.4) * 0.9 + 1.2) return kBlood;
    // exhaust
    if (u < -5.5 && u > -8.2 && std::fabs(v - 0.3) < 1.0 - (-5.5 - u) * 0.3) return u > -6.6 ? fire(7) : fire(5);
    return 0;
}

// Beam orb: a glowing teal sphere.
u8 orb(double u, double v, double r) {
    double d = std::sqrt(u * u + v * v);
    if (d > r) return 0;
    double l = sphere_light(u, v, r);
    if (d > r - 0.8) return kMist1;
    if (l > 0.85) return kBeamWhite;
    if (l > 0.55) return kBeam;
    return kTeal + 3;
}

// Swarm bomb: a round brass hive with dark bands and a wick.
u8 swarm_bomb(double u, double v) {
    if (u >= -0.5 && u <= 0.5 && v >= -3.6 && v < -2.6) return kInk2;
    if (std::fabs(u - 0.3) < 0.6 && v >= -4.4 && v < -3.6) return fire(6);
    double by = v + 0.2;
    u8 b = ball(u, by, 3.1, brass(2), 8, brass(0));
    if (b && std::fmod(by + 10.5, 2.0) < 0.75) return kInk2;
    return b;
}

// Splat ball: a glossy ball of sticky fire, with a bright stripe that
// turns with `spin` radians.
u8 splat(double u, double v, double spin) {
    double r = 3.2;
    if (u * u + v * v > r * r) return 0;
    double su = u * std::cos(spin) + v * std::sin(spin);
    if (u * u + v * v > (r - 0.8) * (r - 0.8) && u + v > 0) return fire(0);
    if (std::fabs(su) < 0.7) return fire(6);
    double l = sphere_light(u, v, r);
    return fire(1 + int(l * 3.5));
}

// Firework rocket, standing up: striped paper tube, a cone, and a stick.
u8 firework(double u, double v) {
    // u across, v down the picture
    double au = std::fabs(u);
    if (v >= -4.0 && v < -2.2 && au < (v + 4.0) * 0.75 + 0.1) return kYellow;
    if (v >= -2.2 && v < 1.6 && au < 1.4) {
        bool stripe = std::fmod(v + 20.0, 1.8) < 0.9;
        return stripe ? (u < 0 ? kBlood : kBloodDark) : (u < 0 ? kWhite : stone(6));
    }
    if (v >= 1.6 && v < 4.6 && u > 0.3 && u < 1.3) return wood(6);
    return 0;
}

// Mine: a low steel dome on a dark plate with a lamp on top.
u8 mine(double u, double v, u8 lamp) {
    // origin at the plate's centre, v up negative
    if (v >= -0.5 && v < 0.5 && std::fabs(u) < 2.6) return steel(1);
    double dv = v + 0.5;
    if (dv < 0 && (u * u) / 4.8 + dv * dv / 2.6 < 1.0) {
        if (std::fabs(u) < 0.6 && dv < -1.0) return lamp;
        return u < 0 ? steel(6) : steel(4);
    }
    return 0;
}

// ======================= shots =======================

Image gen_grenade(const Palette &) { return render(9, 9, 0, grenade); }
Image gen_cluster_grenade(const Palette &) { return render(9, 9, 0, cluster_grenade); }

// Bomblet: a small dark ball with a red tip, 5 x 5 around its centre.
Image gen_bomblet(const Palette &) {
    static const char *const rows[] = {"..r..", ".aab.", ".abc.", ".bcc.", "....."};
    static const u8 v[] = {kBlood, steel(5), steel(3), steel(1)};
    Image img(5, 5);
    stamp(img, 0, 0, rows, 5, "rabc", v);
    return img;
}

// Mines sit on the ground at their centre row: the picture is drawn above it.
Image mine_pic(u8 lamp) {
    static const char *const rows[] = {"..l..", ".abc.", "ddddd", ".....", "....."};
    const u8 v[] = {lamp, steel(7), steel(5), steel(3), steel(1)};
    Image img(5, 5);
    stamp(img, 0, 0, rows, 5, "labcd", v);
    return img;
}
Image gen_mine_unarmed(const Palette &) { return mine_pic(stone(2)); }
Image gen_mine_armed(const Palette &) { return mine_pic(kBlood); }

template <int F>
Image gen_splat(const Palette &) {
    const double spin = F * kPi / 4;
    return render(9, 9, 0, [=](double u, double v) { return splat(u, v, spin); });
}

// 8-way pictures: direction n (1..8) points at (n - 1) * 45 degrees, 1 right,
// 3 down, 5 left, 7 up, as the game numbers flight directions.
double dir8(int n) { return (n - 1) * kPi / 4; }
// 16-way: direction n (0..15) at n * 22.5 degrees.
double dir16(int n) { return n * kPi / 8; }

template <int N>
Image gen_digger(const Palette &) { return render(9, 9, dir8(N), digger); }
template <int N>
Image gen_dart(const Palette &) { return render(5, 5, dir8(N), dart, 0.85); }
template <int N>
Image gen_rocket(const Palette &) { return render(9, 9, dir16(N), rocket); }
template <int N>
Image gen_jet(const Palette &) { return render(17, 17, dir16(N), jet, 1.0, true); }

Image gen_firework(const Palette &) { return render(9, 9, 0, firework); }
Image gen_swarm_bomb(const Palette &) { return render(9, 9, 0, swarm_bomb); }
Image gen_beam_orb(const Palette &) {
    Image img = render(9, 9, 0, [](double u, double v) { return orb(u, v, 3.3); });
    for (int k : {0, 8}) img.set(k, 4, kMist2), img.set(4, k, kMist2);  // glints
    return img;
}

// A swarm particle: a tiny striped bug with pale wings.
Image gen_swarm(const Palette &) {
    static const char *const rows[] = {".....", ".w.w.", ".yky.", "..y..", "....."};
    static const u8 v[] = {kMist3, kYellow, kInk};
    Image img(5, 5);
    stamp(img, 0, 0, rows, 5, "wyk", v);
    return img;
}

// Droplet of burning fuel, 9 x 9 around its centre; five flicker frames.
template <int F>
Image gen_droplet(const Palette &) {
    Image img(9, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            double dx = x - 4, dy = y - 4.3, d = std::sqrt(dx * dx + dy * dy);
            double n = value_noise(x, y - F * 1.7, 1.6, 300 + F);
            if (d < 1.2) img.set(x, y, fire(7));
            else if (d < 2.1) img.set(x, y, fire(5 + (n > 0.5)));
            else if (dy < 0.5 && std::fabs(dx) < 2.2 && d < 3.6 + n * 0.8 && n > 0.45) img.set(x, y, fire(2 + int(n * 3)));
        }
    return img;
}

// ======================= explosions =======================
// A ball of fire that swells, cools from white through yellow and red, and
// breaks up into smoke over the five frames the game shows (e = 0..4).
struct BlastStyle {
    double r0, r1;   // radius at the first and the last frame
    uint32_t seed;
    bool sparks;     // a firework: rays of coloured stars
};

Image blast(int size, int f, const BlastStyle &st) {
    Image img(size, size);
    const double c = (size - 1) / 2.0, t = f / 4.0;
    const double r = st.r0 + (st.r1 - st.r0) * std::sqrt(t);
    const double heat = 1.0 - 0.8 * t;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double dx = x - c, dy = y - c, d = std::sqrt(dx * dx + dy * dy);
            double n = fbm(x + 40, y + 40 - f * 1.5, 5.0, st.seed);
            double q = d / r + (n - 0.5) * 0.7;
            if (q > 1.0) continue;
            // holes open from the middle once it has burned out
            double hole = fbm(x, y, 3.0, st.seed + 7);
            if (f >= 2 && hole < (t - 0.35) * 0.9 * (1.2 - q)) continue;
            double h = (1.0 - q) * heat + (n - 0.5) * 0.25;
            u8 v;
            if (f >= 2 && q > 0.78 - 0.25 * t) v = stone(2 + int(n * 4));  // smoke rim
            else if (h > 0.78) v = fire(7);
            else if (h > 0.62) v = fire(6);
            else if (h > 0.48) v = fire(5);
            else if (h > 0.36) v = fire(4);
            else if (h > 0.26) v = fire(3);
            else if (h > 0.16) v = fire(2);
            else if (h > 0.08) v = fire(1);
            else v = f >= 3 ? stone(3 + int(n * 3)) : fire(0);
            img.set(x, y, v);
        }
    if (st.sparks) {
        // stars flung out along 12 rays, further every frame
        static const u8 star[] = {kYellow, kBeam, kViolet + 3, kWhite, kBlood, kGreenShine};
        for (int k = 0; k < 24; ++k) {
            double a = k * 2 * kPi / 24 + hash01(k, 1, st.seed) * 0.3;
            double rr = (0.35 + 0.65 * t) * (c - 1) * (0.75 + 0.25 * hash01(k, 2, st.seed));
            int x = int(std::lround(c + std::cos(a) * rr)), y = int(std::lround(c + std::sin(a) * rr));
            u8 col = star[k % 6];
            img.set(x, y, col);
            if (f < 3) img.set(x - int(std::lround(std::cos(a))), y - int(std::lround(std::sin(a))), fire(5));
        }
    }
    return img;
}

const BlastStyle kMineBlast = {5.0, 15.0, 1701, false};
const BlastStyle kBigBlast = {6.5, 15.5, 1702, false};
const BlastStyle kFireworkBlast = {3.5, 8.0, 1703, true};
const BlastStyle kGrenadeBlast = {4.0, 11.5, 1704, false};

template <int F> Image gen_blast_small(const Palette &) { return blast(33, F, kMineBlast); }
template <int F> Image gen_blast_big(const Palette &) { return blast(33, F, kBigBlast); }
template <int F> Image gen_blast_firework(const Palette &) { return blast(33, F, kFireworkBlast); }
template <int F> Image gen_blast_grenade(const Palette &) { return blast(25, F, kGrenadeBlast); }

// Bullet impact: a white spark, a yellow ring, then a thinning grey puff; 5 x 5.
template <int F>
Image gen_bullet_puff(const Palette &) {
    static const char *const frames[5][5] = {
        {".....", "..a..", ".aba.", "..a..", "....."},
        {"..c..", ".cac.", "ca.ac", ".cac.", "..c.."},
        {".d.d.", "dede.", ".e.ed", "deed.", ".d.d."},
        {".f...", "f.f.f", ".f.f.", "f.f..", "...f."},
        {".....", "..g..", ".g...", "...g.", "....."},
    };
    static const u8 v[] = {fire(7), kWhite, fire(5), stone(6), stone(5), stone(4), stone(3)};
    Image img(5, 5);
    stamp(img, 0, 0, frames[F], 5, "abcdefg", v);
    return img;
}

// Round puff of `ramp` colours, 9 x 9, swelling and thinning with frame f.
Image puff(int f, u8 lo, int span, bool darkening, uint32_t seed) {
    Image img(9, 9);
    const double t = f / 4.0, r = 1.8 + 2.6 * t;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            double dx = x - 4, dy = y - 4, d = std::sqrt(dx * dx + dy * dy);
            double n = value_noise(x + 9, y + 9 + f, 2.0, seed);
            if (d > r + (n - 0.5) * 1.6) continue;
            if (n < t * 0.75 - 0.05) continue;  // thins out
            double l = sphere_light(dx, dy, r + 0.5);
            int i = int(l * (span - 1) + 0.5) - (darkening ? int(t * 2) : 0);
            img.set(x, y, u8(lo + std::max(0, std::min(span - 1, i))));
        }
    return img;
}

template <int F> Image gen_puff(const Palette &) { return puff(F, stone(3), 5, false, 411); }
template <int F> Image gen_smoke(const Palette &) { return puff(F, stone(0), 5, true, 412); }
template <int F> Image gen_dust(const Palette &) { return puff(F, earth(3), 8, true, 413); }

// Flash: a white star that shrinks to an orange ember; 9 x 9.
template <int F>
Image gen_flash(const Palette &) {
    Image img(9, 9);
    const double t = F / 4.0, r = 3.6 - 2.4 * t;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            double dx = x - 4, dy = y - 4, d = std::sqrt(dx * dx + dy * dy);
            double arm = std::min(std::fabs(dx), std::fabs(dy));
            bool ray = arm < 0.5 && d <= r + 1.2;
            bool core = d <= r * 0.55;
            if (!(ray || core)) continue;
            double h = 1.0 - d / (r + 1.5) - t * 0.45;
            img.set(x, y, h > 0.6 ? kWhite : h > 0.4 ? fire(7) : h > 0.2 ? fire(6) : fire(4));
        }
    return img;
}

// Fire: a flame 13 x 11 standing on the dot, which is at column 6, row 8.
template <int F>
Image gen_fire(const Palette &) {
    Image img(13, 11);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 13; ++x) {
            double dx = x - 6, up = 9.5 - y;                  // height above the base
            double n = value_noise(x * 1.0, y + F * 2.3, 2.2, 520);
            double half = 3.2 * std::sqrt(std::max(0.0, 1 - up / (8.5 + n * 2.5))) + 0.3;
            if (up < -0.5 || std::fabs(dx + (n - 0.5) * up * 0.35) > half) continue;
            double h = 1.0 - std::fabs(dx) / (half + 0.5) * 0.6 - up / 12.0 + (n - 0.5) * 0.3;
            img.set(x, y, h > 0.78 ? fire(7) : h > 0.62 ? fire(6) : h > 0.48 ? fire(4) : h > 0.34 ? fire(2) : fire(1));
        }
    return img;
}

// ======================= particles =======================

// Gib: a scrap of purple Grolm with red meat showing; 5 x 5.
Image gen_gib(const Palette &) {
    static const char *const rows[] = {".pp..", "pqrm.", "qrbbm", ".mbd.", "..d.."};
    static const u8 v[] = {kPurpleLight, kPurpleMid, kFleshLight, kPurpleDark, kBlood, kBloodDark};
    Image img(5, 5);
    stamp(img, 0, 0, rows, 5, "pqrmbd", v);
    return img;
}

// Blood streaks 177..184: a drop with a tail behind it, along direction n.
template <int N>
Image gen_blood_streak(const Palette &) {
    const double a = dir8(N);
    return render(5, 5, a, [](double u, double v) -> u8 {
        if (std::fabs(v) > 0.55) return 0;
        if (u > 0.5 && u <= 1.6) return kBlood;
        if (u > -0.6 && u <= 0.5) return kBloodMid;
        if (u > -1.9 && u <= -0.6) return kBloodDeep + 1;
        return 0;
    }, 0.95);
}

Image gen_blood_drop(const Palette &) {
    Image img(5, 5);
    img.set(2, 2, kBlood);
    img.set(2, 3, kBloodMid);
    img.set(1, 3, kBloodDark);
    img.set(3, 3, kBloodDark);
    return img;
}

// Scrap: a bent strip of rusty sheet metal tumbling in eight steps.
template <int F>
Image gen_scrap(const Palette &) {
    const double a = F * kPi / 4;
    return render(5, 5, a, [](double u, double v) -> u8 {
        if (v > -0.5 && v < 0.5 && u > -2.0 && u < 1.0) return u < -0.5 ? steel(5) : rust(5);
        if (u >= 0.5 && u < 1.5 && v >= 0.5 && v < 2.0) return rust(2);
        return 0;
    }, 0.95);
}

// ======================= crates =======================
// A 9 x 9 wooden crate with a 7 x 7 painted front showing its weapon. The
// health pack is a white box with a red cross instead.
struct Icon {
    const char *rows[7];
    const char *keys;
    u8 vals[6];
};

const Icon kIcons[17] = {
    // 0 single shot: one brass round
    {{".......", "...a...", "..aba..", "..aba..", "..aba..", "..ccc..", "......."}, "abc", {brass(9), brass(6), brass(2)}},
    // 1 droplet spray: a drop of fire
    {{"...a...", "...a...", "..aba..", ".abcba.", ".abcba.", "..aaa..", "......."}, "abc", {fire(2), fire(5), fire(7)}},
    // 2 scatter gun: a spread of pellets
    {{".......", ".a...a.", "...a...", ".a...a.", "..a.a..", "...a...", "......."}, "a", {steel(0)}},
    // 3 grenade
    {{"...b...", "..aaa..", ".acaaa.", ".aaaaa.", ".aaaaa.", "..aaa..", "......."}, "abc", {kGreenDark, brass(8), kGreenShine}},
    // 4 mine
    {{".......", ".......", "...r...", "..aab..", ".aaabb.", "ccccccc", "......."}, "abcr", {steel(6), steel(3), steel(0), kBlood}},
    // 5 machine gun: a belt of rounds
    {{".......", "a.a.a.a", "a.a.a.a", "b.b.b.b", "ccccccc", ".......", "......."}, "abc", {brass(9), brass(5), steel(1)}},
    // 6 rocket
    {{".....rr", "....sr.", "...ss..", "..ss...", ".fs....", "ff.....", "f......"}, "rsf", {kBlood, steel(6), fire(6)}},
    // 7 splat ball
    {{"...a...", ".a.....", "..bbb.a", ".bcbbb.", ".bbbbb.", "a.bbb..", "....a.."}, "abc", {fire(4), fire(2), fire(7)}},
    // 8 digging missile, nose down
    {{"..s.s..", "..sss..", "..sss..", "..bbb..", "..bbb..", "...b...", "...b..."}, "sb", {steel(5), brass(8)}},
    // 9 dart
    {{".......", "r......", ".rs....", "..ss...", "...ss..", "....sw.", ".....ww"}, "rsw", {kBlood, steel(3), kWhite}},
    // 10 health pack (drawn on its own box below)
    {{".......", "..rrr..", "..rrr..", "rrrrrrr", "..rrr..", "..rrr..", "......."}, "r", {kBlood}},
    // 11 firework: a rocket and a star
    {{"y...y..", ".y.y...", "..y.rr.", ".y.rwr.", "...rrr.", "...rwr.", "....s.."}, "yrws", {kYellow, kBlood, kWhite, wood(6)}},
    // 12 jet: a purple canopy on a wing
    {{".......", "..pp...", ".pqqp..", "sssssss", ".ss....", "ff.....", "......."}, "pqsf", {kPurpleDark, kPurpleLight, steel(6), fire(6)}},
    // 13 swarm bomb: a hive and two bugs
    {{"y.....y", ".....k.", "..aaa..", ".akkka.", ".aaaaa.", ".akkka.", "..aaa.."}, "ayk", {brass(6), kYellow, kInk}},
    // 14 beam: a zig-zag ray
    {{"......b", ".....b.", "....b..", "...bbb.", "..b....", ".b.....", "w......"}, "bw", {kBeam, kBeamWhite}},
    // 15 beam orb
    {{"...m...", ".......", "..bbb..", "mbwbbm.", "..bbb..", ".......", "...m..."}, "bwm", {kBeam, kBeamWhite, kMist2}},
    // 16 cluster grenade: three small ones
    {{"...a...", "..aaa..", "..aaa..", "b.....b", "bb...bb", "bb...bb", "......."}, "ab", {rust(4), rust(2)}},
};

Image crate_pic(int weapon) {
    Image img(9, 9);
    const bool health = weapon == 10;
    const u8 frame = health ? stone(4) : wood(1), face = health ? kWhite : wood(5), grain = health ? stone(7) : wood(4);
    fill(img, 0, 0, 8, 8, frame);
    fill(img, 1, 1, 7, 7, face);
    for (int y = 2; y < 8; y += 2) img.set(1, y, grain), img.set(7, y, grain);
    img.set(0, 0, health ? stone(6) : wood(3));  // lit corner
    const Icon &ic = kIcons[weapon];
    stamp(img, 1, 1, ic.rows, 7, ic.keys, ic.vals);
    return img;
}

template <int W>
Image gen_crate(const Palette &) { return crate_pic(W); }

// ======================= fixtures =======================

// Jump pad 68..72, 9 x 12, standing on the dot at column 4, row 11: a brass
// plate on a spring, fully out just after a launch (68), pressed down at rest (72).
template <int F>
Image gen_jump_pad(const Palette &) {
    static const int plate_row[5] = {2, 4, 6, 7, 8};
    Image img(9, 12);
    fill(img, 0, 10, 8, 11, steel(1));
    fill(img, 1, 10, 7, 10, steel(3));
    const int top = plate_row[F];
    for (int y = top + 1; y < 10; ++y) img.set((y - top) % 2 ? 3 : 5, y, steel(6)), img.set(4, y, steel(4));
    fill(img, 0, top, 8, top, brass(8));
    fill(img, 1, top + 1, 7, top + 1, brass(4));
    img.set(0, top, brass(9));
    return img;
}

// Fire trap 73: a rusty box under the ceiling with a glowing nozzle below.
Image gen_fire_trap(const Palette &) {
    static const char *const rows[] = {"aaaaaaaaa", "abbbbbbbc", "abdbbbdbc", "abbbbbbbc",
                                       "ccccccccc", "...eee...", "...efe...", "....g....", "........."};
    static const u8 v[] = {rust(6), rust(4), rust(1), kRivet, steel(3), fire(6), fire(3)};
    Image img(9, 9);
    stamp(img, 0, 0, rows, 9, "abcdefg", v);
    return img;
}

// Pendulum blade 74: a spiked steel ball; pivot 75: a brass ring bolt.
Image gen_blade(const Palette &) {
    Image img = render(9, 9, 0, [](double u, double v) { return ball(u, v, 2.7, steel(2), 6, steel(0)); });
    for (int k = 0; k < 8; ++k) {
        double a = k * kPi / 4 + kPi / 8;
        img.set(int(std::lround(4 + std::cos(a) * 3.7)), int(std::lround(4 + std::sin(a) * 3.7)), kWhite);
    }
    return img;
}

Image gen_pivot(const Palette &) {
    return render(9, 9, 0, [](double u, double v) -> u8 {
        double d = std::sqrt(u * u + v * v);
        if (d > 3.1) return 0;
        if (d < 1.1) return kInk;
        return (u + v < 0) ? brass(8) : brass(3);
    });
}

// Vent 76/77, 13 x 5 with the dot at column 6, row 2: a grate with the
// draft shimmering above its slats in the second frame.
template <int F>
Image gen_vent(const Palette &) {
    Image img(13, 5);
    fill(img, 0, 2, 12, 4, steel(1));
    for (int x = 1; x < 12; x += 2) fill(img, x, 2, x, 3, F ? steel(6) : steel(4));
    fill(img, 0, 4, 12, 4, kInk2);
    for (int x = 1; x < 12; x += 3) img.set(x + F, 1 - (x / 3 + F) % 2, kMist2 + (x % 2));
    return img;
}

// Spike trap 87..96, 9 x 12 standing on the dot (column 4, row 10): spikes
// shoot up over frames 88..91 and sink back over 92..96; 87 is at rest.
template <int F>
Image gen_spike_trap(const Palette &) {
    static const int height[10] = {1, 4, 7, 9, 9, 8, 6, 4, 3, 2};
    Image img(9, 12);
    const int h = height[F];
    for (int k = 0; k < 3; ++k) {
        const int x = 1 + 3 * k;
        for (int y = 10 - h; y < 10; ++y) img.set(x, y, y == 10 - h ? kWhite : steel(5));
        if (h > 2) img.set(x + 1, 11 - h, steel(3));
    }
    fill(img, 0, 10, 8, 11, rust(1));
    fill(img, 0, 10, 8, 10, rust(4));
    return img;
}

// Hook 106: a three-pronged grapple around a ring.
Image gen_hook(const Palette &) {
    static const char *const rows[] = {"...aa....", "..a..b...", "...bb....", "....b....",
                                       "....b....", "b...b...b", "bb..b..bb", ".bbbcbbb.", "..bbbbb.."};
    static const u8 v[] = {brass(8), steel(6), steel(3)};
    Image img(9, 9);
    stamp(img, 0, 0, rows, 9, "abc", v);
    return img;
}

// Carrier 135, 13 x 13 around the dot: a wooden platform to stand on, with
// the pulley under it that runs on the rope (the ropes meet row 9).
Image gen_carrier(const Palette &) {
    Image img(13, 13);
    fill(img, 1, 5, 11, 6, wood(6));
    fill(img, 1, 7, 11, 7, wood(2));
    img.set(1, 5, wood(7));
    img.set(3, 8, steel(3)), img.set(8, 8, steel(3));
    for (int y = 8; y < 13; ++y)
        for (int x = 2; x < 10; ++x) {
            double dx = x - 5.5, dy = y - 10;
            double d = std::sqrt(dx * dx + dy * dy);
            if (d < 2.6) img.set(x, y, d < 1.0 ? kInk : (dx + dy < 0 ? steel(6) : steel(3)));
        }
    return img;
}

// Token 190 and the collected token 191/192: a gem in the streak glow
// colours, which the game animates, so it shimmers.
Image gem(double r, bool sparkle) {
    Image img(9, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            double dx = x - 4, dy = y - 4;
            double d = std::fabs(dx) + std::fabs(dy) * 0.8;
            if (d > r) continue;
            int i = int(std::lround((dx + dy + r) / (2 * r) * 6));
            img.set(x, y, u8(kGlow + std::max(0, std::min(7, i))));
        }
    img.set(3, 3, kWhite);
    if (sparkle)
        for (int k : {0, 8}) img.set(k, 4, kWhite), img.set(4, k, kWhite);
    return img;
}
Image gen_token(const Palette &) { return gem(3.6, false); }
Image gen_token_got(const Palette &) { return gem(3.0, true); }
Image gen_token_blink(const Palette &) { return gem(2.2, false); }

// ======================= weapon pictures w0..w16 =======================
// 80 x 22, drawn under the status panel at the same left edge: a steel plate
// like the panel's with a sunken window showing the weapon, muzzle right.
constexpr int kPicW = 80, kPicH = 22;

Image weapon_frame() {
    Image img(kPicW, kPicH);
    fill(img, 0, 0, kPicW - 1, kPicH - 1, steel(3));
    fill(img, 0, 0, kPicW - 1, 0, steel(6));
    fill(img, 0, 0, 0, kPicH - 1, steel(6));
    fill(img, 0, kPicH - 1, kPicW - 1, kPicH - 1, steel(0));
    fill(img, kPicW - 1, 0, kPicW - 1, kPicH - 1, steel(0));
    fill(img, 3, 2, kPicW - 4, kPicH - 3, kInk);
    fill(img, 3, 2, kPicW - 4, 2, steel(0));
    fill(img, kPicW - 4, 2, kPicW - 4, kPicH - 3, steel(6));
    fill(img, 3, kPicH - 3, kPicW - 4, kPicH - 3, steel(6));
    img.set(1, kPicH / 2, kRivet);
    img.set(kPicW - 2, kPicH / 2, kRivet);
    return img;
}

// A shape drawn into the window, `scale` pixels per unit, centred at (cx, cy).
void put_shape(Image &img, double cx, double cy, double scale, double ang, const Shape &f) {
    const double c = std::cos(ang), s = std::sin(ang);
    for (int y = 3; y < kPicH - 3; ++y)
        for (int x = 4; x < kPicW - 4; ++x) {
            double dx = (x - cx) / scale, dy = (y - cy) / scale;
            u8 v = f(dx * c + dy * s, -dx * s + dy * c);
            if (v) img.set(x, y, v);
        }
}

// A horizontal metal tube, lit along its top.
void tube(Image &img, int x0, int x1, int y0, int y1, u8 lo) {
    for (int y = y0; y <= y1; ++y) {
        double t = y1 == y0 ? 0.5 : double(y - y0) / (y1 - y0);
        u8 v = u8(lo + (t < 0.3 ? 6 : t < 0.7 ? 4 : 1));
        fill(img, x0, y, x1, y, v);
    }
}

// Gun stock and grip in wood, shared by the guns.
void stock(Image &img, int x_end, int y_top) {
    for (int y = y_top; y <= y_top + 7; ++y) {
        int x0 = 8 + (y - y_top) / 2;
        fill(img, x0, y, x_end, y, wood(y == y_top ? 7 : 4));
    }
    fill(img, x_end - 4, y_top + 3, x_end - 1, y_top + 11, wood(3));  // grip
}

Image weapon_pic(int w) {
    Image img = weapon_frame();
    switch (w) {
    case 0:  // single shot: long rifle
        stock(img, 30, 8);
        tube(img, 30, 70, 8, 10, kSteel);
        fill(img, 34, 7, 40, 7, steel(2));  // sight
        fill(img, 36, 11, 37, 13, steel(1));
        break;
    case 1:  // droplet spray: a tank and nozzle spitting fire
        for (int y = 5; y <= 16; ++y)
            for (int x = 8; x <= 26; ++x) {
                u8 v = ball((x - 17) / 1.4, y - 11.0, 6.2, rust(1), 6, rust(0));
                if (v) img.set(x, y, v);
            }
        tube(img, 26, 50, 9, 11, kSteel);
        fill(img, 50, 8, 52, 12, brass(6));
        for (int k = 0; k < 5; ++k) {
            double x = 57 + k * 3.5, y = 10 + std::sin(k * 1.7) * 2;
            for (int d = 0; d < 9; ++d) {
                int dx = d % 3 - 1, dy = d / 3 - 1;
                if (dx * dy == 0) img.set(int(x) + dx, int(y) + dy, d == 4 ? fire(7) : fire(4));
            }
        }
        break;
    case 2:  // scatter gun: wide double barrel and pellets
        stock(img, 26, 8);
        tube(img, 26, 58, 7, 9, kSteel);
        tube(img, 26, 58, 10, 12, kSteel);
        fill(img, 34, 13, 44, 14, wood(5));  // pump
        for (int k = 0; k < 7; ++k) img.set(63 + (k * 5) % 11, 5 + (k * 7) % 13, steel(7));
        break;
    case 3: put_shape(img, 40, 11.5, 2.2, 0, grenade); break;
    case 4:
        put_shape(img, 40, 14.5, 3.0, 0, [](double u, double v) { return mine(u, v, kBlood); });
        fill(img, 4, 16, kPicW - 5, 18, earth(4));
        break;
    case 5:  // machine gun: cooling jacket and an ammo belt
        stock(img, 24, 8);
        tube(img, 24, 62, 7, 12, kSteel);
        for (int x = 30; x < 58; x += 4) fill(img, x, 9, x + 1, 10, kInk);
        tube(img, 62, 72, 9, 10, kSteel);
        for (int x = 26; x < 46; x += 3) fill(img, x, 14, x + 1, 17, brass(7)), img.set(x, 14, brass(9));
        break;
    case 6:  // rocket launcher with a rocket in it
        tube(img, 12, 56, 6, 13, u8(kGreen - 3));
        fill(img, 26, 14, 29, 17, steel(2));
        put_shape(img, 62, 9.5, 1.7, 0, rocket);
        break;
    case 7:
        put_shape(img, 40, 11, 2.4, 0, [](double u, double v) { return splat(u, v, 0.6); });
        for (int k = 0; k < 6; ++k) img.set(22 + k * 7 + (k % 2) * 30 * (k > 2), 6 + (k * 5) % 11, fire(3 + k % 3));
        break;
    case 8: put_shape(img, 40, 11, 2.7, 0, digger); break;
    case 9:  // dart gun and a dart
        stock(img, 22, 9);
        tube(img, 22, 42, 8, 11, kSteel);
        put_shape(img, 58, 9.5, 2.6, 0, dart);
        break;
    case 10: {  // health pack
        fill(img, 25, 5, 55, 17, kWhite);
        fill(img, 25, 17, 55, 17, stone(5));
        fill(img, 55, 5, 55, 17, stone(5));
        fill(img, 36, 7, 44, 15, kBlood);
        fill(img, 32, 9, 48, 13, kBlood);
        fill(img, 36, 4, 44, 4, stone(6));  // handle
        break;
    }
    case 11:
        put_shape(img, 40, 11, 2.1, 0.35, [](double u, double v) { return firework(v, -u); });
        for (int k = 0; k < 8; ++k) {
            static const u8 star[] = {kYellow, kBeam, u8(kViolet + 3), kWhite};
            img.set(56 + (k * 7) % 16, 4 + (k * 5) % 14, star[k % 4]);
        }
        break;
    case 12: put_shape(img, 40, 11.5, 2.4, 0, jet); break;
    case 13:
        put_shape(img, 34, 12, 2.1, 0, swarm_bomb);
        for (int k = 0; k < 5; ++k) {
            int x = 52 + k * 4, y = 6 + (k * 5) % 11;
            img.set(x, y, kYellow), img.set(x + 1, y, kInk), img.set(x, y - 1, kMist3);
        }
        break;
    case 14:  // beam emitter and its ray
        tube(img, 10, 34, 7, 13, kSteel);
        fill(img, 34, 8, 37, 12, kTeal + 2);
        line(img, 38, 10, 74, 10, kBeam);
        line(img, 38, 9, 60, 9, kBeamWhite);
        break;
    case 15:
        put_shape(img, 40, 11, 2.0, 0, [](double u, double v) { return orb(u, v, 3.4); });
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * kPi / 5 - kPi / 2;
            line(img, 40 + std::cos(a) * 9, 11 + std::sin(a) * 7, 40 + std::cos(a) * 30, 11 + std::sin(a) * 9, kBeam);
        }
        put_shape(img, 40, 11, 2.0, 0, [](double u, double v) { return orb(u, v, 3.4); });
        break;
    case 16:
        put_shape(img, 32, 11.5, 2.2, 0, cluster_grenade);
        for (int k = 0; k < 3; ++k)
            put_shape(img, 52 + k * 8, 8 + (k % 2) * 6, 1.0, 0, [](double u, double v) {
                return ball(u, v, 2.2, steel(1), 6, steel(0));
            });
        break;
    }
    return img;
}

template <int W>
Image gen_weapon(const Palette &) { return weapon_pic(W); }

// ======================= physics: weight maps and push templates =======================
//
// These are read as numbers, not seen. A pixel value v stands for v - 17.
//
// Weight maps (a thrown shot or orb sums the weights of its pixels that lie
// on ground or on another body, and is pushed back by minus that sum):
//   weight(dx, dy) = 17 + K * offset   over a disc of radius R
// where offset is dx (x map) or dy (y map) from the centre pixel. Ground on
// the right then gives a positive x sum, which pushes left: away from it.
// Pixels on the axis weigh 0 but still count toward the "buried" tally.
//   160/161 beam orb:      9 x 9,  centre (4, 4), R 4.3, K 3
//   162/163 thrown shot:   9 x 11, centre (4, 5), R 3.6, K 4; in the y map
//                          the rows +-3 weigh 0
// The thrown shot's disc has exactly 3 pixels on its row +3, the row the
// rest test looks at, so a grenade lying on flat ground counts 3 and stops;
// those rows weigh nothing, so lying there pushes nothing and it stays put
// instead of hopping. One row deeper the 5 pixels of row +2 push it out.
//
// Push templates (stamped into the half-resolution force field, one pixel
// per 2 x 2 landscape pixels; whatever reads a cell is pushed by minus the
// stored value, so a push p is stored as 17 - p, wrapped into a byte):
//   blast (164, 283, 319, 321): square of side 2N + 1 cells; at cell offset
//     (dx, dy), d = |(dx, dy)|, inside d <= N:
//       m = A * (1 - d / N) * min(1, d / 2),   push = round(m * (dx, dy) / d)
//     outward everywhere, strongest two cells out, nothing at the rim.
//       164 grenade, mine, jet wreck:  N 20 (40 px), A 10
//       283 rocket, cluster, firework: N 16 (32 px), A 9
//       319 bomblet:                   N 10 (20 px), A 6
//       321 digger, barrel:            N 24 (48 px), A 12
//   vent (166): 8 x 100 cells, stamped 100 px above the vent so its bottom
//     row sits on the vent. No sideways push; an upward push of 1 in a
//     fraction p of the cells (ordered dither), p = 1 over the lowest 6
//     cells, then falling linearly to 0.1 at the top. One unit lifts a
//     player by more than gravity, so he rises until p is about 0.43 and
//     hovers there, some 130 px up.
//   whirlwind (323): 53 x 44 cells, stamped 37 px above its base, covering
//     the spiral's cone (half-width h / 2 + 12 px at height h, 0..80 px).
//     Upward push of 1 with p = 0.75 - 0.4 * h / 80; sideways push of 1
//     toward the axis with q = |s| * (0.6 - 1.2 * h / 80), s the offset over
//     the half-width, outward where q < 0 (the top flings things out).

u8 encode_push(int p) { return u8((17 - p) & 255); }

// `rim`: offsets at or beyond it count but weigh nothing (see above).
Image weight_map(int w, int h, int cx, int cy, double r, int k, bool y_axis, int rim = 99) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy > r * r) continue;
            int o = y_axis ? dy : dx;
            img.set(x, y, u8(17 + (std::abs(o) >= rim ? 0 : k * o)));
        }
    return img;
}

Image gen_orb_weight_x(const Palette &) { return weight_map(9, 9, 4, 4, 4.3, 3, false); }
Image gen_orb_weight_y(const Palette &) { return weight_map(9, 9, 4, 4, 4.3, 3, true); }
Image gen_shot_weight_x(const Palette &) { return weight_map(9, 11, 4, 5, 3.6, 4, false); }
Image gen_shot_weight_y(const Palette &) { return weight_map(9, 11, 4, 5, 3.6, 4, true, 3); }

Image blast_template(int n, double a, bool y_axis) {
    const int w = 2 * n + 1;
    Image img(w, w, 17);
    for (int y = 0; y < w; ++y)
        for (int x = 0; x < w; ++x) {
            int dx = x - n, dy = y - n;
            double d = std::sqrt(double(dx * dx + dy * dy));
            if (d > n || d == 0) continue;
            double m = a * (1 - d / n) * std::min(1.0, d / 2);
            img.set(x, y, encode_push(int(std::lround(m * (y_axis ? dy : dx) / d))));
        }
    return img;
}

template <int N, int A, bool Y>
Image gen_blast_tpl(const Palette &) { return blast_template(N, A, Y); }

Image vent_template(bool y_axis) {
    const int w = 8, h = 100;
    Image img(w, h, 17);
    if (!y_axis) return img;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int up = h - 1 - y;  // cells above the vent
            double p = up < 6 ? 1.0 : 1.0 - 0.9 * (up - 6) / double(h - 7);
            if (bayer(x, y) < p) img.set(x, y, encode_push(-1));
        }
    return img;
}
Image gen_vent_x(const Palette &) { return vent_template(false); }
Image gen_vent_y(const Palette &) { return vent_template(true); }

Image whirl_template(bool y_axis) {
    const int w = 53, h = 44, cx = 26, cy = 22;
    Image img(w, h, 17);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double hp = 37.0 - (y - cy) * 2.0 - 1.0;  // height above the base, px
            if (hp < -4 || hp > 84) continue;
            double hh = std::max(0.0, std::min(80.0, hp));
            double dxp = (x - cx) * 2.0;
            double half = hh / 2 + 12, s = dxp / half;
            if (std::fabs(s) > 1.1) continue;
            double th = bayer(x, y);
            if (y_axis) {
                double p = 0.75 - 0.4 * hh / 80;
                if (th < p) img.set(x, y, encode_push(-1));
            } else {
                double q = std::min(1.0, std::fabs(s)) * (0.6 - 1.2 * hh / 80);
                int inward = x < cx ? 1 : x > cx ? -1 : 0;
                if (th < std::fabs(q)) img.set(x, y, encode_push(q > 0 ? inward : -inward));
            }
        }
    return img;
}
Image gen_whirl_x(const Palette &) { return whirl_template(false); }
Image gen_whirl_y(const Palette &) { return whirl_template(true); }

}  // namespace

const std::vector<PictureGenerator> &weapon_generators() {
    static const std::vector<PictureGenerator> table = {
        {"s0", "gib", gen_gib},
        {"s1", "bullet impact 0", gen_bullet_puff<0>},
        {"s2", "bullet impact 1", gen_bullet_puff<1>},
        {"s3", "bullet impact 2", gen_bullet_puff<2>},
        {"s4", "bullet impact 3", gen_bullet_puff<3>},
        {"s5", "bullet impact 4", gen_bullet_puff<4>},
        {"s6", "fire droplet 0", gen_droplet<0>},
        {"s7", "fire droplet 1", gen_droplet<1>},
        {"s8", "fire droplet 2", gen_droplet<2>},
        {"s9", "fire droplet 3", gen_droplet<3>},
        {"s10", "fire droplet 4", gen_droplet<4>},
        {"s11", "puff 0", gen_puff<0>},
        {"s12", "puff 1", gen_puff<1>},
        {"s13", "puff 2", gen_puff<2>},
        {"s14", "puff 3", gen_puff<3>},
        {"s15", "puff 4", gen_puff<4>},
        {"s16", "grenade", gen_grenade},
        {"s17", "mine and digger blast 0", gen_blast_small<0>},
        {"s18", "mine and digger blast 1", gen_blast_small<1>},
        {"s19", "mine and digger blast 2", gen_blast_small<2>},
        {"s20", "mine and digger blast 3", gen_blast_small<3>},
        {"s21", "mine and digger blast 4", gen_blast_small<4>},
        {"s22", "mine, unarmed", gen_mine_unarmed},
        {"s23", "mine, armed", gen_mine_armed},
        {"s32", "splat ball 0", gen_splat<0>},
        {"s33", "splat ball 1", gen_splat<1>},
        {"s34", "splat ball 2", gen_splat<2>},
        {"s35", "splat ball 3", gen_splat<3>},
        {"s36", "splat ball 4", gen_splat<4>},
        {"s37", "splat ball 5", gen_splat<5>},
        {"s38", "splat ball 6", gen_splat<6>},
        {"s39", "splat ball 7", gen_splat<7>},
        {"s40", "fire 0", gen_fire<0>},
        {"s41", "fire 1", gen_fire<1>},
        {"s42", "fire 2", gen_fire<2>},
        {"s43", "fire 3", gen_fire<3>},
        {"s44", "fire 4", gen_fire<4>},
        {"s45", "smoke 0", gen_smoke<0>},
        {"s46", "smoke 1", gen_smoke<1>},
        {"s47", "smoke 2", gen_smoke<2>},
        {"s48", "smoke 3", gen_smoke<3>},
        {"s49", "smoke 4", gen_smoke<4>},
        {"s50", "digging missile, right", gen_digger<1>},
        {"s51", "digging missile, down right", gen_digger<2>},
        {"s52", "digging missile, down", gen_digger<3>},
        {"s53", "digging missile, down left", gen_digger<4>},
        {"s54", "digging missile, left", gen_digger<5>},
        {"s55", "digging missile, up left", gen_digger<6>},
        {"s56", "digging missile, up", gen_digger<7>},
        {"s57", "digging missile, up right", gen_digger<8>},
        {"s58", "dust burst 0", gen_dust<0>},
        {"s59", "dust burst 1", gen_dust<1>},
        {"s60", "dust burst 2", gen_dust<2>},
        {"s61", "dust burst 3", gen_dust<3>},
        {"s62", "dust burst 4", gen_dust<4>},
        {"s63", "big blast 0", gen_blast_big<0>},
        {"s64", "big blast 1", gen_blast_big<1>},
        {"s65", "big blast 2", gen_blast_big<2>},
        {"s66", "big blast 3", gen_blast_big<3>},
        {"s67", "big blast 4", gen_blast_big<4>},
        {"s68", "jump pad 0, just fired", gen_jump_pad<0>},
        {"s69", "jump pad 1", gen_jump_pad<1>},
        {"s70", "jump pad 2", gen_jump_pad<2>},
        {"s71", "jump pad 3", gen_jump_pad<3>},
        {"s72", "jump pad 4, at rest", gen_jump_pad<4>},
        {"s73", "fire trap", gen_fire_trap},
        {"s74", "pendulum blade", gen_blade},
        {"s75", "pivot", gen_pivot},
        {"s76", "vent 0", gen_vent<0>},
        {"s77", "vent 1", gen_vent<1>},
        {"s78", "crate: single shot", gen_crate<0>},
        {"s79", "crate: droplet spray", gen_crate<1>},
        {"s80", "crate: scatter gun", gen_crate<2>},
        {"s81", "crate: grenade", gen_crate<3>},
        {"s82", "crate: mine", gen_crate<4>},
        {"s83", "crate: machine gun", gen_crate<5>},
        {"s84", "crate: rocket", gen_crate<6>},
        {"s85", "crate: splat ball", gen_crate<7>},
        {"s86", "crate: digging missile", gen_crate<8>},
        {"s87", "spike trap 0, at rest", gen_spike_trap<0>},
        {"s88", "spike trap 1", gen_spike_trap<1>},
        {"s89", "spike trap 2", gen_spike_trap<2>},
        {"s90", "spike trap 3", gen_spike_trap<3>},
        {"s91", "spike trap 4", gen_spike_trap<4>},
        {"s92", "spike trap 5", gen_spike_trap<5>},
        {"s93", "spike trap 6", gen_spike_trap<6>},
        {"s94", "spike trap 7", gen_spike_trap<7>},
        {"s95", "spike trap 8", gen_spike_trap<8>},
        {"s96", "spike trap 9", gen_spike_trap<9>},
        {"s97", "dart, right", gen_dart<1>},
        {"s98", "dart, down right", gen_dart<2>},
        {"s99", "dart, down", gen_dart<3>},
        {"s100", "dart, down left", gen_dart<4>},
        {"s101", "dart, left", gen_dart<5>},
        {"s102", "dart, up left", gen_dart<6>},
        {"s103", "dart, up", gen_dart<7>},
        {"s104", "dart, up right", gen_dart<8>},
        {"s105", "crate: dart gun", gen_crate<9>},
        {"s106", "rope hook", gen_hook},
        {"s107", "crate: health pack", gen_crate<10>},
        {"s108", "firework", gen_firework},
        {"s109", "crate: firework", gen_crate<11>},
        {"s110", "firework burst 0", gen_blast_firework<0>},
        {"s111", "firework burst 1", gen_blast_firework<1>},
        {"s112", "firework burst 2", gen_blast_firework<2>},
        {"s113", "firework burst 3", gen_blast_firework<3>},
        {"s114", "firework burst 4", gen_blast_firework<4>},
        {"s115", "crate: jet", gen_crate<12>},
        {"s124", "flash 0", gen_flash<0>},
        {"s125", "flash 1", gen_flash<1>},
        {"s126", "flash 2", gen_flash<2>},
        {"s127", "flash 3", gen_flash<3>},
        {"s128", "flash 4", gen_flash<4>},
        {"s135", "carrier", gen_carrier},
        {"s136", "swarm bomb", gen_swarm_bomb},
        {"s137", "crate: swarm bomb", gen_crate<13>},
        {"s138", "swarm particle", gen_swarm},
        {"s140", "crate: beam", gen_crate<14>},
        {"s141", "crate: beam orb", gen_crate<15>},
        {"s142", "beam orb", gen_beam_orb},
        {"s160", "beam orb weight map, x", gen_orb_weight_x},
        {"s161", "beam orb weight map, y", gen_orb_weight_y},
        {"s162", "thrown shot weight map, x", gen_shot_weight_x},
        {"s163", "thrown shot weight map, y", gen_shot_weight_y},
        {"s164", "push template 40 px, x", gen_blast_tpl<20, 10, false>},
        {"s165", "push template 40 px, y", gen_blast_tpl<20, 10, true>},
        {"s166", "vent updraft, x", gen_vent_x},
        {"s167", "vent updraft, y", gen_vent_y},
        {"s170", "grenade blast 0", gen_blast_grenade<0>},
        {"s171", "grenade blast 1", gen_blast_grenade<1>},
        {"s172", "grenade blast 2", gen_blast_grenade<2>},
        {"s173", "grenade blast 3", gen_blast_grenade<3>},
        {"s174", "grenade blast 4", gen_blast_grenade<4>},
        {"s177", "blood streak, right", gen_blood_streak<1>},
        {"s178", "blood streak, down right", gen_blood_streak<2>},
        {"s179", "blood streak, down", gen_blood_streak<3>},
        {"s180", "blood streak, down left", gen_blood_streak<4>},
        {"s181", "blood streak, left", gen_blood_streak<5>},
        {"s182", "blood streak, up left", gen_blood_streak<6>},
        {"s183", "blood streak, up", gen_blood_streak<7>},
        {"s184", "blood streak, up right", gen_blood_streak<8>},
        {"s185", "blood drop", gen_blood_drop},
        {"s190", "token", gen_token},
        {"s191", "collected token", gen_token_got},
        {"s192", "collected token, blink", gen_token_blink},
        {"s250", "rocket 0", gen_rocket<0>},
        {"s251", "rocket 1", gen_rocket<1>},
        {"s252", "rocket 2", gen_rocket<2>},
        {"s253", "rocket 3", gen_rocket<3>},
        {"s254", "rocket 4", gen_rocket<4>},
        {"s255", "rocket 5", gen_rocket<5>},
        {"s256", "rocket 6", gen_rocket<6>},
        {"s257", "rocket 7", gen_rocket<7>},
        {"s258", "rocket 8", gen_rocket<8>},
        {"s259", "rocket 9", gen_rocket<9>},
        {"s260", "rocket 10", gen_rocket<10>},
        {"s261", "rocket 11", gen_rocket<11>},
        {"s262", "rocket 12", gen_rocket<12>},
        {"s263", "rocket 13", gen_rocket<13>},
        {"s264", "rocket 14", gen_rocket<14>},
        {"s265", "rocket 15", gen_rocket<15>},
        {"s266", "jet 0", gen_jet<0>},
        {"s267", "jet 1", gen_jet<1>},
        {"s268", "jet 2", gen_jet<2>},
        {"s269", "jet 3", gen_jet<3>},
        {"s270", "jet 4", gen_jet<4>},
        {"s271", "jet 5", gen_jet<5>},
        {"s272", "jet 6", gen_jet<6>},
        {"s273", "jet 7", gen_jet<7>},
        {"s274", "jet 8", gen_jet<8>},
        {"s275", "jet 9", gen_jet<9>},
        {"s276", "jet 10", gen_jet<10>},
        {"s277", "jet 11", gen_jet<11>},
        {"s278", "jet 12", gen_jet<12>},
        {"s279", "jet 13", gen_jet<13>},
        {"s280", "jet 14", gen_jet<14>},
        {"s281", "jet 15", gen_jet<15>},
        {"s283", "push template 32 px, x", gen_blast_tpl<16, 9, false>},
        {"s284", "push template 32 px, y", gen_blast_tpl<16, 9, true>},
        {"s285", "bomblet", gen_bomblet},
        {"s286", "cluster grenade", gen_cluster_grenade},
        {"s287", "crate: cluster grenade", gen_crate<16>},
        {"s289", "scrap 0", gen_scrap<0>},
        {"s290", "scrap 1", gen_scrap<1>},
        {"s291", "scrap 2", gen_scrap<2>},
        {"s292", "scrap 3", gen_scrap<3>},
        {"s293", "scrap 4", gen_scrap<4>},
        {"s294", "scrap 5", gen_scrap<5>},
        {"s295", "scrap 6", gen_scrap<6>},
        {"s296", "scrap 7", gen_scrap<7>},
        {"s319", "push template 20 px, x", gen_blast_tpl<10, 6, false>},
        {"s320", "push template 20 px, y", gen_blast_tpl<10, 6, true>},
        {"s321", "push template 48 px, x", gen_blast_tpl<24, 12, false>},
        {"s322", "push template 48 px, y", gen_blast_tpl<24, 12, true>},
        {"s323", "whirlwind, x", gen_whirl_x},
        {"s324", "whirlwind, y", gen_whirl_y},
        {"w0", "weapon: single shot", gen_weapon<0>},
        {"w1", "weapon: droplet spray", gen_weapon<1>},
        {"w2", "weapon: scatter gun", gen_weapon<2>},
        {"w3", "weapon: grenade", gen_weapon<3>},
        {"w4", "weapon: mine", gen_weapon<4>},
        {"w5", "weapon: machine gun", gen_weapon<5>},
        {"w6", "weapon: rocket", gen_weapon<6>},
        {"w7", "weapon: splat ball", gen_weapon<7>},
        {"w8", "weapon: digging missile", gen_weapon<8>},
        {"w9", "weapon: dart gun", gen_weapon<9>},
        {"w10", "weapon: health pack", gen_weapon<10>},
        {"w11", "weapon: firework", gen_weapon<11>},
        {"w12", "weapon: jet", gen_weapon<12>},
        {"w13", "weapon: swarm bomb", gen_weapon<13>},
        {"w14", "weapon: beam", gen_weapon<14>},
        {"w15", "weapon: beam orb", gen_weapon<15>},
        {"w16", "weapon: cluster grenade", gen_weapon<16>},
    };
    return table;
}

}  // namespace bake
