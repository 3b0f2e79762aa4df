// The results of a two-player game: the winner, each player's score in the
// mode played and where the damage he took came from.
#include "core/records.h"
#include "gfx/gfx.h"
#include "gfx/tints.h"
#include "menus/menus.h"
#include "platform/platform.h"

enum : int {
    SCORE_FILE = 20, SOURCE_FILE = 14, CAUSE_FILE = 15,
    RESULTS_COLOUR = 42, DIVIDER_COLOUR = 47,
    PIC_BACK = 7, PIC_WINNER = 51, PIC_DRAW = 52,
    FRAMES_PER_SECOND = 50,
    // The divider runs from under the banners, so no banner straddles it;
    // each column sits on a dark panel.
    DIVIDER_TOP = 56, DIVIDER_BOTTOM = 349, DIVIDER_LEFT = 315, DIVIDER_RIGHT = 324,
    // With n cause lines a panel reaches down to FIRST_CAUSE_Y + PANEL_LINE * n + PANEL_MARGIN;
    // three lines give 150 + 30 + 8 = 188.
    PANEL_TOP = 52, PANEL_MARGIN = 8, COLUMN_W = 280, PANEL_LINE = 10, FIRST_CAUSE_Y = 150,
    MODE_DEATHMATCH = 1, MODE_KOTH = 2, MODE_CTF = 3,
};

// Whole percent of `v` in `total`, in 64 bits: the counters are free to be big.
static int percent(long long v, long long total) { return (int)(v * 100 / total); }

// Prints message msg of the given text file in the results colour, with p and q as its two values,
// wrapping at 640.
static void results_text(int x, int y, int msg, int file, int p, int q) {
    wrt(x, y, 640, msg, file, RESULTS_COLOUR, 0, p, q, 0, 0);
}

// out.msg stays -1 when the mode has no score line; deathmatch gives message 0 with the kills, and
// the hill and flag modes give 1 or 2 with minutes and seconds held.
void score_line(int p, DamageLine &out) {
    const int mode = jj[JJ::mode];
    out = {-1, 0, 0};
    if (mode == MODE_DEATHMATCH) {
        out = {0, PLR[p].kills, 0};
    } else if (mode == MODE_KOTH || mode == MODE_CTF) {
        int limit = mode == MODE_KOTH ? jj[JJ::hill_time] : jj[JJ::flag_time];
        // The clock counts frames down from limit seconds: with limit 120 and 3000 frames left (60
        // s), held is 60, shown as 1 and 0.
        int held = limit - j[J::mode_clock + p] / FRAMES_PER_SECOND;   // seconds held
        out = {mode == MODE_KOTH ? 1 : 2, held / 60, held % 60};
    }
}

// The sources run in this order: the other player (1 - p), himself, enemies and the world; line s
// gets message s + 1, the amount and its whole percent.
void source_lines(int p, DamageLine out[DAMAGE_SOURCES]) {
    const Body &b = PLR[p];
    const int v[DAMAGE_SOURCES] = {b.dmg_by_player[1 - p], b.dmg_by_player[p], b.dmg_by_enemies,
                                   b.dmg_by_world};
    long long total = 0;
    for (int s = 0; s < DAMAGE_SOURCES; s++) total += v[s];
    // With no damage taken, total becomes 1 and every percent comes out 0 instead of dividing by
    // zero.
    if (total == 0) total = 1;
    for (int s = 0; s < DAMAGE_SOURCES; s++) out[s] = {s + 1, v[s], percent(v[s], total)};
}

// Packs only causes worth at least one whole percent into the front of out, in cause order, and
// returns their count; 5 of 1000 damage is 0 percent and dropped.
int cause_lines(int p, DamageLine out[DAMAGE_CAUSES]) {
    const Body &b = PLR[p];
    long long total = 0;
    for (int w = 0; w < DAMAGE_CAUSES; w++) total += b.dmg_by_cause[w];
    if (total == 0) total = 1;
    int n = 0;
    for (int w = 0; w < DAMAGE_CAUSES; w++) {
        int v = b.dmg_by_cause[w];
        int pc = percent(v, total);
        if (pc > 0) out[n++] = {w + 1, v, pc};   // less than one percent is left out
    }
    return n;
}

static void player_column(int p) {
    const int x = 20 + 320 * p;
    DamageLine line, lines[DAMAGE_CAUSES];
    // The causes are counted first because the panel's height depends on n and the panel goes
    // under the text.
    const int n = cause_lines(p, lines);
    shade_box(x - PANEL_MARGIN, PANEL_TOP, x + COLUMN_W, FIRST_CAUSE_Y + PANEL_LINE * n + PANEL_MARGIN);
    score_line(p, line);
    if (line.msg >= 0) results_text(x, 60, line.msg, SCORE_FILE, line.value, line.percent);
    results_text(x, 80, 0, SOURCE_FILE, 0, 0);
    source_lines(p, lines);
    for (int s = 0; s < DAMAGE_SOURCES; s++)
        results_text(x, 90 + 10 * s, lines[s].msg, SOURCE_FILE, lines[s].value, lines[s].percent);
    results_text(x, 140, 0, CAUSE_FILE, 0, 0);
    // lines held the sources just above, so the causes are filled in again.
    cause_lines(p, lines);
    for (int k = 0; k < n; k++)
        results_text(x, FIRST_CAUSE_Y + PANEL_LINE * k, lines[k].msg, CAUSE_FILE, lines[k].value, lines[k].percent);
}

void results_screen(MenuState &m) {
    // Any player count but 1 shows both columns.
    int players = jj[JJ::players] == 1 ? 1 : 2;
    for (int p = 0; p < players; p++) player_column(p);
    for (int y = DIVIDER_TOP; y <= DIVIDER_BOTTOM; y++)
        for (int x = DIVIDER_LEFT; x <= DIVIDER_RIGHT; x++) vs[y * jsx + x] = DIVIDER_COLOUR;
    // Winners 0 and 1 get the picture over their own column, 2 the draw picture in the middle;
    // other values show neither.
    switch (jj[JJ::winner]) {
    case 0: menu_pic(PIC_WINNER, 80, 20); break;
    case 1: menu_pic(PIC_WINNER, 400, 20); break;
    case 2: menu_pic(PIC_DRAW, 272, 20); break;
    }
    menu_pic(PIC_BACK, 296, 360);
    m.tx = 288;
    m.ty = 376;
    // Winner goes back to -1, the value two_player_stuff treats as undecided.
    if (menu_pressed(KEY::SPACE)) {
        m.screen = SCR_MAIN;
        m.cursor = 1;
        jj[JJ::winner] = -1;
    }
}
