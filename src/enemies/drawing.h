// Enemy drawing.
#pragma once

// A two-pixel line with a shaded edge, in screen coordinates of a view.
void thick_line(int x1, int y1, int x2, int y2, int colour1, int colour2, int view);
