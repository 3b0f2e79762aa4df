// Drawing the shots into both views, once per frame. The few shot types
// that are timed in frames rather than passes (droplets, beams, beam orbs)
// are counted here too.
#include "core/records.h"
#include "core/random.h"
#include "gfx/gfx.h"
#include "particles/dots.h"
#include "terrain/terrain.h"
#include "weapons/shots.h"
#include "weapons/vectors.h"
#include "weapons/weapons.h"

namespace {
// Sprite numbers of the sprite store.
enum : int {
    SPR_PUFF = 1,              // bullet impact, 6 frames
    SPR_DROPLET = 6,           // 5 frames
    SPR_GRENADE = 16,
    SPR_SMALL_BLAST = 17,      // mine and digger, 6 frames
    SPR_MINE_UNARMED = 22,
    SPR_MINE_ARMED = 23,
    SPR_SPLAT = 32,            // 8 spin frames
    SPR_SPLAT_LAST = 39,
    SPR_DIGGER = 49,           // + 8-way direction 1..8
    SPR_BIG_BLAST = 63,        // rocket and jet wreck, 6 frames
    SPR_CRATE = 78,            // + weapon, with exceptions below
    SPR_DART = 96,             // + 8-way direction
    SPR_FIREWORK = 108,
    SPR_FIREWORK_BLAST = 110,  // 6 frames
    SPR_SWARM_BOMB = 136,
    SPR_SWARM = 138,
    SPR_BEAM_ORB = 142,
    SPR_GRENADE_BLAST = 170,   // grenades and bomblets, 6 frames
    SPR_DROPLET_STAIN = 186,
    SPR_ROCKET = 250,          // + 16-way direction 0..15
    SPR_JET_WRECK = 266,       // + 16-way direction
    SPR_BOMBLET = 285,
    SPR_CLUSTER_GRENADE = 286,
};
// Colours.
enum : int {
    COL_BULLET = 7,
    COL_BEAM = 52,
    STAIN_SOFT = 252,          // droplet burns on soft ground
    STAIN_HARD = 103,          // and on hard rock
};
enum : int {
    MINE_UNARMED_ABOVE = 199900, // a mine arms 100 passes after it was laid
    DROPLET_CYCLE = 20,
    SPLAT_CYCLE = 40,
    ORB_BEAMS = 5,
    ORB_BEAM_TIMER = 2,        // so this pass skips the beams it makes
    PUFF_LIFE = 39, PUFF_CHANCE = 5,
    FIRE_LIFE = 150, FIRE_CHANCE = 10,
};
constexpr double ORB_BEAM_STEP = 51.2;   // angle steps between an orb's beams
constexpr float ORB_BEAM_SPEED = 2;

// Crate sprites of the weapons whose crate does not sit at SPR_CRATE + weapon.
struct CrateSprite {
    int weapon, sprite;
};
const CrateSprite CRATE_SPRITES[] = {
    {WEP::dart_gun, 105},   {WEP::health_pack, 107}, {WEP::firework, 109},
    {WEP::jet, 115},        {WEP::swarm_bomb, 137},  {WEP::beam, 140},
    {WEP::beam_orb, 141},   {WEP::cluster_grenade, 287},
};

int mod(int a, int n) {
    int r = a % n;
    return r < 0 ? r + n : r;
}

// The explosion frame 0..5 over the last 20 passes of a shot.
int blast_frame(int t) { return (SHT_STRUCK - t) / 4; }

int crate_sprite(int weapon) {
    for (const CrateSprite &c : CRATE_SPRITES)
        if (c.weapon == weapon) return c.sprite;
    return SPR_CRATE + weapon;
}

// Sprite s centred on the shot by offset o, in both views.
void sprite(int s, const Shot &h, int o) {
    for (int v = 1; v <= 2; v++) {
        float cx = (float)j[v == 1 ? J::cam1_x : J::cam2_x];
        float cy = (float)j[v == 1 ? J::cam1_y : J::cam2_y];
        draw_sht(s, (int)(h.x - cx - (float)o), (int)(h.y - cy - (float)o), v);
    }
}

void pixel(const Shot &h, int colour) {
    for (int v = 1; v <= 2; v++) {
        float cx = (float)j[v == 1 ? J::cam1_x : J::cam2_x];
        float cy = (float)j[v == 1 ? J::cam1_y : J::cam2_y];
        Pixel((int)(h.x - cx), (int)(h.y - cy), colour, v);
    }
}

// A traced beam runs from (x, y), where it stopped, back to (vx, vy).
void beam_line(const Shot &h) {
    for (int v = 1; v <= 2; v++) {
        float cx = (float)j[v == 1 ? J::cam1_x : J::cam2_x];
        float cy = (float)j[v == 1 ? J::cam1_y : J::cam2_y];
        jline((int)(h.x - cx), (int)(h.y - cy), (int)(h.vx - cx), (int)(h.vy - cy), COL_BEAM, v);
    }
}

// A droplet lives a number of frames; where it lies on the ground it burns.
void droplet_frame(int i) {
    Shot &h = SHT[i];
    h.timer--;
    if (h.timer < 1) free_sht(i);   // still drawn this frame
    if (gp((int)h.x, (int)h.y, h.vy) != 0) {
        h.vx = h.vy = 0;
        if (jrand() % PUFF_CHANCE == 0) new_dts(DOT::rising_puff, PUFF_LIFE, h.x, h.y, 0, 0, h.owner);
        if (jrand() % FIRE_CHANCE == 0) new_dts(DOT::fire, FIRE_LIFE, h.x, h.y, 0, 0, h.owner);
        draw_lsblood(SPR_DROPLET_STAIN, (int)h.x, (int)h.y, STAIN_SOFT, STAIN_HARD);
    }
}

// The orb sends out a turning star of five beams every frame.
void beam_orb_frame(int i) {
    Shot &h = SHT[i];
    int a = mod(h.timer, 256);
    for (int k = 0; k < ORB_BEAMS; k++) {
        int b = (int)(k * ORB_BEAM_STEP + a) & 255;
        new_sht(h.foe, SHOT::beam, ORB_BEAM_TIMER, h.x + h.vx, h.y + h.vy, ORB_BEAM_SPEED * jcos[b],
                ORB_BEAM_SPEED * jsin[b], 0, 1, h.owner);
    }
    h.timer--;
    if (h.timer < 1) free_sht(i);
}

void draw_one(int i) {
    Shot &h = SHT[i];
    int t = h.timer;
    bool flying = t > SHT_STRUCK;
    switch (h.type) {
    case SHOT::bullet:
        if (flying)
            pixel(h, COL_BULLET);
        else
            sprite(SPR_PUFF + blast_frame(t), h, 2);
        break;
    case SHOT::droplet:
        droplet_frame(i);
        sprite(SPR_DROPLET + (DROPLET_CYCLE - 1 - mod(h.timer, DROPLET_CYCLE)) / 4, h, 4);
        break;
    case SHOT::grenade:
    case SHOT::cluster_grenade:
        if (flying)
            sprite(h.type == SHOT::grenade ? SPR_GRENADE : SPR_CLUSTER_GRENADE, h, 4);
        else
            sprite(SPR_GRENADE_BLAST + blast_frame(t), h, 12);
        break;
    case SHOT::mine:
        if (!flying) sprite(SPR_SMALL_BLAST + blast_frame(t), h, 16);
        sprite(t > MINE_UNARMED_ABOVE ? SPR_MINE_UNARMED : SPR_MINE_ARMED, h, 2);
        break;
    case SHOT::rocket:
        if (flying)
            sprite(SPR_ROCKET + get_shot_ang2(h.vx, h.vy), h, 4);
        else
            sprite(SPR_BIG_BLAST + blast_frame(t), h, 16);
        break;
    case SHOT::splat_ball: {
        int spin = (SPLAT_CYCLE - 1 - mod(t, SPLAT_CYCLE)) / 5;
        sprite(h.aux == -1 ? SPR_SPLAT_LAST - spin : SPR_SPLAT + spin, h, 4);
        break;
    }
    case SHOT::digger:
        if (flying)
            sprite(SPR_DIGGER + get_shot_ang(h.vx, h.vy), h, 4);
        else
            sprite(SPR_SMALL_BLAST + blast_frame(t), h, 16);
        break;
    case SHOT::crate_spawner:
        break;
    case SHOT::dart:
        if (flying) sprite(SPR_DART + get_shot_ang(h.vx, h.vy), h, 2);
        break;
    case SHOT::firework:
        if (flying)
            sprite(SPR_FIREWORK, h, 4);
        else
            sprite(SPR_FIREWORK_BLAST + blast_frame(t), h, 16);
        break;
    case SHOT::jet_wreck:
        if (flying)
            sprite(SPR_JET_WRECK + get_shot_ang2(h.vx, h.vy), h, 8);
        else
            sprite(SPR_BIG_BLAST + blast_frame(t), h, 16);
        break;
    case SHOT::swarm:
        sprite(SPR_SWARM, h, 2);
        break;
    case SHOT::swarm_bomb:
        sprite(SPR_SWARM_BOMB, h, 4);
        break;
    case SHOT::crate:
        sprite(crate_sprite(h.aux), h, 4);
        break;
    case SHOT::beam:
        // A beam lives one frame; an orb's new beam (timer 2) waits for its trace.
        if (t != ORB_BEAM_TIMER) {
            free_sht(i);
            beam_line(h);
        }
        break;
    case SHOT::beam_orb:
        sprite(SPR_BEAM_ORB, h, 4);
        beam_orb_frame(i);
        break;
    case SHOT::bomblet:
        if (flying)
            sprite(SPR_BOMBLET, h, 2);
        else
            sprite(SPR_GRENADE_BLAST + blast_frame(t), h, 12);
        break;
    default:
        break;
    }
}
}  // namespace

void draw_shts() {
    for (int i = 0; i < sht_end; i++)
        if (SHT[i].active) draw_one(i);
}
