/*
 * Reads text pixel-art files into named images and merges them with pictures made by code. An art
 * file mixes 'legend' lines, which map a character to a palette index and stay in force for later
 * pictures in the same file, with 'pic NAME [options] ... end' blocks of equal-width rows. Each
 * block is turned into an image through the legend and then passed through apply_options for
 * shading and outline. build_pictures collects every .art file and generator output, sorts them by
 * letter and then number, and rejects duplicates and empty images.
 */
#include "sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "bake_util.h"

namespace bake {

bool valid_picture_name(const std::string &name) {
    // Accepts a lowercase letter followed by at least one character, all of them digits: "s12"
    // passes, while "s" and "S1" fail. build_pictures depends on this before it calls std::stol on
    // the suffix.
    if (name.size() < 2 || name[0] < 'a' || name[0] > 'z') return false;
    return std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

namespace {

// -1 switches an option off. parse_options stores only 1..255, so the transparent index 0 can
// never be an outline or shade colour.
struct PicOptions {
    int outline = -1;              // palette index of a 1-pixel outline, -1 none
    int shade_top = -1, shade_bottom = -1;  // vertical ramp for 'X' pixels
};

PicOptions parse_options(const std::vector<std::string> &t, size_t from, const std::string &where) {
    PicOptions o;
    auto index = [&](const std::string &s) {
        long v = parse_int(s, where);
        if (v < 1 || v > 255) fail(where, "palette index " + s + " must be 1..255");
        return int(v);
    };
    for (size_t k = from; k < t.size(); ++k) {
        const std::string &opt = t[k];
        // rfind(prefix, 0) == 0 tests whether opt starts with the prefix.
        if (opt.rfind("outline=", 0) == 0) {
            o.outline = index(opt.substr(8));
        } else if (opt.rfind("shade=", 0) == 0) {
            size_t colon = opt.find(':');
            if (colon == std::string::npos) fail(where, "expected shade=TOP:BOTTOM");
            o.shade_top = index(opt.substr(6, colon - 6));
            o.shade_bottom = index(opt.substr(colon + 1));
        } else {
            fail(where, "unknown option '" + opt + "'");
        }
    }
    return o;
}

// Recolours 'X' pixels by row along a palette ramp, then rings the ink.
Image apply_options(const Image &base, const std::vector<std::string> &rows, const PicOptions &o) {
    Image img = base;
    if (o.shade_top >= 0) {
        for (int y = 0; y < img.h; ++y) {
            // Example: height 5 and shade=40:47 give f = 0, .25, .5, .75, 1, which colours the
            // rows 40, 42, 44, 45 and 47 (41.75, 43.5 and 45.25 are rounded).
            double f = img.h > 1 ? double(y) / double(img.h - 1) : 0.0;
            int v = int(std::lround(o.shade_top + (o.shade_bottom - o.shade_top) * f));
            for (int x = 0; x < img.w; ++x)
                if (rows[size_t(y)][size_t(x)] == 'X') img.set(x, y, uint8_t(v));
        }
    }
    if (o.outline >= 0) {
        Image out(img.w + 2, img.h + 2);
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) out.set(x + 1, y + 1, img.get(x, y));
        // The ring is written into a copy so that fresh outline pixels are not counted as ink by
        // their neighbours. The one-pixel margin added above gives the ring room on every side.
        Image ringed = out;
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) {
                if (out.get(x, y)) continue;
                bool near = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) near = near || out.get(x + dx, y + dy);
                if (near) ringed.set(x, y, uint8_t(o.outline));
            }
        img = ringed;
    }
    return img;
}

}  // namespace

