// The shared game records: every block the game keeps, allocated once for
// the life of the program. All subsystems read and write them directly.
#pragma once
#include <cstdint>

// ---- sizes --------------------------------------------------------------
enum : int {
    LS_W = 1280, LS_H = 800,          // landscape
    BG_W = 320, BG_H = 120,           // parallax background
    GRID_W = 160, GRID_H = 100,       // 8 x 8 pixel cells
    FG_TILES = 2000,                  // foreground tile store
    EXP_SIZE = 256000,                // explosion force field, per axis
    SWAD_SIZE = 1024000,              // sprite pixel store
    VS_W = 640, VS_H = 480,           // virtual screen, largest mode
    NUM_EN = 100,                     // body records
    NUM_DTS = 5000,                   // dot records
    NUM_SHT = 2000,                   // shot records
    NUM_SPRITES = 400,
    J_SIZE = 500, JJ_SIZE = 250, F_SIZE = 100, AMMO_SIZE = 100,
    XNAM_SIZE = 20,
    WEAPONS = 17,                     // weapons 0..16
    AMMO_STRIDE = 50,                 // ammo index = player * 50 + weapon
};

// ---- records ------------------------------------------------------------
struct Body {                  // players (0, 1) and enemies (2..)
    float mass;
    float x, y;
    float vx, vy;
    int32_t mask_x, mask_y;
    int32_t mask_sprite;       // -1: no mask in the collision buffer
    int32_t mask_mode;         // 1 as stored, 2 mirrored; +2 marks it stale
    int32_t health;
    int32_t max_health;
    float rope_x, rope_y;
    float rope_len;
    int32_t rope;
    int32_t facing;
    float aim;
    uint8_t active;
    int8_t target;
    uint8_t pad0[2];
    int32_t scratch[32];
    int32_t kind;
    int32_t clock;
    int32_t last_hit_by;
    int32_t spawner;
    int32_t kills;
    int32_t dmg_by_player[2];
    int32_t dmg_by_enemies;
    int32_t dmg_by_world;
    int16_t dmg_by_cause[50];
    uint8_t blood_kind;
    uint8_t pad1[3];
};

struct Shot {
    uint8_t param;
    uint8_t active;
    uint8_t type;
    int8_t foe;
    int8_t aux;
    int8_t owner;
    uint8_t pad0[2];
    int32_t timer;
    int32_t spawner;
    float x, y;
    float vx, vy;
};

struct Dot {
    uint8_t active;
    uint8_t type;
    int8_t owner;
    uint8_t pad0;
    int32_t timer;
    float x, y;
    float vx, vy;
};

// The records are copied, hashed and compared as bytes (replays, online
// play): every byte is a named field, so no padding holds stray values.
static_assert(sizeof(Body) == 340, "Body has hidden padding");
static_assert(sizeof(Shot) == 32, "Shot has hidden padding");
static_assert(sizeof(Dot) == 24, "Dot has hidden padding");

struct SpriteInfo {
    int32_t offset, w, h;
};

// ---- named indices of the integer and float blocks -----------------------
// Entries marked "per player" are pairs: player 0 at the index, player 1 next.
namespace J {
enum : int {
    cam1_x = 0, cam1_y = 1, cam2_x = 2, cam2_y = 3,
    dig_armed = 4,             // per player
    fire_state = 6,            // per player: 0 up, 1 held, 2 released
    weapon = 8,                // per player
    anim_frame = 10, walk_count = 11,   // player 0; player 1 at 12, 13
    change_state = 14,         // per player
    keys = 16,                 // 16..29
    auto_count = 30, auto_period = 32, charge = 34, charge_lock = 38,
    dead_time = 40, since_shot = 42, reload = 44, max_charge = 46,
    fire_held = 48, missile = 50, last_weapon = 52, next_state = 56,
    prev_state = 58, hurt_timer = 62, hud_carts = 64, rope_dot = 66,
    jet_time = 68, jet_dir = 70,
    jet_gun = 98,              // per player: frames until the jet's gun may fire again
    frame = 100,               // simulation frames since the match started
    spawn_x = 72, spawn_y = 74,   // two respawn points
    ride_dot = 78,
    blood_mult = 80, tick50 = 81, node_count = 83, hill_node = 84,
    hill_dot = 85, mode_clock = 86, flag_holder = 88, flag_facing = 89,
    bg_number = 90, exit_x = 94, exit_y = 95, jet_ammo = 96,
};
}

