/*
 * Compiles a text level source into a grid of palette indices for the land and a list of object
 * records, then writes them out as text. parse_source reads the directives and the character map.
 * Painter turns the map into cells, reshapes the cells into per-pixel materials, measures solid
 * runs and colours each pixel. The theme dress functions and draw_planks then paint over that
 * land, and compile_level fixes the order of these steps. bake_levels compiles every .lvl file in
 * a directory, paints the pictures each level asks for, and checks that names are unique and that
 * placed pictures are defined.
 */
#include "level.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "bake_util.h"
#include "level_art.h"
#include "noise.h"

namespace bake {

namespace {

// Materials of the map, one character per 8 x 8 cell.
enum Mat : uint8_t { Air, Cave, Earth, Clay, Rock, Bedrock, Pillar, Hard, Brick, Lava, Timber, Plank, MatCount };

// Any character that is not a material maps to MatCount. Parsing uses this to tell marker
// characters from materials.
Mat material_of(char c) {
    switch (c) {
    case '.': return Air;
    case 'o': return Cave;
    case '#': return Earth;
    case ':': return Clay;
    case 'R': return Rock;
    case 'B': return Bedrock;
    case 'P': return Pillar;
    case 'H': return Hard;
    case 'W': return Brick;
    case '~': return Lava;
    case '|': return Timber;
    case '=': return Plank;
    default: return MatCount;
    }
}

// Solid means the enum range Earth through Timber, which includes Lava. Air, Cave and Plank count
// as open, so reordering the enum changes this test.
bool solid(Mat m) { return m >= Earth && m <= Timber; }
// Ground a blast digs away. Scenery never rests on it or hangs under it:
// it would be left floating in the air.
bool soft(Mat m) { return m == Earth || m == Clay; }
// Masonry and the map floor keep their straight cell edges.
bool crisp(Mat m) { return m == Pillar || m == Bedrock || m == Brick; }

// Record types written for place, harden and front lines; compile_level also emits a kObjPlatform
// record for every '=' cell.
constexpr int kObjPicture = 0, kObjPlatform = 3, kObjHarden = 5, kObjFront = 14;
// Grass on soil: soft ground in greens, so a blast takes it with the soil.
constexpr uint8_t kTurf = 200, kLawn = 201;

// A record template bound to a map character; compile_level adds one record per occurrence, with
// the cell index filled in.
struct Marker {
    int type, number, param;
};

// Maps t onto the inclusive index range lo..hi. The clamp to 0.999 keeps t = 1 from reaching hi +
// 1. For example, ramp(202, 207, 0.5) = 202 + int(0.5 * 6) = 205.
uint8_t ramp(int lo, int hi, double t) {
    t = std::clamp(t, 0.0, 0.999);
    return uint8_t(lo + int(t * (hi - lo + 1)));
}

// level and background start at -1 so that a missing directive can be detected after parsing.
struct Source {
    std::string path;
    int level = -1;
    std::string theme = "grassland";
    uint32_t seed = 1;
    int background = -1;
    std::vector<std::string> map;
    std::vector<LevelRecord> placed;  // explicit records, file order
    std::map<char, Marker> markers;
    std::vector<PictureRequest> pictures;
};

// Row-major index into the cell grid; fails for any column or row outside it.
int cell_of(long col, long row, const std::string &where) {
    if (col < 0 || col >= kGridW || row < 0 || row >= kGridH)
        fail(where, "cell (" + std::to_string(col) + ", " + std::to_string(row) + ") is outside 0..159 x 0..99");
    return int(row * kGridW + col);
}

// Reads the file line by line. A directive line is tokenised, but a map block is read raw.
// Required parts are checked only after the whole file has been read.
Source parse_source(const std::string &path) {
    Source src;
    src.path = path;
    const std::vector<Line> lines = split_lines(read_text(path));
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line &ln = lines[i];
        const std::string where = at(path, ln.number);
        // Text from the first '#' on is a comment. Map rows are read from the raw line text in the
        // map branch, so their '#' earth cells are kept.
        std::vector<std::string> t = tokens(ln.text.substr(0, ln.text.find('#')));
        if (t.empty()) continue;
        // Fails unless the token count, directive included, lies in lo..hi.
        auto need = [&](size_t lo, size_t hi, const char *usage) {
            if (t.size() < lo || t.size() > hi) fail(where, std::string("expected: ") + usage);
        };
        auto num = [&](size_t k) { return parse_int(t[k], where); };
        const std::string &d = t[0];
        if (d == "level") {
            need(2, 2, "level N");
            src.level = int(num(1));
            if (src.level < 0 || src.level > 99) fail(where, "level number must be 0..99");
        } else if (d == "name") {
            // The level's name as the menu shows it; the tests hold the two together.
            need(2, 99, "name WORDS");
        } else if (d == "theme") {
            need(2, 2, "theme grassland|desert|cave|ice|foundry|bare");
            if (t[1] != "grassland" && t[1] != "desert" && t[1] != "cave" && t[1] != "ice" && t[1] != "foundry" &&
                t[1] != "bare")
                fail(where, "theme must be grassland, desert, cave, ice, foundry or bare");
            src.theme = t[1];
        } else if (d == "seed") {
            need(2, 2, "seed N");
            src.seed = uint32_t(num(1));
        } else if (d == "background" || d == "picture") {
            need(4, 4, d == "picture" ? "picture K PAINTER SEED" : "background B PAINTER SEED");
            long n = num(1);
            if (n < 0 || n > 9999) fail(where, "picture number must be 0..9999");
            // Both directives queue a picture to paint: 'l' for picture, 'g' for background. Only
            // background also sets the level's single background number.
            src.pictures.push_back({d == "picture" ? 'l' : 'g', int(n), t[2], uint32_t(num(3)), where});
            if (d == "background") {
                if (src.background >= 0) fail(where, "a level has one background");
                src.background = int(n);
            }
        } else if (d == "place" || d == "harden" || d == "front") {
            need(4, 5, "place|harden|front K COL ROW [ORIENT]");
            // The orientation is optional and defaults to 0; it becomes the record's param.
            long orient = t.size() > 4 ? num(4) : 0;
            if (orient < 0 || orient > 3) fail(where, "orientation must be 0..3");
            int type = d == "place" ? kObjPicture : d == "harden" ? kObjHarden : kObjFront;
            // The cell is checked against the grid here, so records always hold a valid cell
            // index.
            src.placed.push_back({type, int(num(1)), cell_of(num(2), num(3), where), int(orient)});
        } else if (d == "object") {
            need(5, 6, "object TYPE NUMBER COL ROW [PARAM]");
            src.placed.push_back({int(num(1)), int(num(2)), cell_of(num(3), num(4), where),
                                  t.size() > 5 ? int(num(5)) : 0});
        } else if (d == "marker") {
            need(4, 5, "marker CHAR TYPE NUMBER [PARAM]");
            // A marker character may not also be a material character, so every map character has
            // exactly one meaning. Declaring the same marker again replaces the earlier one.
            if (t[1].size() != 1 || material_of(t[1][0]) != MatCount)
                fail(where, "a marker is one character that is not a material");
            src.markers[t[1][0]] = {int(num(2)), int(num(3)), t.size() > 4 ? int(num(4)) : 0};
        } else if (d == "map") {
            need(1, 1, "map");
            // Consumes rows until a line that trims to "end". This leaves i on the end line, and
            // the outer loop's ++i then steps past it.
            for (++i; i < lines.size() && trim(lines[i].text) != "end"; ++i) {
                const std::string row = trim(lines[i].text);
                if (row.size() != size_t(kGridW))
                    fail(at(path, lines[i].number), "map row is " + std::to_string(row.size()) + " wide, not 160");
                src.map.push_back(row);
            }
            // i reaches the line count only when no "end" line was found.
            if (i == lines.size()) fail(where, "map has no 'end'");
            if (src.map.size() != size_t(kGridH))
                fail(where, "map has " + std::to_string(src.map.size()) + " rows, not 100");
        } else {
            fail(where, "unknown directive '" + d + "'");
        }
    }
    if (src.level < 0) fail(path, "no 'level N' line");
    if (src.background < 0) fail(path, "no 'background B PAINTER SEED' line");
    if (src.map.empty()) fail(path, "no map");
    // Runs after the whole file has been read, so a marker may be declared after the map that uses
    // it.
    for (size_t r = 0; r < src.map.size(); ++r)
        for (size_t c = 0; c < src.map[r].size(); ++c) {
            char ch = src.map[r][c];
            if (material_of(ch) == MatCount && !src.markers.count(ch))
                fail(path, "map row " + std::to_string(r) + " column " + std::to_string(c) + ": '" +
                               std::string(1, ch) + "' is neither a material nor a marker");
        }
    return src;
}

// ---- texturing ----

struct Painter {
    // A reference, so the Painter must not outlive the Source it was built from.
    const Source &src;
    std::vector<Mat> cells;  // 160 x 100
    // Filled in row-major scan order, so the list is sorted; draw_planks' binary_search depends on
    // this.
    std::vector<int> planks; // cells with a walkway, row-major
    std::vector<Mat> px;     // 1280 x 800
    // Set by measure. A value of 1 means the pixel is solid and the next pixel on that side is
    // open; runs stop at 12.
    std::vector<uint8_t> up, down, left, right;  // run of solid pixels towards each side, capped

