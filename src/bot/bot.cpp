// The computer opponent: reads the game state and answers each frame with the actions a player would take.
//
// A small state machine: every few frames (its reaction time) it looks at
// the world and picks a goal (the opponent, a crate, the hill or the flag)
// and a weapon with a firing solution; a few times a second it plans a way
// over the cell map (nav); every frame it steers along that way (walk,
// jump, dig, let go of ropes and carriers), turns its aim and works the
// fire and weapon-change keys. It only reads the game; its own choices are
// its only state, and its dice are its own.
#include "bot/bot.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "bot/aim.h"
#include "bot/nav.h"
#include "collision/collision.h"
#include "core/records.h"
#include "terrain/terrain.h"
#include "weapons/shots.h"
#include "weapons/weapons.h"

namespace {
// How each strength plays. Every strength knows the same things; a weaker
// one sees later, aims worse and picks weapons with less sense.
struct Skill {
    int think;         // frames between looks at the world: its reaction time
    float aim_error;   // spread of its aim, 256ths of a turn
    float lead;        // share of the target's motion it aims ahead of
    int judgement;     // percent of looks at which it takes the best weapon
    int hurt;          // health percent below which it goes for health
    int patience;      // frames it waits, aimed, before firing anyway
};
// clang-format off
const Skill SKILL[3] = {
//   think aim_error lead  judgement hurt patience
    {18,   6.0f,     0.0f, 25,       20,  30},   // easy
    {9,    2.5f,     0.6f, 70,       40,  12},   // normal
    {3,    0.8f,     1.0f, 100,      55,  4},    // hard
};
// clang-format on

enum : int {
    PLAYERS = 2,
    NOBODY = 3,                // flag_holder when the flag lies free
    MODE_DEATHMATCH = 1, MODE_HILL = 2, MODE_FLAG = 3,
    PLAN_EVERY = 12,           // frames between path plans
    LOOK_AHEAD = 3,            // path cells ahead the bot steers for
    TRACK_WINDOW = 12,         // path cells searched for the bot's own cell
    STUCK_EVERY = 40,          // frames between progress checks
    STUCK_MOVE = 6,            // pixels that count as progress
    ESCAPE_FRAMES = 36,
    BLOCKED_JUMP = 3,          // frames pushing a wall before a jump
    BLOCKED_DIG = 8,           // and before digging
    ROPE_HANG = 30,            // frames on a rope before letting go toward the goal
    ROPE_MOST = 150,
    RIDE_MOST = 200,
    CHARGE_STEP = 5,
    FUSE_PASSES = 400, FUSE_IGNITES = 20, PASSES_PER_FRAME = 2,
    FUSE_MARGIN = 10,          // frames a thrown shot should still have on landing
    HILL_RADIUS = 110, HILL_SEEK = 96,
    FLAG_REACH = 8, FLAG_STEER = 32,
    CRATE_NEAR = 260,          // crates the bot detours for when not fighting
    CRATE_NEAR_MODES = 90,     // and on the way to the hill or the flag
    CRATE_PATIENCE = 600,      // frames it tries for one crate
    GOAL_MOVED = 24,           // pixels a goal moves before an early plan
    FULL = 1000,               // a full magazine
    TOLERANCE = 2,             // aim units off target it fires at
    SEARCH_CRATES = NUM_SHT,
    CLIMB_RISE = 10,           // pixels above (or below) that call for a jump (or a dig down)
    JET_ARRIVE = 12,           // pixels from the goal where it leaves the jet
    JET_SLACK = 2,             // heading error it lets be, 256ths of a turn
    LEAP_FALL = 3,             // cells of fall ahead that call for a running jump
    DIG_UP = 40,               // aim of a dig through a roof: steep, ahead
    SHUN_SLOTS = 8, SHUN_FRAMES = 1500,
    RETURN_RADIUS = 24,        // pixels from where it stands that count as back
};
constexpr float STILL = 0.05f;     // below this speed a pushing player is blocked
constexpr float LOB_SLACK = 0.35f, DIRECT_SLACK = 0.04f;
constexpr float APPROACH = 0.7f;   // share of a weapon's reach it closes to
constexpr float PI = 3.14159265f;

enum class GoalKind : uint8_t { none, foe, crate, hill, flag };

bool alive(int p) { return j[J::dead_time + p] == 0 && PLR[p].active; }
int slot(int p, int w) { return p * AMMO_STRIDE + w; }
bool owns(int p, int w) { return pshot[slot(p, w)] > 0 || pcart[slot(p, w)] > 0; }
bool ready(int p, int w) {
    return preload[slot(p, w)] == 0 && pshot[slot(p, w)] > 0 && j[J::since_shot + p] >= WEAPON[w].reload;
}
int sign(float v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

class Bot : public InputSource {
public:
    void start(int player, int difficulty, uint32_t seed) {
        me = player;
        if (difficulty < 1) difficulty = 1;
        if (difficulty > 3) difficulty = 3;
        skill = &SKILL[difficulty - 1];
        rng = seed * 2654435761u ^ (0x9e3779b9u + (uint32_t)player * 0x85ebca6bu);
        if (rng == 0) rng = 1;
        reset();
    }

    ActionSet next(int, int frame) override {
        if (frame != last_frame + 1) reset();
        last_frame = frame;
        nav::refresh(frame);
        if (!alive(me) || j[J::missile + me] != -1) {
            holding = 0;
            return 0;
        }
        if (j[J::jet_time + me] != -1) return fly();
        if ((frame + me * skill->think / 2) % skill->think == 0) look(frame);
        if (frame >= next_plan) plan(frame);
        return act(frame);
    }

private:
    int me = 0;
    const Skill *skill = &SKILL[1];
    uint32_t rng = 1;
    int last_frame = -1;

    // What it saw at its last look.
    float fx = 0, fy = 0, fvx = 0, fvy = 0;
    bool foe_up = false, foe_seen = false;
    GoalKind goal = GoalKind::none;
    int goal_crate = -1, crate_since = 0;
    nav::Goal target{};
    float planned_x = 0, planned_y = 0;

    // The way.
    int16_t path[nav::MAX_PATH];
    int path_n = 0, path_i = 0, next_plan = 0;

    // The fight.
    int want = -1;             // weapon it wants in hand
    bool engaged = false;      // has a firing solution on the foe
    bool heal = false;         // wants to use a health pack
    bool stranded = false;     // the hill or the flag is out of reach on foot
    bool takeoff = false;      // wants to fly there on the jet
    int fight_facing = 1;
    float fight_aim = 0;
    int hold = 1;              // frames to hold a release weapon's key
    int holding = 0;           // frames held so far
    int aimed_for = 0;         // frames spent aimed
    int cool = 0;              // frames of released key after a shot
    bool switch_press = false;
    bool dig_chord = false;

    // Progress.
    float anchor_x = 0, anchor_y = 0;
    int anchor_frame = 0, stuck = 0, escape_until = -1, escape_dir = 1, blocked = 0;
    int rope_frames = 0, ride_frames = 0;

    void reset() {
        last_frame = -1;
        goal = GoalKind::none;
        path_n = path_i = next_plan = 0;
        want = -1;
        engaged = heal = stranded = takeoff = false;
        holding = aimed_for = cool = 0;
        switch_press = dig_chord = false;
        anchor_frame = stuck = blocked = rope_frames = ride_frames = 0;
        escape_until = -1;
        foe_up = foe_seen = false;
        anchor_x = PLR[me].x;
        anchor_y = PLR[me].y;
    }

    uint32_t roll() {
        rng ^= rng << 13;
        rng ^= rng >> 17;
        rng ^= rng << 5;
        return rng;
    }
    // -1 .. 1, heavier in the middle.
    float wobble() { return ((int)(roll() % 1001) + (int)(roll() % 1001) - 1000) / 1000.0f; }

    // ---- looking --------------------------------------------------------

    void look(int frame) {
        const Body &b = PLR[me];
        int foe = 1 - me;
        foe_up = alive(foe);
        fx = PLR[foe].x;
        fy = PLR[foe].y;
        fvx = PLR[foe].vx;
        fvy = PLR[foe].vy;
        foe_seen = foe_up && bot_aim::clear_line(b.x, b.y - 1, fx, fy - 1);
        choose_goal();
        float mx = target.x - planned_x, my = target.y - planned_y;
        if (goal != GoalKind::none && mx * mx + my * my > GOAL_MOVED * GOAL_MOVED && next_plan > frame + 1)
            next_plan = frame + 1;
        choose_weapon();
        progress(frame);
    }

    bool hurt() const { return PLR[me].health * 100 < skill->hurt * PLR[me].max_health; }

    // The crate worth a detour, or -1: health when hurt, else a weapon the
    // bot can use and lacks, within reach.
    int pick_crate(bool fighting, int near) const {
        const Body &b = PLR[me];
        bool armed = false;
        for (int w = 0; w < WEP::count; w++) {
            bot_aim::Style st = bot_aim::SENSE[w].style;
            if ((st == bot_aim::Style::direct || st == bot_aim::Style::lob) && owns(me, w)) armed = true;
        }
        int best = -1;
        float best_d = 1e30f;
        for (int i = 0; i < SEARCH_CRATES; i++) {
            const Shot &s = SHT[i];
            if (!s.active || s.type != SHOT::crate || s.aux < 0 || s.aux >= WEP::count) continue;
            float dx = s.x - b.x, dy = s.y - b.y, d = dx * dx + dy * dy;
            bool health = s.aux == WEP::health_pack;
            if (health && !hurt()) continue;
            if (!health) {
                if (armed && (fighting || d > near * near)) continue;
                bot_aim::Style st = bot_aim::SENSE[s.aux].style;
                bool ride = s.aux == WEP::jet && stranded;
                if (st != bot_aim::Style::direct && st != bot_aim::Style::lob && !ride) continue;
            }
            if (health) d /= 4;   // worth a longer way
            if (d < best_d && !shunned(i)) {
                best_d = d;
                best = i;
            }
        }
        return best;
    }

    // Crates lying where the bot could not get back from (a room with
    // only a platform for a floor, a rock pit): left alone for a while.
    struct Shun {
        int crate, until;
    };
    Shun shun[SHUN_SLOTS] = {};
    int shun_next = 0;
    bool shunned(int crate) const {
        for (const Shun &s : shun)
            if (s.crate == crate && s.until > last_frame) return true;
        return false;
    }
    // A crate is worth going for when the way back from it exists too.
    bool safe_crate(int crate) {
        const Shot &s = SHT[crate];
        const Body &b = PLR[me];
        if (nav::way_exists(s.x, s.y - nav::CELL / 2, b.x, b.y, RETURN_RADIUS)) return true;
        shun_crate(crate);
        return false;
    }
    void shun_crate(int crate) {
        shun[shun_next] = {crate, last_frame + SHUN_FRAMES};
        shun_next = (shun_next + 1) % SHUN_SLOTS;
    }

    void set_goal(GoalKind k, float x, float y, float radius, bool stand) {
        goal = k;
        target = {x, y, radius, stand};
    }

    void choose_goal() {
        int mode = jj[JJ::mode];
        // In the hill and flag modes only a near crate is worth the detour.
        int crate = pick_crate(foe_seen, mode == MODE_DEATHMATCH ? CRATE_NEAR : CRATE_NEAR_MODES);
        bool same = goal == GoalKind::crate && crate == goal_crate;
        if (same && last_frame - crate_since > CRATE_PATIENCE) {
            shun_crate(crate);   // it has not come nearer for long: out of reach after all
            crate = -1;
        }
        if (crate >= 0 && (same || safe_crate(crate))) {
            if (!same) crate_since = last_frame;
            set_goal(GoalKind::crate, SHT[crate].x, SHT[crate].y, nav::CELL, false);
            goal_crate = crate;
            return;
        }
        if (mode == MODE_HILL) {
            set_goal(GoalKind::hill, f[F::hill_x], f[F::hill_y], HILL_SEEK, true);
            return;
        }
        if (mode == MODE_FLAG) {
            int holder = j[J::flag_holder];
            if (holder == NOBODY) {
                set_goal(GoalKind::flag, f[F::flag_x], f[F::flag_y], nav::CELL, false);
                return;
            }
            if (holder == me) {
                // Carrying: keep still and fight; run only for health.
                set_goal(GoalKind::none, PLR[me].x, PLR[me].y, 0, false);
                return;
            }
        }
        if (foe_up)
            set_goal(GoalKind::foe, fx, fy, nav::CELL, false);
        else
            set_goal(GoalKind::none, PLR[me].x, PLR[me].y, 0, false);
    }

    // A firing solution for weapon w at the foe: facing, aim and how long to
    // hold the key. The lightest charge that reaches wins.
    bool solution(int w, int &facing, float &aim, int &hold_frames) const {
        const Body &b = PLR[me];
        const bot_aim::Sense &s = bot_aim::SENSE[w];
        bool lob = s.style == bot_aim::Style::lob;
        int top = WEAPON[w].max_charge;
        for (int c = 0; c <= top; c += CHARGE_STEP) {
            float v = bot_aim::speed(w, c);
            for (int high = 0; high <= (lob ? 1 : 0); high++) {
                bot_aim::Throw t;
                float tx = fx, ty = fy;
                if (!bot_aim::solve(std::fabs(tx - b.x), ty - b.y, v, s.gravity, high, t)) continue;
                // Aim where the foe will be when the shot arrives.
                float frames = t.ticks / s.ticks;
                tx += fvx * frames * skill->lead;
                ty += (fvy > 0 ? 0 : fvy) * frames * skill->lead;
                if (!bot_aim::solve(std::fabs(tx - b.x), ty - b.y, v, s.gravity, high, t)) continue;
                int face = tx >= b.x ? 1 : -1;
                int h = c > 0 ? c : 1;
                if (lob) {
                    int fuse = (FUSE_PASSES - 2 * h - FUSE_IGNITES) / PASSES_PER_FRAME;
                    if (t.ticks / s.ticks + FUSE_MARGIN > fuse) continue;
                }
                if (!bot_aim::clear_arc(b.x, b.y, face, t.aim, v, s.gravity, t.ticks, lob ? LOB_SLACK : DIRECT_SLACK))
                    continue;
                facing = face;
                aim = t.aim;
                hold_frames = h;
                return true;
            }
        }
        return false;
    }

    void choose_weapon() {
        const Body &b = PLR[me];
        engaged = false;
        heal = hurt() && owns(me, WEP::health_pack);
        takeoff = !heal && stranded && owns(me, WEP::jet);
        if (heal || takeoff) {
            want = heal ? WEP::health_pack : WEP::jet;
            hold = 1;
            return;
        }
        if (!foe_up) return;
        float dx = fx - b.x, dy = fy - b.y, d = std::sqrt(dx * dx + dy * dy);
        int best = -1, best_score = 0, options[WEP::count], n = 0;
        int facing[WEP::count], hold_frames[WEP::count];
        float aim[WEP::count];
        int current = j[J::weapon + me];
        for (int w = 0; w < WEP::count; w++) {
            const bot_aim::Sense &s = bot_aim::SENSE[w];
            if (!owns(me, w)) continue;
            if (s.style != bot_aim::Style::direct && s.style != bot_aim::Style::lob) continue;
            if (d < s.near || d > s.far) continue;
            if (s.style == bot_aim::Style::direct && !foe_seen) continue;
            if (!solution(w, facing[w], aim[w], hold_frames[w])) continue;
            options[n++] = w;
            int score = s.worth + (ready(me, w) ? 3 : 0) + (w == current ? 2 : 0);
            if (pshot[slot(me, w)] < FULL / 4 && pcart[slot(me, w)] == 0) score -= 2;
            if (score > best_score) {
                best_score = score;
                best = w;
            }
        }
        if (n == 0) return;
        // A weaker bot often takes whatever it has.
        if ((int)(roll() % 100) >= skill->judgement) best = owns(me, current) && has(options, n, current) ? current : options[roll() % n];
        want = best;
        engaged = true;
        fight_facing = facing[best];
        fight_aim = aim[best] + wobble() * skill->aim_error;
        hold = hold_frames[best];
    }

    // Any diggable ground in the box between the two corners?
    static bool soil(int x0, int y0, int x1, int y1) {
        if (x0 > x1) std::swap(x0, x1);
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++) {
                if (nav::diggable(gpc(x, y))) return true;
            }
        return false;
    }

    static bool solid(int x0, int y0, int x1, int y1) {
        if (x0 > x1) std::swap(x0, x1);
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++)
                if (gp(x, y, 0) == 1) return true;
        return false;
    }

