// The files a frame draws from (message texts, the weapon, menu and dirt
// pictures), read once when the game starts and kept in fixed tables, so no
// frame opens a file. A name that is not kept is read from disk as before.
#pragma once
#include <cstdint>

struct HeldFile {
    bool present;          // false: the file was looked for and is not there
    int w, h;              // a picture's size; a text's length in w, h = 1
    const uint8_t *bytes;  // a text's bytes, or a picture's rows top down
};

// Reads every kept family from the data directory, dropping what was kept.
void hold_frame_files();
void drop_frame_files();
// The kept copy of a data file, or nullptr when it is not kept (or was kept
// from another data directory).
const HeldFile *held_file(const char *name);

// The palette file's numbers when kept (nullptr when not); *present is
// false when the kept file was missing.
const int (*held_palette(bool *present))[3];
