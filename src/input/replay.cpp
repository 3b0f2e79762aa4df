/*
 * Serialises, checks, records, plays back and stores match replays. A replay holds a seed, a
 * snapshot of the settings and a run-length list of both players' actions for each frame.
 * recording_add appends or extends runs and can roll back to an earlier frame, and
 * recording_finish stamps the end-state hash and the data-files hash. encode_replay and
 * decode_replay convert to and from a little-endian byte format that ends in a hash, and
 * load_replay adds size, data-hash and settings checks on top. ReplaySource walks the runs by
 * frame number to feed both players, and keep_replay numbers saved files in the replay folder and
 * deletes the oldest past REPLAYS_KEPT.
 */
#include "input/replay.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files.h"
#include "core/game_loop.h"
#include "core/state_hash.h"
#include "input/sources.h"
#include "menus/menus.h"

namespace {

// The file: magic, version, data hash, seed, settings, drivers, frames,
// end hash, run count, the runs (2 bytes of actions, the length as a
// base-128 varint), then a hash of everything before it. Little-endian.
const char MAGIC[8] = {'G', 'R', 'O', 'L', 'M', 'S', 'R', 'P'};
enum : size_t {
    // Magic 8, version 4, data hash 8, seed 8, 4 per setting, drivers 2, frames 4, end hash 8 and
    // run count 4.
    HEADER_SIZE = 8 + 4 + 8 + 8 + 4 * JJ_SIZE + 2 + 4 + 8 + 4,
    CHECK_SIZE = 8,
    // Two action bytes plus at least one varint byte.
    MIN_RUN_SIZE = 3,
    MAX_VARINT = 5,                     // bytes of a 32-bit varint
    MAX_FILE = 64u << 20,               // far beyond the longest match
    RUNS_RESERVED = 1u << 16,           // runs room at match start: no growth in a normal match
};
// A run's actions use 14 bits: player 0 in bits 0 to 6 and player 1 in bits 7 to 13.
enum : uint16_t { RUN_ACTIONS = (1u << 14) - 1, P1_SHIFT = 7 };

void put32(std::vector<uint8_t> &b, uint32_t v) {
    for (int i = 0; i < 4; i++) b.push_back((uint8_t)(v >> (8 * i)));
}
void put64(std::vector<uint8_t> &b, uint64_t v) {
    for (int i = 0; i < 8; i++) b.push_back((uint8_t)(v >> (8 * i)));
}

// Reads little-endian values from a byte range; once a read would go past
// the end, it yields 0 and `ok` stays false.
struct Reader {
    const uint8_t *p, *end;
    bool ok = true;
    uint64_t get(int bytes) {
        // A short read consumes the rest, so every later read also fails and returns 0.
        if (end - p < bytes) {
            ok = false;
            p = end;
            return 0;
        }
        uint64_t v = 0;
        for (int i = 0; i < bytes; i++) v |= (uint64_t)p[i] << (8 * i);
        p += bytes;
        return v;
    }
    uint32_t varint() {
        uint64_t v = 0;
        // Seven bits per byte, lowest first, with the top bit meaning more bytes follow; for
        // example, 300 is stored as 0xAC 0x02.
        for (size_t i = 0; i < MAX_VARINT; i++) {
            uint64_t b = get(1);
            if (!ok) return 0;
            v |= (b & 0x7f) << (7 * i);
            if (!(b & 0x80)) {
                // Five bytes can carry 35 bits, so anything past 32 bits is damage.
                if (v > UINT32_MAX) ok = false;
                return (uint32_t)v;
            }
        }
        // A fifth byte that still has its continuation bit set is damage.
        ok = false;
        return 0;
    }
};

// Settings only a damaged or forged file holds: the menu and the options
// file keep every setting in its range, and a match is one or two players.
bool settings_sane(const int32_t *s, std::string &why) {
    const int players = s[JJ::players], stage = s[JJ::campaign_stage];
    bool ok = (players == 1 || players == 2) && (stage == 0 || stage == 1);
    if (ok) {
        // The options file's own mending says what is out of range. The
        // clock and the fade are set afresh by the level start.
        static int32_t saved[JJ_SIZE];
        // Saves the live jj, lets mend_settings correct the file's values inside jj, then compares
        // the two; any value it changed was out of range. jj is restored afterwards either way.
        std::memcpy(saved, jj, sizeof jj);
        std::memcpy(jj, s, sizeof jj);
        mend_settings();
        for (int k = 0; k < JJ_SIZE && ok; k++)
            if (k != JJ::dm_clock && k != JJ::fade_in && jj[k] != s[k]) ok = false;
        std::memcpy(jj, saved, sizeof jj);
    }
    if (!ok) why = "its settings are out of range (the file is damaged)";
    return ok;
}

Replay rec;                     // the match being recorded
uint8_t rec_drivers[2];

}  // namespace