    explicit Painter(const Source &s) : src(s) {}

    // Coordinates are clamped, so lookups beyond the map repeat the border cells; the wobble in
    // shape and the 3 x 3 scan in nearest rely on this.
    Mat cell(int cx, int cy) const {
        cx = std::clamp(cx, 0, kGridW - 1);
        cy = std::clamp(cy, 0, kGridH - 1);
        return cells[size_t(cy * kGridW + cx)];
    }
    // No bounds check; callers must keep x and y inside the pixel map.
    Mat at(int x, int y) const { return px[size_t(y) * kLevelW + size_t(x)]; }

    void build_cells() {
        cells.assign(size_t(kGridW * kGridH), Air);
        for (int r = 0; r < kGridH; ++r)
            for (int c = 0; c < kGridW; ++c) {
                char ch = src.map[size_t(r)][size_t(c)];
                Mat m = material_of(ch);
                // A marker or plank cell becomes Cave if a Cave cell in the original map lies
                // within 3 cells straight left, right, up or down, and becomes Air otherwise.
                // Plank cells are also remembered for draw_planks.
                if (m == MatCount || m == Plank) {
                    // Markers and planks stand in front of whatever open space is around them.
                    bool cave = false;
                    for (int k = 1; k <= 3 && !cave; ++k)
                        for (auto [dc, dr] : {std::pair{-k, 0}, {k, 0}, {0, -k}, {0, k}}) {
                            int cc = c + dc, rr = r + dr;
                            if (cc >= 0 && cc < kGridW && rr >= 0 && rr < kGridH &&
                                material_of(src.map[size_t(rr)][size_t(cc)]) == Cave)
                                cave = true;
                        }
                    if (m == Plank) planks.push_back(r * kGridW + c);
                    m = cave ? Cave : Air;
                }
                cells[size_t(r * kGridW + c)] = m;
            }
    }

