// The status panel in each view and the mini-map across the split line.
#include <cmath>

#include "core/records.h"
#include "gfx/gfx.h"
#include "gfx/tints.h"
#include "menus/prefs.h"
#include "modes/mode_common.h"
#include "modes/modes.h"
#include "weapons/shots.h"

namespace {

enum : int { SPR_PANEL = 139 };

enum : int {
    COL_RELOADING = 23, COL_READY = 61, COL_WAITING = 8,
    COL_CARTS = 16, COL_HEALTH = 34, COL_CHARGE = 17,
    COL_MAP_EMPTY = 185, COL_MAP_PLAYER = 51, COL_MAP_SHOT = 60, COL_MAP_GOAL = 240,
    COL_MAP_FRAME = 6,
};

enum : int { FILE_NUMBERS = 1, MSG_CARTS = 2 };

// Panel layout, relative to the view's left edge.
enum : int {
    PANEL_AT = 5,
    BAR_X = 11, BAR_LEN = 50,
    HEALTH_TOP = 8, HEALTH_BOTTOM = 11,
    MAG_TOP = 25, MAG_BOTTOM = 28, ROUNDS_PER_PIXEL = 20,
    CARTS_X = 65, CARTS_Y = 23,
    CHARGE_TOP = 41, CHARGE_BOTTOM = 45, CHARGE_RUN = 47, CHARGE_W = 2,
    PICTURE_X = 5, PICTURE_Y = 51,
    TEXT_WRAP = 400,
    // The compact panel of small views: two thin bars and the count.
    COMPACT_AT = 3, COMPACT_HEALTH_TOP = 3, COMPACT_MAG_TOP = 7, COMPACT_BAR_H = 2,
    COMPACT_MIN_BAR = 12, COMPACT_CARTS_GAP = 4, COMPACT_CARTS_Y = 2,
    PICTURE_W = 80, PICTURE_H = 22,   // the weapon pictures' size
};
// The full panel is kept while it takes at most this share of the view
// (panel and weapon picture: one part in PANEL_SHARE).
enum : int { PANEL_SHARE = 12 };
enum : int { GOAL_BLINK = 8, COL_GOAL_BRIGHT = 16, MARK_HALF = 1 };

enum : int { MAP_NONE = 6 };

// Positions far off the landscape can't land on the map; skipping them also
// keeps the float-to-int cut defined.
constexpr float FAR_OFF = 1e6f;

void map_point(float x, float y, int colour) {
    if (!(std::fabs(x) < FAR_OFF && std::fabs(y) < FAR_OFF)) return;
    map_pixel((int)x, (int)y, colour);
}

void put(int x, int y, int colour);

// A 3 x 3 mark around the map pixel of a landscape point, kept inside the map.
void map_mark(float x, float y, int colour) {
    if (!(std::fabs(x) < FAR_OFF && std::fabs(y) < FAR_OFF)) return;
    const int ix = (int)x, iy = (int)y;
    if (ix < 0 || iy < 0 || ix >= LS_W || iy >= LS_H) return;
    const int w = jj[JJ::map_w], h = jj[JJ::map_h];
    const int mx = (int)((long long)ix * w / LS_W), my = (int)((long long)iy * h / LS_H);
    for (int dy = -MARK_HALF; dy <= MARK_HALF; dy++)
        for (int dx = -MARK_HALF; dx <= MARK_HALF; dx++) {
            const int cx = mx + dx, cy = my + dy;
            if (cx >= 0 && cx < w && cy >= 0 && cy < h) put(hud_middle() - w / 2 + cx, psy - h + cy, colour);
        }
}

// The screen pixel, when it lies on the virtual screen: the map's size comes
// from the options file, so its edges may reach past the screen.
void put(int x, int y, int colour) {
    if (x >= 0 && x < jsx && y >= 0 && y < jsy) vs[y * jsx + x] = (uint8_t)colour;
}

// The panel's outline in the player's colour: whose panel it is.
void panel_frame(int p) {
    if (prefs[PREF::classic_look]) return;
    const SpriteInfo &si = SWINF[SPR_PANEL];
    const int x0 = view_left(p + 1) + PANEL_AT - 1, y0 = PANEL_AT - 1, x1 = x0 + si.w + 1, y1 = y0 + si.h + 1;
    const int c = player_colour(p, PCOL::hud);
    for (int x = x0; x <= x1; x++) {
        put(x, y0, c);
        put(x, y1, c);
    }
    for (int y = y0; y <= y1; y++) {
        put(x0, y, c);
        put(x1, y, c);
    }
}

// The magazine bar's colour: reloading, ready, or waiting between shots.
int magazine_colour(int p, int a) {
    return preload[a] ? COL_RELOADING : j[J::since_shot + p] >= j[J::reload + p] ? COL_READY : COL_WAITING;
}

// Health as the bar shows it: kept to 0 .. max_health.
int shown_health(const Body &b) {
    return b.health > b.max_health ? b.max_health : b.health < 0 ? 0 : b.health;
}

// Small views get the compact panel: health and magazine as thin bars
// scaled to the view, then the cartridge count.
void compact_panel(int p) {
    if (view_left(p + 1) < 0) return;
    const int X = view_left(p + 1) + COMPACT_AT;
    const int len = psx / 3 < BAR_LEN ? psx / 3 : BAR_LEN;
    const int w = j[J::weapon + p];
    const bool armed = w >= 0 && w < WEAPONS;
    const int a = p * AMMO_STRIDE + w;
    const Body &b = PLR[p];
    if (b.max_health > 0) {
        const int h = shown_health(b);
        box(X, X + (int)((long long)h * len / b.max_health), COMPACT_HEALTH_TOP,
            COMPACT_HEALTH_TOP + COMPACT_BAR_H, COL_HEALTH);
    }
    if (armed) {
        box(X, X + pshot[a] * len / (ROUNDS_PER_PIXEL * BAR_LEN), COMPACT_MAG_TOP,
            COMPACT_MAG_TOP + COMPACT_BAR_H, magazine_colour(p, a));
    }
    wrt(X + len + COMPACT_CARTS_GAP, COMPACT_CARTS_Y, TEXT_WRAP, MSG_CARTS, FILE_NUMBERS,
        player_colour(p, PCOL::hud), 0, j[J::hud_carts + p], 0, 0, 0);
}

void panel(int p) {
    const int X = view_left(p + 1);
    if (X < 0) return;
    draw_sht(SPR_PANEL, PANEL_AT, PANEL_AT, p + 1);
    panel_frame(p);

    const int w = j[J::weapon + p];
    const bool armed = w >= 0 && w < WEAPONS;
    const int a = p * AMMO_STRIDE + w;
    if (armed) {
        box(X + BAR_X, X + BAR_X + pshot[a] / ROUNDS_PER_PIXEL, MAG_TOP, MAG_BOTTOM, magazine_colour(p, a));
    }

    wrt(X + CARTS_X, CARTS_Y, TEXT_WRAP, MSG_CARTS, FILE_NUMBERS, COL_CARTS, 0,
        j[J::hud_carts + p], 0, 0, 0);

    // A body without hit points to fill has no bar to draw.
    const Body &b = PLR[p];
    if (b.max_health > 0) {
        const int h = shown_health(b);
        box(X + BAR_X, (int)((float)h * BAR_LEN / b.max_health + X + BAR_X), HEALTH_TOP,
            HEALTH_BOTTOM, COL_HEALTH);
    }

    const int max_charge = j[J::max_charge + p];
    if (max_charge != 0) {
        int c = j[J::charge + p];
        if (c > max_charge) c = max_charge;
        if (c < 0) c = 0;
        const float k = (float)CHARGE_RUN / max_charge;
        box((int)(c * k + X + BAR_X), (int)(c * k + X + BAR_X + CHARGE_W), CHARGE_TOP,
            CHARGE_BOTTOM, COL_CHARGE);
    }

    if (armed) {
        loadn('w', w, 0);
        dobmp_mcga(xnam, X + PICTURE_X, PICTURE_Y, 1);
    }
}

int hud_players() { return jj[JJ::players] > 2 ? 2 : jj[JJ::players]; }

}  // namespace

