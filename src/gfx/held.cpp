/*
 * hold_frame_files asks loadn for the name of each family member, then packs texts whole, and
 * pictures through read_picture, into one shared store, one slot per member. held_file turns a
 * name back into its slot using its first letter and number. It answers only after
 * hold_frame_files has finished, and only while data_dir() still matches the directory the files
 * were read from. drop_frame_files forgets every slot and empties the store.
 */
#include "gfx/held.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/files.h"
#include "core/records.h"
#include "gfx/gfx.h"

namespace {
enum : int {
    NAME_CHARS = 16,
    // A file that does not fit in the space left is not kept, so it is read from disk as usual.
    STORE_BYTES = 1 << 20,     // every kept file's bytes together
    PICTURE = 0, TEXT = 1,     // loadn kinds
};

struct Family {
    char letter;
    int count, kind;
};
// Message texts, weapon pictures, menu pictures, the dirt pile.
constexpr Family FAMILIES[] = {{'t', 64, TEXT}, {'w', 32, PICTURE}, {'o', 64, PICTURE}, {'d', 4, PICTURE}};
// Slots are laid out family by family in FAMILIES order, 164 in all. The families start at 0, 64,
// 96 and 160.
constexpr int slot_count() {
    int n = 0;
    for (const Family &fam : FAMILIES) n += fam.count;
    return n;
}
constexpr int SLOTS = slot_count();

struct Slot {
    bool kept;
    char name[NAME_CHARS];
    HeldFile file;
};
Slot slots[SLOTS];
uint8_t store[STORE_BYTES];
int store_used = 0;
char held_dir[4096];
int palette[256][3];
bool palette_present = false;

// The whole text file into the store; false when it does not fit.
bool hold_text(const char *name, HeldFile &out) {
    FILE *fp = open_data(name, "rb");
    if (!fp) {
        // A missing file counts as kept with present false, so callers learn it is absent without
        // looking on disk again.
        out = {false, 0, 0, nullptr};
        return true;
    }
    uint8_t *at = store + store_used;
    const size_t room = STORE_BYTES - store_used;
    const size_t n = std::fread(at, 1, room, fp);
    // When n equals room the store was filled exactly. Reading one more byte tells whether the
    // file was longer than the space.
    const bool whole = n < room || std::fgetc(fp) == EOF;
    std::fclose(fp);
    if (!whole) return false;
    out = {true, (int)n, 1, at};
    store_used += (int)n;
    return true;
}

bool hold_picture(const char *name, HeldFile &out) {
    uint8_t *at = store + store_used;
    int w = 0, h = 0;
    switch (read_picture(name, at, STORE_BYTES - store_used, &w, &h)) {
    case PictureRead::missing:
        out = {false, 0, 0, nullptr};
        return true;
    case PictureRead::too_big:
        return false;
    case PictureRead::read:
        break;
    }
    out = {true, w, h, at};
    store_used += w * h;
    return true;
}

// Kept files belong to the directory they were read from.
bool holding() { return held_dir[0] && std::strcmp(held_dir, data_dir()) == 0; }
}  // namespace

void drop_frame_files() {
    for (Slot &s : slots) s.kept = false;
    store_used = 0;
    held_dir[0] = 0;
}

void hold_frame_files() {
    drop_frame_files();
    int base = 0;
    for (const Family &fam : FAMILIES) {
        for (int n = 0; n < fam.count; n++) {
            loadn(fam.letter, n, fam.kind);
            Slot &s = slots[base + n];
            // A name of 16 characters or more cannot be stored, so its slot stays not kept.
            if (std::strlen(xnam) >= sizeof s.name) continue;
            s.kept = fam.kind == TEXT ? hold_text(xnam, s.file) : hold_picture(xnam, s.file);
            std::strcpy(s.name, xnam);
        }
        base += fam.count;
    }
    palette_present = read_palette_file(palette);
    // held_dir is set last, so holding() is false until every family has been read.
    std::snprintf(held_dir, sizeof held_dir, "%s", data_dir());
}

const HeldFile *held_file(const char *name) {
    if (!name || !holding()) return nullptr;
    int base = 0;
    for (const Family &fam : FAMILIES) {
        if (name[0] == fam.letter) {
            // For example, "w12" selects slot 64 + 12 = 76. The strcmp then turns away any name
            // that parses to a slot but is not the exact name stored there.
            const long n = std::strtol(name + 1, nullptr, 10);
            if (n < 0 || n >= fam.count) return nullptr;
            const Slot &s = slots[base + n];
            return s.kept && std::strcmp(s.name, name) == 0 ? &s.file : nullptr;
        }
        base += fam.count;
    }
    return nullptr;
}

// When nothing is kept, *present is left untouched.
const int (*held_palette(bool *present))[3] {
    if (!holding()) return nullptr;
    *present = palette_present;
    return palette;
}
