#include "level_art.h"

#include <algorithm>
#include <cmath>

#include "bake_util.h"
#include "noise.h"
#include "paint.h"

namespace bake {

namespace {

using paint::bayer;
using paint::ramp;
using paint::ridge;

// Palette ramps (assets/palette/ROLES.md). Scenery pictures stay in 1..99 so
// they never become ground; solid pictures use the ground classes.
constexpr int kLeaf0 = 35, kLeaf1 = 41;         // vegetation, dark to light
constexpr int kWood0 = 84, kWood1 = 91;         // scenery wood
constexpr int kEarthLight0 = 66;                // scenery earth, hardened to timber 166..173
constexpr int kGranite0 = 108, kGranite1 = 115;  // indestructible
constexpr int kSteel0 = 126, kSteel1 = 133, kRivet = 107;
constexpr int kSand0 = 158, kSand1 = 165;        // sandstone
constexpr int kHard0 = 217, kHard1 = 223;        // solid, carving leaves it
constexpr int kSky = 46;

double jitter(int x, int y, uint32_t seed) { return hash01(x, y, seed) - 0.5; }

// A leafy crown: overlapping discs, lit from the top left. `front` keeps only
// the lighter outer leaves, with gaps, so a body behind it stays readable.
void crown(Image &img, double cx, double cy, double r, uint32_t seed, bool front) {
    struct Blob { double x, y, r; };
    std::vector<Blob> blobs = {{cx, cy, r}};
    for (int k = 0; k < 7; ++k) {
        double a = k * 0.9 + hash01(k, 1, seed) * 0.8;
        double d = r * (0.45 + 0.35 * hash01(k, 2, seed));
        blobs.push_back({cx + std::cos(a) * d * 1.2, cy + std::sin(a) * d * 0.8, r * (0.45 + 0.2 * hash01(k, 3, seed))});
    }
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            double best = -1, nx = 0, ny = 0;
            for (const Blob &b : blobs) {
                double dx = (x - b.x) / b.r, dy = (y - b.y) / b.r;
                double in = 1 - (dx * dx + dy * dy);
                if (in > best) best = in, nx = dx, ny = dy;
            }
            double edge = best + (value_noise(x, y, 3, seed + 7) - 0.5) * 0.5;
            if (edge <= 0) continue;
            double light = 0.5 - 0.35 * nx - 0.45 * ny + jitter(x, y, seed + 9) * 0.5;
            if (front) {
                // Only clumps of leaves: the crown's outer rim and scattered tufts.
                if (value_noise(x, y, 4, seed + 11) < 0.55 && edge > 0.25) continue;
                img.set(x, y, ramp(kLeaf0 + 2, kLeaf1, light + 0.1));
            } else {
                img.set(x, y, ramp(kLeaf0, kLeaf1 - 2, light - 0.1));
            }
        }
}

Image tree(uint32_t seed, bool front) {
    Image img(40, 56);
    if (!front) {
        // Trunk with a root flare; light on the left.
        for (int y = 14; y < 56; ++y) {
            double half = 2.0 + (y > 48 ? (y - 48) * 0.5 : 0) + (y < 24 ? -0.5 : 0);
            double wob = std::sin(y * 0.25 + seed) * 0.8;
            for (int x = 0; x < 40; ++x) {
                double u = (x - 20 - wob) / half;
                if (std::fabs(u) > 1) continue;
                double t = 0.6 - 0.45 * u + jitter(x, y / 3, seed) * 0.3;
                img.set(x, y, ramp(kWood0, kWood1 - 1, t));
            }
        }
        // Two branches up into the crown.
        for (int s : {-1, 1})
            for (int i = 0; i < 10; ++i) {
                int x = 20 + s * (2 + i), y = 30 - i - (i > 5 ? (i - 5) : 0);
                img.set(x, y, kWood0 + 3);
                img.set(x, y + 1, kWood0 + 1);
            }
    }
    crown(img, 20, 16, 13.5, seed, front);
    return img;
}

Image boulder(uint32_t seed) {
    Image img(28, 22);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            double nx = (x - 13.5) / 13.5, ny = (y - 13.0) / 13.0;
            double d = nx * nx + ny * ny + (value_noise(x, y, 5, seed) - 0.5) * 0.35;
            if (d > 1 || y > 21) continue;
            double light = 0.55 - 0.4 * nx - 0.5 * ny + (fbm(x, y, 6, seed + 3) - 0.5) * 0.5 +
                           jitter(x, y, seed) * 0.15;
            if (d > 0.8) light -= 0.25;  // darker rim
            img.set(x, y, ramp(kGranite0, kGranite1, light));
        }
    // A crack or two.
    int cx = 8 + int(hash01(1, 1, seed) * 10);
    for (int y = 4; y < 18; ++y) {
        cx += int(hash01(cx, y, seed) * 3) - 1;
        if (img.get(cx, y)) img.set(cx, y, kGranite0);
    }
    return img;
}

// Stone crate of uncarvable rock: a bevelled box with a braced face.
Image crate(uint32_t seed) {
    const int n = 16;
    Image img(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            int v;
            if (x == 0 || y == 0 || x == n - 1 || y == n - 1) v = kHard0 + 1;
            else if (x == 1 || y == 1) v = kHard1;
            else if (x == n - 2 || y == n - 2) v = kHard0 + 2;
            else if (x == y || x == n - 1 - y || x == y + 1 || x + 1 == n - 1 - y) v = kHard0 + 5;
            else v = ramp(kHard0 + 3, kHard0 + 5, 0.5 + jitter(x, y, seed) * 0.9);
            img.set(x, y, uint8_t(v));
        }
    for (int x : {2, n - 3})
        for (int y : {2, n - 3}) img.set(x, y, kRivet);
    return img;
}

// Steel truss: two flanges and a zig-zag web, riveted.
Image girder(uint32_t) {
    Image img(64, 10);
    for (int x = 0; x < 64; ++x) {
        img.set(x, 0, kSteel1);
        img.set(x, 1, kSteel0 + 5);
        img.set(x, 8, kSteel0 + 4);
        img.set(x, 9, kSteel0 + 1);
        int p = x % 16;
        int yd = p < 8 ? 2 + (p * 6) / 8 : 2 + ((15 - p) * 6) / 8;
        img.set(x, yd, kSteel0 + 4);
        img.set(x, yd + 1 > 7 ? 7 : yd + 1, kSteel0 + 2);
        if (p == 0) for (int y = 2; y < 8; ++y) img.set(x, y, kSteel0 + 3);
        if (x % 8 == 4) { img.set(x, 0, kRivet); img.set(x, 9, kRivet); }
    }
    return img;
}

// A plank bridge in scenery earth: a hardening mask of the same picture
// turns it into solid timber (166..173) where it lies.
Image bridge(uint32_t seed) {
    Image img(48, 8);
    for (int x = 0; x < 48; ++x) {
        img.set(x, 0, kEarthLight0 + 7);
        for (int y = 1; y < 5; ++y) img.set(x, y, ramp(kEarthLight0 + 3, kEarthLight0 + 6, 0.5 + jitter(x / 2, y, seed)));
        if (x % 8 == 7) for (int y = 1; y < 5; ++y) img.set(x, y, kEarthLight0 + 1);
        img.set(x, 5, kEarthLight0 + 1);
        if (x % 12 < 2) { img.set(x, 6, kEarthLight0 + 2); img.set(x, 7, kEarthLight0); }
    }
    return img;
}