    // Cell materials looked up through a smooth wobble, then a majority vote
    // over a 7 x 7 window between solid and open: edges meander and corners
    // come out round instead of following the 8-pixel grid.
    void shape() {
        const int W = kLevelW, H = kLevelH;
        std::vector<Mat> warped(size_t(W) * H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // Crisp cells keep their material. Other cells read a noise-shifted neighbour, but
                // never take on a crisp one, so masonry edges stay on the 8-pixel grid.
                Mat home = cell(x / 8, y / 8);
                Mat m = home;
                if (!crisp(home)) {
                    double wx = (value_noise(x, y, 11, src.seed + 1) - 0.5) * 7;
                    double wy = (value_noise(x, y, 11, src.seed + 2) - 0.5) * 5;
                    m = cell(int(std::floor((x + wx) / 8)), int(std::floor((y + wy) / 8)));
                    if (crisp(m)) m = home;
                }
                warped[size_t(y) * W + x] = m;
            }
        // Summed-area table of solid pixels.
        std::vector<int> sat(size_t(W + 1) * (H + 1), 0);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                sat[size_t(y + 1) * (W + 1) + x + 1] = solid(warped[size_t(y) * W + x]) + sat[size_t(y) * (W + 1) + x + 1] +
                                                       sat[size_t(y + 1) * (W + 1) + x] - sat[size_t(y) * (W + 1) + x];
        px.assign(size_t(W) * H, Air);
        const int R = 3;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                Mat m = warped[size_t(y) * W + x];
                Mat home = cell(x / 8, y / 8);
                if (crisp(home)) {
                    px[size_t(y) * W + x] = home;
                    continue;
                }
                int x0 = std::max(0, x - R), x1 = std::min(W, x + R + 1), y0 = std::max(0, y - R), y1 = std::min(H, y + R + 1);
                // The window is clipped at the map edge. Inside the map it covers 7 x 7 = 49
                // pixels and needs 25 solid ones for a solid vote; at the corner (0, 0) it covers
                // 4 x 4 = 16 and needs 9.
                int n = sat[size_t(y1) * (W + 1) + x1] - sat[size_t(y0) * (W + 1) + x1] - sat[size_t(y1) * (W + 1) + x0] +
                        sat[size_t(y0) * (W + 1) + x0];
                bool want = 2 * n > (x1 - x0) * (y1 - y0);
                // When the vote disagrees with the warped material, the pixel takes the material
                // of the nearest cell of the wanted kind, so a pixel that fills in becomes Rock
                // next to rock rather than a generic solid.
                if (want && !solid(m)) m = nearest(x, y, true);
                else if (!want && solid(m)) m = nearest(x, y, false);
                px[size_t(y) * W + x] = m;
            }
    }

