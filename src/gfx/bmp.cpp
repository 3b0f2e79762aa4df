// The picture readers. Each streams the pixel rows of an 8-bit BMP file
// straight into its destination with that destination's clipping and
// transparency; no picture is ever held in memory.
#include <cstdio>

#include "core/files.h"
#include "core/records.h"
#include "gfx/gfx.h"
#include "terrain/terrain.h"

namespace {

// An open picture positioned at its first pixel row (the bottom one).
// Once the file runs dry, every further byte reads as 0 and `ended` is set,
// so a cut-off file can never be read past its end.
struct Bmp {
    FILE *fp = nullptr;
    int w = 0, h = 0, pad = 0;
    bool ended = false;

    explicit Bmp(const char *name) {
        fp = open_data(name, "rb");
        if (!fp) return;
        unsigned char hdr[54];
        if (std::fread(hdr, 1, sizeof hdr, fp) != sizeof hdr || hdr[0] != 'B' || hdr[1] != 'M' ||
            hdr[28] != 8 || hdr[29] != 0 ||                      // 8 bits per pixel
            (hdr[30] | hdr[31] | hdr[32] | hdr[33]) != 0 ||      // uncompressed
            (hdr[25] & 0x80) ||                                  // bottom-up rows only
            std::fseek(fp, 1078, SEEK_SET) != 0) {
            close();
            return;
        }
        w = hdr[18] | hdr[19] << 8;
        h = hdr[22] | hdr[23] << 8;
        pad = (4 - w % 4) % 4;
    }
    ~Bmp() { close(); }
    void close() {
        if (fp) std::fclose(fp);
        fp = nullptr;
    }
    bool ok() const { return fp != nullptr; }
    int byte() {
        if (ended) return 0;
        int c = std::getc(fp);
        if (c == EOF) {
            ended = true;
            return 0;
        }
        return c;
    }
    void end_row() {
        for (int i = 0; i < pad; i++) byte();
    }
};

}  // namespace

// Draws into vs with the clip rectangle (cx0..cx1) x (cy0..cy1) and the
// screen shifted right by `shift` columns.
static void bmp_to_vs(Bmp &b, int x, int y, int dir, int cw, int ch, int shift) {
    for (int q = b.h - 1; q >= 0 && !b.ended; q--) {
        for (int i = 0; i < b.w; i++) {
            int v = b.byte();
            int r = dir == 1 ? i : b.w - 1 - i;
            int sx = x + r, sy = y + q;
            if (v && sx >= 0 && sx < cw && sy >= 0 && sy < ch) vs[sy * jsx + sx + shift] = (uint8_t)v;
        }
        b.end_row();
    }
}

void dobmp(const char *name, int x, int y, int dir, int target) {
    if (dir != 1 && dir != -1) return;
    if (target == 2 && jj[JJ::players] == 1) return;
    if (target < 1 || target > 3) return;
    Bmp b(name);
    if (!b.ok()) return;
    if (target == 3) {
        bmp_to_vs(b, x, y, dir, jsx, jsy, 0);
        return;
    }
    if (x > psx || x + b.w < 0 || y > psy || y + b.h < 0) return;
    bmp_to_vs(b, x, y, dir, psx, psy, target == 2 ? psx : 0);
}

void dobmp_mcga(const char *name, int x, int y, int dir) {
    if (dir != 1 && dir != -1) return;
    Bmp b(name);
    if (!b.ok()) return;
    if (x > jsx || x + b.w < 0 || y > jsy || y + b.h < 0) return;
    bmp_to_vs(b, x, y, dir, jsx, jsy, 0);
}

void dobmpbg(const char *name, int x, int y) {
    Bmp b(name);
    if (!b.ok()) return;
    for (int q = b.h - 1; q >= 0 && !b.ended; q--) {
        for (int r = 0; r < b.w; r++) {
            int v = b.byte();
            int bx = x + r, by = y + q;
            if (bx >= 0 && bx < BG_W && by >= 0 && by < BG_H) bg[by * BG_W + bx] = (uint8_t)v;
        }
        b.end_row();
    }
}

void dobmpls(const char *name, int x, int y, int orient, int mode) {
    if (x > LS_W || x < -160 || y > LS_H || y < -100) return;
    Bmp b(name);
    if (!b.ok()) return;
    if (x > LS_W || x + b.w < 0 || y > LS_H || y + b.h < 0) return;
    bool flip = orient == 2 || orient == 3;
    bool mirror = orient == 1 || orient == 3;
    for (int k = 0; k < b.h && !b.ended; k++) {
        int q = flip ? k : b.h - 1 - k;
        for (int i = 0; i < b.w; i++) {
            int v = b.byte();
            int r = mirror ? b.w - 1 - i : i;
            int lx = x + r, ly = y + q;
            if (!v || lx < 0 || lx >= LS_W || ly < 0 || ly >= LS_H) continue;
            uint8_t &p = ls[ly * LS_W + lx];
            if (mode == 0)
                p = (uint8_t)v;
            else if (mode == 1 && p <= 99)
                p = (uint8_t)(p + 100);
        }
        b.end_row();
    }
}

void drwls(const char *name, int x, int y, int dir) {
    if (dir != 1 && dir != -1) return;
    Bmp b(name);
    if (!b.ok()) return;
    x -= b.w / 2;
    y -= b.h / 2;
    if (dir == -1) x += 1;
    for (int q = b.h - 1; q >= 0 && !b.ended; q--) {
        for (int i = 0; i < b.w; i++) {
            int v = b.byte();
            int r = dir == 1 ? i : b.w - 1 - i;
            if (!v) continue;
            int cur = gpc(x + r, y + q);
            if (cur == 0 || cur > 199) putp(x + r, y + q, v);
        }
        b.end_row();
    }
}

int load_spic(const char *name, int offset, int index) {
    if (index < 0 || index >= NUM_SPRITES || offset < 0) return offset;
    Bmp b(name);
    if (!b.ok()) return offset;
    long size = (long)b.w * b.h;
    // A sprite that would overrun the store is refused whole.
    if (size > SWAD_SIZE - offset) return offset;
    SWINF[index] = {offset, b.w, b.h};
    for (int q = b.h - 1; q >= 0; q--) {
        for (int r = 0; r < b.w; r++) swad[offset + b.w * q + r] = (uint8_t)b.byte();
        b.end_row();
    }
    return offset + (int)size;
}
