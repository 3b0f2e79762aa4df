// The picture readers. Each streams the pixel rows of an 8-bit BMP file
// straight into its destination with that destination's clipping and
// transparency; no picture is ever held in memory.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "core/files.h"
#include "core/records.h"
#include "core/state_hash.h"
#include "gfx/gfx.h"
#include "gfx/held.h"
#include "terrain/terrain.h"

namespace {

// An open picture positioned at its first pixel row (the bottom one).
// Once the file runs dry, every further byte reads as 0 and `ended` is set,
// so a cut-off file can never be read past its end. Bytes nobody will draw
// are skipped, not read: a header may claim 65535 x 65535 pixels.
struct Bmp {
    FILE *fp = nullptr;
    int w = 0, h = 0, pad = 0;
    bool ended = false;
    long pos = 0, size = 0, pending = 0;   // pending: bytes to skip before the next read

    explicit Bmp(const char *name) {
        fp = open_data(name, "rb");
        if (!fp) return;
        unsigned char hdr[54];
        struct stat st;
        if (std::fread(hdr, 1, sizeof hdr, fp) != sizeof hdr || hdr[0] != 'B' || hdr[1] != 'M' ||
            hdr[28] != 8 || hdr[29] != 0 ||                      // 8 bits per pixel
            (hdr[30] | hdr[31] | hdr[32] | hdr[33]) != 0 ||      // uncompressed
            (hdr[25] & 0x80) ||                                  // bottom-up rows only
            fstat(fileno(fp), &st) != 0 || std::fseek(fp, PIXELS_AT, SEEK_SET) != 0) {
            close();
            return;
        }
        w = hdr[18] | hdr[19] << 8;
        h = hdr[22] | hdr[23] << 8;
        pad = (4 - w % 4) % 4;
        pos = PIXELS_AT;
        size = (long)st.st_size;
    }
    ~Bmp() { close(); }
    void close() {
        if (fp) std::fclose(fp);
        fp = nullptr;
    }
    bool ok() const { return fp != nullptr; }
    int byte() {
        if (ended) return 0;
        if (pending) {
            std::fseek(fp, pending, SEEK_CUR);
            pending = 0;
        }
        int c = std::getc(fp);
        pos++;
        if (c == EOF) {
            ended = true;
            return 0;
        }
        return c;
    }
    // Passes n bytes by; running past the end of the file ends it as reading would.
    void skip(long n) {
        if (ended || n <= 0) return;
        if (pos + n > size) {
            ended = true;
            return;
        }
        pos += n;
        pending += n;
    }
    long row_bytes() const { return (long)w + pad; }
    enum : long { PIXELS_AT = 1078 };
};

// The part [lo, hi) of 0..len-1 whose points land inside 0..limit-1, where
// point k goes to start + k, or to start + len - 1 - k when reversed.
struct Span {
    int lo, hi;
};
Span span_inside(int start, int len, int limit, bool reversed) {
    long long a = -(long long)start, b = (long long)limit - start;   // the landing k: a <= k < b
    long long lo = a > 0 ? a : 0, hi = b < len ? b : len;
    if (hi <= lo) return {0, 0};
    if (reversed) return {(int)(len - hi), (int)(len - lo)};
    return {(int)lo, (int)hi};
}

// Streams the pixels of b that land inside lim_w x lim_h when the picture's
// top-left corner is at (x, y): put(r, q, v) for column r, row q from the
// top. File rows run bottom up (flipped: top down), columns left to right
// (mirrored: right to left). Rows stop once the file has run dry.
template <class Put>
void stream(Bmp &b, int x, int y, bool mirror, bool flip, int lim_w, int lim_h, Put put) {
    Span rows = span_inside(y, b.h, lim_h, !flip);
    Span cols = span_inside(x, b.w, lim_w, mirror);
    b.skip(rows.lo * b.row_bytes());
    for (int k = rows.lo; k < rows.hi && !b.ended; k++) {
        int q = flip ? k : b.h - 1 - k;
        b.skip(cols.lo);
        for (int i = cols.lo; i < cols.hi; i++) put(mirror ? b.w - 1 - i : i, q, b.byte());
        b.skip(b.w - cols.hi + b.pad);
    }
}

}  // namespace

// Draws into vs with the clip rectangle (0..cw-1) x (0..ch-1) and the
// screen shifted right by `shift` columns.
static void bmp_to_vs(Bmp &b, int x, int y, int dir, int cw, int ch, int shift) {
    stream(b, x, y, dir == -1, false, cw, ch, [&](int r, int q, int v) {
        if (v) vs[(y + q) * jsx + x + r + shift] = (uint8_t)v;
    });
}

// A kept picture drawn the way bmp_to_vs draws its file.
static void held_to_vs(const HeldFile &p, int x, int y, int dir, int cw, int ch, int shift) {
    for (int q = 0; q < p.h; q++) {
        const int sy = y + q;
        if (sy < 0 || sy >= ch) continue;
        const uint8_t *row = p.bytes + q * p.w;
        for (int i = 0; i < p.w; i++) {
            const int sx = x + (dir == 1 ? i : p.w - 1 - i);
            if (row[i] && sx >= 0 && sx < cw) vs[sy * jsx + sx + shift] = row[i];
        }
    }
}