bool compact_hud() {
    const SpriteInfo &si = SWINF[SPR_PANEL];
    const long long used = (long long)(si.w + 2) * (si.h + 2) + PICTURE_W * PICTURE_H;
    return used * PANEL_SHARE > (long long)psx * psy;
}

void hud_step() {
    // The panel prints the count as the last frame left it. Taken as the
    // frame starts, so it is the same however often a frame is shown.
    for (int p = 0; p < hud_players(); p++) {
        const int w = j[J::weapon + p];
        j[J::hud_carts + p] = w >= 0 && w < WEAPONS ? pcart[p * AMMO_STRIDE + w] : 0;
    }
}

int hud_middle() { return solo_view ? jsx / 2 : psx; }

void stats_stuff() {
    const bool compact = compact_hud();
    for (int p = 0; p < hud_players(); p++) {
        if (compact)
            compact_panel(p);
        else
            panel(p);
    }
}

void map_pixel(int x, int y, int colour) {
    const int w = jj[JJ::map_w], h = jj[JJ::map_h];
    // Points off the landscape are not drawn (the division would round a
    // point just left of or above it into the first column or row).
    if (x < 0 || y < 0 || x >= LS_W || y >= LS_H) return;
    const long long mx = (long long)x * w / LS_W, my = (long long)y * h / LS_H;
    if (mx >= 0 && mx < w && my >= 0 && my < h) put(hud_middle() - w / 2 + (int)mx, psy - h + (int)my, colour);
}