// Tall grass that a body walks behind; the roots sit on the ground line.
Image tall_grass(uint32_t seed) {
    Image img(24, 10);
    for (int x = 0; x < 24; ++x) {
        double h = 3 + hash01(x, 0, seed) * 6 * (0.5 + value_noise(x, 0, 6, seed + 1));
        double lean = (hash01(x, 1, seed) - 0.5) * 0.4;
        for (int i = 0; i < int(h); ++i) {
            int px = x + int(std::lround(lean * i));
            img.set(px, 9 - i, ramp(kLeaf0 + 1, kLeaf1, double(i) / 9 + jitter(x, i, seed) * 0.3));
        }
    }
    return img;
}

// Grass and roots hanging down over a ledge.
Image hanging_grass(uint32_t seed) {
    Image img(24, 12);
    for (int x = 0; x < 24; ++x) {
        double edge = std::min(x, 23 - x) / 6.0;
        double len = (2 + hash01(x, 3, seed) * 9) * std::min(1.0, edge + 0.3);
        for (int i = 0; i < int(len); ++i)
            img.set(x, i, ramp(kLeaf0, kLeaf1 - 1, 0.8 - double(i) / 12 + jitter(x, i, seed) * 0.3));
        img.set(x, 0, kLeaf0 + 4);
    }
    return img;
}

Image bush(uint32_t seed) {
    Image img(28, 14);
    crown(img, 14, 11, 9, seed, false);
    // Cut to a dome standing on its base line.
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (img.get(x, y) && img.get(x, y) < kLeaf0 + 2 && hash01(x, y, seed) < 0.5) img.set(x, y, kLeaf0 + 2);
    return img;
}

// Sandstone arch of dressed blocks with a round vault.
Image arch(uint32_t seed) {
    const int w = 72, h = 56, leg = 12;
    Image img(w, h);
    const double cx = (w - 1) / 2.0, cy = 26, ro = 35.5, ri = 23.5;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool in;
            double ang = 0, rr = 0;
            if (y <= cy) {
                double dx = x - cx, dy = y - cy;
                rr = std::sqrt(dx * dx + dy * dy);
                in = rr <= ro && rr >= ri;
                ang = std::atan2(-dy, dx);
            } else {
                in = x < leg || x >= w - leg;
            }
            if (!in) continue;
            // Voussoirs in the vault, courses in the legs.
            bool mortar;
            double lt;
            if (y <= cy) {
                int seg = int(std::floor(ang / (3.14159265 / 9)));
                double f = ang / (3.14159265 / 9) - seg;
                mortar = f < 0.08 || rr > ro - 0.8 || rr < ri + 0.8;
                lt = 0.55 + 0.3 * std::cos(ang - 2.0) * 0.5;
            } else {
                mortar = (y - int(cy)) % 8 == 0 || x == 0 || x == w - 1 ||
                         x == leg - 1 || x == w - leg || (((y - int(cy)) / 8) % 2 ? x % 12 == 6 : false);
                lt = (x < leg) ? 0.65 : 0.4;
            }
            double t = lt + (fbm(x, y, 6, seed) - 0.5) * 0.5 + jitter(x, y, seed) * 0.15;
            img.set(x, y, mortar ? uint8_t(kSand0 + 1) : ramp(kSand0 + 2, kSand1, t));
        }
    // Ivy on the left leg.
    for (int y = 6; y < h; ++y)
        for (int x = 0; x < leg + 4; ++x)
            if (img.get(x, y) && value_noise(x, y, 4, seed + 5) > 0.68) img.set(x, y, ramp(kLeaf0 + 1, kLeaf1 - 1, hash01(x, y, seed + 2)));
    return img;
}

// A saguaro: a ribbed column with two arms, lit on the left.
Image cactus(uint32_t seed) {
    Image img(24, 40);
    auto column = [&](int cx, int y0, int y1, int half) {
        for (int y = y0; y <= y1; ++y)
            for (int dx = -half; dx <= half; ++dx) {
                double u = double(dx) / (half + 0.5);
                double t = 0.6 - 0.45 * u + (std::abs(dx) % 2 ? -0.12 : 0.08) + jitter(cx + dx, y, seed) * 0.15;
                if (y == y0 && std::abs(dx) == half) continue;  // round top
                img.set(cx + dx, y, ramp(kLeaf0, kLeaf1 - 2, t));
            }
    };
    const int ly = 14 + int(hash01(1, 0, seed) * 8), ry = 10 + int(hash01(2, 0, seed) * 8);
    // Arms: out sideways, then up.
    for (int x = 5; x <= 10; ++x) column(x, ly, ly + 2, 0), column(x, ly - 1, ly + 3, 1);
    column(5, ly - 9, ly + 1, 2);
    for (int x = 13; x <= 19; ++x) column(x, ry, ry + 2, 0), column(x, ry - 1, ry + 3, 1);
    column(19, ry - 7, ry + 1, 2);
    column(12, 2, 39, 3);
    // Spines.
    for (int k = 0; k < 30; ++k) {
        int x = int(hash01(k, 1, seed) * 24), y = int(hash01(k, 2, seed) * 40);
        if (img.get(x, y) && !img.get(x + 1, y)) img.set(x + 1, y, 75);
    }
    return img;
}

// A wall torch: an iron bracket, a wooden shaft and a flame.
Image torch(uint32_t seed) {
    Image img(10, 22);
    for (int y = 9; y < 22; ++y)
        for (int x = 4; x <= 5; ++x) img.set(x, y, x == 4 ? kWood0 + 5 : kWood0 + 2);
    for (int x = 2; x <= 7; ++x) img.set(x, 12, 80), img.set(x, 13, 78);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            double dx = (x - 4.5) / (1.5 + y * 0.35), dy = (y - 6.5) / 4.0;
            double d = dx * dx + (dy > 0 ? dy * dy * 2.5 : dy * dy) + (hash01(x, y, seed) - 0.5) * 0.4;
            if (d > 1) continue;
            img.set(x, y, ramp(56, 63, 1.05 - d * 0.9 + (y - 5) * 0.04));
        }
    return img;
}

// A hanging banner in red cloth with a brass pole and a pale emblem.
Image banner(uint32_t seed) {
    Image img(16, 34);
    for (int x = 0; x < 16; ++x) img.set(x, 0, 196), img.set(x, 1, 192);
    for (int y = 2; y < 34; ++y)
        for (int x = 1; x < 15; ++x) {
            int tail = y > 26 ? (y - 26) : 0;  // swallow-tailed end
            if (std::abs(x * 2 - 15) < tail * 2) continue;
            double fold = std::sin(x * 0.9 + seed) * 0.25;
            img.set(x, y, ramp(18, 23, 0.55 + fold - (x == 1 || x == 14 ? 0.3 : 0) + jitter(x, y, seed) * 0.1));
        }
    // Emblem: a pale diamond.
    for (int y = 8; y <= 18; ++y)
        for (int x = 2; x < 14; ++x)
            if (std::abs(x * 2 - 15) + std::abs(y - 13) * 2 <= 9) img.set(x, y, (x + y) % 4 ? 42 : 47);
    return img;
}

