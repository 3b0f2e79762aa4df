// The one-player campaign: stage set-up, the status display, the palette
// glow that goes with the token streak, and the exit with its arrow.
#include <cmath>
#include <cstdint>

#include "core/records.h"
#include "core/random.h"
#include "gfx/gfx.h"
#include "modes/mode_common.h"
#include "modes/modes.h"
#include "platform/platform.h"
#include "players/rope.h"
#include "weapons/damage.h"
#include "weapons/vectors.h"

namespace {

// Stages: the first level of a campaign, then the level every later stage
// plays; minutes on the clock and the points that open the exit.
enum : int {
    FIRST_LEVEL = 10, FIRST_MINUTES = 6, FIRST_QUOTA = 500,
    LATER_LEVEL = 11, LATER_MINUTES = 8, LATER_QUOTA = 800,
    START_LIVES = 5,
};

enum : int {
    SPR_LIFE = 193, SPR_STREAK = 194, SPR_CLOCK = 195, SPR_PERCENT = 196,
    FONT_SCORE = 210, FONT_SMALL = 220,
};

enum : int { COL_CLOCK = 17, COL_STREAK = 61, COL_ARROW = 240 };
enum : int { FILE_NUMBERS = 1, MSG_LEVEL_CLOCK = 1, MSG_LEVEL_CLOCK_PADDED = 3 };

// Palette entries this file animates: the streak glow and the exit pulse.
enum : int {
    GLOW_FIRST = 232, PULSE_FIRST = 240, GLOW_LAST = 247, WAVE_LEN = 8,
    WAVE_PERIOD = 63, WAVE_STEP = 4,
};

// Streak levels at which the glow speeds up and turns whiter.
enum : int { STREAK_SLOW = 24, STREAK_MID = 49, STREAK_HIGH = 74 };

enum : int {
    NEW_PARTICLES = 20,
    OVERTIME_ODDS = 20, OVERTIME_DAMAGE = 16, OVERTIME_SPREAD = 8,
    OVERTIME_BLOOD_SPEED = 400, CAUSE_OVERTIME = 19,
};
constexpr float EXIT_REACH = 12.0f;

PalEntry pal_effect[256];
int32_t &tim1 = campaign_fx.tim1, &tim2 = campaign_fx.tim2;
float (&pos)[EXIT_PARTICLES] = campaign_fx.pos;
float (&posy)[EXIT_PARTICLES] = campaign_fx.posy;

uint8_t glow_level(double c, int scale) {
    int v = (int)((c + 1.2) * scale);
    return (uint8_t)(v > 63 ? 63 : v);
}

void animate_palette() {
    tim1 += 1;
    for (int k = 0; k < WAVE_LEN; k++) {
        const int phi = (WAVE_STEP * k + tim1) % WAVE_PERIOD;
        const double c = std::cos(phi / 10.0);
        PalEntry &e = pal_effect[PULSE_FIRST + k];
        e.r = e.g = glow_level(c, 28);
    }

    const int streak = jj[JJ::streak];
    if (streak > STREAK_SLOW) tim2 += 2;
    if (streak > STREAK_MID) tim2 += 1;
    if (streak > STREAK_HIGH) tim2 += 1;
    for (int k = 0; k < WAVE_LEN; k++) {
        if (streak <= STREAK_SLOW) tim2 = 0;
        const int phi = (WAVE_STEP * k + tim2) % WAVE_PERIOD;
        const double c = std::cos(phi / 10.0);
        PalEntry &e = pal_effect[GLOW_FIRST + k];
        e.r = e.g = glow_level(c, 28);
        e.b = 0;
        if (streak > STREAK_MID && streak <= STREAK_HIGH) e.b = glow_level(c, 16);
        if (streak > STREAK_HIGH) e.b = glow_level(c, 24);
    }
}

void campaign_clock() {
    if (j[J::tick50] != 0) return;
    if (jj[JJ::dm_clock] == 1) play_jsnd(SND_GONG, j[J::cam1_x], j[J::cam1_y]);
    jj[JJ::dm_clock] -= 1;
    // Past zero it keeps ticking: the time is up and the player is bleeding.
    if (jj[JJ::dm_clock] <= 10) play_jsnd(SND_TICK, j[J::cam1_x], j[J::cam1_y]);
}

// The score, progress, lives, streak and clock; shown through the game-over
// fade too (lives never below 0 on screen).
void campaign_panel() {
    const int t = jj[JJ::dm_clock] > 0 ? jj[JJ::dm_clock] : 0;
    const int m = t / 60, s = t % 60;
    const int msg = clock_msg(MSG_LEVEL_CLOCK, MSG_LEVEL_CLOCK_PADDED, s);
    // Wrapping at the screen's right edge: the clock sits near it and must
    // stay on one line.
    const int w = wrt(0, 0, jsx, msg, FILE_NUMBERS, 0, 0, m, s, 0, 0);
    draw_sht(SPR_CLOCK, psx - w - 20, 38, 1);
    wrt(psx - w - 8, 40, jsx, msg, FILE_NUMBERS, COL_CLOCK, 0, m, s, 0, 0);

    int nw, nh;
    const int score = jj[JJ::banked_points] + jj[JJ::stage_points];
    get_nice_num_size(score, FONT_SCORE, &nw, &nh);
    draw_nice_num((jsx - nw) / 2, 4, score, FONT_SCORE);

    // A quota of 0 or less means the exit is already open.
    const int quota = jj[JJ::stage_quota];
    long long p = quota > 0 ? (long long)jj[JJ::stage_points] * 100 / quota : 100;
    if (p > 100) p = 100;
    get_nice_num_size((int)p, FONT_SMALL, &nw, &nh);
    draw_nice_num((jsx - nw - 12) / 2, 16, (int)p, FONT_SMALL);
    draw_sht(SPR_PERCENT, (nw + jsx - 12) / 2, 20, 1);

    const int lives = jj[JJ::lives] > 0 ? jj[JJ::lives] : 0;
    get_nice_num_size(lives, FONT_SMALL, &nw, &nh);
    draw_nice_num(jsx - nw - 8, 4, lives, FONT_SMALL);
    draw_sht(SPR_LIFE, jsx - nw - 32, 6, 1);

    draw_sht(SPR_STREAK, jsx - 48, 24, 1);
    wnum(jsx - 24, 27, jj[JJ::streak], COL_STREAK, 0, 0);
}

void campaign_display() {
    campaign_clock();
    campaign_panel();
    if (jj[JJ::dm_clock] < 1 && j[J::dead_time] == 0 && jrand() % OVERTIME_ODDS == 0) {
        const int damage = OVERTIME_DAMAGE + jrand() % OVERTIME_SPREAD;
        take_damage(0, damage, 1, OVERTIME_BLOOD_SPEED, 0, 0, 0, 0, -1, CAUSE_OVERTIME);
    }
}

void put(int x, int y, int colour) {
    if (x >= 0 && x < jsx && y >= 0 && y < jsy) vs[y * jsx + x] = (uint8_t)colour;
}

}  // namespace