namespace JJ {
enum : int {
    dm_clock = 3, fade_in = 4, map_w = 5, map_h = 6, blood = 7,
    view_w = 8, view_h = 9, screen_mode = 10, map_size = 11, level = 12,
    weapon_set = 13, crate_rate = 14, start_weapon = 15, health1 = 16,
    health2 = 17, enemy_respawn = 18, enemy_health = 19, kill_limit = 20,
    time_limit = 21, respawn_mode = 22, one_hit = 23, quit = 24,
    winner = 25, mode = 26, hill_time = 27, hill_moves = 28, flag_time = 29,
    keys = 30,                 // 30..43, the players interleaved
    crate_count = 44, crate_list = 45,  // 45..94
    saved_count = 200,         // entries 0..199 go to the options file
    players = 200, campaign_stage = 201, lives = 202, banked_points = 203,
    stage_points = 204, streak = 205, stage_quota = 206,
};
}

// Offsets of the key bindings inside a 14-key block, player added.
namespace KB {
enum : int { left = 0, right = 2, up = 4, down = 6, fire = 8, jump = 10, change = 12 };
}

namespace F {
enum : int {
    shake1_amp = 0, shake1_phase_x = 1, shake1_phase_y = 2,
    shake2_amp = 3, shake2_phase_x = 4, shake2_phase_y = 5,
    hill_x = 6, hill_y = 7, hill_vx = 8, hill_vy = 9, hill_spin = 10,
    flag_x = 20, flag_y = 21, flag_vx = 22, flag_vy = 23,
};
}

// ---- the blocks -----------------------------------------------------------
extern uint8_t ls[LS_W * LS_H];
extern uint8_t bg[BG_W * BG_H];
extern uint8_t jblk[GRID_W * GRID_H];
extern uint8_t fg[FG_TILES * 64];
extern int32_t fgg[GRID_W * GRID_H];
extern int8_t expx[EXP_SIZE];
extern int8_t expy[EXP_SIZE];
extern uint8_t swad[SWAD_SIZE];
extern uint8_t vs[VS_W * VS_H];
extern int32_t j[J_SIZE];
extern int32_t jj[JJ_SIZE];
extern float f[F_SIZE];
extern Body PLR[NUM_EN];
extern Dot DTS[NUM_DTS];
extern Shot SHT[NUM_SHT];
// One past the last dot and shot slot that may be in use: loops over the
// tables stop there, since a calm match uses a few dozen of thousands.
// Raised by new_dts and new_sht; recount_tables() after the tables are
// written any other way (cleared, restored, or set by hand).
extern int dts_end, sht_end;
// No slot below these is free: new_dts and new_sht start looking there
// instead of at slot 0 of a table that may be nearly full. Lowered by every
// free; recount_tables() puts them back to 0.
extern int dts_free, sht_free;
void recount_tables();
// Lowers the ends past slots freed since: once a frame.
void trim_tables();
extern SpriteInfo SWINF[NUM_SPRITES];
extern int32_t preload[AMMO_SIZE];
extern int32_t pshot[AMMO_SIZE];
extern int32_t pcart[AMMO_SIZE];
extern char xnam[XNAM_SIZE];

extern int num_en;
extern int jsx, jsy, psx, psy;
extern int timer_rest;
extern int enable_vsync;

// The settings every fresh start begins with.
void set_default_settings();
// Clears and loads everything start-up needs. Returns false (after a
// message naming the missing file) when the game cannot run.
bool init_mem();
void delete_mem();
void load_game_speed_controls();