void dobmp(const char *name, int x, int y, int dir, int target) {
    if (dir != 1 && dir != -1) return;
    if (target < 1 || target > 3) return;
    if (target != 3 && view_left(target) < 0) return;
    if (const HeldFile *p = held_file(name)) {
        if (!p->present) return;
        if (target == 3)
            held_to_vs(*p, x, y, dir, jsx, jsy, 0);
        else if (!(x > psx || x + p->w < 0 || y > psy || y + p->h < 0))
            held_to_vs(*p, x, y, dir, psx, psy, view_left(target));
        return;
    }
    Bmp b(name);
    if (!b.ok()) return;
    if (target == 3) {
        bmp_to_vs(b, x, y, dir, jsx, jsy, 0);
        return;
    }
    if (x > psx || x + b.w < 0 || y > psy || y + b.h < 0) return;
    bmp_to_vs(b, x, y, dir, psx, psy, view_left(target));
}

void dobmp_mcga(const char *name, int x, int y, int dir) {
    if (dir != 1 && dir != -1) return;
    if (const HeldFile *p = held_file(name)) {
        if (p->present && !(x > jsx || x + p->w < 0 || y > jsy || y + p->h < 0))
            held_to_vs(*p, x, y, dir, jsx, jsy, 0);
        return;
    }
    Bmp b(name);
    if (!b.ok()) return;
    if (x > jsx || x + b.w < 0 || y > jsy || y + b.h < 0) return;
    bmp_to_vs(b, x, y, dir, jsx, jsy, 0);
}

void dobmpbg(const char *name, int x, int y) {
    Bmp b(name);
    if (!b.ok()) return;
    stream(b, x, y, false, false, BG_W, BG_H,
           [&](int r, int q, int v) { bg[(y + q) * BG_W + x + r] = (uint8_t)v; });
}

void dobmpls(const char *name, int x, int y, int orient, int mode) {
    if (x > LS_W || x < -160 || y > LS_H || y < -100) return;
    Bmp b(name);
    if (!b.ok()) return;
    if (x > LS_W || x + b.w < 0 || y > LS_H || y + b.h < 0) return;
    bool flip = orient == 2 || orient == 3;
    bool mirror = orient == 1 || orient == 3;
    stream(b, x, y, mirror, flip, LS_W, LS_H, [&](int r, int q, int v) {
        if (!v) return;
        uint8_t &p = ls[(y + q) * LS_W + x + r];
        touch_land(y + q, y + q);
        if (mode == 0)
            p = (uint8_t)v;
        else if (mode == 1 && p <= 99)
            p = (uint8_t)(p + 100);
    });
}

// A kept picture piled onto the landscape the way drwls piles its file.
static void held_to_ls(const HeldFile &p, int x, int y, int dir) {
    x -= p.w / 2;
    y -= p.h / 2;
    if (dir == -1) x += 1;
    for (int q = 0; q < p.h; q++)
        for (int i = 0; i < p.w; i++) {
            const int v = p.bytes[q * p.w + i];
            const int r = dir == 1 ? i : p.w - 1 - i;
            if (!v) continue;
            const int cur = gpc(x + r, y + q);
            if (cur == 0 || cur > 199) putp(x + r, y + q, v);
        }
}

void drwls(const char *name, int x, int y, int dir) {
    if (dir != 1 && dir != -1) return;
    if (const HeldFile *p = held_file(name)) {
        if (p->present) held_to_ls(*p, x, y, dir);
        return;
    }
    Bmp b(name);
    if (!b.ok()) return;
    x -= b.w / 2;
    y -= b.h / 2;
    if (dir == -1) x += 1;
    // Off the landscape gpc answers 1, so nothing there is ever drawn.
    stream(b, x, y, dir == -1, false, LS_W, LS_H, [&](int r, int q, int v) {
        if (!v) return;
        int cur = gpc(x + r, y + q);
        if (cur == 0 || cur > 199) putp(x + r, y + q, v);
    });
}

PictureRead read_picture(const char *name, uint8_t *out, long cap, int *w, int *h) {
    Bmp b(name);
    if (!b.ok()) return PictureRead::missing;
    long size = (long)b.w * b.h;
    if (size > cap) return PictureRead::too_big;
    *w = b.w;
    *h = b.h;
    // What a cut-off file does not hold is stored as 0.
    std::memset(out, 0, (size_t)size);
    stream(b, 0, 0, false, false, b.w, b.h, [&](int r, int q, int v) { out[b.w * q + r] = (uint8_t)v; });
    return PictureRead::read;
}

int load_spic(const char *name, int offset, int index) {
    if (index < 0 || index >= NUM_SPRITES || offset < 0 || offset > SWAD_SIZE) return offset;
    int w = 0, h = 0;
    // A sprite that would overrun the store is refused whole.
    if (read_picture(name, swad + offset, SWAD_SIZE - offset, &w, &h) != PictureRead::read) return offset;
    SWINF[index] = {offset, w, h};
    return offset + w * h;
}