    static bool has(const int *list, int n, int w) {
        for (int i = 0; i < n; i++)
            if (list[i] == w) return true;
        return false;
    }

    // Not moving for a while though it wants to: it is stuck.
    void progress(int frame) {
        if (frame - anchor_frame < STUCK_EVERY) return;
        const Body &b = PLR[me];
        float dx = b.x - anchor_x, dy = b.y - anchor_y;
        bool moved = dx * dx + dy * dy > STUCK_MOVE * STUCK_MOVE;
        bool wants = goal != GoalKind::none && !arrived();
        if (moved || !wants) {
            stuck = 0;
        } else if (++stuck >= 2) {
            escape_until = frame + ESCAPE_FRAMES;
            escape_dir = roll() & 1 ? 1 : -1;
            stuck = 0;
            next_plan = frame + ESCAPE_FRAMES;
        }
        anchor_x = b.x;
        anchor_y = b.y;
        anchor_frame = frame;
    }

    // ---- planning -----------------------------------------------------

    void plan(int frame) {
        next_plan = frame + PLAN_EVERY;
        planned_x = target.x;
        planned_y = target.y;
        path_n = path_i = 0;
        if (goal == GoalKind::none) return;
        bool reached = false;
        path_n = nav::find_path(PLR[me].x, PLR[me].y, target, path, nav::MAX_PATH, &reached);
        if (goal == GoalKind::hill || goal == GoalKind::flag) stranded = !reached;
        if (goal == GoalKind::crate && !reached) {
            // Out of reach (on a ledge too high, behind rock): another goal.
            shun_crate(goal_crate);
            choose_goal();
            path_n = goal == GoalKind::none ? 0 : nav::find_path(PLR[me].x, PLR[me].y, target, path, nav::MAX_PATH);
        }
    }

