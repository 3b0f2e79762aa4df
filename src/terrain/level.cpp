// Level loading: resets every piece of game state, then reads the level
// text twice (the first pass only builds the foreground layer).
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "collision/collision.h"
#include "core/files.h"
#include "core/numbers.h"
#include "core/records.h"
#include "core/state_hash.h"
#include "core/random.h"
#include "enemies/behaviour.h"
#include "gfx/gfx.h"
#include "modes/modes.h"
#include "particles/dots.h"
#include "platform/platform.h"
#include "terrain/terrain.h"
#include "weapons/shots.h"

namespace {

// BLOCKS is 80 columns by 50 rows of 16 by 16 landscape blocks. Each block whose flag is set is
// followed in the file by 256 values.
enum : int {
    BLOCKS = 4000,          // 16 x 16 blocks, 80 a row
    RECORDS = 20000,
    FG_LIMIT = 127999,      // tiles are made while 64k + 64 fits below this
    CELLS = GRID_W * GRID_H,
    // Far beyond any real field, yet a number minus its type's offset stays an int.
    LEVEL_VALUE_LIMIT = 1 << 30,
};

namespace OBJ {
enum : int {
    picture = 0, start0 = 1, start1 = 2, platform = 3, crate_spawner = 4, hardening = 5,
    carrier = 6, carrier_end = 7, pendulum = 8, jump_pad = 9, vent = 10, fire_trap = 11,
    hook = 12, spike_trap = 13, foreground = 14, enemy = 15, hill_node = 16, token = 17,
    exit = 18, whirlwind = 19,
};
}

enum : int { SHT_CRATE_SPAWNER = 7 };

// Reads one value; a value that can't be read (the file ended early or
// holds garbage) counts as 0.
int next(NumberReader &in) {
    int v = 0;
    // Values beyond plus or minus 2^30 fail the read and so become 0.
    if (!in.next(v, -LEVEL_VALUE_LIMIT, LEVEL_VALUE_LIMIT)) return 0;
    return v;
}

// The five values of one object record, in file order. cell is row * GRID_W + column on the grid
// of 8-pixel cells.
struct Record {
    int active, type, number, cell, param;
};

Record read_record(NumberReader &fp) {
    Record r;
    r.active = next(fp);
    r.type = next(fp);
    r.number = next(fp);
    r.cell = next(fp);
    r.param = next(fp);
    return r;
}

// Filled again by each pass, since both passes read the same flag table from the start of the
// file.
uint8_t flags[BLOCKS];

void read_flags(NumberReader &fp) {
    for (int i = 0; i < BLOCKS; i++) flags[i] = (uint8_t)next(fp);
}

// X and Y are the cell's top-left pixel and cx, cy its centre; for example, column 3 gives X = 24
// and cx = 28. last_line carries the most recent carrier line to a later carrier_end record, so
// file order matters.
void apply_record(const Record &r, int &last_line) {
    int X = (r.cell % GRID_W) * 8, Y = (r.cell / GRID_W) * 8;
    float cx = (float)(X + 4), cy = (float)(Y + 4);
    switch (r.type) {
    case OBJ::picture:
        // loadn sets up the name in xnam that dobmpls reads next.
        loadn('l', r.number, 0);
        dobmpls(xnam, X, Y, r.param, 0);
        break;
    case OBJ::start0:
        PLR[0].x = (float)X;
        PLR[0].y = (float)Y;
        break;
    case OBJ::start1:
        PLR[1].x = (float)X;
        PLR[1].y = (float)Y;
        break;
    case OBJ::platform:
        jblk[r.cell] = 1;
        break;
    case OBJ::crate_spawner:
        // number - 17 becomes the spawner's aux, which the crate code uses as its weapon. The list
        // append accepts counts 0..49, so at most 50 entries are stored and a negative count adds
        // nothing.
        new_sht(0, SHT_CRATE_SPAWNER, 1, cx, (float)Y, cx, (float)Y, 0, (int8_t)(r.number - 17), -1);
        if (jj[JJ::weapon_set] == 1 && jj[JJ::crate_count] <= 49 && jj[JJ::crate_count] >= 0)
            jj[JJ::crate_list + jj[JJ::crate_count]++] = r.number - 17;
        break;
    case OBJ::hardening:
        loadn('l', r.number, 0);
        dobmpls(xnam, X, Y, r.param, 1);
        break;
    case OBJ::carrier: {
        // The carrier dot gets the line's index. If the line can't be made, last_line becomes -1
        // and a following carrier_end is ignored.
        int line = new_dts(DOT::carrier_line, 0, cx, cy, 0, 0, -1);
        if (line != -1) new_dts(DOT::carrier, line, cx, cy, 0, 0, -1);
        last_line = line;
        break;
    }
    case OBJ::carrier_end:
        if (last_line != -1) {
            DTS[last_line].vx = cx;
            DTS[last_line].vy = cy;
        }
        break;
    case OBJ::pendulum:
        new_dts(DOT::pendulum, jrand() % 256, (float)(X + 2), (float)(Y + 2), 0, 0, -1);
        break;
    case OBJ::jump_pad:
        new_dts(DOT::jump_pad, 0, cx, (float)(Y + 3), 0, 0, -1);
        break;
    case OBJ::vent:
        new_dts(DOT::vent, 0, cx, (float)(Y + 6), 0, 0, -1);
        break;
    case OBJ::fire_trap:
        new_dts(DOT::fire_trap, 0, cx, cy, 0, 0, -1);
        break;
    case OBJ::hook:
        new_dts(DOT::hook, jrand() % 512, cx, cy, 0, 0, -1);
        break;
    case OBJ::spike_trap:
        new_dts(DOT::spike_trap, jrand() % 200, cx, cy, 0, 0, -1);
        break;
    case OBJ::enemy: {
        // Only numbers 120..123 place an enemy. In one-player games, and for kind 2, the enemy
        // appears at once. Otherwise, a nonzero enemy_respawn makes a spawner dot whose second
        // argument is (105 - respawn) times a random 0..49; respawn 5 gives 0..4900.
        int kind = r.number - 120;
        if (kind < 0 || kind > 3) break;   // no such enemy
        if (jj[JJ::players] == 1 || kind == 2) {
            new_enemy(cx, cy, kind, -1);
        } else if (jj[JJ::enemy_respawn] != 0) {
            new_dts(DOT::enemy_spawner, (105 - jj[JJ::enemy_respawn]) * (jrand() % 50), cx, cy,
                    (float)kind, 1.0f, -1);
        }
        break;
    }
    case OBJ::hill_node:
        // Hill nodes are numbered 0, 1, 2 and so on in file order, since load_lev resets
        // node_count before this pass.
        new_dts(DOT::hill_node, j[J::node_count], cx, cy, 0, 0, -1);
        j[J::node_count]++;
        break;
    case OBJ::token:
        new_dts(DOT::token, 0, cx, cy, 0, 0, -1);
        break;
    case OBJ::exit:
        new_dts(DOT::exit_marker, 0, cx, cy, 0, 0, -1);
        break;
    case OBJ::whirlwind:
        new_dts(DOT::whirlwind, jrand() % 1000, cx, cy, 0, 0, -1);
        break;
    default:
        break;
    }
}

// Level files are outside input: a record whose cell lies off the grid is
// dropped rather than let it write outside the platform map.
bool on_grid(const Record &r) { return r.cell >= 0 && r.cell < CELLS; }

// Runs between the passes, while ls holds only the foreground pictures. Each 8 by 8 cell with any
// nonzero byte is copied as 64 row-major bytes into fg slot k, and fgg records its offset 64k.
// Empty cells keep the -1 that reset_state wrote.
void build_foreground() {
    int k = 0;
    for (int cy = 0; cy < GRID_H; cy++)
        for (int cx = 0; cx < GRID_W; cx++) {
            const uint8_t *cell = ls + cy * 8 * LS_W + cx * 8;
            bool any = false;
            for (int y = 0; y < 8 && !any; y++)
                for (int x = 0; x < 8; x++)
                    if (cell[y * LS_W + x]) {
                        any = true;
                        break;
                    }
            // k = 1998 gives 127936, which fits, but k = 1999 gives 128000, so at most 1999 tiles
            // are stored. Any later nonempty cells stay at -1.
            if (!any || 64 * k + 64 > FG_LIMIT) continue;
            fgg[cy * GRID_W + cx] = 64 * k;
            for (int y = 0; y < 8; y++) std::memcpy(fg + 64 * k + y * 8, cell + y * LS_W, 8);
            k++;
        }
}

void load_lev(int n) {
    loadn('l', n, 1);
    FILE *fp = open_data(xnam, "r");
    // A missing file waits for space or a close request and leaves the state as reset_state left
    // it.
    if (!fp) {
        plat::message("LEVEL DOES NOT EXIST");
        while (!plat::key_down(KEY::SPACE) && !plat::close_requested()) plat::rest_ms(10);
        return;
    }
    // First pass: only the foreground pictures, painted into the empty landscape.
    NumberReader in(fp);
    read_flags(in);
    // The block data is skipped value by value so that the records are read from their true
    // position.
    for (int i = 0; i < BLOCKS; i++)
        if (flags[i])
            for (int k = 0; k < 256; k++) next(in);
    for (int i = 0; i < RECORDS; i++) {
        Record r = read_record(in);
        if (r.active && r.type == OBJ::foreground && on_grid(r)) {
            loadn('l', r.number, 0);
            dobmpls(xnam, (r.cell % GRID_W) * 8, (r.cell / GRID_W) * 8, r.param, 0);
        }
    }
    std::fclose(fp);
    build_foreground();
    // The foreground pictures now live only in fg, so ls is cleared, and every row is reported as
    // changed, before the real landscape is read.
    std::memset(ls, 0, sizeof ls);
    touch_land(0, LS_H - 1);

    // Second pass: the landscape blocks, then every object in file order.
    loadn('l', n, 1);
    fp = open_data(xnam, "r");
    // If the file can't be reopened, the level stays empty, with no blocks and no objects.
    if (!fp) return;
    NumberReader in2(fp);
    read_flags(in2);
    for (int i = 0; i < BLOCKS; i++) {
        if (!flags[i]) continue;
        // Block i sits at column i % 80 and row i / 80; for example, i = 81 gives bx = 16 and by =
        // 16.
        int bx = (i % 80) * 16, by = (i / 80) * 16;
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) ls[(by + y) * LS_W + bx + x] = (uint8_t)next(in2);
    }
    j[J::node_count] = 0;
    int last_line = -1;
    for (int i = 0; i < RECORDS; i++) {
        Record r = read_record(in2);
        // Foreground records are skipped here because the first pass already painted them.
        if (r.active && r.type != OBJ::foreground && on_grid(r)) apply_record(r, last_line);
    }
    // The value after the last record picks the background; a short file reads as 0.
    j[J::bg_number] = next(in2);
    std::fclose(fp);
    // These run only once every record has been applied.
    init_koth();
    init_ctf();
    clear_coll_buf();
}

