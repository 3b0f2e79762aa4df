// Runs the game without a window: a match of the default settings for a
// number of frames with scripted keys, then writes the last frame as a PNG.
//
//   grolms_headless [--frames N] [--seed S] [--png FILE] [--hold KEY:FROM:TO]...
//                   [--set INDEX=VALUE]...
//
// --hold keeps Allegro scancode KEY down from frame FROM up to frame TO;
// --set changes a setting (an entry of the settings block) before the match.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/files.h"
#include "core/game_loop.h"
#include "core/records.h"
#include "core/state_hash.h"
#include "platform/headless.h"

struct Hold {
    int key, from, to;
};

int main(int argc, char **argv) {
    int frames = 100;
    unsigned seed = 1;
    const char *png = nullptr;
    std::vector<Hold> holds;
    std::vector<std::pair<int, int>> sets;
    for (int i = 1; i < argc; i++) {
        const char *a = argv[i];
        const char *v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!std::strcmp(a, "--frames") && v) {
            frames = std::atoi(v);
            i++;
        } else if (!std::strcmp(a, "--seed") && v) {
            seed = (unsigned)std::strtoul(v, nullptr, 10);
            i++;
        } else if (!std::strcmp(a, "--png") && v) {
            png = v;
            i++;
        } else if (!std::strcmp(a, "--hold") && v) {
            Hold h;
            if (std::sscanf(v, "%d:%d:%d", &h.key, &h.from, &h.to) != 3) {
                std::fprintf(stderr, "bad --hold %s (want KEY:FROM:TO)\n", v);
                return 2;
            }
            holds.push_back(h);
            i++;
        } else if (!std::strcmp(a, "--set") && v) {
            int index, value;
            if (std::sscanf(v, "%d=%d", &index, &value) != 2 || index < 0 || index >= JJ_SIZE) {
                std::fprintf(stderr, "bad --set %s (want INDEX=VALUE)\n", v);
                return 2;
            }
            sets.push_back({index, value});
            i++;
        } else {
            std::fprintf(stderr, "usage: %s [--frames N] [--seed S] [--png FILE] [--hold KEY:FROM:TO]... [--set INDEX=VALUE]...\n",
                         argv[0]);
            return 2;
        }
    }
    use_exe_dir(argv[0]);
    headless::reset();
    if (int rc = startup(seed ? seed : 1)) return rc;
    for (auto [index, value] : sets) jj[index] = value;
    // Keys held from frame 0 are down while the level loads too.
    for (const Hold &h : holds) headless::set_key(h.key, h.from == 0);
    start_match();
    int n = 0;
    for (; n < frames; n++) {
        for (const Hold &h : holds) headless::set_key(h.key, n >= h.from && n < h.to);
        if (game_frame()) {
            n++;
            break;
        }
    }
    if (png && !headless::save_png(png)) {
        std::fprintf(stderr, "could not write %s\n", png);
        return 1;
    }
    int shots = 0, dots = 0;
    for (const Shot &s : SHT) shots += s.active != 0;
    for (const Dot &d : DTS) dots += d.active != 0;
    // The three result lines are read by scripts; the detail goes to stderr.
    std::printf("frames %d\nkills %d %d\nstate %016llx\n", n, PLR[0].kills, PLR[1].kills,
                (unsigned long long)state_hash());
    std::fprintf(stderr, "sounds %zu, shots %d, dots %d, player 0 at %.1f %.1f (health %d), "
                "player 1 at %.1f %.1f (health %d)\n",
                headless::sounds().size(), shots, dots, PLR[0].x, PLR[0].y, PLR[0].health,
                PLR[1].x, PLR[1].y, PLR[1].health);
    shutdown_game();
    return 0;
}
