// Drawing every live dot into both views: lines first so that they lie under
// the sprites, then pixels, animated sprites and the whirlwind spirals. The
// pass also does the small per-frame jobs that belong to drawing.
#include "core/records.h"
#include "core/random.h"
#include "gfx/gfx.h"
#include "particles/dots.h"
#include "weapons/vectors.h"

namespace {
enum : int {
    ROPE_COLOUR = 5,            // pendulum chains and carrier ropes
    CARRIER_ROPE_DX = -2, CARRIER_ROPE_DY = 3,

    SPR_GIB = 0,
    SPR_PUFF = 11,              // 11..15, puffs of both kinds
    SPR_FIRE = 40,              // 40..44
    SPR_SMOKE = 45,             // 45..49
    SPR_FIRE_TRAP = 73,
    SPR_FLASH = 124,            // 124..128
    SPR_CARRIER = 135,
    SPR_TOKEN = 190,
    COL_DIRT = 68, COL_BLOOD_DROP = 23, COL_SPARK = 60, COL_OIL = 4,
    SPR_BLOOD_STREAK = 176,     // + direction number 1..8
    SPR_BLOOD_DROP = 185,
    SPR_IMPACT_BURST = 58,
    SPR_JUMP_PAD = 68,          // 68..72, 72 at rest
    SPR_PENDULUM_BLADE = 74, SPR_PIVOT = 75,
    SPR_VENT = 76,
    SPR_SPIKE_TRAP = 87,
    SPR_HOOK = 106,
    SPR_COLLECTED = 191,        // blinks with 192 once homing
    SPR_SCRAP = 289,            // 289..296
    MIST_COLOUR = 51,

    SPIKE_ANIM_END = 39,
    COLLECTED_BLINK = 10, COLLECTED_HALF = 5,
    SCRAP_FRAMES = 8,