// A granite spire rising from a cave floor.
Image stalagmite(uint32_t seed) {
    Image img(24, 40);
    for (int y = 0; y < 40; ++y) {
        double half = 1 + (y / 40.0) * (y / 40.0) * 11 + (value_noise(0, y, 6, seed) - 0.5) * 2;
        double c = 12 + (value_noise(1, y, 9, seed + 1) - 0.5) * 3;
        for (int x = 0; x < 24; ++x) {
            double u = (x - c) / half;
            if (std::fabs(u) > 1) continue;
            double t = 0.55 - 0.4 * u + (fbm(x, y, 6, seed + 2) - 0.5) * 0.5 + (y % 7 == 0 ? -0.15 : 0);
            img.set(x, y, ramp(kGranite0, kGranite1, t));
        }
    }
    return img;
}

// Glowing cave mushrooms: pale stems and violet caps with light spots.
Image mushroom(uint32_t seed) {
    Image img(24, 14);
    for (int k = 0; k < 3; ++k) {
        int cx = 4 + k * 7 + int(hash01(k, 0, seed) * 3), h = 5 + int(hash01(k, 1, seed) * 6);
        double r = 2.5 + hash01(k, 2, seed) * 2;
        for (int y = 13 - h; y < 14; ++y) img.set(cx, y, 15), img.set(cx + 1, y, 80);
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 24; ++x) {
                double dx = (x - cx - 0.5) / (r + 0.5), dy = (y - (13 - h)) / (r * 0.7);
                if (dy > 0.3 || dx * dx + dy * dy > 1) continue;
                bool spot = hash01(x, y, seed + k) < 0.12;
                img.set(x, y, spot ? 53 : ramp(96, 99, 0.7 - 0.5 * dx - 0.4 * dy));
            }
    }
    return img;
}

// A bleached skull and bones lying in the sand.
Image skull(uint32_t seed) {
    Image img(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 11; ++x) {
            double dx = (x - 5.0) / 5.2, dy = (y - 4.0) / 4.5;
            if (dx * dx + dy * dy > 1 && !(y >= 7 && x >= 2 && x <= 8)) continue;
            uint8_t v = ramp(76, 83, 0.95 - 0.3 * dx - 0.3 * dy);
            if (y == 4 && (x == 3 || x == 7)) v = 10;
            if ((y == 5 || y == 3) && (x == 3 || x == 7 || x == 2 || x == 8)) v = (y == 5) ? 10 : v;
            if (y == 6 && x == 5) v = 10;
            if (y == 8 && x % 2 == 0) v = 78;
            img.set(x, y, v);
        }
    for (int x = 11; x < 20; ++x) {
        int y = 8 - (x - 11) / 4;
        img.set(x, y, 82), img.set(x, y + 1, 79);
    }
    img.set(19, 5, 82), img.set(19, 7, 82), img.set(11, 7, 82), img.set(11, 9, 81);
    (void)seed;
    return img;
}

// Icicles hanging from a ledge: a row of pale cones, lit on the left.
Image icicles(uint32_t seed) {
    Image img(32, 18);
    for (int x = 0; x < 32; x += 2 + int(hash01(x, 0, seed) * 2)) {
        const int len = 3 + int(hash01(x, 1, seed) * hash01(x, 2, seed) * 15);
        for (int k = 0; k < len && k < 18; ++k) {
            const double half = 1.5 * (1.0 - double(k) / len);
            for (int dx = -int(half + 0.5); dx <= int(half + 0.5); ++dx)
                if (x + dx >= 0 && x + dx < 32) img.set(x + dx, k, dx < 0 ? 53 : (dx > 0 ? 49 : 51));
        }
    }
    for (int x = 0; x < 32; ++x) img.set(x, 0, 48);
    return img;
}

// A fir tree under snow: dark tiers of needles, each with a white cap.
Image snow_pine(uint32_t seed) {
    Image img(40, 64);
    for (int y = 48; y < 64; ++y)
        for (int x = 18; x <= 21; ++x) img.set(x, y, x < 20 ? kWood0 + 4 : kWood0 + 1);
    const int tiers = 5;
    for (int t = 0; t < tiers; ++t) {
        const int top = 2 + t * 9, h = 14;
        for (int y = 0; y < h; ++y) {
            const double half = 3 + t * 3.2 * double(y) / h + y * 0.55;
            for (int x = 0; x < 40; ++x) {
                const double u = (x - 19.5) / half;
                if (std::fabs(u) > 1 || top + y >= 64) continue;
                const bool cap = y < 3 + int(hash01(x, t, seed) * 2) || (y < 6 && hash01(x, y + t * 20, seed + 1) < 0.3);
                uint8_t v = cap ? (u < 0.2 ? 53 : 50) : ramp(kLeaf0, kLeaf0 + 3, 0.5 - 0.4 * u + jitter(x, y, seed) * 0.4);
                if (!cap && y == h - 1) v = kLeaf0;
                img.set(x, top + y, v);
            }
        }
    }
    return img;
}

// A jungle vine hanging down, with leaves on both sides.
Image vine(uint32_t seed) {
    Image img(16, 56);
    double x = 8;
    for (int y = 0; y < 56; ++y) {
        x += (value_noise(0, y, 10, seed) - 0.5) * 0.6;
        const int xi = std::clamp(int(x), 2, 13);
        img.set(xi, y, kLeaf0 + 1);
        img.set(xi + 1, y, kLeaf0 + 2);
        if (y % 5 == int(hash01(y / 5, 0, seed) * 3) && y < 52) {
            const int side = (y / 5) % 2 ? 1 : -1;
            for (int k = 1; k <= 3; ++k) {
                img.set(xi + side * k, y + (k > 1), ramp(kLeaf0 + 2, kLeaf1, 0.3 + k * 0.2));
                img.set(xi + side * k, y + 1 + (k > 1), ramp(kLeaf0 + 1, kLeaf1 - 1, 0.2 + k * 0.15));
            }
        }
    }
    return img;
}

// A mass of jungle leaves for a giant tree's crown: broad leaf shapes in
// four greens, gaps between the clumps so a body behind shows through.
Image foliage(uint32_t seed) {
    Image img(96, 44);
    for (int k = 0; k < 60; ++k) {
        const double cx = 4 + hash01(k, 0, seed) * 88, cy = 6 + hash01(k, 1, seed) * 32;
        const double ex = (cx - 48) / 48, ey = (cy - 22) / 22;
        if (ex * ex + ey * ey > 1) continue;
        const double a = hash01(k, 2, seed) * 3.14159, len = 5 + hash01(k, 3, seed) * 6, wid = 2 + hash01(k, 4, seed) * 1.5;
        const double ca = std::cos(a), sa = std::sin(a);
        for (int y = int(cy - len); y <= int(cy + len); ++y)
            for (int x = int(cx - len); x <= int(cx + len); ++x) {
                const double u = ((x - cx) * ca + (y - cy) * sa) / len, v = (-(x - cx) * sa + (y - cy) * ca) / wid;
                if (u * u + v * v > 1) continue;
                double light = 0.4 - 0.3 * v - 0.3 * ey + jitter(x, y, seed + 3) * 0.2;
                if (std::fabs(v) < 0.18) light += 0.2;  // the midrib
                img.set(x, y, ramp(kLeaf0, kLeaf1, light));
            }
    }
    return img;
}

