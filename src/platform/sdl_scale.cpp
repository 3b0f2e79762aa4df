/*
 * Turns the game's 6-bit palette and indexed pixels into ARGB, and works out where the frame goes
 * in a window. It uses an integer multiple when one is asked for and fits, otherwise the largest
 * size that keeps the frame's shape, centred.
 */
#include "platform/sdl_scale.h"

namespace sdlscale {

// 63 becomes 255 and 0 stays 0; the mask keeps larger inputs within one byte.
static uint32_t stretch(uint8_t v) { return (uint32_t)(v << 2 | v >> 4) & 0xff; }

uint32_t argb(PalEntry e) {
    return 0xff000000u | stretch(e.r) << 16 | stretch(e.g) << 8 | stretch(e.b);
}

void convert(const uint8_t *pixels, int pitch, int w, int h, const uint32_t pal[256],
             uint32_t *out, int out_pitch) {
    for (int y = 0; y < h; y++) {
        const uint8_t *src = pixels + (long)y * pitch;
        uint32_t *dst = out + (long)y * out_pitch;
        for (int x = 0; x < w; x++) dst[x] = pal[src[x]];
    }
}

int largest_scale(int fw, int fh, int aw, int ah) {
    if (fw <= 0 || fh <= 0) return 1;
    int sx = aw / fw, sy = ah / fh;
    int s = sx < sy ? sx : sy;
    // Never below 1, even when the frame is larger than the area.
    return s < 1 ? 1 : s;
}

Rect place(int fw, int fh, int ww, int wh, bool whole) {
    if (fw <= 0 || fh <= 0 || ww <= 0 || wh <= 0) return {0, 0, 0, 0};
    int w, h;
    if (whole && ww >= fw && wh >= fh) {
        // A 320x200 frame in a 1000x700 window gets scale 3, giving 960x600 at (20, 50).
        int s = largest_scale(fw, fh, ww, wh);
        w = fw * s;
        h = fh * s;
    } else if ((long)ww * fh <= (long)wh * fw) {
        // The window is narrower than the frame's shape: full width, bars above and below.
        w = ww;
        // A 320x200 frame in an 800x600 window gives 800x500, placed at y 50.
        h = (int)((long)ww * fh / fw);
    } else {
        h = wh;
        w = (int)((long)wh * fw / fh);
    }
    return {(ww - w) / 2, (wh - h) / 2, w, h};
}

}  // namespace sdlscale
