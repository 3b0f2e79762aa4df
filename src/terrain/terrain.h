// The landscape: its value classes, access and carving, level loading and
// the drawing of background, landscape and foreground.
#pragma once
#include "core/records.h"

// ---- access and carving -------------------------------------------------
// 0 free, 1 solid ground or outside, 2 platform cell: a platform only
// carries what is not rising. Every moving thing asks many times a frame,
// so it is inline: a bounds test and a byte read.
inline int gp(int x, int y, float vy) {
    if (x < 0 || x >= LS_W || y < 0 || y >= LS_H) return 1;
    if (ls[y * LS_W + x] > 99) return 1;
    if (vy > -0.0005f && y % 8 <= 5 && jblk[(y / 8) * GRID_W + x / 8]) return 2;
    return 0;
}
int gpc(int x, int y);
void putp(int x, int y, int c);
int gpp(int x, int y, float vy);
int gppjblk(int x, int y);
int get_jump(int x, int y, float vy);
int clrls(int s, int x, int y);
int find_clearing(int x, int y);
// The scenery value a destructible pixel becomes when carved.
int carved_value(int v);

// ---- level loading --------------------------------------------------------
// Loads level file number n ("l<n>.txt"); false when it does not exist.
bool load_level(int n);

// ---- rendering --------------------------------------------------------------
void draw_bg(int view, int x, int y, int unused);
void draw_ls(int x, int y, int view);
void draw_fg(int x, int y, int view);
