// The per-type behaviour of shots, run by the shot pass, and the blast that
// the bursting types share.
#pragma once
#include "weapons/shots.h"

// One simulation pass of the live shot in slot i.
using ShotBehaviour = void (*)(int i);
// Indexed by SHOT:: type.
extern const ShotBehaviour SHOT_BEHAVIOUR[SHOT::count];

// What a blast does to the bodies around it.
struct Blast {
    int r2;              // squared reach
    float push, falloff; // feel_exp_force strength and fall-off
    float dmg_radius;    // bodies nearer than this are hurt
    int damage, blood, blood_speed, cause;
};
// Pushes every live body within reach of shot i and hurts those within
// dmg_radius, the shot's owner included.
void sht_blast(int i, const Blast &b);

// The effects shots set off in other subsystems. Shots reach them through
// this table so that tests can watch what a shot decided; the game leaves
// it at SHOT_FX_GAME.
struct ShotEffects {
    void (*take_damage)(int p, int damage, int blood, int blood_speed, float push_x, float push_y,
                        float blood_vx, float blood_vy, int attacker, int cause);
    void (*feel_exp_force)(int c, float sx, float sy, float d, float P, float F);
    void (*make_expl)(int s, int x, int y);
    void (*do_shake)(int x, int y, float strength);
    void (*do_spark)(int type, float x, float y, int count, float vx, float vy, int base_speed,
                     int base_life, int owner);
};
extern const ShotEffects SHOT_FX_GAME;
extern ShotEffects shot_fx;
