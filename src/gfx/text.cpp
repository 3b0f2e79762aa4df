// The bitmap font, the numbered message files and the big digit sprites.
#include <cstdio>
#include <cstring>

#include "core/files.h"
#include "core/numbers.h"
#include "core/records.h"
#include "gfx/gfx.h"
#include "gfx/held.h"

// Glyph bitmaps of 72 bytes each (8 wide, 9 tall), followed by a signed width table at WIDTH_BASE
// indexed by character code.
uint8_t tex[TEX_SIZE];

enum : int { WIDTH_BASE = 6663, FIRST_GLYPH = 34, LAST_GLYPH = 125 };

// The buffer is cleared first, so values a short file lacks stay zero; returns true whenever the
// file opens.
bool loadtex() {
    std::memset(tex, 0, sizeof tex);
    FILE *fp = open_data("tex.txt", "r");
    if (!fp) return false;
    NumberReader in(fp);
    for (int i = 0; i < TEX_SIZE; i++) {
        int v;
        if (!in.next(v)) break;   // a short file leaves the rest blank
        tex[i] = (uint8_t)v;
    }
    std::fclose(fp);
    return true;
}

void freetex() { std::memset(tex, 0, sizeof tex); }

// Advance width of a character; codes past the table have none.
static inline int advance(int c) {
    // The width byte is read as signed, so a table entry can move the pen back.
    return c >= 0 && WIDTH_BASE + c < TEX_SIZE ? (int8_t)tex[WIDTH_BASE + c] : 0;
}

void drawc(int x, int y, int c, int colour, int bgc, int view) {
    // Space and control codes fall outside the glyph range and draw nothing, and colour 0 draws
    // nothing either, which lets wrt2 measure text without drawing it.
    if (c < FIRST_GLYPH || c > LAST_GLYPH || colour == 0) return;
    // A negative view_left means that view is not on screen.
    if ((view == 1 || view == 2) && view_left(view) < 0) return;
    int cw, ch, shift = 0;
    if (view == 0) {
        cw = jsx;
        ch = jsy;
    } else if (view == 1 || view == 2) {
        cw = psx;
        ch = psy;
        shift = view_left(view);
    } else {
        return;
    }
    // The glyph for code c starts 72 * (c - 33) bytes in, so code 34 starts at byte 72.
    const uint8_t *g = tex + 72 * (c - 33);
    for (int i = 0; i < 9; i++) {
        int py = y + i;
        if (py < 0 || py >= ch) continue;
        for (int k = 0; k < 8; k++) {
            int px = x + k;
            if (px < 0 || px >= cw) continue;
            // Unset glyph pixels take bgc, and a bgc of 0 leaves the screen beneath unchanged.
            int v = g[8 * i + k] ? colour : bgc;
            if (v) vs[py * jsx + px + shift] = (uint8_t)v;
        }
    }
}

int wrt2(int x, int y, int n, int colour, int bgc, int view, const char *s) {
    int cx = x;
    for (int i = 0; i < n; i++) {
        int c = (unsigned char)s[i];
        // A space moves the pen 4 pixels plus its own table width.
        if (c == ' ') cx += 4;
        drawc(cx, y, c, colour, bgc, view);
        cx += advance(c);
        // The terminating NUL's table width is added before the loop stops, and the result is the
        // pen's total travel in pixels.
        if (c == 0) break;
    }
    return cx - x;
}

void notice_line(const char *text) {
    // Near the top: those rows are shown whatever the view sizes.
    enum : int { NOTICE_Y = 13, NOTICE_H = 13, NOTICE_CHARS = 128, NOTICE_COLOUR = 48 };
    const int w = wrt2(0, 0, NOTICE_CHARS, 0, 0, 0, text);   // colour 0 only measures
    box(0, jsx, NOTICE_Y, NOTICE_Y + NOTICE_H, 0);
    // Centres the line using the width measured above.
    wrt2((jsx - w) / 2, NOTICE_Y + 2, NOTICE_CHARS, NOTICE_COLOUR, 0, 0, text);
}