std::vector<uint8_t> encode_replay(const Replay &r) {
    std::vector<uint8_t> b;
    // Reserves for the worst case of a full-length varint in every run.
    b.reserve(HEADER_SIZE + r.runs.size() * (2 + MAX_VARINT) + CHECK_SIZE);
    for (char c : MAGIC) b.push_back((uint8_t)c);
    put32(b, REPLAY_VERSION);
    put64(b, r.data_hash);
    put64(b, r.seed);
    for (int32_t v : r.settings) put32(b, (uint32_t)v);
    b.push_back(r.drivers[0]);
    b.push_back(r.drivers[1]);
    put32(b, r.frames);
    put64(b, r.end_hash);
    put32(b, (uint32_t)r.runs.size());
    for (const ActionRun &run : r.runs) {
        b.push_back((uint8_t)run.actions);
        b.push_back((uint8_t)(run.actions >> 8));
        uint32_t n = run.frames;
        // Writes the same base-128 form that Reader::varint reads.
        while (n >= 0x80) {
            b.push_back((uint8_t)(n | 0x80));
            n >>= 7;
        }
        b.push_back((uint8_t)n);
    }
    // The hash covers every byte before it, magic included.
    put64(b, hash_bytes(HASH_START, b.data(), b.size()));
    return b;
}

bool decode_replay(const uint8_t *data, size_t n, Replay &out, std::string &why) {
    out = Replay();
    // Too small to hold a header and a check is treated the same as a wrong magic.
    if (n < HEADER_SIZE + CHECK_SIZE || std::memcmp(data, MAGIC, sizeof MAGIC) != 0) {
        why = "it is not a Grolms replay";
        return false;
    }
    // The body reader stops short of the trailing hash.
    Reader in{data + sizeof MAGIC, data + n - CHECK_SIZE};
    const uint32_t version = (uint32_t)in.get(4);
    // The version is checked before the checksum, so a file in another format gets the version
    // message rather than a damage message.
    if (version != REPLAY_VERSION) {
        why = "it was recorded by another version of Grolms (replay format " + std::to_string(version) +
              ", this game plays format " + std::to_string((int)REPLAY_VERSION) + ")";
        return false;
    }
    Reader check{data + n - CHECK_SIZE, data + n};
    if (check.get(8) != hash_bytes(HASH_START, data, n - CHECK_SIZE)) {
        why = "the file is damaged (its check sum does not match)";
        return false;
    }
    out.data_hash = in.get(8);
    out.seed = in.get(8);
    for (int32_t &v : out.settings) v = (int32_t)in.get(4);
    out.drivers[0] = (uint8_t)in.get(1);
    out.drivers[1] = (uint8_t)in.get(1);
    out.frames = (uint32_t)in.get(4);
    out.end_hash = in.get(8);
    const uint32_t count = (uint32_t)in.get(4);
    // Every run takes at least three bytes: a count the rest can't hold is damage.
    if (!in.ok || count > (size_t)(in.end - in.p) / MIN_RUN_SIZE) {
        why = "the file is damaged (more runs than bytes)";
        return false;
    }
    out.runs.reserve(count);
    uint64_t total = 0;
    for (uint32_t i = 0; i < count && in.ok; i++) {
        ActionRun run;
        run.actions = (uint16_t)in.get(2);
        run.frames = in.varint();
        // Zero-length runs and action bits above bit 13 mark the file as damaged.
        if (run.frames == 0 || run.actions > RUN_ACTIONS) in.ok = false;
        total += run.frames;
        out.runs.push_back(run);
    }
    // All bytes must be used exactly, and the run lengths must add up to the stored frame count.
    if (!in.ok || in.p != in.end || total != out.frames) {
        why = "the file is damaged (its frames do not add up)";
        return false;
    }
    return true;
}

bool replay_playable(const Replay &r, std::string &why) {
    // The recorded data hash must match the data folder as it is now.
    if (r.data_hash != data_files_hash()) {
        why = "it was recorded with other data files";
        return false;
    }
    return settings_sane(r.settings, why);
}