void reset_state() {
    for (int k : std::initializer_list<int>{F::shake1_amp, F::shake1_phase_x, F::shake1_phase_y, F::shake2_amp,
                  F::shake2_phase_x, F::shake2_phase_y, F::hill_x, F::hill_y, F::hill_vx,
                  F::hill_vy, F::hill_spin, F::flag_vx, F::flag_vy})
        f[k] = 0;
    // Unlike the other flag fields, the flag position starts at (180, 100) rather than 0.
    f[F::flag_x] = 180.0f;
    f[F::flag_y] = 100.0f;

    for (int k : std::initializer_list<int>{J::cam1_x, J::cam1_y, J::cam2_x, J::cam2_y, J::anim_frame, J::walk_count,
                  J::anim_frame + 2, J::walk_count + 2, J::tick50, J::node_count, J::hill_node,
                  J::hill_dot, J::bg_number, J::exit_x, J::exit_y})
        j[k] = 0;
    // Each per-player field takes two adjacent slots, index + p, for players 0 and 1.
    for (int p = 0; p < 2; p++) {
        struct { int index, value; } const per_player[] = {
            {J::dig_armed, 0}, {J::fire_state, 0}, {J::change_state, 0}, {J::weapon, 0},
            {J::auto_count, 1}, {J::auto_period, 5}, {J::charge, 0}, {J::charge_lock, 0},
            {J::dead_time, 0}, {J::fire_held, 0}, {J::since_shot, 1000}, {J::reload, 10},
            {J::max_charge, 100}, {J::missile, -1}, {J::ride_dot, -1}, {J::jet_time, -1},
            {J::hud_carts, -1}, {J::last_weapon, 16}, {J::next_state, 0}, {J::prev_state, 0},
            {J::hurt_timer, 0}, {J::rope_dot, 0}, {J::jet_ammo, 0}, {J::jet_dir, 192}, {J::jet_gun, 0},
            {J::spawn_x, 0}, {J::spawn_y, 0}, {J::mode_clock, 0},
        };
        for (auto e : per_player) j[e.index + p] = e.value;
    }
    for (int k = 0; k < 14; k++) j[J::keys + k] = jj[JJ::keys + k];
    // Settings 1..5 give multipliers 0, 1, 2, 3 and 5. take_damage multiplies blood by this, so
    // setting 1 sheds none. Any other setting leaves the previous multiplier in place.
    static const int blood_mult[6] = {-1, 0, 1, 2, 3, 5};
    if (jj[JJ::blood] >= 1 && jj[JJ::blood] <= 5) j[J::blood_mult] = blood_mult[jj[JJ::blood]];
    j[J::flag_holder] = 3;
    j[J::flag_facing] = 1;

    std::memset(DTS, 0, sizeof DTS);
    std::memset(SHT, 0, sizeof SHT);
    recount_tables();

    for (int i = 0; i < num_en; i++) {
        Body &b = PLR[i];
        b.dmg_by_player[0] = b.dmg_by_player[1] = 0;
        b.dmg_by_enemies = b.dmg_by_world = 0;
        std::memset(b.dmg_by_cause, 0, sizeof b.dmg_by_cause);
    }
    int start = jj[JJ::start_weapon];
    for (int p = 0; p < 2; p++) {
        Body &b = PLR[p];
        b.mass = 1.0f;
        b.blood_kind = 1;
        for (int w = 0; w < AMMO_STRIDE; w++) {
            int a = p * AMMO_STRIDE + w;
            pshot[a] = preload[a] = pcart[a] = 0;
        }
        // The starting weapon gets 2 cartridges only when it is in range, but J::weapon is set to
        // it either way.
        if (start >= 0 && start < WEAPONS) pcart[p * AMMO_STRIDE + start] = 2;
        j[J::weapon + p] = start;
        b.vx = b.vy = b.rope_len = b.aim = 0;
        b.rope = b.kills = b.last_hit_by = 0;
        b.facing = 1;
        // one_hit 2 gives every player 1 health; otherwise health is 10 times the setting, so 5
        // gives 50.
        b.health = b.max_health = jj[JJ::one_hit] == 2 ? 1 : 10 * jj[p ? JJ::health2 : JJ::health1];
        b.active = 255;
    }
    // Enemy bodies start inactive, parked at (400 + 5i, 680) with 400 health, until the level's
    // enemy records act on them.
    for (int i = 2; i < num_en; i++) {
        Body &b = PLR[i];
        b.active = 0;
        b.kills = b.last_hit_by = 0;
        b.vx = b.vy = b.rope_len = b.aim = 0;
        b.rope = 0;
        b.facing = 1;
        b.health = b.max_health = 400;
        b.x = 400.0f + 5 * i;
        b.y = 680.0f;
        b.kind = 0;
        b.clock = 0;
        b.target = -1;
    }
    std::memset(ls, 0, sizeof ls);
    std::memset(jblk, 0, sizeof jblk);
    std::memset(fg, 0, sizeof fg);
    // -1 marks a cell with no foreground tile, which draw_fg skips.
    for (int i = 0; i < CELLS; i++) fgg[i] = -1;
    std::memset(expx, 0, sizeof expx);
    std::memset(expy, 0, sizeof expy);
    touch_all_rows();
}

}  // namespace

bool load_level(int n) {
    reset_state();
    loadn('l', n, 1);
    FILE *probe = open_data(xnam, "r");
    // load_lev handles a missing file itself and reports nothing, so existence is tested
    // separately here.
    bool exists = probe != nullptr;
    if (probe) std::fclose(probe);
    load_lev(n);
    // bg_number comes from the end of the level file, or 0 if the file was missing.
    loadn('g', j[J::bg_number], 0);
    dobmpbg(xnam, 0, 0);
    for (int p = 0; p < 2; p++) {
        j[J::spawn_x + p] = (int)PLR[p].x;
        j[J::spawn_y + p] = (int)PLR[p].y;
    }
    // Half the time the two players swap start points, using the game's own jrand.
    if (jrand() & 1) {
        PLR[0].x = (float)j[J::spawn_x + 1];
        PLR[0].y = (float)j[J::spawn_y + 1];
        PLR[1].x = (float)j[J::spawn_x];
        PLR[1].y = (float)j[J::spawn_y];
    }
    // In a one-player game, player 1 is parked off the map.
    if (jj[JJ::players] == 1) {
        PLR[1].x = -100.0f;
        PLR[1].y = -100.0f;
    }
    return exists;
}