std::vector<Picture> parse_art_file(const std::string &path) {
    std::vector<Picture> pics;
    std::array<int, 256> legend;
    // -1 marks a character with no legend entry, and '.' is fixed to index 0.
    legend.fill(-1);
    legend[(unsigned char)'.'] = 0;

    std::vector<Line> lines = split_lines(read_text(path));
    size_t i = 0;
    while (i < lines.size()) {
        const Line &ln = lines[i++];
        std::string s = trim(ln.text);
        if (s.empty() || s[0] == '#') continue;
        std::string where = at(path, ln.number);
        std::vector<std::string> t = tokens(s);
        if (t[0] == "legend") {
            if (t.size() != 3 || t[1].size() != 1) fail(where, "expected: legend CHAR INDEX");
            if (t[1] == ".") fail(where, "'.' is always transparent");
            long v = parse_int(t[2], where);
            if (v < 0 || v > 255) fail(where, "palette index must be 0..255");
            legend[(unsigned char)t[1][0]] = int(v);
        } else if (t[0] == "pic") {
            if (t.size() < 2 || !valid_picture_name(t[1]))
                fail(where, "expected: pic NAME [options], NAME like s210");
            PicOptions opt = parse_options(t, 2, where);
            std::vector<std::string> rows;
            bool closed = false;
            while (i < lines.size()) {
                const Line &r = lines[i++];
                std::string row = trim(r.text);
                if (row == "end") { closed = true; break; }
                if (row.empty() || row[0] == '#') continue;
                if (!rows.empty() && row.size() != rows[0].size())
                    fail(at(path, r.number), "row is " + std::to_string(row.size()) +
                                                 " wide, the picture is " + std::to_string(rows[0].size()));
                for (char c : row) {
                    // With shading on, 'X' needs no legend entry. Such pixels become 0 below and
                    // are then recoloured by apply_options.
                    bool shaded = c == 'X' && opt.shade_top >= 0;
                    if (!shaded && legend[(unsigned char)c] < 0)
                        fail(at(path, r.number), std::string("character '") + c + "' has no legend entry");
                }
                rows.push_back(row);
            }
            if (!closed) fail(where, "picture " + t[1] + " has no 'end'");
            if (rows.empty()) fail(where, "picture " + t[1] + " has no rows");
            Image img(int(rows[0].size()), int(rows.size()));
            for (int y = 0; y < img.h; ++y)
                for (int x = 0; x < img.w; ++x) {
                    int v = legend[(unsigned char)rows[size_t(y)][size_t(x)]];
                    img.set(x, y, uint8_t(v < 0 ? 0 : v));
                }
            pics.push_back({t[1], where, apply_options(img, rows, opt)});
        } else {
            fail(where, "unknown directive '" + t[0] + "' (use legend, pic ... end)");
        }
    }
    return pics;
}

std::vector<Picture> build_pictures(const std::string &dir, const Palette &pal) {
    std::vector<Picture> all;
    for (const std::string &name : list_dir(dir)) {
        // The name must be longer than the ".art" suffix itself.
        if (name.size() < 5 || name.compare(name.size() - 4, 4, ".art") != 0) continue;
        for (Picture &p : parse_art_file(dir + "/" + name)) all.push_back(std::move(p));
    }
    for (const PictureGenerator &g : picture_generators()) {
        if (!valid_picture_name(g.name)) throw BakeError(std::string("bad generator name ") + g.name);
        all.push_back({g.name, std::string("generator: ") + g.what, g.make(pal)});
    }
    // Letter first, then the number, so s9 sorts before s10.
    auto key = [](const Picture &p) { return std::make_pair(p.name[0], std::stol(p.name.substr(1))); };
    // stable_sort keeps equal keys in their gathering order: art files first in list_dir order,
    // then generators. The duplicate error therefore names them in that order.
    std::stable_sort(all.begin(), all.end(), [&](const Picture &a, const Picture &b) { return key(a) < key(b); });
    // After the sort, equal keys sit next to each other, so checking neighbours finds every
    // duplicate. "s07" and "s7" produce the same key and count as one name.
    for (size_t k = 1; k < all.size(); ++k)
        if (key(all[k]) == key(all[k - 1]))
            throw BakeError(all[k].name + " is defined twice: " + all[k - 1].origin + " and " + all[k].origin);
    for (const Picture &p : all)
        if (p.img.w <= 0 || p.img.h <= 0) throw BakeError(p.origin + ": " + p.name + " is empty");
    return all;
}

}  // namespace bake
