// A replay file: read as it comes, then once more with its data hash and
// check sum made right, so the inputs reach the runs and the settings; a
// replay that passes every check plays a few frames.
#include <cstring>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/game_loop.h"
#include "core/state_hash.h"
#include "fuzz.h"
#include "input/replay.h"
#include "input/sources.h"

namespace {
enum : size_t { DATA_HASH_AT = 12, CHECK_SIZE = 8, FRAMES_PLAYED = 3 };

void play_if_good(const uint8_t *bytes, size_t n) {
    Replay r;
    std::string why;
    if (!decode_replay(bytes, n, r, why) || !replay_playable(r, why)) return;
    ReplaySource source(r);
    start_replay_match(r, source);
    for (size_t k = 0; k < FRAMES_PLAYED && k < r.frames; k++)
        if (game_frame()) break;
    for (int p = 0; p < 2; p++) set_input_source(p, nullptr);
}
}  // namespace

FUZZ_FILE("input.grr") {
    const std::string path = std::string(data_dir()) + "/input.grr";
    Replay r;
    std::string why;
    load_replay(path.c_str(), r, why);

    FILE *fp = std::fopen(path.c_str(), "rb");
    if (!fp) return;
    std::vector<uint8_t> b;
    int c;
    while ((c = std::fgetc(fp)) != EOF) b.push_back((uint8_t)c);
    std::fclose(fp);
    if (b.size() < DATA_HASH_AT + 8 + CHECK_SIZE) return;
    const uint64_t data = data_files_hash();
    for (int i = 0; i < 8; i++) b[DATA_HASH_AT + i] = (uint8_t)(data >> (8 * i));
    const uint64_t h = hash_bytes(HASH_START, b.data(), b.size() - CHECK_SIZE);
    for (int i = 0; i < 8; i++) b[b.size() - CHECK_SIZE + i] = (uint8_t)(h >> (8 * i));
    play_if_good(b.data(), b.size());
}
