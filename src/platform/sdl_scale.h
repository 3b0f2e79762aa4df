// Pure arithmetic of the SDL window: the frame through the palette into
// 32-bit pixels, and where a frame sits inside a window.
#pragma once
#include <cstdint>

#include "platform/platform.h"

namespace sdlscale {

struct Rect {
    int x, y, w, h;
};

// A 6-bit palette entry as 0xAARRGGBB, each component stretched to 8 bits
// the way VGA hardware showed it.
uint32_t argb(PalEntry e);
// Writes w x h pixels of `pixels` (row length `pitch`) through `pal` into
// `out` (row length `out_pitch` in pixels).
void convert(const uint8_t *pixels, int pitch, int w, int h, const uint32_t pal[256],
             uint32_t *out, int out_pitch);
// The largest whole scale at which a frame of fw x fh fits in aw x ah; at least 1.
int largest_scale(int fw, int fh, int aw, int ah);
// Where a frame of fw x fh is drawn in a window of ww x wh: centred, its
// shape kept, bars on the sides left over. Whole multiples when `whole` and
// the window is big enough; otherwise as large as fits.
Rect place(int fw, int fh, int ww, int wh, bool whole);

}  // namespace sdlscale