    bool arrived() const {
        const Body &b = PLR[me];
        float dx = b.x - target.x, dy = b.y - target.y, d2 = dx * dx + dy * dy;
        if (goal == GoalKind::hill) return d2 < (HILL_RADIUS - nav::CELL * 2) * (HILL_RADIUS - nav::CELL * 2);
        if (goal == GoalKind::none) return true;
        return false;
    }

    // ---- acting ---------------------------------------------------------

    ActionSet act(int frame) {
        const Body &b = PLR[me];
        ActionSet a = 0;
        int h = 0;               // the way it wants to go
        bool up = false;         // wants to get higher
        bool dig = false;
        float dig_aim = 0;
        steer(frame, h, up, dig, dig_aim);

        // Fighting: near enough, stand and shoot; in the modes the goal comes first.
        bool fight = engaged && want == j[J::weapon + me] && foe_up;
        float fdx = fx - b.x, fdy = fy - b.y;
        float reach = bot_aim::SENSE[want >= 0 ? want : 0].far * APPROACH;
        bool hold_ground = fight && (goal == GoalKind::foe || goal == GoalKind::none || arrived()) &&
                           fdx * fdx + fdy * fdy < reach * reach;
        if (hold_ground) {
            h = b.facing != fight_facing ? fight_facing : 0;
            dig = false;
            up = false;
        }

        // Weapon change takes the keys it needs first.
        if (want >= 0 && want != j[J::weapon + me] && owns(me, want) && holding == 0) {
            switch_press = !switch_press;
            a |= ACT::change;
            if (switch_press) a |= ACT::right;
            return a | aim_keys(0);
        }
        switch_press = false;

        if (dig) {
            dig_chord = !dig_chord;
            if (dig_chord) {
                a |= ACT::left | ACT::right;
            } else if (h > 0) {
                a |= ACT::right;
            } else if (h < 0) {
                a |= ACT::left;
            }
        } else {
            dig_chord = false;
            if (h > 0) a |= ACT::right;
            if (h < 0) a |= ACT::left;
        }
        if (up) a |= ACT::jump;

        // Aim for the shot when there is one, else for the dig, else level.
        float aim_to = 0;
        if (heal || takeoff) aim_to = b.aim;
        else if (dig) aim_to = dig_aim;
        else if (fight && b.facing == fight_facing) aim_to = fight_aim;
        a |= aim_keys(aim_to);

        a |= trigger(fight && !dig && b.facing == fight_facing && std::fabs(b.aim - fight_aim) <= TOLERANCE);
        return a;
    }