// A drifting cloud: puffs lit from above, a grey-blue belly.
Image cloud(uint32_t seed) {
    Image img(72, 26);
    struct Puff { double x, y, r; };
    std::vector<Puff> puffs;
    for (int k = 0; k < 7; ++k)
        puffs.push_back({12 + k * 8 + hash01(k, 0, seed) * 4, 15 - std::sin(k * 0.45) * 3 + hash01(k, 1, seed) * 3,
                         6 + hash01(k, 2, seed) * 5 + (k > 1 && k < 5 ? 2 : 0)});
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            double best = 0, ny = 0;
            for (const Puff &p : puffs) {
                const double dx = (x - p.x) / p.r, dy = (y - p.y) / p.r, in = 1 - dx * dx - dy * dy;
                if (in > best) best = in, ny = dy;
            }
            if (best <= 0 || y > 21) continue;
            const double t = 0.6 - 0.5 * ny + (bayer(x, y) - 0.5) * 0.3;
            img.set(x, y, t > 0.75 ? 53 : t > 0.5 ? 48 : t > 0.3 ? 50 : 49);
        }
    return img;
}

// An iron chain hanging from the roof, links in steel greys.
Image chain(uint32_t seed) {
    Image img(8, 64);
    for (int y = 0; y < 64; ++y) {
        const int link = y / 6, in = y % 6;
        if (link % 2 == 0) {
            if (in == 0 || in == 5) { img.set(3, y, 80); img.set(4, y, 79); }
            else { img.set(2, y, 81); img.set(5, y, 78); }
        } else {
            img.set(3, y, in < 3 ? 82 : 79);
            img.set(4, y, 78);
        }
    }
    (void)seed;
    return img;
}

// ---- backgrounds ----

Image hills_background(uint32_t seed) {
    Image img(320, 120);
    // Strip 1: far mountains with snow, haze dithered in the lower sky.
    for (int x = 0; x < 320; ++x) {
        auto peak = [&](int xx) {
            // Folded noise gives sharp crests and wide valleys.
            double n = 1 - std::fabs(2 * ridge(xx, 80, seed) - 1);
            return 2 + int((1 - (0.7 * n * n + 0.3 * ridge(xx, 20, seed + 1))) * 40);
        };
        int top = std::min(26, peak(x));
        int prev = std::min(26, peak((x + 319) % 320));
        bool lit = top < prev || (top == prev && hash01(x, 5, seed) < 0.5);
        for (int y = 0; y < 30; ++y) {
            uint8_t v = 0;
            if (y >= top) {
                int depth = y - top;
                bool snow = y < 12 && depth < 4 + int(hash01(x, y, seed) * 3);
                if (snow) v = lit ? 181 : 178;
                else v = lit ? (depth < 3 ? 121 : 120) : (depth < 6 ? 117 : 118);
                if (depth > 8) v = (bayer(x, y) < 0.3 + 0.02 * depth) ? 118 : v;
            } else if (y > 14) {
                v = bayer(x, y) < double(y - 14) / 20 ? 49 : kSky;
            }
            img.set(x, y, v);
        }
        img.set(x, 29, 118);
    }
    // Strip 2: rolling teal hills.
    for (int x = 0; x < 320; ++x) {
        double r = ridge(x, 80, seed + 20) * 0.7 + ridge(x, 20, seed + 21) * 0.3;
        int top = 4 + int((1 - r) * 20);
        for (int y = top; y < 30; ++y) {
            int d = y - top;
            uint8_t v = d == 0 ? 94 : d < 3 ? 93 : (bayer(x, y) < 0.15 + d * 0.05 ? 13 : 93);
            if (d > 12) v = 13;
            img.set(x, 30 + y, v);
        }
        img.set(x, 59, 13);
    }
    // Strip 3: pine forest silhouettes.
    for (int x = 0; x < 320; ++x) {
        double r = ridge(x, 40, seed + 30);
        int base = 10 + int((1 - r) * 8);
        for (int y = base; y < 30; ++y) img.set(x, 60 + y, y == base ? 37 : 36);
    }
    for (int t = 0; t < 36; ++t) {
        int tx = int(t * 320 / 36 + hash01(t, 0, seed + 31) * 6);
        int th = 10 + int(hash01(t, 1, seed + 31) * 12);
        int base = 18;
        for (int y = base - th; y <= base; ++y) {
            int half = (y - (base - th)) * 4 / th + ((y - (base - th)) % 3 == 2 ? 1 : 0);
            for (int dx = -half; dx <= half; ++dx) {
                int x = ((tx + dx) % 320 + 320) % 320;
                img.set(x, 60 + y, dx < 0 ? 37 : 36);
            }
        }
    }
    for (int x = 0; x < 320; ++x) img.set(x, 89, 36);
    // Strip 4: near bushes, the darkest and nearest.
    for (int x = 0; x < 320; ++x) {
        double r = ridge(x, 20, seed + 40) * 0.6 + ridge(x, 10, seed + 41) * 0.4;
        int top = 6 + int((1 - r) * 16);
        for (int y = top; y < 30; ++y) {
            int d = y - top;
            uint8_t v = 35;
            if (d < 2 && value_noise(x, y, 4, seed + 42) > 0.4) v = 37;
            else if (d < 5 && bayer(x, y) < 0.5 - d * 0.1) v = 36;
            img.set(x, 90 + y, v);
        }
        img.set(x, 119, 35);
    }
    return img;
}


// Underground: a far cave wall under hanging stalactites, crystal-lit
// columns, an underground lake and the dark rocks nearest to the eye.
Image cavern_background(uint32_t seed) {
    Image img(320, 120);
    // Strip 1: the ceiling fades in from the blue gloom above, stalactites hang.
    for (int x = 0; x < 320; ++x) {
        int drip = 6 + int(ridge(x, 10, seed) * 10 + (hash01(x / 3, 0, seed + 1) < 0.2 ? 8 : 0));
        for (int y = 0; y < 30; ++y) {
            uint8_t v;
            if (y < drip) v = (y < 4 && bayer(x, y) < 1 - y / 4.0) ? 46 : 183;
            else v = bayer(x, y) < 0.25 + 0.5 * (y - drip) / (30.0 - drip) ? 182 : 183;
            img.set(x, y, v);
        }
        img.set(x, 29, 182);
    }
    // Strip 2: columns of rock joining floor and ceiling, veins of crystal glow.
    for (int x = 0; x < 320; ++x) {
        double r = ridge(x, 40, seed + 10);
        int top = 10 + int((1 - r) * 14);
        for (int y = 0; y < 30; ++y) {
            uint8_t v = 0;
            if (y >= top) v = (y - top < 2) ? 118 : 117;
            double col = std::fabs(std::fmod(x + 320 + 8 * ridge(y + x, 20, seed + 11), 64.0) - 32);
            if (col < 5 + (y > 20 ? (y - 20) : 0)) v = col < 1.5 ? 119 : 117;
            if (v && value_noise(x, y, 5, seed + 12) > 0.78) v = (bayer(x, y) < 0.5) ? 93 : 94;
            img.set(x, 30 + y, v);
        }
        img.set(x, 59, 117);
    }
    // Strip 3: stalagmites standing in a still lake.
    for (int x = 0; x < 320; ++x) {
        double r = ridge(x, 20, seed + 20) * 0.7 + ridge(x, 10, seed + 21) * 0.3;
        int top = 4 + int((1 - r) * 16);
        for (int y = 0; y < 30; ++y) {
            uint8_t v = 0;
            if (y >= top && y < 20) v = (y == top || x % 23 == 0) ? 185 : 184;
            if (y >= 20) {
                // Water, with the stalagmites mirrored in it.
                int m = 39 - y;
                bool mirror = m >= top;
                v = mirror ? ((bayer(x, y) < 0.5) ? 184 : 55) : 54;
                if ((y + int(value_noise(x, 0, 8, seed + 22) * 3)) % 4 == 0 && bayer(x, y) < 0.4) v = 52;
            }
            img.set(x, 60 + y, v);
        }
        img.set(x, 89, 54);
    }
    // Strip 4: near boulders, nearly black.
    for (int x = 0; x < 320; ++x) {
        double r = ridge(x, 20, seed + 30) * 0.6 + ridge(x, 10, seed + 31) * 0.4;
        int top = 8 + int((1 - r) * 16);
        for (int y = top; y < 30; ++y) {
            int d = y - top;
            uint8_t v = d < 1 ? 183 : (d < 3 && bayer(x, y) < 0.5 ? 182 : 101);
            img.set(x, 90 + y, v);
        }
        img.set(x, 119, 101);
    }
    return img;
}