    // The closest cell material around (x, y) that is solid (or open).
    Mat nearest(int x, int y, bool want_solid) const {
        // Searches the 3 x 3 cells around the pixel's own cell and compares squared distances to
        // the cell centres (offset 3.5). Crisp cells are skipped. If no cell qualifies, the result
        // falls back to Earth or Air.
        Mat best = want_solid ? Earth : Air;
        double bd = 1e9;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int cx = x / 8 + dx, cy = y / 8 + dy;
                Mat m = cell(cx, cy);
                if (solid(m) != want_solid || crisp(m)) continue;
                double ex = cx * 8 + 3.5 - x, ey = cy * 8 + 3.5 - y, d = ex * ex + ey * ey;
                if (d < bd) bd = d, best = m;
            }
        return best;
    }

    // For each pixel, each array holds the length of the solid run that reaches it from that side,
    // counting the pixel itself and capped at 12. An open pixel gets 0. Runs start at the cap, so
    // a map edge counts as buried and is not lit as a surface.
    void measure() {
        const int W = kLevelW, H = kLevelH, cap = 12;
        size_t n = size_t(W) * H;
        up.assign(n, 0), down.assign(n, 0), left.assign(n, 0), right.assign(n, 0);
        for (int x = 0; x < W; ++x) {
            int run = cap;  // the top edge of the map counts as buried
            for (int y = 0; y < H; ++y) {
                run = solid(at(x, y)) ? std::min(run + 1, cap) : 0;
                up[size_t(y) * W + x] = uint8_t(run);
            }
            run = cap;
            for (int y = H - 1; y >= 0; --y) {
                run = solid(at(x, y)) ? std::min(run + 1, cap) : 0;
                down[size_t(y) * W + x] = uint8_t(run);
            }
        }
        for (int y = 0; y < H; ++y) {
            int run = cap;
            for (int x = 0; x < W; ++x) {
                run = solid(at(x, y)) ? std::min(run + 1, cap) : 0;
                left[size_t(y) * W + x] = uint8_t(run);
            }
            run = cap;
            for (int x = W - 1; x >= 0; --x) {
                run = solid(at(x, y)) ? std::min(run + 1, cap) : 0;
                right[size_t(y) * W + x] = uint8_t(run);
            }
        }
    }

    // Common edge light: lit from the top left, shadowed below and right.
    double edge_light(size_t i, double t) const {
        // Checks run in a fixed order: a one-pixel-thick layer (up and down both 1) gets the top
        // light, because up is tested first.
        if (up[i] == 1) return 0.97;
        if (up[i] == 2) t += 0.3;
        if (down[i] == 1) return 0.02;
        if (down[i] == 2) t -= 0.3;
        if (left[i] == 1) t += 0.15;
        if (right[i] == 1) t -= 0.2;
        return t;
    }

    // Returns a palette index for the pixel's material. Air gives 0, which text() treats as empty.
    // j is a per-pixel jitter in about -0.5..0.5 taken from hash01.
    uint8_t colour(int x, int y) const {
        const size_t i = size_t(y) * kLevelW + x;
        const uint32_t s = src.seed;
        const double j = hash01(x, y, s + 99) - 0.5;
        switch (at(x, y)) {
        case Air: return 0;
        case Cave: {
            // Back wall of an open cave, in the dark greys of a dug hole.
            double t = 0.5 + (fbm(x, y, 12, s + 60) - 0.5) * 1.2 + j * 0.3;
            return ramp(3, 5, 1 - t);
        }
        case Earth:
        case Clay: {
            double t = 0.5 + (fbm(x, y, 24, s + 10) - 0.5) * 0.9 + (value_noise(x, y, 3, s + 11) - 0.5) * 0.35 +
                       j * 0.25 + 0.1 * std::sin((y + 10 * fbm(x, y, 40, s + 12)) * 0.45);
            double clay = fbm(x, y, 28, s + 20) + (at(x, y) == Clay ? 0.3 : 0);
            // Buried means more than 2 pixels below the top surface and above the bottom one, so
            // clay pockets and pebbles never touch a visible edge.
            bool buried = up[i] > 2 && down[i] > 2;
            const bool desert = src.theme == "desert";
            if (clay > 0.69 && buried) {
                double ct = 0.55 + (value_noise(x, y, 5, s + 21) - 0.5) * 0.8 + j * 0.3;
                if (clay < 0.71) ct = 0.1;  // the seam around a clay pocket
                // In the desert the pockets are dark packed soil inside the sand.
                return desert ? ramp(202, 206, ct) : ramp(208, 214, ct);
            }
            // Pebbles: small lit stones in the soil, still soft ground.
            int gx = x / 12, gy = y / 12;
            // Splits the soil into 12 x 12 tiles. About 30% of tiles hold one pebble, centred
            // 2..10 pixels into the tile, with a radius of 1.2..2.8. The sign of dx + dy shades
            // its upper left light and its lower right dark.
            if (hash01(gx, gy, s + 30) < 0.3 && buried) {
                double pxc = gx * 12 + 2 + hash01(gx, gy, s + 31) * 8, pyc = gy * 12 + 2 + hash01(gx, gy, s + 32) * 8;
                double pr = 1.2 + hash01(gx, gy, s + 33) * 1.6;
                double dx = x - pxc, dy = y - pyc;
                if (dx * dx + dy * dy <= pr * pr) return (dx + dy) < -0.5 ? 207 : (dx + dy) > 0.8 ? 202 : 205;
            }
            if (src.theme == "foundry") t -= 0.18;  // ash and cinders, darker than field soil
            if (desert) {
                // Wind-laid sand: fine strata that rise and dip with the dunes.
                double strata = 0.12 * std::sin((y + 14 * fbm(x, y, 60, s + 13)) * 0.7);
                return ramp(208, 216, edge_light(i, t + strata));
            }
            return ramp(202, 207, edge_light(i, t));
        }
        case Rock: {
            if (src.theme == "ice") {
                // Glacier ice: clear blue, long pale streaks where it flowed,
                // trapped air bubbles, the deepest parts darkest.
                double streak = std::sin((x * 0.18 + y * 0.55 + 14 * fbm(x, y, 40, s + 45)) * 0.6);
                double t = 0.62 + 0.16 * streak + (fbm(x, y, 20, s + 40) - 0.5) * 0.5 + j * 0.12 -
                           0.03 * std::min<int>(up[i], 12);
                int bx = x / 9, by = y / 9;
                double cx = bx * 9 + 2 + hash01(bx, by, s + 46) * 5, cy = by * 9 + 2 + hash01(bx, by, s + 47) * 5;
                // A bubble can appear in about 12% of the 9 x 9 tiles, only more than 3 pixels
                // below the top surface. Its left half is brighter than its right.
                if (hash01(bx, by, s + 48) < 0.12 && up[i] > 3 && (x - cx) * (x - cx) + (y - cy) * (y - cy) < 1.6)
                    t = x < cx ? 0.99 : 0.8;
                if (std::fabs(streak) > 0.985 && up[i] > 2) t += 0.3;  // a bright flow line
                return ramp(174, 181, edge_light(i, t));
            }
            if (src.theme == "foundry") {
                // Basalt with veins of molten metal glowing in its cracks.
                double t = 0.5 + (fbm(x, y, 18, s + 40) - 0.5) * 0.9 + j * 0.25;
                double vein = value_noise(x, y, 26, s + 43) + (value_noise(x, y, 7, s + 42) - 0.5) * 0.08;
                if (value_noise(x, y, 70, s + 44) < 0.55) vein = 0;  // veins run in a few seams only
                // Only the thin core near vein = 0.5 glows, and only away from the top and bottom
                // surfaces. A wider band around it is darkened as the rim.
                if (std::fabs(vein - 0.5) < 0.018 && up[i] > 1 && down[i] > 1)
                    return ramp(192, 199, 0.9 - std::fabs(vein - 0.5) * 20 + j * 0.2);
                if (std::fabs(vein - 0.5) < 0.04 && up[i] > 1) t -= 0.35;  // scorched rim of the vein
                return ramp(116, 121, edge_light(i, t));
            }
            if (src.theme == "desert") {
                // Red canyon rock in thick, slightly wavy beds.
                double bed = std::sin((y + 9 * fbm(x, y, 50, s + 44)) * 0.32);
                double t = 0.55 + 0.22 * bed + (fbm(x, y, 14, s + 40) - 0.5) * 0.6 + j * 0.2;
                if (std::fabs(bed) > 0.97 && up[i] > 2) t = 0.1;  // the parting between two beds
                return ramp(134, 141, edge_light(i, t));
            }
            double t = 0.6 + (fbm(x, y, 16, s + 40) - 0.5) * 1.0 + j * 0.2 +
                       0.15 * std::sin((x * 0.3 + y * 0.9 + 8 * fbm(x, y, 30, s + 41)) * 0.5);
            double crack = value_noise(x, y, 14, s + 43);
            if (std::fabs(crack - 0.5) < 0.02 && up[i] > 2) t = 0.05;
            return ramp(108, 115, edge_light(i, t));
        }
        case Bedrock: {
            // Only the surface line of bedrock is set apart; deeper pixels take noisy shades.
            if (up[i] == 1) return 102;
            return ramp(100, 102, 0.5 + (fbm(x, y, 10, s + 50) - 0.5) * 1.2 + j * 0.3);
        }
        case Pillar: {
            // Dressed sandstone blocks 16 x 8, every other course offset.
            int bx = (x + ((y / 8) % 2) * 8) % 16, by = y % 8;
            if (bx == 0 || by == 0) return 159;
            if (up[i] == 1) return 165;
            if (left[i] == 1) return 164;
            if (right[i] == 1) return 159;
            if (by == 1 || bx == 1) return 164;
            if (by == 7 || bx == 15) return 160;
            return ramp(160, 163, 0.5 + (value_noise(x, y, 4, s + 70) - 0.5) * 0.9 + j * 0.4);
        }
        case Lava: {
            // Molten metal under a glowing crust: bright flowing bands, the
            // surface white-hot, dark cooled plates drifting on it.
            double flow = std::sin((x * 0.12 + 9 * fbm(x, y, 30, s + 150)) + y * 0.35);
            double t = 0.62 + 0.25 * flow + (fbm(x, y, 10, s + 151) - 0.5) * 0.5 + j * 0.2;
            if (value_noise(x, y, 9, s + 152) > 0.72) t -= 0.55;  // a crust plate
            // The top two pixels of a pool are forced white-hot and the bottom pixel dark,
            // whatever the flow and crust noise gave.
            if (up[i] <= 2) t = 0.97;
            if (down[i] == 1) t = 0.05;
            return ramp(190, 199, t);
        }
        case Timber: {
            // Bark of a giant tree: deep vertical furrows, knots, lit on the left.
            double furrow = std::sin((x + 5 * fbm(x, y, 30, s + 160)) * 1.1);
            double t = 0.5 + 0.25 * furrow + (value_noise(x, y * 0.25, 6, s + 161) - 0.5) * 0.5 + j * 0.2;
            int kx = x / 24, ky = y / 32;
            double kcx = kx * 24 + 6 + hash01(kx, ky, s + 162) * 12, kcy = ky * 32 + 6 + hash01(kx, ky, s + 163) * 20;
            double kd = ((x - kcx) * (x - kcx)) / 9.0 + ((y - kcy) * (y - kcy)) / 16.0;
            if (hash01(kx, ky, s + 164) < 0.35 && kd < 1) t = kd < 0.35 ? 0.05 : 0.75 - kd * 0.4;
            // Extra light within 2 pixels of the left side and shade within 3 of the right, on top
            // of edge_light's own edges.
            if (left[i] <= 2) t += 0.25;
            if (right[i] <= 3) t -= 0.3;
            return ramp(166, 173, edge_light(i, t));
        }
        case Hard: {
            double t = 0.5 + (fbm(x, y, 8, s + 80) - 0.5) * 0.8 + j * 0.3;
            return ramp(217, 223, edge_light(i, t));
        }
        case Brick: {
            // Fired bricks 16 x 8, every other course offset, in pale mortar.
            int row = y / 8, bx = (x + (row % 2) * 8) % 16, by = y % 8;
            if (bx == 0 || by == 0) return up[i] == 1 ? 157 : 153;
            if (up[i] == 1 || by == 1) return 149;
            if (left[i] == 1 || bx == 1) return 148;
            if (right[i] == 1 || down[i] == 1 || by == 7 || bx == 15) return 142;
            // The shade is hashed from the brick's own column and course, so every pixel of one
            // brick shares the same base tone.
            double brick = hash01((x + (row % 2) * 8) / 16, row, s + 85);
            return ramp(143, 147, 0.25 + brick * 0.5 + (value_noise(x, y, 3, s + 86) - 0.5) * 0.4 + j * 0.3);
        }
        default: return 0;
        }
    }
};