CampaignFx campaign_fx;

void init_1player() {
    if (jj[JJ::players] != 1) return;
    if (jj[JJ::campaign_stage] == 0) {
        jj[JJ::level] = FIRST_LEVEL;
        jj[JJ::time_limit] = FIRST_MINUTES;
        jj[JJ::stage_quota] = FIRST_QUOTA;
        jj[JJ::weapon_set] = 1;
        jj[JJ::crate_rate] = 0;
        jj[JJ::start_weapon] = 0;
        jj[JJ::health1] = 100;
        jj[JJ::enemy_respawn] = 0;
        jj[JJ::enemy_health] = 100;
        jj[JJ::respawn_mode] = 1;
        jj[JJ::one_hit] = 1;
        jj[JJ::winner] = -1;
        jj[JJ::mode] = MODE_DEATHMATCH;
        jj[JJ::campaign_stage] = 1;
        jj[JJ::lives] = START_LIVES;
        jj[JJ::banked_points] = 0;
        jj[JJ::stage_points] = 0;
        jj[JJ::streak] = 0;
    } else if (jj[JJ::campaign_stage] == 1) {
        jj[JJ::stage_points] = 0;
        jj[JJ::level] = LATER_LEVEL;
        jj[JJ::time_limit] = LATER_MINUTES;
        jj[JJ::stage_quota] = LATER_QUOTA;
    }
}