// Desert at the end of the day: a glowing horizon with far mesas, two rows
// of dunes and red rocks with cacti close by.
Image dunes_background(uint32_t seed) {
    Image img(320, 120);
    // Strip 1: the sky warms to a peach horizon behind flat-topped mesas.
    for (int x = 0; x < 320; ++x) {
        double r = ridge(x, 40, seed);
        int top = r > 0.55 ? 12 + int((0.7 - std::min(r, 0.7)) * 20) : 24 + int((0.55 - r) * 10);
        for (int y = 0; y < 30; ++y) {
            double glow = (y - 4) / 24.0;
            uint8_t v = bayer(x, y) < glow ? (bayer(x + 2, y) < glow - 0.4 ? 28 : 49) : 46;
            if (y >= top) v = y == top ? 138 : (y - top < 3 ? 136 : 135);
            img.set(x, y, v);
        }
        img.set(x, 29, 135);
    }
    // The sun sits low behind the mesas.
    for (int y = 4; y < 30; ++y)
        for (int x = 200; x < 240; ++x) {
            double dx = x - 220, dy = y - 16;
            double d = dx * dx + dy * dy;
            if (d < 81 && img.get(x, y) != 135 && img.get(x, y) != 136 && img.get(x, y) != 138)
                img.set(x, y, d < 49 ? 42 : 29);
        }
    // Strip 2: far dunes, long smooth crests.
    for (int x = 0; x < 320; ++x) {
        double r = ridge(x, 80, seed + 10) * 0.8 + ridge(x, 20, seed + 11) * 0.2;
        int top = 6 + int((1 - r) * 16);
        for (int y = top; y < 30; ++y) {
            int d = y - top;
            uint8_t v = d == 0 ? 213 : (bayer(x, y) < 0.6 - d * 0.04 ? 211 : 210);
            img.set(x, 30 + y, v);
        }
        img.set(x, 59, 210);
    }
    // Strip 3: near dunes with wind ripples; lit faces left of the crest.
    for (int x = 0; x < 320; ++x) {
        double r = ridge(x, 40, seed + 20);
        double rn = ridge((x + 1) % 320, 40, seed + 20);
        int top = 4 + int((1 - r) * 20);
        bool lit = rn > r;
        for (int y = top; y < 30; ++y) {
            int d = y - top;
            uint8_t v = lit ? 214 : 211;
            if (d == 0) v = 216;
            if ((y + x / 6) % 5 == 0 && d > 1) v = lit ? 212 : 210;
            img.set(x, 60 + y, v);
        }
        img.set(x, 89, 211);
    }
    // Strip 4: red boulders and the odd cactus.
    for (int x = 0; x < 320; ++x) {
        double r = ridge(x, 20, seed + 30) * 0.6 + ridge(x, 10, seed + 31) * 0.4;
        int top = 10 + int((1 - r) * 18);
        for (int y = top; y < 30; ++y) {
            int d = y - top;
            uint8_t v = d == 0 ? 139 : (d < 3 ? 137 : (bayer(x, y) < 0.3 ? 135 : 134));
            img.set(x, 90 + y, v);
        }
        img.set(x, 119, 134);
    }
    for (int k = 0; k < 7; ++k) {
        int cx = int(k * 320 / 7 + hash01(k, 0, seed + 32) * 20), h = 10 + int(hash01(k, 1, seed + 32) * 10);
        for (int y = 29 - h; y < 30; ++y)
            for (int dx = -1; dx <= 1; ++dx) img.set((cx + dx + 320) % 320, 90 + y, dx < 0 ? 37 : 36);
        int ay = 29 - h / 2 - 2;
        for (int dx = 2; dx <= 3; ++dx) img.set((cx + dx) % 320, 90 + ay + 3, 36);
        for (int y = ay - 2; y <= ay + 3; ++y) img.set((cx + 4) % 320, 90 + y, 36);
    }
    return img;
}

// Dusk over a fortress country: violet mountains, a far castle with lit
// windows on its hill, dark pines and hedges.
Image castle_background(uint32_t seed) {
    Image img(320, 120);
    // Strip 1: mountains under a violet evening sky, a few early stars.
    for (int x = 0; x < 320; ++x) {
        double n = 1 - std::fabs(2 * ridge(x, 80, seed) - 1);
        int top = std::min(26, 6 + int((1 - (0.7 * n * n + 0.3 * ridge(x, 20, seed + 1))) * 30));
        for (int y = 0; y < 30; ++y) {
            uint8_t v = bayer(x, y) < (y - 2) / 26.0 ? 31 : 46;
            if (y < 10 && hash01(x, y, seed + 2) < 0.006) v = 48;
            if (y >= top) v = (y - top < 2) ? 32 : 30;
            img.set(x, y, v);
        }
        img.set(x, 29, 30);
    }
    // Strip 2: the far castle on its hill, towers with battlements.
    for (int x = 0; x < 320; ++x) {
        double r = ridge(x, 80, seed + 10);
        int top = 14 + int((1 - r) * 12);
        for (int y = top; y < 30; ++y) img.set(x, 30 + y, y == top ? 13 : 12);
        img.set(x, 59, 12);
    }
    for (int c = 0; c < 2; ++c) {
        const int x0 = 40 + c * 170 + int(hash01(c, 0, seed + 11) * 40);
        for (int t = 0; t < 5; ++t) {
            const int tx = x0 + t * 12 - (t % 2) * 2, tw = t % 2 ? 6 : 9, th = t % 2 ? 10 : 16 + int(hash01(t, c, seed) * 6);
            for (int y = 26 - th; y < 30; ++y)
                for (int x = tx; x < tx + tw; ++x) {
                    bool merlon = y == 26 - th && (x - tx) % 2 == 1;
                    if (merlon) continue;
                    uint8_t v = x == tx ? 185 : 183;
                    if ((y - (26 - th)) % 5 == 3 && x == tx + tw / 2 && hash01(x, y, seed + 12) < 0.6) v = 17;
                    img.set(x % 320, 30 + y, v);
                }
        }
        for (int x = x0; x < x0 + 54; ++x)
            for (int y = 19; y < 30; ++y) if (!img.get(x, 30 + y) || img.get(x, 30 + y) <= 13) img.set(x, 30 + y, y == 19 && x % 2 ? 0 : 183);
    }
    // Strip 3: dark pines.
    for (int x = 0; x < 320; ++x) {
        int base = 12 + int((1 - ridge(x, 40, seed + 30)) * 6);
        for (int y = base; y < 30; ++y) img.set(x, 60 + y, 35);
    }
    for (int t = 0; t < 40; ++t) {
        int tx = int(t * 8 + hash01(t, 0, seed + 31) * 6), th = 8 + int(hash01(t, 1, seed + 31) * 10), base = 18;
        for (int y = base - th; y <= base; ++y) {
            int half = (y - (base - th)) * 4 / th;
            for (int dx = -half; dx <= half; ++dx) img.set(((tx + dx) % 320 + 320) % 320, 60 + y, dx < 0 ? 36 : 35);
        }
    }
    for (int x = 0; x < 320; ++x) img.set(x, 89, 35);
    // Strip 4: hedges and boulders, near black-green.
    for (int x = 0; x < 320; ++x) {
        double r = ridge(x, 20, seed + 40) * 0.6 + ridge(x, 10, seed + 41) * 0.4;
        int top = 8 + int((1 - r) * 16);
        for (int y = top; y < 30; ++y) img.set(x, 90 + y, (y - top < 2 && bayer(x, y) < 0.5) ? 36 : 10);
        img.set(x, 119, 10);
    }
    return img;
}