// Runs on grassland only, after the base colours. y starts at 6 so that the six pixels above every
// candidate exist.
void dress_grass(const Source &src, const Painter &p, std::vector<uint8_t> &land) {
    if (src.theme != "grassland") return;
    const int W = kLevelW;
    for (int y = 6; y < kLevelH; ++y)
        for (int x = 0; x < W; ++x) {
            Mat m = p.at(x, y);
            // Candidates are the surface lines of Earth or Rock that have Air directly above, in
            // the pixel material map rather than the painted land.
            if ((m != Earth && m != Rock) || p.at(x, y - 1) != Air) continue;
            bool open = true;  // grass grows only under open sky, not in tunnels
            for (int k = 2; k <= 6 && open; ++k) open = p.at(x, y - k) == Air;
            if (!open) continue;
            // The noise depends on x alone, so grass on rock comes in horizontal stretches
            // wherever g is 0.55 or more.
            double g = value_noise(x, 0, 9, src.seed + 90);
            if (m == Rock && g < 0.55) continue;
            if (m == Earth) {
                // On soil the grass is the soil's first solid lines, in two
                // greens: it digs away with the soil, so a blast leaves no
                // blades in the air. The line above stays open, as the
                // walk-through turf was, so the ground is as high as ever.
                land[size_t(y) * W + x] = 0;
                // depth counts green lines below the cleared surface and stops at the first
                // non-Earth pixel. The chance of kLawn falls with depth: 0.5 at k = 1, 0.25 at k =
                // 2, and 0 from k = 3 on, where every line is kTurf.
                const int depth = 2 + int(g * 2.5 + hash01(x, y, src.seed + 91) * 1.5);
                for (int k = 1; k <= depth && y + k < kLevelH && p.at(x, y + k) == Earth; ++k)
                    land[size_t(y + k) * W + x] = hash01(x, y + k, src.seed + 92) < 0.75 - 0.25 * k ? kLawn : kTurf;
                continue;
            }
            // Blade heights stay within the six pixels checked open above. Blades are only drawn
            // where the land is still empty, so they never cover earlier painting.
            int h = 1 + int(hash01(x, y, src.seed + 91) * 2.5 + g * 2.5);
            for (int k = 1; k <= h; ++k) {
                size_t i = size_t(y - k) * W + x;
                if (land[i] == 0) land[i] = ramp(36, 40, double(k) / (h + 1) + (hash01(x, k, src.seed + 92) - 0.5) * 0.4);
            }
        }
}