void glow_step() {
    // The glow runs in every game: level art and fixtures use these colours.
    if (jj[JJ::fade_in] == 0) animate_palette();
}

void do_1player_stats() {
    if (jj[JJ::players] == 1 && jj[JJ::lives] >= 0) campaign_display();
    else if (jj[JJ::players] == 1) campaign_panel();   // the last life is gone: keep it in view
}

void do_pal_effect() {
    if (jj[JJ::fade_in] == 0)
        plat::set_palette(pal_effect, GLOW_FIRST, GLOW_LAST, enable_vsync != 0);
}

void draw_exit_arrow(float px, float py, float ex, float ey) {
    float ux, uy;
    get_vect(px, py, ex, ey, &ux, &uy);
    const float W = (float)jsx, H = (float)jsy;
    const float yl = py + px * uy, yr = py + (W - px) * uy;
    const float xt = px + py * ux, xb = px + (H - py) * ux;
    float tx, ty;
    if (yl > 0 && yl < H && ex < px && ex < 0) {
        tx = 0;
        ty = yl;
    } else if (yr > 0 && yr < H && ex > px && ex > W) {
        tx = W;
        ty = yr;
    } else if (xt > 0 && xt < W && ey < py && ey < 0) {
        tx = xt;
        ty = 0;
    } else if (xb > 0 && xb < W && ey > py && ey > H) {
        tx = xb;
        ty = H;
    } else {
        return;
    }
    const float bx = tx - 30 * ux, by = ty - 30 * uy;
    const int x1 = (int)(bx - 10 * uy), y1 = (int)(by + 10 * ux);
    const int x2 = (int)(bx + 10 * uy), y2 = (int)(by - 10 * ux);
    jline((int)tx, (int)ty, x1, y1, COL_ARROW, 1);
    jline(x1, y1, x2, y2, COL_ARROW, 1);
    jline(x2, y2, (int)tx, (int)ty, COL_ARROW, 1);
}

void draw_exit(int ex, int ey) {
    if (jj[JJ::stage_points] < jj[JJ::stage_quota] || jj[JJ::players] == 2) return;
    const int cx = j[J::cam1_x], cy = j[J::cam1_y];
    draw_exit_arrow(PLR[0].x - (float)cx, PLR[0].y - (float)cy, (float)(ex - cx),
                    (float)(ey - cy));

    // Each particle spirals in to the exit as its life runs out.
    for (int k = 0; k < EXIT_PARTICLES; k++) {
        if (!(pos[k] > 0)) continue;
        const float r = 3 * pos[k];
        const double a = pos[k] + posy[k];
        const int x = (int)(ex + r * std::cos(a) - cx);
        const int y = (int)(ey + r * std::sin(a) - cy);
        const int colour = (int)(pos[k] * 8 / 10 + PULSE_FIRST);
        put(x, y, colour);
        put(x - 1, y, colour);
        put(x + 1, y, colour);
        put(x, y - 1, colour);
        put(x, y + 1, colour);
        pos[k] -= 0.1;
    }

    if (dist((float)ex, (float)ey, PLR[0].x, PLR[0].y) < EXIT_REACH) {
        for (int s = 0; s < 64; s++) {
            load_jpal(-s, -s, -s);
            fscr();
        }
        jj[JJ::banked_points] += jj[JJ::stage_points];
        init_1player();
        levs(1);
    }

    for (int n = 0; n < NEW_PARTICLES; n++) {
        const int k = jrand() % EXIT_PARTICLES;
        if (pos[k] <= 0) {
            pos[k] = (float)(jrand() % 10000) / 1000;
            posy[k] = (float)(jrand() % 6283) / 1000;
        }
    }
}
