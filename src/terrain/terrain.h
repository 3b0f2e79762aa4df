// The landscape: its value classes, access and carving, level loading and
// the drawing of background, landscape and foreground.
#pragma once

// ---- access and carving -------------------------------------------------
// 0 free, 1 solid ground or outside, 2 platform cell.
int gp(int x, int y, float vy);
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