    // On the jet: turn toward the goal, get off on arrival.
    ActionSet fly() const {
        const Body &b = PLR[me];
        float dx = target.x - b.x, dy = target.y - b.y;
        if (dx * dx + dy * dy < JET_ARRIVE * JET_ARRIVE) return ACT::jump;
        int want_dir = (int)std::lround(std::atan2(dy, dx) * bot_aim::TURN / (2 * PI)) & (bot_aim::TURN - 1);
        int turn = (want_dir - j[J::jet_dir + me]) & (bot_aim::TURN - 1);
        if (turn > bot_aim::TURN / 2) turn -= bot_aim::TURN;
        if (turn > JET_SLACK) return ACT::right;
        if (turn < -JET_SLACK) return ACT::left;
        return 0;
    }

    ActionSet aim_keys(float to) const {
        float aim = PLR[me].aim;
        if (aim > to + bot_aim::AIM_STEP / 2.0f) return ACT::up;
        if (aim < to - bot_aim::AIM_STEP / 2.0f) return ACT::down;
        return 0;
    }

    // The fire key: held and let go for release weapons, held for the rest.
    ActionSet trigger(bool on_target) {
        int w = j[J::weapon + me];
        if ((heal && w == WEP::health_pack) || (takeoff && w == WEP::jet)) on_target = true;
        else if (heal || takeoff) on_target = false;
        if (cool > 0) {
            cool--;
            return 0;
        }
        if (w < 0 || w >= WEP::count) return 0;
        aimed_for = on_target ? aimed_for + 1 : 0;
        if (WEAPON[w].trigger != WeaponTrigger::release) return on_target ? ACT::fire : 0;
        if (holding > 0) {
            if (holding < hold) {
                holding++;
                return ACT::fire;
            }
            holding = 0;
            cool = 2;
            return 0;   // let go: the shot leaves
        }
        if (on_target && ready(me, w)) {
            holding = 1;
            return ACT::fire;
        }
        return 0;
    }

