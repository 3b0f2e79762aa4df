// Graphics, text, sound and file names: everything that puts pixels into
// the virtual screen or plays a sample.
#pragma once
#include <cstdint>

// ---- video and palette ----------------------------------------------------
void graph(int mode);
void fscr();
void load_jpal(int dr, int dg, int db);
// The numbers of jpal.txt, as load_jpal reads them; false when it is missing.
bool read_palette_file(int rgb[256][3]);
// Sets the view sizes from the settings for the current jsx, jsy.
void set_view_size();

// ---- bitmap readers ---------------------------------------------------------
void dobmp(const char *name, int x, int y, int dir, int target);
void dobmp_mcga(const char *name, int x, int y, int dir);
void dobmpbg(const char *name, int x, int y);
void dobmpls(const char *name, int x, int y, int orient, int mode);
void drwls(const char *name, int x, int y, int dir);
int load_spic(const char *name, int offset, int index);
// A whole picture into out (w * h bytes, rows top down; what a cut-off file
// lacks is 0), when it fits in cap bytes.
enum class PictureRead { read, missing, too_big };
PictureRead read_picture(const char *name, uint8_t *out, long cap, int *w, int *h);

// ---- sprites -------------------------------------------------------------
void load_swad();
void draw_sht(int s, int x, int y, int view);
void draw_sht2(int s, int x, int y, int view, int mode);
// draw_sht2 with every pixel passed through a 256-entry colour remap.
void draw_sht_remap(int s, int x, int y, int view, int mode, const uint8_t *remap);
void draw_sht3(int s, int x, int y);
void draw_lsblood(int s, int x, int y, int base_ground, int base_hard);

// ---- primitives and angles -------------------------------------------------
extern float jsin[256];
extern float jcos[256];
void trig_tables();
void Pixel(int x, int y, int colour, int view);
void jline(int x1, int y1, int x2, int y2, int colour, int view);
void box(int x1, int x2, int y1, int y2, int colour);

// ---- text and numbers -----------------------------------------------------
enum : int { TEX_SIZE = 6796 };
extern uint8_t tex[TEX_SIZE];
bool loadtex();
void freetex();
void drawc(int x, int y, int c, int colour, int bgc, int view);
int wrt2(int x, int y, int n, int colour, int bgc, int view, const char *s);
// A short notice (a pad plugged in, settings not saved) centred on a dark
// band near the top of the screen, over whatever is drawn there.
void notice_line(const char *text);
int wnum(int x, int y, int value, int colour, int bgc, int view);
int wrt(int x, int y, int wrap, int msg, int file, int colour, int bgc, int p, int q, int r,
        int view);
void draw_nice_num(int x, int y, int value, int base);
void get_nice_num_size(int value, int base, int *w, int *h);

// ---- sound and key edges ---------------------------------------------------
// Off while a rollback re-runs frames already shown: a person hears, sees
// and feels (shake) each frame once.
extern bool live_effects;
// 0: the views as the settings give them. 1 or 2: online, only that view,
// the whole width of the screen.
extern int solo_view;
// The column where view 1 or 2 starts on the virtual screen; -1 when that
// view is not shown.
int view_left(int view);
extern uint8_t keyr[128];
void play_jsnd(int n, int x, int y);
void do_keyr();

// ---- decimal text and file names -------------------------------------------
void int_to_str(int value, char *out);
void loadn(int letter, int number, int kind);