bool load_replay(const char *path, Replay &out, std::string &why) {
    FILE *fp = open_regular_file(path, "rb");   // a pipe or a device is no replay
    if (!fp) {
        why = "it cannot be opened";
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[1 << 14];
    size_t got;
    // Reading stops once the total passes MAX_FILE; the one extra chunk this allows is then
    // rejected below.
    while ((got = std::fread(chunk, 1, sizeof chunk, fp)) > 0 && bytes.size() <= MAX_FILE)
        bytes.insert(bytes.end(), chunk, chunk + got);
    const bool read_error = std::ferror(fp) != 0;
    std::fclose(fp);
    if (read_error) {
        why = "it cannot be read";
        return false;
    }
    if (bytes.size() > MAX_FILE) {
        why = "it is far too big to be a replay";
        return false;
    }
    return decode_replay(bytes.data(), bytes.size(), out, why) && replay_playable(out, why);
}

bool save_replay(const char *path, const Replay &r) {
    const std::vector<uint8_t> b = encode_replay(r);
    return save_file_atomically_at(path, (const char *)b.data(), b.size());
}

// ---- the data hash -----------------------------------------------------------
namespace {
// Level texts and the pictures that become landscape or collision shapes:
// l<n>.txt, l<n>.bmp, d<n>.bmp and the sprites s<n>.bmp.
bool simulation_file(const std::string &name) {
    size_t dot = name.find('.');
    // The name must start with l, d or s and have only digits, at least one of them, between that
    // letter and the first dot.
    if (dot == std::string::npos || dot < 2 || !std::strchr("lds", name[0])) return false;
    for (size_t i = 1; i < dot; i++)
        if (name[i] < '0' || name[i] > '9') return false;
    const std::string ext = name.substr(dot);
    // .bmp counts for all three letters, .txt only for l.
    return ext == ".bmp" || (ext == ".txt" && name[0] == 'l');
}
}  // namespace

uint64_t data_files_hash() {
    static std::string hashed_dir;
    static uint64_t hash = 0;
    // Cached for each data folder and recomputed when the folder changes; an empty folder name is
    // never treated as cached.
    if (hashed_dir == data_dir() && !hashed_dir.empty()) return hash;
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto &e : std::filesystem::directory_iterator(data_dir(), ec)) {
        const std::string name = e.path().filename().string();
        if (simulation_file(name)) names.push_back(name);
    }
    // Directory order is the file system's whim; name order is not.
    std::sort(names.begin(), names.end());
    uint64_t h = HASH_START;
    std::vector<uint8_t> bytes;
    for (const std::string &name : names) {
        // Each name is hashed with its NUL, so renaming a file or moving bytes between files
        // changes the hash.
        h = hash_bytes(h, name.c_str(), name.size() + 1);
        FILE *fp = open_data(name.c_str(), "rb");
        // A file that cannot be opened contributes only its name.
        if (!fp) continue;
        uint8_t chunk[1 << 14];
        size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, fp)) > 0) h = hash_bytes(h, chunk, got);
        std::fclose(fp);
    }
    hashed_dir = data_dir();
    hash = h;
    return hash;
}

// ---- recording ----------------------------------------------------------------
void set_recorded_driver(int player, int driver) { rec_drivers[player & 1] = (uint8_t)driver; }

void recording_begin(uint64_t seed, const int32_t *settings) {
    rec.seed = seed;
    std::memcpy(rec.settings, settings, sizeof rec.settings);
    rec.frames = 0;
    rec.runs.clear();
    rec.runs.reserve(RUNS_RESERVED);
}

void recording_add(int frame, ActionSet p0, ActionSet p1) {
    // A negative frame rolls back to the start.
    const uint32_t keep = frame < 0 ? 0 : (uint32_t)frame;
    // Rolls back by trimming runs from the end until exactly keep frames remain; with 10 frames
    // recorded, frame 7 and a last run of 2, that run is removed and one frame is cut from the run
    // before it.
    while (rec.frames > keep) {
        ActionRun &last = rec.runs.back();
        const uint32_t cut = std::min(last.frames, rec.frames - keep);
        last.frames -= cut;
        rec.frames -= cut;
        if (last.frames == 0) rec.runs.pop_back();
    }
    const uint16_t a = (uint16_t)((p0 & ACT::all) | (p1 & ACT::all) << P1_SHIFT);
    // The last run is extended when its actions match, unless its count is already at the maximum.
    if (!rec.runs.empty() && rec.runs.back().actions == a && rec.runs.back().frames < UINT32_MAX)
        rec.runs.back().frames++;
    else
        rec.runs.push_back({a, 1});
    rec.frames++;
}