bool open_mat(Mat m) { return m == Air || m == Cave; }

// Caves: stone drips hang from the ceilings, crystals grow from rock floors.
// All of it is scenery, drawn only over open space and cave walls.
void dress_cave(const Source &src, const Painter &p, std::vector<uint8_t> &land) {
    if (src.theme != "cave") return;
    const int W = kLevelW, H = kLevelH;
    const uint32_t s = src.seed;
    auto paint = [&](int x, int y, uint8_t v) {
        // Paints only open pixels off the top and bottom rows, and never where the pixel directly
        // above or below is soft, so a blast in the soil cannot leave scenery floating. The
        // returned flag is not used by the callers below.
        if (x < 0 || x >= W || y < 1 || y >= H - 1 || !open_mat(p.at(x, y))) return false;
        if (soft(p.at(x, y - 1)) || soft(p.at(x, y + 1))) return false;
        land[size_t(y) * W + x] = v;
        return true;
    };
    // One candidate column every 6 pixels, moved right by 0..4.
    for (int g = 0; g < W / 6; ++g) {
        const int x = g * 6 + int(hash01(g, 0, s + 120) * 5);
        for (int y = 1; y < H - 1; ++y) {
            Mat m = p.at(x, y);
            // A stalactite needs a hard ceiling pixel (solid, not soft, not bedrock) with an open
            // pixel directly below.
            if (!solid(m) || soft(m) || m == Bedrock || !open_mat(p.at(x, y + 1))) continue;
            // About 60% of ceilings grow one, chosen per 8-row band of the column.
            if (hash01(x, y / 8, s + 121) < 0.4) continue;
            // A stalactite: a cone, lit on its left flank.
            const int len = 3 + int(hash01(x, y, s + 122) * hash01(x, y, s + 123) * 22);
            // The half-width starts at 1 + len / 6 at the root and narrows linearly to nothing at
            // the tip. u runs from -1 to 1 across the width, so the left flank comes out brighter.
            const double w0 = 1.0 + len / 6.0;
            for (int k = 0; k < len; ++k) {
                double half = w0 * (1.0 - double(k) / len);
                for (int dx = -int(half + 0.5); dx <= int(half + 0.5); ++dx) {
                    double u = half > 0 ? dx / (half + 0.5) : 0;
                    paint(x + dx, y + 1 + k, ramp(76, 82, 0.55 - 0.35 * u - 0.3 * k / len + (hash01(x + dx, y + k, s + 124) - 0.5) * 0.2));
                }
            }
            // A drop of water at the tip now and then.
            if (len > 10 && hash01(x, y, s + 125) < 0.5) paint(x, y + len + 2, 52);
        }
    }
    for (int g = 0; g < W / 10; ++g) {
        for (int y = 2; y < H; ++y) {
            // The column jitter depends on the 8-row band, so crystal roots do not line up
            // vertically.
            const int x0 = g * 10 + int(hash01(g, y / 8, s + 130) * 6);
            Mat m = p.at(x0, y);
            // A crystal root must be a Rock or Hard pixel with two open pixels above it, and only
            // about 28% of the bands that qualify get a cluster.
            if ((m != Rock && m != Hard) || !open_mat(p.at(x0, y - 1)) || !open_mat(p.at(x0, y - 2))) continue;
            if (hash01(g, y / 8, s + 131) < 0.72) continue;
            // A cluster of three to five shards fanning out from one root.
            const bool violet = hash01(g, y / 8, s + 132) < 0.45;
            const int lo = violet ? 96 : 92, n = 3 + int(hash01(g, y, s + 133) * 3);
            for (int k = 0; k < n; ++k) {
                // Leans are spread evenly around the middle shard, which may grow up to 11 pixels;
                // the other shards reach at most 8.
                const double lean = (k - (n - 1) / 2.0) * 0.35 + (hash01(g, k, s + 134) - 0.5) * 0.2;
                const int h = 3 + int(hash01(g * 7 + k, y, s + 135) * (k == n / 2 ? 9 : 6));
                for (int i = 0; i < h; ++i) {
                    int px = x0 + int(std::lround(lean * i));
                    double t = 0.3 + 0.7 * i / h;
                    paint(px, y - 1 - i, ramp(lo, lo + 3, t));
                    // A darker column sits beside each shard but stops two pixels short of its
                    // top, so the shard tapers.
                    if (i < h - 2) paint(px + 1, y - 1 - i, ramp(lo, lo + 3, t - 0.4));
                }
            }
        }
    }
}

// Desert: tufts of dry grass on the sand under the open sky.
void dress_desert(const Source &src, const Painter &p, std::vector<uint8_t> &land) {
    // Runs on the desert theme only, where the sand is Earth. Tufts grow only on Rock surfaces
    // with eight open pixels above; y starts at 8 so those rows exist.
    if (src.theme != "desert") return;
    const int W = kLevelW;
    const uint32_t s = src.seed;
    for (int g = 0; g < W / 14; ++g)
        for (int y = 8; y < kLevelH; ++y) {
            const int x0 = g * 14 + int(hash01(g, y / 8, s + 140) * 8);
            if (p.at(x0, y) != Rock || p.at(x0, y - 1) != Air) continue;
            bool open = true;
            for (int k = 2; k <= 8 && open; ++k) open = p.at(x0, y - k) == Air;
            // About 45% of qualifying bands get a tuft of 3..6 blades, each 2..6 pixels tall.
            if (!open || hash01(g, y / 8, s + 141) < 0.55) continue;
            const int n = 3 + int(hash01(g, y, s + 142) * 4);
            for (int k = 0; k < n; ++k) {
                const double lean = (k - (n - 1) / 2.0) * 0.45;
                const int h = 2 + int(hash01(g * 5 + k, y, s + 143) * 5);
                for (int i = 0; i < h; ++i) {
                    int px = x0 + k - n / 2 + int(std::lround(lean * i));
                    // Blades are clipped at the map sides and drawn only over Air in the material
                    // map.
                    if (px < 0 || px >= W || p.at(px, y - 1 - i) != Air) continue;
                    land[size_t(y - 1 - i) * W + px] = ramp(69, 75, 0.2 + 0.8 * i / h + (hash01(px, i, s + 144) - 0.5) * 0.3);
                }
            }
        }
}