    ARRIVAL_MIST_LIFE = 5, ARRIVAL_MIST_SPREAD = 20,
    ARRIVAL_MIST_VEL = 40,
};
constexpr float BLOOD_STREAK_MIN = 0.5f;   // squared speed of a streak
constexpr float FIRE_FALL = 0.03f;         // fire's second share of gravity
constexpr float ARRIVAL_MIST_SPEED = 20.0f;

// How the plain types are drawn; SPECIAL ones have their own code below.
enum Look : uint8_t { NONE, PIXEL, SPRITE, ANIM20, SPECIAL };
struct DotLook {
    Look look;
    int16_t base;      // sprite, or colour of a pixel
    int8_t cycle;      // pixels: colour base + slot mod cycle
    int8_t dx, dy;     // top-left corner from the dot's screen position
};
constexpr DotLook LOOKS[DOT::count] = {
    {PIXEL, COL_DIRT, 1, 0, 0},  // dirt
    {SPECIAL, 0, 0, -2, -2},     // blood: streak or drop
    {SPRITE, SPR_GIB, 0, -2, -2},  // gib
    {ANIM20, SPR_PUFF, 0, -4, -4},    // rising_puff
    {PIXEL, COL_BLOOD_DROP, 1, 0, 0},  // blood_drop
    {PIXEL, COL_SPARK, 3, 0, 0},  // spark
    {ANIM20, SPR_FIRE, 0, -6, -8},    // fire
    {ANIM20, SPR_SMOKE, 0, -4, -4},   // smoke
    {SPECIAL, 0, 0, -4, -4},     // impact_burst: 40-frame cycle
    {SPECIAL, 0, 0, -4, -11},    // jump_pad
    {SPRITE, SPR_FIRE_TRAP, 0, -4, -4},   // fire_trap
    {SPECIAL, 0, 0, -4, -4},     // pendulum: blade and pivot
    {SPECIAL, 0, 0, -6, -2},     // vent
    {SPECIAL, 0, 0, 0, 0},       // mist: two pixels
    {SPECIAL, 0, 0, -4, -10},    // spike_trap
    {SPECIAL, 0, 0, -4, -4},     // hook: at its moving point
    {ANIM20, SPR_PUFF, 0, -4, -4},    // impact_puff
    {ANIM20, SPR_FLASH, 0, -4, -4},   // impact_flash
    {NONE, 0, 0, 0, 0},          // enemy_spawner
    {SPECIAL, 0, 0, -4, -4},     // carrier_line: both anchors
    {SPRITE, SPR_CARRIER, 0, -6, -6},  // carrier
    {NONE, 0, 0, 0, 0},          // enemy_arrival: makes mist instead
    {NONE, 0, 0, 0, 0},          // hill_node
    {SPRITE, SPR_TOKEN, 0, -4, -4},    // token
    {SPECIAL, 0, 0, -4, -4},     // collected_token
    {NONE, 0, 0, 0, 0},          // exit_marker: publishes its position
    {PIXEL, COL_OIL, 8, 0, 0},   // oil_drop
    {SPECIAL, 0, 0, -2, -2},     // scrap
    {SPECIAL, 0, 0, 0, 0},       // whirlwind
};

struct Cam {
    int x, y;
};
inline Cam cam(int view) {
    return view == 1 ? Cam{j[J::cam1_x], j[J::cam1_y]} : Cam{j[J::cam2_x], j[J::cam2_y]};
}

// Screen position of a landscape point in a view.
inline int scr_x(float x, const Cam &c) { return (int)(x - (float)c.x); }
inline int scr_y(float y, const Cam &c) { return (int)(y - (float)c.y); }

inline int anim20(int t) { return (19 - t % 20) / 4; }

// ---- the whirlwind's spiral ------------------------------------------------
enum : int {
    WHIRL_PERIOD = 2000, WHIRL_RISE = 320, WHIRL_FULL = 80, WHIRL_THIN = 20,
    WHIRL_MARGIN_X = 50, WHIRL_HEIGHT = 80, WHIRL_COLOUR = 49,
};

bool whirl_visible(float x, float y, int view) {
    Cam c = cam(view);
    int sx = scr_x(x, c), sy = scr_y(y, c);
    return sx + WHIRL_MARGIN_X > 0 && sx - WHIRL_MARGIN_X < psx && sy > 0 &&
           sy - WHIRL_HEIGHT < psy;
}

void draw_whirlwind(const Dot &d) {
    if (!whirl_visible(d.x, d.y, 1) && !whirl_visible(d.x, d.y, 2)) return;
    int t = d.timer;
    int p = t % WHIRL_PERIOD;
    int n, s;
    if (p <= 59) {
        n = WHIRL_FULL - p;
        s = WHIRL_RISE / n;
    } else if (p <= 300) {
        n = WHIRL_THIN;
        s = WHIRL_RISE / n;
    } else if (p <= 359) {
        n = p - 280;
        s = WHIRL_RISE / n;
    } else {
        n = WHIRL_FULL;
        s = 4;
    }
    Cam c1 = cam(1), c2 = cam(2);
    int sx1 = scr_x(d.x, c1), sy1 = scr_y(d.y, c1);
    int sx2 = scr_x(d.x, c2), sy2 = scr_y(d.y, c2);
    for (int k = 0; k < n; k++) {
        int r = (t + k * s) % WHIRL_RISE;
        float h = (float)r / 4.0f;
        int a = (48 * k + 5 * t) % 256;
        if (a < 0) a += 256;
        float w = h / 2.0f + 12.0f;
        int dx = (int)(jcos[a] * w);
        int dy = (int)(jsin[a] * w / 4.0f - h);
        int col = (16 * k) % 5 + WHIRL_COLOUR;
        for (int v = 1; v <= 2; v++) {
            int x = (v == 1 ? sx1 : sx2) + dx, y = (v == 1 ? sy1 : sy2) + dy;
            Pixel(x, y, col, v);
            Pixel(x, y + 1, col, v);
            Pixel(x + 1, y, col, v);
            Pixel(x - 1, y, col - 1, v);
        }
    }
}

// ---- pass 1: lines -----------------------------------------------------------
void draw_lines(const Dot &d, int view) {
    Cam c = cam(view);
    if (d.type == DOT::pendulum) {
        jline(scr_x(d.x, c), scr_y(d.y, c), scr_x(d.x + d.vx, c), scr_y(d.y + d.vy, c),
              ROPE_COLOUR, view);
    } else if (d.type == DOT::carrier) {
        if (d.timer < 0 || d.timer >= NUM_DTS) return;   // no line to hang from
        const Dot &L = DTS[d.timer];
        jline(scr_x(d.x + CARRIER_ROPE_DX, c), scr_y(d.y + CARRIER_ROPE_DY, c), scr_x(L.x, c),
              scr_y(L.y, c), ROPE_COLOUR, view);
        // The second rope leaves the carrier a pixel further right in view 2.
        float x2 = view == 2 ? d.x + 1 : d.x;
        jline(scr_x(x2, c), scr_y(d.y + CARRIER_ROPE_DY, c), scr_x(L.vx, c), scr_y(L.vy, c),
              ROPE_COLOUR, view);
    }
}

// ---- pass 2: everything else -------------------------------------------------
void draw_dot(const Dot &d, int i, int view) {
    const DotLook &l = LOOKS[d.type];
    Cam c = cam(view);
    int x = scr_x(d.x, c) + l.dx, y = scr_y(d.y, c) + l.dy;
    int t = d.timer;
    switch (l.look) {
    case NONE: return;
    case PIXEL: Pixel(x, y, l.base + i % l.cycle, view); return;
    case SPRITE: draw_sht(l.base, x, y, view); return;
    case ANIM20: draw_sht(l.base + anim20(t), x, y, view); return;
    case SPECIAL: break;
    }
    switch (d.type) {
    case DOT::blood:
        if (d.vx * d.vx + d.vy * d.vy < BLOOD_STREAK_MIN)
            draw_sht(SPR_BLOOD_DROP, x, y, view);
        else
            draw_sht(SPR_BLOOD_STREAK + get_shot_ang(d.vx, d.vy), x, y, view);
        break;
    case DOT::impact_burst: draw_sht(SPR_IMPACT_BURST + (39 - t % 40) / 8, x, y, view); break;
    case DOT::jump_pad: draw_sht(SPR_JUMP_PAD + (19 - t) / 4, x, y, view); break;
    case DOT::pendulum:
        draw_sht(SPR_PENDULUM_BLADE, scr_x(d.x + d.vx, c) + l.dx, scr_y(d.y + d.vy, c) + l.dy, view);
        draw_sht(SPR_PIVOT, x, y, view);
        break;
    case DOT::vent: draw_sht(SPR_VENT + t / 4, x, y, view); break;
    case DOT::mist:
        Pixel(x, y, MIST_COLOUR + i % 3, view);
        Pixel(x, y - 1, MIST_COLOUR + i % 3, view);
        break;
    case DOT::spike_trap:
        draw_sht(t <= SPIKE_ANIM_END ? SPR_SPIKE_TRAP + t / 4 : SPR_SPIKE_TRAP, x, y, view);
        break;
    case DOT::hook:
        draw_sht(SPR_HOOK, scr_x(d.x + d.vx, c) + l.dx, scr_y(d.y + d.vy, c) + l.dy, view);
        break;
    case DOT::carrier_line:
        draw_sht(SPR_PIVOT, scr_x(d.vx, c) + l.dx, scr_y(d.vy, c) + l.dy, view);
        draw_sht(SPR_PIVOT, x, y, view);
        break;
    case DOT::collected_token:
        draw_sht(t >= 0 ? SPR_COLLECTED : SPR_COLLECTED + ((-t) % COLLECTED_BLINK) / COLLECTED_HALF,
                 x, y, view);
        break;
    case DOT::scrap:
        draw_sht2(SPR_SCRAP + (t / 2) % SCRAP_FRAMES, x, y, view, 1 + i % 2);
        break;
    default: break;
    }
}

// The jobs the drawing pass does once a frame for a dot, before drawing it.
void frame_job(Dot &d) {
    switch (d.type) {
    case DOT::fire: d.vy += FIRE_FALL; break;
    case DOT::enemy_arrival: {
        int life = jrand() % ARRIVAL_MIST_SPREAD + ARRIVAL_MIST_LIFE;
        float vx = (float)(jrand() % ARRIVAL_MIST_VEL - ARRIVAL_MIST_VEL / 2) / ARRIVAL_MIST_SPEED;
        float vy = (float)(jrand() % ARRIVAL_MIST_VEL - ARRIVAL_MIST_VEL / 2) / ARRIVAL_MIST_SPEED;
        new_dts(DOT::mist, life, d.x, d.y, vx, vy, d.owner);
        break;
    }
    case DOT::exit_marker:
        j[J::exit_x] = (int)d.x;
        j[J::exit_y] = (int)d.y;
        break;
    default: break;
    }
}
}  // namespace

void draw_dts() {
    for (int i = 0; i < dts_end; i++) {
        const Dot &d = DTS[i];
        if (!d.active) continue;
        for (int v = 1; v <= 2; v++) draw_lines(d, v);
    }
    for (int i = 0; i < dts_end; i++) {
        Dot &d = DTS[i];
        if (!d.active || d.type >= DOT::count) continue;
        frame_job(d);
        if (d.type == DOT::whirlwind)
            draw_whirlwind(d);
        else
            for (int v = 1; v <= 2; v++) draw_dot(d, i, v);
    }
}
