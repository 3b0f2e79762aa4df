// Pictures (sprites s<n>, and later weapon w<n>, menu o<n>, ...) from text
// pixel art in assets/sprites/*.art and from C++ generators.
#pragma once
#include <string>
#include <vector>

#include "bmp_write.h"
#include "palette.h"

namespace bake {

struct Picture {
    std::string name;    // file stem, e.g. "s210"
    std::string origin;  // source file:line or "generator"
    Image img;
};

// Procedural pictures: add a row to the table of the file that makes them.
struct PictureGenerator {
    const char *name;
    const char *what;
    Image (*make)(const Palette &pal);
};
// Every table below, together.
const std::vector<PictureGenerator> &picture_generators();
// Bodies, masks, craters, stains and HUD pieces (sprite_gens.cpp).
const std::vector<PictureGenerator> &body_generators();
// Shots, particles, explosions, crates, weapon pictures, force templates
// and weight maps (gens_weapons.cpp).
const std::vector<PictureGenerator> &weapon_generators();
// Menu backdrop, titles, labels, values, pointer and flags (gens_menu.cpp).
const std::vector<PictureGenerator> &menu_generators();
// Walkers, flyers, barrels and drone guns (gens_enemies.cpp).
const std::vector<PictureGenerator> &enemy_generators();

// Parses every *.art file in dir (sorted by name); see assets/sprites/README.
std::vector<Picture> parse_art_file(const std::string &path);

// Art pictures plus generated ones, sorted by name; fails on duplicates.
std::vector<Picture> build_pictures(const std::string &dir, const Palette &pal);

// "s12" -> true; used to validate picture names.
bool valid_picture_name(const std::string &name);

}  // namespace bake