// Ice: snow lies on every ledge under the open sky and icicles hang under
// the ice. Snow and icicles are scenery; the top soil line turns to frost.
void dress_ice(const Source &src, const Painter &p, std::vector<uint8_t> &land) {
    // Runs on the ice theme only. Ledges are solid, non-bedrock surface pixels with five open
    // pixels above; y starts at 6 so those rows exist.
    if (src.theme != "ice") return;
    const int W = kLevelW, H = kLevelH;
    const uint32_t s = src.seed;
    for (int y = 6; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            Mat m = p.at(x, y);
            if (!solid(m) || m == Bedrock || p.at(x, y - 1) != Air) continue;
            bool open = true;
            for (int k = 2; k <= 5 && open; ++k) open = p.at(x, y - k) == Air;
            if (!open) continue;
            if (soft(m)) {
                // Soil under the sky keeps no snow (a blast would leave it
                // floating); its frozen top line stays open, as it always was.
                land[size_t(y) * W + x] = 0;
                continue;
            }
            const double drift = value_noise(x, y, 16, s + 170);
            // With noise and hash below 1, h is 2..5, so the snow stays within the five pixels
            // checked open. It fills only pixels of the land that are still empty, and its top
            // line and the line below get their own indices.
            const int h = 2 + int(drift * 3.2 + hash01(x, y, s + 171) * 0.8);
            for (int k = 1; k <= h; ++k) {
                size_t i = size_t(y - k) * W + x;
                if (land[i] == 0) land[i] = k == h ? 53 : (k == h - 1 ? 48 : 50);
            }
        }
    // Icicles hang only from Rock ceilings over Air. There is one candidate column every 5 pixels,
    // about 65% of ceilings grow one, and lengths run from 2 to about 19. At the root the
    // half-width of 1.2 makes them three pixels wide.
    for (int g = 0; g < W / 5; ++g) {
        const int x = g * 5 + int(hash01(g, 0, s + 180) * 4);
        for (int y = 1; y < H - 1; ++y) {
            Mat m = p.at(x, y);
            if (m != Rock || p.at(x, y + 1) != Air) continue;
            if (hash01(x, y / 8, s + 181) < 0.35) continue;
            const int len = 2 + int(hash01(x, y, s + 182) * hash01(x, y, s + 183) * 18);
            for (int k = 0; k < len; ++k) {
                const double half = 1.2 * (1.0 - double(k) / len);
                for (int dx = -int(half + 0.5); dx <= int(half + 0.5); ++dx) {
                    const int px = x + dx, py = y + 1 + k;
                    if (px < 0 || px >= W || py >= H || p.at(px, py) != Air) continue;
                    land[size_t(py) * W + px] = dx < 0 ? 53 : (dx > 0 ? 49 : 51);
                }
            }
        }
    }
}

// Foundry: soot darkens the ceilings and glowing embers lie on the floors.
void dress_foundry(const Source &src, const Painter &p, std::vector<uint8_t> &land) {
    // Runs on the foundry theme only, over open pixels. Sparks appear on about 5% of the pixels
    // within three rows above a Lava pixel, checking the pixels 1 and 3 below. Embers appear on
    // about 8% of the pixels just above a Rock floor.
    if (src.theme != "foundry") return;
    const int W = kLevelW, H = kLevelH;
    const uint32_t s = src.seed;
    for (int y = 1; y < H - 1; ++y)
        for (int x = 0; x < W; ++x) {
            const Mat m = p.at(x, y);
            if (!open_mat(m)) continue;
            // Above a molten pool the air shimmers with rising sparks.
            if (p.at(x, y + 1) == Lava || (y + 3 < H && p.at(x, y + 3) == Lava)) {
                if (hash01(x, y, s + 190) < 0.05) land[size_t(y) * W + x] = ramp(58, 62, hash01(x, y, s + 191));
                continue;
            }
            // Embers and clinker on a basalt floor.
            if (p.at(x, y + 1) == Rock && hash01(x, y, s + 192) < 0.08)
                land[size_t(y) * W + x] = hash01(x, y, s + 193) < 0.5 ? 57 : 84;
        }
}

// Draws last, so walkways cover all scenery. Each plank cell gets four painted rows at its top,
// with a seam column every 16 pixels.
void draw_planks(const Painter &p, std::vector<uint8_t> &land) {
    auto plank = [&](int c, int r) {
        return c >= 0 && c < kGridW && std::binary_search(p.planks.begin(), p.planks.end(), r * kGridW + c);
    };
    for (int cell : p.planks) {
        const int r = cell / kGridW, c = cell % kGridW;
        // An end is free when the neighbouring cell on that side is neither a plank nor solid;
        // only free ends get a bracket hanging below.
        bool l = plank(c - 1, r) || solid(p.cell(c - 1, r)), rr = plank(c + 1, r) || solid(p.cell(c + 1, r));
        for (int dx = 0; dx < 8; ++dx) {
            int x = c * 8 + dx, y = r * 8;
            bool seam = (x % 16) == 15;
            land[size_t(y) * kLevelW + x] = seam ? 86 : 91;
            land[size_t(y + 1) * kLevelW + x] = seam ? 85 : 89;
            land[size_t(y + 2) * kLevelW + x] = seam ? 85 : 87;
            land[size_t(y + 3) * kLevelW + x] = 85;
            // A bracket under each free end.
            if ((!l && dx < 2) || (!rr && dx > 5))
                for (int k = 4; k < 7; ++k) land[size_t(y + k) * kLevelW + x] = 86;
        }
    }
}

}  // namespace

