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

std::vector<std::string> background_painters() { return {"hills"}; }

Image paint_background(const std::string &painter, uint32_t seed, const std::string &where) {
    if (painter == "hills") return hills_background(seed);
    fail(where, "unknown background painter '" + painter + "' (known: hills)");
}

}  // namespace bake