// A frozen north under the night: green and violet aurora over ice peaks,
// a glacier field, snowy firs and drifts.
Image glacier_background(uint32_t seed) {
    Image img(320, 120);
    // Strip 1: aurora curtains in the dark sky behind jagged ice peaks.
    for (int x = 0; x < 320; ++x) {
        const double band = 8 + ridge(x, 40, seed + 3) * 10;
        const double n = 1 - std::fabs(2 * ridge(x, 40, seed) - 1);
        const int top = std::min(27, 8 + int((1 - (0.75 * n * n + 0.25 * ridge(x, 10, seed + 1))) * 20));
        const double curtain = value_noise(x, 0, 5, seed + 4, 64);
        for (int y = 0; y < 30; ++y) {
            uint8_t v = 46;
            const double a = 1 - std::fabs(y - band) / 6.0;
            if (a > 0 && bayer(x, y) < a * curtain) v = curtain > 0.7 ? 41 : 94;
            else if (y < band - 6 && hash01(x, y, seed + 2) < 0.008) v = 48;
            if (y >= top) {
                const int d = y - top;
                const bool lit = ridge(x + 1, 40, seed) < ridge(x, 40, seed);
                v = d < 2 ? 181 : (lit ? (bayer(x, y) < 0.5 ? 178 : 177) : 176);
            }
            img.set(x, y, v);
        }
        img.set(x, 29, 176);
    }
    // Strip 2: the glacier, a pale icefield with crevasses.
    for (int x = 0; x < 320; ++x) {
        const int top = 8 + int((1 - ridge(x, 80, seed + 10)) * 12);
        for (int y = top; y < 30; ++y) {
            const int d = y - top;
            uint8_t v = d == 0 ? 53 : (bayer(x, y) < 0.7 - d * 0.03 ? 50 : 179);
            if (value_noise(x, y, 6, seed + 11) > 0.8 && d > 2) v = 175;
            img.set(x, 30 + y, v);
        }
        img.set(x, 59, 179);
    }
    // Strip 3: snowy firs on a white ridge.
    for (int x = 0; x < 320; ++x) {
        const int base = 14 + int((1 - ridge(x, 40, seed + 20)) * 6);
        for (int y = base; y < 30; ++y) img.set(x, 60 + y, y == base ? 53 : 50);
    }
    for (int t = 0; t < 30; ++t) {
        const int tx = int(t * 320 / 30 + hash01(t, 0, seed + 21) * 7), th = 10 + int(hash01(t, 1, seed + 21) * 10), base = 20;
        for (int y = base - th; y <= base; ++y) {
            const int half = (y - (base - th)) * 4 / th + ((y - (base - th)) % 4 == 3 ? 1 : 0);
            for (int dx = -half; dx <= half; ++dx)
                img.set(((tx + dx) % 320 + 320) % 320, 60 + y, (y - (base - th)) % 4 == 0 ? 50 : (dx < 0 ? 13 : 12));
        }
    }
    for (int x = 0; x < 320; ++x) img.set(x, 89, 50);
    // Strip 4: near snowdrifts with blue shadows.
    for (int x = 0; x < 320; ++x) {
        const double r = ridge(x, 20, seed + 30) * 0.6 + ridge(x, 10, seed + 31) * 0.4;
        const int top = 8 + int((1 - r) * 16);
        const bool lit = ridge(x + 1, 20, seed + 30) < ridge(x, 20, seed + 30);
        for (int y = top; y < 30; ++y) {
            const int d = y - top;
            uint8_t v = d == 0 ? 53 : (lit ? (d < 4 ? 48 : 50) : (bayer(x, y) < 0.5 ? 49 : 50));
            img.set(x, 90 + y, v);
        }
        img.set(x, 119, 49);
    }
    return img;
}

// Inside a foundry: a smoky roof with hanging lamps, furnaces glowing behind
// iron columns, chimneys and pipework, and scrap heaps nearest.
Image foundry_background(uint32_t seed) {
    Image img(320, 120);
    // Strip 1: the sky fades into soot and roof trusses.
    for (int x = 0; x < 320; ++x) {
        for (int y = 0; y < 30; ++y) {
            uint8_t v = bayer(x, y) < y / 12.0 ? 182 : 46;
            if (y >= 12) v = bayer(x, y) < (y - 12) / 18.0 ? 183 : 182;
            const int px = x % 40;
            if (y >= 14 && (y == 14 || y == 15 || std::abs(px - (y - 14) * 2) < 1 || std::abs(40 - px - (y - 14) * 2) < 1))
                v = y == 14 ? 129 : 127;
            if (px == 20 && y > 15 && y < 24) v = 5;  // lamp cable
            if (y >= 24 && y <= 26 && std::abs(px - 20) <= 26 - y) v = y == 26 ? 63 : 62;
            img.set(x, y, v);
        }
        img.set(x, 29, 183);
    }
    // Strip 2: furnaces: arched mouths glowing orange between brick columns.
    for (int x = 0; x < 320; ++x) {
        const int px = x % 64;
        for (int y = 0; y < 30; ++y) {
            uint8_t v = 0;
            if (y >= 4) v = (px < 10 || px > 53) ? ((px % 8 == 0 || (y + (px / 8) * 4) % 8 == 0) ? 142 : 144) : 183;
            if (px >= 10 && px <= 53 && y >= 4) {
                const double dx = (px - 31.5) / 16, dy = (y - 18) / 10.0;
                if (y >= 18 ? std::fabs(dx) < 1 : dx * dx + dy * dy < 1) {
                    const double glow = 1 - (std::fabs(dx) * 0.6 + std::max(0.0, 0.9 - (y - 8) / 22.0));
                    v = glow > 0.55 ? 61 : glow > 0.3 ? (bayer(x, y) < 0.5 ? 60 : 59) : (bayer(x, y) < 0.5 ? 58 : 57);
                } else if (y < 8) {
                    v = 182;
                }
            }
            if (y < 4 && std::abs(px - 5) < 3) v = 183;  // chimney stubs
            img.set(x, 30 + y, v);
        }
        img.set(x, 59, 183);
    }
    // Strip 3: pipes and tanks in dark steel.
    for (int x = 0; x < 320; ++x) {
        const int base = 10 + int((1 - ridge(x, 40, seed + 20)) * 8);
        for (int y = 0; y < 30; ++y) {
            uint8_t v = 0;
            if (y >= base) v = (y - base) < 2 ? 128 : (bayer(x, y) < 0.3 ? 127 : 126);
            if (y == 6 || y == 7) v = y == 6 ? 131 : 128;  // a long pipe
            if (x % 53 == 7 && y >= 6) v = 129;
            if (y == 8 && x % 16 == 3) v = 107;
            img.set(x, 60 + y, v);
        }
        img.set(x, 89, 126);
    }
    // Strip 4: scrap heaps, near black with rusty glints.
    for (int x = 0; x < 320; ++x) {
        const double r = ridge(x, 20, seed + 30) * 0.6 + ridge(x, 10, seed + 31) * 0.4;
        const int top = 10 + int((1 - r) * 16);
        for (int y = top; y < 30; ++y) {
            const int d = y - top;
            uint8_t v = d == 0 ? 136 : (hash01(x / 2, y / 2, seed + 32) < 0.12 ? 135 : 101);
            img.set(x, 90 + y, v);
        }
        img.set(x, 119, 101);
    }
    return img;
}