// The painting steps must run in this order. Cells feed shape, the pixel materials from shape feed
// measure, and colour needs the runs from measure. The dress passes and then the planks overwrite
// the base colours. Records come first from explicit lines in file order, then from markers and
// '=' cells in row-major map order.
CompiledLevel compile_level(const std::string &path) {
    const Source src = parse_source(path);
    CompiledLevel lv;
    lv.number = src.level;
    lv.source = path;
    lv.background = src.background;
    lv.pictures = src.pictures;

    Painter p(src);
    p.build_cells();
    p.shape();
    p.measure();
    lv.land.assign(size_t(kLevelW) * kLevelH, 0);
    for (int y = 0; y < kLevelH; ++y)
        for (int x = 0; x < kLevelW; ++x) lv.land[size_t(y) * kLevelW + x] = p.colour(x, y);
    dress_grass(src, p, lv.land);
    dress_cave(src, p, lv.land);
    dress_desert(src, p, lv.land);
    dress_ice(src, p, lv.land);
    dress_foundry(src, p, lv.land);
    draw_planks(p, lv.land);
    lv.records = src.placed;
    for (int r = 0; r < kGridH; ++r)
        for (int c = 0; c < kGridW; ++c) {
            char ch = src.map[size_t(r)][size_t(c)];
            auto it = src.markers.find(ch);
            if (it != src.markers.end())
                lv.records.push_back({it->second.type, it->second.number, r * kGridW + c, it->second.param});
            if (ch == '=') lv.records.push_back({kObjPlatform, 0, r * kGridW + c, 0});
        }
    // The count is checked after all records are gathered, since text() writes exactly kRecords
    // record lines.
    if (lv.records.size() > size_t(kRecords)) fail(path, "more than 20000 objects");
    return lv;
}

// Writes one flag per 16 x 16 block, 80 to a line, then the pixels of each flagged block as 16
// rows of 16 values. Next come exactly kRecords record lines, each a present-flag followed by
// type, number, cell and param. The background number comes last.
std::string CompiledLevel::text() const {
    std::string out;
    out.reserve(5u << 20);
    // Appends v in decimal and then sep, building the digits in reverse in a small buffer.
    auto put = [&](int v, char sep) {
        char buf[16];
        int n = 0;
        unsigned u = unsigned(v < 0 ? -v : v);
        do buf[n++] = char('0' + u % 10); while ((u /= 10) != 0);
        if (v < 0) out += '-';
        while (n) out += buf[--n];
        out += sep;
    };
    // A block is flagged if any of its 256 pixels is nonzero. Unflagged blocks write no pixels at
    // all, so the reader must take them as all zero.
    std::vector<int> flags(kBlocks, 0);
    for (int b = 0; b < kBlocks; ++b) {
        int bx = (b % 80) * 16, by = (b / 80) * 16;
        for (int y = by; y < by + 16 && !flags[size_t(b)]; ++y)
            for (int x = bx; x < bx + 16; ++x)
                if (land[size_t(y) * kLevelW + x]) { flags[size_t(b)] = 1; break; }
    }
    for (int b = 0; b < kBlocks; ++b) put(flags[size_t(b)], b % 80 == 79 ? '\n' : ' ');
    for (int b = 0; b < kBlocks; ++b) {
        if (!flags[size_t(b)]) continue;
        int bx = (b % 80) * 16, by = (b / 80) * 16;
        for (int y = by; y < by + 16; ++y)
            for (int x = bx; x < bx + 16; ++x) put(land[size_t(y) * kLevelW + x], x == bx + 15 ? '\n' : ' ');
    }
    for (int k = 0; k < kRecords; ++k) {
        if (size_t(k) < records.size()) {
            const LevelRecord &r = records[size_t(k)];
            put(1, ' '), put(r.type, ' '), put(r.number, ' '), put(r.cell, ' '), put(r.param, '\n');
        } else {
            // Unused slots are written as all zeros, and their leading 0 marks the slot as empty.
            out += "0 0 0 0 0\n";
        }
    }
    put(background, '\n');
    return out;
}

// Picture names are the letter plus the number, such as l12 or g3. Each name may be defined only
// once across all levels, and each level number may appear only once. Pictures are painted as they
// are found. Placed pictures are checked only after every level has been compiled, so a level may
// place a picture that another level defines.
LevelBake bake_levels(const std::string &dir) {
    LevelBake out;
    std::map<std::string, std::string> defined;  // picture name -> where
    std::map<int, std::string> numbers;
    for (const std::string &name : list_dir(dir)) {
        // Takes names ending in ".lvl" with at least one character before the extension.
        if (name.size() < 5 || name.compare(name.size() - 4, 4, ".lvl") != 0) continue;
        CompiledLevel lv = compile_level(dir + "/" + name);
        if (numbers.count(lv.number))
            fail(lv.source, "level " + std::to_string(lv.number) + " is also made by " + numbers[lv.number]);
        numbers[lv.number] = lv.source;
        for (const PictureRequest &r : lv.pictures) {
            std::string pic = std::string(1, r.letter) + std::to_string(r.number);
            if (defined.count(pic)) fail(r.where, pic + " is defined twice: " + defined[pic] + " and here");
            defined[pic] = r.where;
            Image img = r.letter == 'g' ? paint_background(r.painter, r.seed, r.where)
                                        : paint_object(r.painter, r.seed, r.where);
            out.pictures.push_back({pic, r.where, std::move(img)});
        }
        out.levels.push_back(std::move(lv));
    }
    for (const CompiledLevel &lv : out.levels)
        for (const LevelRecord &r : lv.records)
            if ((r.type == kObjPicture || r.type == kObjHarden || r.type == kObjFront) &&
                !defined.count("l" + std::to_string(r.number)))
                fail(lv.source, "places picture l" + std::to_string(r.number) + " but no level defines it");
    return out;
}

}  // namespace bake