int wnum(int x, int y, int value, int colour, int bgc, int view) {
    // Twenty bytes hold a sign, ten digits and the NUL of any int.
    char buf[20] = {0};
    int_to_str(value, buf);
    return wrt2(x, y, 20, colour, bgc, view, buf);
}

namespace {
// A message file's bytes: the copy kept from start-up, or the file itself.
struct MessageIn {
    FILE *fp = nullptr;
    const uint8_t *at = nullptr, *end = nullptr;
    explicit MessageIn(const char *name) {
        // A file known to the held store but marked absent leaves both fp and at null, so ok() is
        // false and the disk is not tried.
        if (const HeldFile *h = held_file(name)) {
            if (h->present) {
                at = h->bytes;
                end = at + h->w;
            }
        } else {
            fp = open_data(name, "r");
        }
    }
    ~MessageIn() {
        if (fp) std::fclose(fp);
    }
    bool ok() const { return fp || at; }
    int get() {
        if (fp) return std::getc(fp);
        return at < end ? *at++ : EOF;
    }
};
}  // namespace

int wrt(int x, int y, int wrap, int msg, int file, int colour, int bgc, int p, int q, int r,
        int view) {
    loadn('t', file, 1);
    MessageIn in(xnam);
    if (!in.ok()) return 0;
    int c;
    // Messages are separated by '~': message msg starts after the msg-th tilde, and message 0
    // starts at the beginning of the file.
    for (int tildes = 0; tildes < msg;) {
        c = in.get();
        if (c == EOF) return 0;   // the file has no such message: draw nothing
        if (c == '~') tildes++;
    }
    int cx = x, cy = y, carets = 0;
    const int nums[3] = {p, q, r};
    // A '~' is 126, so the next separator ends the message, as does any byte above 125.
    while ((c = in.get()) != EOF && c <= 125) {
        if (c == ' ') {
            cx += 4;
            // Wrapping is tested only at spaces, so a word that crosses the wrap column is still
            // drawn whole.
            if (cx > wrap) {
                cx = x;
                cy += 9;
            }
        } else if (c == '^') {
            // Each '^' inserts p, q and r in turn; a fourth and any later '^' are dropped.
            if (++carets <= 3) cx += wnum(cx, cy, nums[carets - 1], colour, bgc, view);
        } else {
            drawc(cx, cy, c, colour, bgc, view);
            cx += advance(c);
        }
    }
    // The pen returns to x on each wrap, so this is the width of the last line only.
    return cx - x;
}

void draw_nice_num(int x, int y, int value, int base) {
    char buf[20] = {0};
    int_to_str(value, buf);
    int offset = 0;
    for (int i = 0; i < 20 && buf[i]; i++) {
        // Digit sprites start at base for '0'; a '-' maps to base - 3.
        int s = base + buf[i] - 48;
        draw_sht(s, x + offset, y, 1);
        if (s >= 0 && s < NUM_SPRITES) offset += SWINF[s].w + 1;
    }
}

void get_nice_num_size(int value, int base, int *w, int *h) {
    char buf[20] = {0};
    int_to_str(value, buf);
    int width = 0;
    for (int i = 0; i < 20 && buf[i]; i++) {
        int s = base + buf[i] - 48;
        if (s >= 0 && s < NUM_SPRITES) width += SWINF[s].w;
        // Each character adds its sprite width plus 2.
        width += 2;
    }
    *w = width;
    *h = base >= 0 && base < NUM_SPRITES ? SWINF[base].h : 0;
}

void int_to_str(int value, char *out) {
    // Widened so that negating INT_MIN cannot overflow.
    long long m = value;
    if (m < 0) {
        *out++ = '-';
        m = -m;
    }
    char digits[12];
    int n = 0;
    do {
        digits[n++] = (char)('0' + m % 10);
        m /= 10;
    } while (m);
    while (n) *out++ = digits[--n];
    *out = 0;
}

// The extension is added only for kinds 0 to 2; for example, loadn('s', 7, 0) gives "s7.bmp".
void loadn(int letter, int number, int kind) {
    static const char *const ext[] = {".bmp", ".txt", ".voc"};
    xnam[0] = (char)letter;
    int_to_str(number, xnam + 1);
    if (kind >= 0 && kind <= 2) std::strcat(xnam, ext[kind]);
}