// Deep jungle: a misty canopy, tiers of giant trunks fading into the haze
// and broad leaves nearest.
Image jungle_background(uint32_t seed) {
    Image img(320, 120);
    // Strip 1: the far canopy under a hazy sky.
    for (int x = 0; x < 320; ++x) {
        const int top = 6 + int((1 - ridge(x, 20, seed) * 0.7 - ridge(x, 10, seed + 1) * 0.3) * 16);
        for (int y = 0; y < 30; ++y) {
            uint8_t v = bayer(x, y) < (y - 4) / 22.0 ? 49 : 46;
            if (y >= top) v = (y - top < 2) ? 94 : (bayer(x, y) < 0.4 ? 93 : 13);
            img.set(x, y, v);
        }
        img.set(x, 29, 13);
    }
    // Strips 2 and 3: trunks and crowns, the nearer row darker and thicker.
    for (int row = 0; row < 2; ++row) {
        const int y0 = 30 + row * 30;
        const uint8_t back = row ? 12 : 13, trunk = row ? 36 : 93, lit = row ? 37 : 94, leaf = row ? 36 : 92;
        for (int x = 0; x < 320; ++x)
            for (int y = 0; y < 30; ++y) img.set(x, y0 + y, (y > 24 - row * 4) ? back : 0);
        const int n = row ? 6 : 9;
        for (int t = 0; t < n; ++t) {
            const int tx = int(t * 320 / n + hash01(t, row, seed + 10) * 16), half = 2 + row * 2;
            for (int y = 0; y < 30; ++y)
                for (int dx = -half; dx <= half + y / 10; ++dx) img.set(((tx + dx) % 320 + 320) % 320, y0 + y, dx == -half ? lit : trunk);
        }
        for (int x = 0; x < 320; ++x) {
            const int hang = 4 + int(ridge(x, 20, seed + 12 + row) * 10) + (hash01(x / 3, row, seed + 13) < 0.1 ? 6 : 0);
            for (int y = 0; y < hang; ++y) img.set(x, y0 + y, y == hang - 1 ? lit : leaf);
        }
        for (int x = 0; x < 320; ++x) img.set(x, y0 + 29, back);
    }
    // Strip 4: ferns and broad leaves nearest, nearly black-green.
    for (int x = 0; x < 320; ++x) {
        const double r = ridge(x, 20, seed + 40) * 0.5 + ridge(x, 10, seed + 41) * 0.5;
        const int top = 6 + int((1 - r) * 18);
        for (int y = top; y < 30; ++y) {
            const int d = y - top;
            img.set(x, 90 + y, d < 2 && value_noise(x, y, 3, seed + 42) > 0.45 ? 36 : (d < 4 && bayer(x, y) < 0.4 ? 35 : 10));
        }
        img.set(x, 119, 10);
    }
    return img;
}

// High above the world: a bright sky with banks of cloud and far floating
// islands, their waterfalls falling into the mist.
Image sky_background(uint32_t seed) {
    Image img(320, 120);
    // Strip 1: high thin clouds in the blue.
    for (int x = 0; x < 320; ++x) {
        for (int y = 0; y < 30; ++y) {
            uint8_t v = bayer(x, y) < y / 40.0 ? 45 : 46;
            const double c = value_noise(x * 0.5, y * 2.0, 12, seed, 0);
            if (c > 0.68 && y > 4) v = c > 0.78 ? 48 : 49;
            img.set(x, y, v);
        }
        img.set(x, 29, 46);
    }
    // Strip 2: far islands hanging in the sky.
    for (int x = 0; x < 320; ++x)
        for (int y = 0; y < 30; ++y) img.set(x, 30 + y, y == 29 ? 46 : 0);
    for (int k = 0; k < 5; ++k) {
        const int cx = int(k * 64 + 10 + hash01(k, 0, seed + 10) * 40), w = 8 + int(hash01(k, 1, seed + 10) * 10);
        const int top = 6 + int(hash01(k, 2, seed + 10) * 10);
        for (int dx = -w; dx <= w; ++dx) {
            const double u = double(dx) / w;
            const int depth = int((1 - u * u) * (w * 0.9));
            for (int y = top; y <= top + depth && y < 29; ++y)
                img.set(((cx + dx) % 320 + 320) % 320, 30 + y, y == top ? 37 : (y == top + 1 ? 36 : (dx < 0 ? 119 : 118)));
        }
        for (int y = top + 2; y < 29; ++y)
            if (bayer(cx + w / 2, y) < 0.75) img.set((cx + w / 2) % 320, 30 + y, 51);
    }
    // Strip 3: a bank of cloud, lit on top.
    for (int x = 0; x < 320; ++x) {
        const double r = ridge(x, 40, seed + 20) * 0.6 + ridge(x, 10, seed + 21) * 0.4;
        const int top = 4 + int((1 - r) * 18);
        for (int y = top; y < 30; ++y) {
            const int d = y - top;
            img.set(x, 60 + y, d == 0 ? 53 : d < 3 ? 48 : (bayer(x, y) < 0.6 - d * 0.03 ? 50 : 49));
        }
        img.set(x, 89, 49);
    }
    // Strip 4: the nearest billows, whiter and rounder.
    for (int x = 0; x < 320; ++x) {
        const double r = ridge(x, 20, seed + 30) * 0.7 + ridge(x, 10, seed + 31) * 0.3;
        const int top = 8 + int((1 - r) * 16);
        for (int y = top; y < 30; ++y) {
            const int d = y - top;
            img.set(x, 90 + y, d < 2 ? 53 : (d < 5 ? (bayer(x, y) < 0.5 ? 53 : 48) : 48));
        }
        img.set(x, 119, 48);
    }
    return img;
}