const Replay &recording_finish() {
    // The state hash is taken as the match ends, for later comparison when the replay is played.
    rec.end_hash = state_hash();
    rec.data_hash = data_files_hash();
    rec.drivers[0] = rec_drivers[0];
    rec.drivers[1] = rec_drivers[1];
    return rec;
}

// ---- playing ------------------------------------------------------------------
ActionSet ReplaySource::next(int player, int frame) {
    // Seeking backwards restarts the walk from the first run.
    if (frame < run_start) {
        run = 0;
        run_start = 0;
    }
    // Run i covers frames run_start through run_start + frames - 1.
    while (run < replay.runs.size() && frame >= run_start + replay.runs[run].frames) {
        run_start += replay.runs[run].frames;
        run++;
    }
    // Past the last run both players do nothing.
    if (run >= replay.runs.size()) return 0;
    return (ActionSet)((replay.runs[run].actions >> (player ? P1_SHIFT : 0)) & ACT::all);
}

void start_replay_match(const Replay &r, ReplaySource &source) {
    // The recorded settings replace jj before both players are switched to the replay source and
    // the match starts from the seed.
    std::memcpy(jj, r.settings, sizeof jj);
    set_input_source(0, &source);
    set_input_source(1, &source);
    for (int p = 0; p < 2; p++) set_recorded_driver(p, r.drivers[p]);
    start_match_at(r.seed);
}

// ---- the kept replays -----------------------------------------------------------
namespace {
const char KEPT_PREFIX[] = "replay-";
const char KEPT_SUFFIX[] = ".grr";

// The number in a kept replay's name; -1 for any other file.
long kept_number(const std::string &name) {
    const size_t np = sizeof KEPT_PREFIX - 1, ns = sizeof KEPT_SUFFIX - 1;
    // The name needs the prefix, the suffix and at least one character between them.
    if (name.size() <= np + ns || name.compare(0, np, KEPT_PREFIX) != 0 ||
        name.compare(name.size() - ns, ns, KEPT_SUFFIX) != 0)
        return -1;
    const std::string digits = name.substr(np, name.size() - np - ns);
    // At most nine digits, so the number always fits in a long and stol cannot overflow.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stol(digits);
}

// Kept replays, newest (highest number) first.
std::vector<std::pair<long, std::string>> kept_files() {
    std::vector<std::pair<long, std::string>> files;
    std::error_code ec;
    for (const auto &e : std::filesystem::directory_iterator(replay_dir(), ec)) {
        long n = kept_number(e.path().filename().string());
        if (n >= 0) files.push_back({n, e.path().string()});
    }
    // Sorted highest number first.
    std::sort(files.begin(), files.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    return files;
}
}  // namespace

std::string replay_dir() { return std::string(settings_dir()) + "/replays"; }

std::string keep_replay(const Replay &r) {
    const std::string dir = replay_dir();
    std::error_code made;
    std::filesystem::create_directories(dir, made);   // the settings folder may be new too
    std::vector<std::pair<long, std::string>> files = kept_files();
    // One above the highest existing number; 1 when there are none.
    const long n = files.empty() ? 1 : files.front().first + 1;
    char name[64];
    // Zero-padded to six digits, for example replay-000042.grr.
    std::snprintf(name, sizeof name, "%s%06ld%s", KEPT_PREFIX, n, KEPT_SUFFIX);
    const std::string path = dir + "/" + name;
    // On failure nothing is pruned and an empty path is returned.
    if (!save_replay(path.c_str(), r)) return "";
    files.insert(files.begin(), {n, path});
    // With the new file at the front, every entry from index REPLAYS_KEPT onward (the oldest ones)
    // is deleted.
    for (size_t k = REPLAYS_KEPT; k < files.size(); k++) std::remove(files[k].second.c_str());
    return path;
}

std::vector<std::string> kept_replays() {
    std::vector<std::string> paths;
    // Paths come back newest first, in kept_files order.
    for (const auto &f : kept_files()) paths.push_back(f.second);
    return paths;
}
