// The seventeen player weapons: what each costs, how it is triggered and
// what it throws.
#pragma once
#include <cstdint>

namespace WEP {
enum : int {
    single_shot = 0, droplet_spray = 1, scatter_gun = 2, grenade = 3, mine = 4,
    machine_gun = 5, rocket = 6, splat_ball = 7, digger = 8, dart_gun = 9,
    health_pack = 10, firework = 11, jet = 12, swarm_bomb = 13, beam = 14,
    beam_orb = 15, cluster_grenade = 16,
    count = 17,
};
}

// When the trigger pulls: on letting go of the key, every frame it is held
// (as often as reload allows), or on the automatic rhythm.
enum class WeaponTrigger : uint8_t { release, held, automatic };

// What a firing does beyond the plain "one shot along the aim".
enum class WeaponAction : uint8_t {
    single,        // one shot of the table's type
    scatter,       // a spread of bullets whose width shrinks with charge
    health,        // no shot: heals
    jet,           // no shot: starts the jet ride
};

// A shot's speed: (rand() % rand_range + base + charge * k1 * k2) / div.
// rand_range 0 draws no random number.
struct WeaponSpeed {
    int rand_range;
    double base;
    double k1, k2;
    double div;
};

struct WeaponInfo {
    WeaponTrigger trigger;
    WeaponAction action;
    int reload;        // minimum frames between shots
    int max_charge;
    int cost;          // thousandths of a magazine per firing
    int sound;         // sample number, -1 silent
    int shot_type;     // SHOT::..., -1 none
    int timer;         // shot timer; FUSE: from how long the key was held
    int aux;           // shot aux; FACING: the shooter's facing
    bool launch_angle; // param = the launch angle
    bool steered;      // the shot becomes the player's steered missile
    int spread;        // random aim offset (rand() % spread - spread / 2) / 100; 0 none
    WeaponSpeed speed;
    double recoil;     // 0 none
};

enum : int {
    FUSE = -1,         // WeaponInfo::timer taken from fire_held
    FACING = -100,     // WeaponInfo::aux taken from facing
    NO_SOUND = -1,
    NO_SHOT = -1,
};

extern const WeaponInfo WEAPON[WEP::count];

// The absolute angle of aim index a for a player facing +1 or -1; 0 for any
// other facing.
uint8_t get_plr_angle(int a, int facing);