// A marsh at sundown: a golden sky behind far stepped temples, a ruined
// colonnade in the evening mist, cypress trees over still water and reeds.
Image marsh_background(uint32_t seed) {
    Image img(320, 120);
    // Strip 1: the sky runs from violet to gold, a low sun, far temples.
    const int sun = 40 + int(hash01(0, 0, seed) * 240);
    for (int x = 0; x < 320; ++x)
        for (int y = 0; y < 30; ++y) {
            const double t = y / 29.0 + (bayer(x, y) - 0.5) * 0.14;
            uint8_t v = t < 0.25 ? 31 : t < 0.5 ? 32 : t < 0.72 ? 26 : 47;
            const double d = std::hypot(x - sun, (y - 24) * 1.3);
            if (d < 7) v = d < 5 ? 63 : 62;
            else if (d < 11 && bayer(x, y) < 0.5) v = 61;
            img.set(x, y, v);
        }
    for (int k = 0; k < 4; ++k) {
        const int cx = int(k * 80 + 20 + hash01(k, 1, seed) * 40), w = 12 + int(hash01(k, 2, seed) * 10);
        for (int s = 0; s < 5; ++s)  // five stepped tiers
            for (int y = 26 - 3 * s - 3; y < 30; ++y)
                for (int dx = -w + s * w / 5; dx <= w - s * w / 5; ++dx)
                    img.set(((cx + dx) % 320 + 320) % 320, y, dx < -w + s * w / 5 + 1 ? 31 : 30);
    }
    for (int x = 0; x < 320; ++x) img.set(x, 29, 30);
    // Strip 2: a broken colonnade in the mist.
    for (int x = 0; x < 320; ++x)
        for (int y = 0; y < 30; ++y) img.set(x, 30 + y, y > 22 ? (bayer(x, y) < (y - 22) / 7.0 ? 187 : 0) : 0);
    for (int c = 0; c < 16; ++c) {
        const int cx = int(c * 20 + hash01(c, 3, seed) * 6), h = 6 + int(hash01(c, 4, seed) * hash01(c, 5, seed) * 18);
        if (hash01(c, 6, seed) < 0.2) continue;  // a column long fallen
        for (int y = 29 - h; y < 30; ++y)
            for (int dx = 0; dx < 4; ++dx) {
                // Broken tops lean and crumble; the left side catches the sun.
                if (y == 29 - h && (dx + c) % 3 == 0) continue;
                img.set((cx + dx) % 320, 30 + y, dx == 0 ? 188 : 185);
            }
        if (hash01(c, 7, seed) < 0.4 && c % 2 == 0)  // a lintel still spanning two columns
            for (int dx = 0; dx < 24; ++dx) img.set((cx + dx) % 320, 30 + 29 - h, 186);
    }
    for (int x = 0; x < 320; ++x) img.set(x, 59, 187);
    // Strip 3: cypress trees hung with moss over still water.
    for (int x = 0; x < 320; ++x)
        for (int y = 0; y < 30; ++y) {
            uint8_t v = 0;
            if (y > 22) v = bayer(x, y) < 0.2 && hash01(x / 5, y, seed + 8) < 0.5 ? 47 : 43;  // glints on the water
            img.set(x, 60 + y, v);
        }
    for (int t = 0; t < 11; ++t) {
        const int tx = int(t * 29 + hash01(t, 9, seed) * 14), th = 14 + int(hash01(t, 10, seed) * 8);
        for (int y = 23 - th; y < 24; ++y) {
            const int rel = y - (23 - th);
            const int half = rel < th / 2 ? 1 + rel / 2 : 1 + (y > 20 ? (y - 20) : 0);
            for (int dx = -half - (rel < th / 2 ? 2 : 0); dx <= half + (rel < th / 2 ? 2 : 0); ++dx) {
                const int x = ((tx + dx) % 320 + 320) % 320;
                const bool moss = rel < th / 2 + 3 && std::abs(dx) > half - 1 && hash01(x, y, seed + 11) < 0.4;
                img.set(x, 60 + y, moss ? 92 : (dx < 0 ? 12 : 10));
            }
        }
    }
    for (int x = 0; x < 320; ++x) img.set(x, 89, 43);
    // Strip 4: reeds and cattails at the water's edge.
    for (int x = 0; x < 320; ++x) {
        const double r = ridge(x, 20, seed + 40) * 0.6 + ridge(x, 10, seed + 41) * 0.4;
        const int top = 10 + int((1 - r) * 14);
        for (int y = top; y < 30; ++y) img.set(x, 90 + y, y - top < 2 && bayer(x, y) < 0.5 ? 36 : 35);
        if (hash01(x, 12, seed) < 0.3) {  // a reed blade, some with a cattail head
            const int h = 4 + int(hash01(x, 13, seed) * 10);
            for (int y = top - h; y < top; ++y) img.set(x, 90 + y, 36);
            if (h > 9 && hash01(x, 14, seed) < 0.4) img.set(x, 90 + top - h, 86), img.set(x, 91 + top - h, 86);
        }
        img.set(x, 119, 35);
    }
    return img;
}

struct ObjectPainter {
    const char *name;
    Image (*paint)(uint32_t);
};

const std::vector<ObjectPainter> &object_table() {
    static const std::vector<ObjectPainter> t = {
        {"tree", [](uint32_t s) { return tree(s, false); }},
        {"canopy", [](uint32_t s) { return tree(s, true); }},
        {"boulder", boulder},
        {"crate", crate},
        {"girder", girder},
        {"bridge", bridge},
        {"tall_grass", tall_grass},
        {"hanging_grass", hanging_grass},
        {"bush", bush},
        {"arch", arch},
        {"cactus", cactus},
        {"torch", torch},
        {"banner", banner},
        {"stalagmite", stalagmite},
        {"mushroom", mushroom},
        {"skull", skull},
        {"icicles", icicles},
        {"snow_pine", snow_pine},
        {"vine", vine},
        {"foliage", foliage},
        {"cloud", cloud},
        {"chain", chain},
    };
    return t;
}

struct BackgroundPainter {
    const char *name;
    Image (*paint)(uint32_t);
};

const std::vector<BackgroundPainter> &background_table() {
    static const std::vector<BackgroundPainter> t = {
        {"hills", hills_background},
        {"cavern", cavern_background},
        {"dunes", dunes_background},
        {"castle", castle_background},
        {"glacier", glacier_background},
        {"foundry", foundry_background},
        {"jungle", jungle_background},
        {"sky", sky_background},
        {"marsh", marsh_background},
    };
    return t;
}

}  // namespace

std::vector<std::string> object_painters() {
    std::vector<std::string> v;
    for (const auto &p : object_table()) v.push_back(p.name);
    return v;
}

Image paint_object(const std::string &painter, uint32_t seed, const std::string &where) {
    for (const auto &p : object_table())
        if (painter == p.name) return p.paint(seed);
    std::string known;
    for (const auto &p : object_table()) known += std::string(" ") + p.name;
    fail(where, "unknown picture painter '" + painter + "' (known:" + known + ")");
}

std::vector<std::string> background_painters() {
    std::vector<std::string> v;
    for (const auto &p : background_table()) v.push_back(p.name);
    return v;
}

Image paint_background(const std::string &painter, uint32_t seed, const std::string &where) {
    std::string known;
    for (const auto &p : background_table()) {
        if (painter == p.name) return p.paint(seed);
        known += std::string(" ") + p.name;
    }
    fail(where, "unknown background painter '" + painter + "' (known:" + known + ")");
}

}  // namespace bake