    // Path following: which way to walk, whether to jump or dig.
    void steer(int frame, int &h, bool &up, bool &dig, float &dig_aim) {
        const Body &b = PLR[me];
        int my = nav::cell_of(b.x, b.y);
        int px = (int)b.x, py = (int)b.y;
        bool footing = get_jump2(px, py, b.vy, me) == 1;

        if (frame < escape_until) {
            h = escape_dir;
            up = footing && (frame & 15) == 0;
            dig = true;
            dig_aim = (float)((int)(roll() % (2 * bot_aim::AIM_LIMIT)) - bot_aim::AIM_LIMIT);
            return;
        }

        // The next step of the way decides: sideways walks (digging soil at
        // head height), up jumps (digging soil overhead), down digs the floor.
        float wx = target.x, wy = target.y;
        int sy = 0;
        bool leap = false;
        if (path_n > 0) {
            for (int k = path_i; k < path_n && k < path_i + TRACK_WINDOW; k++)
                if (path[k] == my) {
                    path_i = k;
                    break;
                }
            int way = path_i + LOOK_AHEAD < path_n ? path_i + LOOK_AHEAD : path_n - 1;
            int step = path_i + 1 < path_n ? path_i + 1 : path_n - 1;
            wx = nav::centre_x(path[way]);
            wy = nav::centre_y(path[way]);
            sy = path[step] / GRID_W - my / GRID_W;
            int sx = path[step] % GRID_W - my % GRID_W;
            // A gap on the way: jump it from its edge.
            if (sy == 0 && sx != 0) {
                int ahead = my + sign((float)sx);
                if (std::abs(sx) > 1 || nav::fall(ahead) > LEAP_FALL) leap = true;
            }
            // Near the end, straight for the goal itself.
            if (path_n - path_i <= 2 && goal != GoalKind::hill) {
                wx = target.x;
                wy = target.y;
                sy = 0;
            }
        } else if (goal == GoalKind::none || goal == GoalKind::hill) {
            wx = b.x;
            wy = b.y;
        }
        if (arrived()) return;

        float dx = wx - b.x, dy = wy - b.y;
        if (std::fabs(dx) > 2) h = sign(dx);
        if (sy < 0 || dy < -CLIMB_RISE || leap) up = true;
        bool down = sy > 0 && soil(px - 2, py + 4, px + 2, py + 6);
        if (goal == GoalKind::flag && std::fabs(target.x - b.x) < FLAG_STEER) {
            h = std::fabs(target.x - b.x) > 1 ? sign(target.x - b.x) : 0;
            up = target.y < b.y - FLAG_REACH;
        }
        if (down) {
            // Dig down on the side with room: the hole opens ahead of the
            // face, so it keeps walking one way and goes down a slope.
            h = b.facing;
            if (solid(px + 3 * h, py - 2, px + 3 * h, py)) h = -h;
        }

        // Pushing a wall: hop, then dig.
        if (h != 0 && std::fabs(b.vx) < STILL && footing) blocked++;
        else if (h == 0 || std::fabs(b.vx) > STILL * 4) blocked = 0;
        if (blocked >= BLOCKED_JUMP) up = true;
        bool wall = h != 0 && soil(px + 2 * h, py - 2, px + 4 * h, py - 1);
        bool roof = up && soil(px - 1, py - 6, px + 1, py - 3);
        // Rock ahead but soil under it: tunnel down and under.
        bool under = h != 0 && !wall && blocked >= BLOCKED_JUMP && solid(px + 2 * h, py - 2, px + 4 * h, py) &&
                     soil(px + 2 * h, py + 3, px + 6 * h, py + 7);
        dig = blocked >= BLOCKED_DIG || wall || roof || down || under;
        if (down || under) up = false;   // a hop would only leave the hole
        if (dig) {
            if (h == 0) h = b.facing;
            float adx = std::fabs(dx) < 1 ? 1 : std::fabs(dx);
            if (down || under) dig_aim = bot_aim::AIM_LIMIT;
            else if (roof) dig_aim = -(float)DIG_UP;
            else dig_aim = -std::atan2(-dy, adx) * bot_aim::TURN / (2 * PI);
            if (dig_aim < -bot_aim::AIM_LIMIT) dig_aim = -bot_aim::AIM_LIMIT;
            if (dig_aim > bot_aim::AIM_LIMIT) dig_aim = bot_aim::AIM_LIMIT;
        }

        // Ropes and carriers: ride a while, leave toward the goal.
        if (b.rope) {
            rope_frames++;
            up = rope_frames > ROPE_MOST || (rope_frames > ROPE_HANG && sign(b.vx) == h);
            if (up) rope_frames = 0;
        } else {
            rope_frames = 0;
            if (!footing) up = false;   // a held jump key would only matter on ground
        }
        int ride = j[J::ride_dot + me];
        if (ride >= 0 && ride < NUM_DTS) {
            ride_frames++;
            bool wrong_way = h == 0 || sign(DTS[ride].vx) == -h;
            up = ride_frames > RIDE_MOST || (ride_frames > ROPE_HANG && wrong_way);
        } else {
            ride_frames = 0;
        }
    }
};

Bot pool[PLAYERS];
}  // namespace

InputSource *make_bot(int player, int difficulty, uint32_t seed) {
    if (player < 0 || player >= PLAYERS) return nullptr;
    // A new match's bot remembers nothing of the last one: its foe, crates
    // it shunned, its path. Else the same seed could play another match.
    pool[player] = Bot();
    pool[player].start(player, difficulty, seed);
    return &pool[player];
}
