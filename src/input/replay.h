// Replays: every match is recorded as it is played (its seed, its settings
// and both players' action sets, run-length coded) and can be played again
// exactly, by the game or by the headless runner.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records.h"
#include "input/source.h"

enum : int {
    REPLAY_VERSION = 1,        // raise whenever the same inputs could play differently
    REPLAYS_KEPT = 20,         // the newest kept in the replays folder
};

// Frames in a row in which neither player's actions change. `actions`
// holds player 0 in bits 0..6 and player 1 in bits 7..13.
struct ActionRun {
    uint16_t actions;
    uint32_t frames;
};

struct Replay {
    uint64_t data_hash = 0;         // of the data files it was recorded with
    uint64_t seed = 0;              // the generator's state at the start
    int32_t settings[JJ_SIZE] = {};
    uint8_t drivers[2] = {};        // who played each side (DRIVER values); shown only
    uint32_t frames = 0;
    uint64_t end_hash = 0;          // the state hash after the last frame
    std::vector<ActionRun> runs;
};

// ---- the file format ------------------------------------------------------
std::vector<uint8_t> encode_replay(const Replay &r);
// Reads the bytes of a replay file; false with the reason in `why` when they
// are not a whole replay of this format. Never reads outside [data, data+n).
bool decode_replay(const uint8_t *data, size_t n, Replay &out, std::string &why);
// False with the reason when this game cannot play the replay exactly: other
// data files, or settings no menu could have made.
bool replay_playable(const Replay &r, std::string &why);
// Reads, decodes and checks a replay file.
bool load_replay(const char *path, Replay &out, std::string &why);
// Writes the file whole or leaves none.
bool save_replay(const char *path, const Replay &r);

// A hash of the data files the simulation reads (levels, sprites and
// pictures drawn into the landscape), in name order; computed once per
// data directory.
uint64_t data_files_hash();

// ---- recording ------------------------------------------------------------
// Every match records itself: start_match begins a recording and every
// gathered frame goes into it.
void recording_begin(uint64_t seed, const int32_t *settings);
// The actions of frame `frame`. A frame already recorded (a match rolled
// back to play it again) drops it and everything after it first.
void recording_add(int frame, ActionSet p0, ActionSet p1);
// Who drives a side, noted in the recording (a DRIVER value).
void set_recorded_driver(int player, int driver);
// The match recorded so far, its end hash the state hash now.
const Replay &recording_finish();

// ---- playing --------------------------------------------------------------
// Plays both players' recorded actions; nothing after the last frame.
class ReplaySource : public InputSource {
public:
    explicit ReplaySource(const Replay &r) : replay(r) {}
    ActionSet next(int player, int frame) override;

private:
    const Replay &replay;
    size_t run = 0;        // the run holding `run_start`
    int64_t run_start = 0; // first frame of that run
};
// Puts the replay's settings in place and starts its match with both
// players driven by `source`.
void start_replay_match(const Replay &r, ReplaySource &source);

// ---- the kept replays -----------------------------------------------------
// The folder of kept replays.
std::string replay_dir();
// Saves `r` as the newest kept replay and deletes the oldest beyond
// REPLAYS_KEPT. Answers the file's path, empty when it could not be saved.
std::string keep_replay(const Replay &r);
// Paths of the kept replays, newest first.
std::vector<std::string> kept_replays();
