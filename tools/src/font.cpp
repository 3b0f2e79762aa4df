/*
 * Turns a text font source into a Font, then into the game's flat byte store, then into a text
 * dump of that store. parse_font reads each "glyph" header and the nine rows of '.' and 'X' after
 * it, and rejects bad, duplicate or missing codes. font_store packs each bitmap at 72 bytes per
 * code, counted from code 33, and adds advance widths at kWidthBase + c. font_store_text prints
 * the store one number per byte.
 */
#include "font.h"

#include <sstream>

#include "bake_util.h"

namespace bake {

namespace {

// "glyph 'A'" or "glyph 65"
int glyph_code(const std::string &tok, const std::string &where) {
    // A quoted token such as 'A' gives its byte value, 65; any other token must parse as a number.
    if (tok.size() == 3 && tok[0] == '\'' && tok[2] == '\'') return (unsigned char)tok[1];
    return int(parse_int(tok, where));
}

}  // namespace

Font parse_font(const std::string &path) {
    Font font;
    std::vector<Line> lines = split_lines(read_text(path));
    size_t i = 0;
    while (i < lines.size()) {
        const Line &ln = lines[i++];
        if (ln.text.empty() || ln.text[0] == '#' || trim(ln.text).empty()) continue;
        std::string where = at(path, ln.number);
        std::vector<std::string> t = tokens(ln.text);
        if (t[0] != "glyph" || t.size() < 2) fail(where, "expected: glyph 'C' [width=N]");
        int code = glyph_code(t[1], where);
        if (code < kFirstGlyph || code > kLastGlyph)
            fail(where, "glyph code " + std::to_string(code) + " is outside " +
                            std::to_string(kFirstGlyph) + ".." + std::to_string(kLastGlyph));
        if (font.has[code]) fail(where, "glyph " + t[1] + " defined twice");
        int override_width = -1;
        for (size_t k = 2; k < t.size(); ++k) {
            if (t[k].rfind("width=", 0) != 0) fail(where, "unknown option '" + t[k] + "'");
            // Every width= option is checked, and when several are given the last one wins.
            override_width = int(parse_int(t[k].substr(6), where));
            if (override_width < 1 || override_width > 9) fail(where, "width must be 1..9");
        }
        auto &g = font.ink[code];
        // If the ink reaches column 5, right is 5 and the default advance is 7; a glyph with no
        // ink keeps -1 and gets 3.
        int right = -1;  // rightmost inked column
        for (int row = 0; row < kGlyphH; ++row) {
            // The nine rows must follow the header directly, because blank and '#' lines are not
            // skipped here.
            if (i >= lines.size()) fail(where, "glyph needs 9 rows");
            const Line &r = lines[i++];
            if (r.text.size() != kGlyphW)
                fail(at(path, r.number), "glyph row must be exactly 8 characters of '.' and 'X'");
            for (int col = 0; col < kGlyphW; ++col) {
                char c = r.text[size_t(col)];
                if (c != '.' && c != 'X') fail(at(path, r.number), "use only '.' and 'X' in glyph rows");
                g[size_t(row * kGlyphW + col)] = c == 'X';
                if (c == 'X' && col > right) right = col;
            }
        }
        font.has[code] = true;
        // Ink plus a one-pixel gap, unless the source says otherwise.
        font.width[code] = override_width > 0 ? override_width : (right < 0 ? 3 : right + 2);
    }
    for (int c = kFirstGlyph; c <= kLastGlyph; ++c)
        if (!font.has[c])
            fail(path, "missing glyph for code " + std::to_string(c) + " '" + char(c) + "'");
    return font;
}

std::vector<uint8_t> font_store(const Font &font, const std::string &where) {
    // Code c's bitmap starts at 72 * (c - 33), so the first 72 bytes, the slot for code 33, stay
    // zero.
    std::vector<uint8_t> store(kStoreSize, 0);
    for (int c = kFirstGlyph; c <= kLastGlyph; ++c)
        for (int k = 0; k < kGlyphW * kGlyphH; ++k)
            store[size_t(72 * (c - 33) + k)] = font.ink[size_t(c)][size_t(k)];
    // Control codes and the space read their advance from inside the last
    // glyph; text drawing adds the entries of NUL and space, so those two
    // pixels of '}' must stay blank or every space and string end would shift.
    for (int c : {0, 32}) {
        if (store[size_t(kWidthBase + c)] != 0) {
            // '}' starts at 6624, so code 0's entry at 6663 is 39 bytes in, which is row 4 column
            // 7; code 32's entry at 6695 is row 8 column 7.
            int off = kWidthBase + c - 72 * (kLastGlyph - 33);
            fail(where, "glyph '}' must leave row " + std::to_string(off / 8) + " column " +
                            std::to_string(off % 8) + " blank: it doubles as the advance of code " +
                            std::to_string(c));
        }
    }
    // Codes 128..132 and codes without a glyph get width 0; code 132 fills the last store byte,
    // 6795.
    for (int c = 33; c <= 132; ++c)
        store[size_t(kWidthBase + c)] = uint8_t(c < 128 && font.has[size_t(c)] ? font.width[size_t(c)] : 0);
    return store;
}

std::string font_store_text(const std::vector<uint8_t> &store) {
    std::ostringstream out;
    for (size_t i = 0; i < store.size(); ++i) {
        out << int(store[i]);
        // One glyph row per line in the glyph area, ten widths per line after.
        bool eol = i < size_t(kWidthBase + 33) ? (i % 8 == 7) : ((i - (kWidthBase + 33)) % 10 == 9);
        out << (eol || i + 1 == store.size() ? '\n' : ' ');
    }
    return out.str();
}

}  // namespace bake