void draw_map_marks() {
    for (int i = 0; i < sht_end; i++) {
        const Shot &s = SHT[i];
        if (s.active && s.type != SHOT::crate_spawner && s.type != SHOT::crate)
            map_point(s.x, s.y, COL_MAP_SHOT);
    }
    // The goal blinks between two bright colours; the players go on top,
    // each a 3 x 3 mark in his own colour.
    const int goal = (j[J::tick50] / GOAL_BLINK) % 2 ? (int)COL_GOAL_BRIGHT : (int)COL_MAP_GOAL;
    if (jj[JJ::mode] == MODE_KOTH) map_mark(f[F::hill_x], f[F::hill_y], goal);
    if (jj[JJ::mode] == MODE_CTF) map_mark(f[F::flag_x], f[F::flag_y], goal);
    for (int k = 0; k < 2; k++) map_mark(PLR[k].x, PLR[k].y, player_colour(k, PCOL::map_mark));
}

void draw_map() {
    if (jj[JJ::players] == 1 || jj[JJ::map_size] == MAP_NONE) return;
    // Each map pixel samples one landscape point, so a map can't be larger
    // than the landscape; the options file may say otherwise.
    const int w = jj[JJ::map_w], h = jj[JJ::map_h];
    if (w < 1 || w > LS_W || h < 1 || h > LS_H) return;
    const int L = hud_middle() - w / 2, T = psy - h;

    const int c0 = L < 0 ? -L : 0, c1 = L + w > jsx ? jsx - L : w;
    const int r0 = T < 0 ? -T : 0, r1 = T + h > jsy ? jsy - T : h;
    // Which landscape column and tile column each map column samples: worked
    // out once a frame rather than per pixel.
    static int land_x[LS_W], tile_x[LS_W];
    for (int c = c0; c < c1; c++) {
        land_x[c] = c * LS_W / w;
        tile_x[c] = c * GRID_W / w;
    }
    for (int r = r0; r < r1; r++) {
        const int Y = r * LS_H / h;
        const uint8_t *land = ls + Y * LS_W;
        const int32_t *tiles = fgg + (r * GRID_H / h) * GRID_W;
        const int tile_row = (Y % 8) * 8;
        uint8_t *out = vs + (T + r) * jsx + L;
        for (int c = c0; c < c1; c++) {
            const int X = land_x[c];
            int v = land[X];
            if (v == 0) v = COL_MAP_EMPTY;
            const int t = tiles[tile_x[c]];
            if (t >= 0 && t <= FG_TILES * 64 - 64) {
                const int fv = fg[t + tile_row + X % 8];
                if (fv) v = fv;
            }
            out[c] = (uint8_t)v;
        }
    }

    draw_map_marks();

    const int right = hud_middle() + w / 2, bottom = psy - 1;
    for (int y = T; y <= bottom; y++) {
        put(L, y, COL_MAP_FRAME);
        put(right, y, COL_MAP_FRAME);
    }
    for (int x = L; x < right; x++) {
        put(x, T, COL_MAP_FRAME);
        put(x, bottom, COL_MAP_FRAME);
    }
}
