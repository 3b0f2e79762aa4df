// Pixels, lines, boxes and the angle tables.
#include <cmath>

#include "core/records.h"
#include "gfx/gfx.h"

float jsin[256];
float jcos[256];

void trig_tables() {
    // A step of 3.14 / 128 (not pi): the game's angles have always used it.
    for (int i = 0; i < 256; i++) jsin[i] = (float)std::sin(i * 3.14 / 128);
    for (int i = 0; i < 256; i++) jcos[i] = (float)std::cos(i * 3.14 / 128);
}

// In solo mode the chosen view starts at column 0 and the other is hidden. Otherwise view 2 starts
// at psx, but only with two players.
int view_left(int view) {
    if (solo_view) return view == solo_view ? 0 : -1;
    if (view == 1) return 0;
    return view == 2 && jj[JJ::players] == 2 ? psx : -1;
}

// Clips to the psx x psy view rectangle in view coordinates before adding the view's left column.
// A hidden view gets nothing.
void Pixel(int x, int y, int colour, int view) {
    if (x < 0 || x >= psx || y < 0 || y >= psy) return;
    const int left = view_left(view);
    if (left >= 0) vs[y * jsx + x + left] = (uint8_t)colour;
}

// Both endpoints are plotted first because the walk stops before x2. Coordinates are reordered so
// dx and dy are never negative.
void jline(int x1, int y1, int x2, int y2, int colour, int view) {
    if (view == 2 && view_left(view) < 0) return;
    Pixel(x1, y1, colour, view);
    Pixel(x2, y2, colour, view);
    bool hmirror = false, vmirror = false;
    // When both coordinates fall, swapping the endpoints keeps the slope, so no mirror is needed.
    if (x1 > x2 && y1 > y2) {
        int t = x1; x1 = x2; x2 = t;
        t = y1; y1 = y2; y2 = t;
    } else {
        if (x1 > x2) {
            int t = x1; x1 = x2; x2 = t;
            hmirror = true;
        }
        if (y1 > y2) {
            int t = y1; y1 = y2; y2 = t;
            vmirror = true;
        }
    }
    int dx = x2 - x1, dy = y2 - y1;
    // A steep line swaps axes, so the walk runs along the longer one.
    bool steep = dx < dy;
    if (steep) {
        int t = dx; dx = dy; dy = t;
        t = x1; x1 = y1; y1 = t;
        t = x2; x2 = y2; y2 = t;
    }
    // A mirror reflects the walk inside its bounding box, which puts the
    // points back on the line whichever axis it is applied to.
    int e = 2 * dy - dx, m = y1;
    // For example, from (0,0) to (4,2): dx = 4, dy = 2 and e starts at 0. The walk plots (0,0),
    // (1,1), (2,1) and (3,2), and (4,2) was plotted beforehand.
    for (int i = x1; i < x2; i++) {
        int a = hmirror ? x1 + x2 - i : i;
        int b = vmirror ? y1 + y2 - m : m;
        if (steep)
            Pixel(b, a, colour, view);
        else
            Pixel(a, b, colour, view);
        if (e < 0) {
            e += 2 * dy;
        } else {
            e += 2 * (dy - dx);
            m++;
        }
    }
}

// Fills x1..x2-1 by y1..y2-1, clipped to the whole virtual screen rather than a view. Note the
// argument order: both x values come before both y values.
void box(int x1, int x2, int y1, int y2, int colour) {
    if (x1 > x2) { int t = x1; x1 = x2; x2 = t; }
    if (y1 > y2) { int t = y1; y1 = y2; y2 = t; }
    if (x1 < 0) x1 = 0;
    if (y1 < 0) y1 = 0;
    if (x2 > jsx) x2 = jsx;
    if (y2 > jsy) y2 = jsy;
    for (int y = y1; y < y2; y++)
        for (int x = x1; x < x2; x++) vs[y * jsx + x] = (uint8_t)colour;
}
