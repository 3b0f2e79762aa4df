// Runs the game without a window: a match of the default settings for a
// number of frames with scripted keys, then writes the last frame as a PNG.
//
//   grolms_headless [--frames N] [--seed S] [--png FILE] [--hold KEY:FROM:TO]...
//                   [--set INDEX=VALUE]... [--p1 SOURCE] [--p2 SOURCE]
//                   [--record FILE] [--replay FILE]
//
// --hold keeps Allegro scancode KEY down from frame FROM up to frame TO;
// --set changes a setting (an entry of the settings block) before the match.
// SOURCE drives a player: keys (the held keys, the default), bot (normal),
// bot:easy, bot:normal or bot:hard. --record writes the run's replay;
// --replay plays one: its settings and seed replace the defaults and the
// flags, and --frames may only shorten it.
//
// Online: --host PORT or --join ADDRESS:PORT plays the match against another
// runner or game, paced in real time; the host is player 1. --net-delay MS,
// --net-jitter MS and --net-loss PERCENT make the line poor on purpose;
// --net-upset FRAME makes this side's game drift off from that frame on, so
// the two are seen to differ.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/files.h"
#include "core/game_loop.h"
#include "core/records.h"
#include "core/state_hash.h"
#include "input/replay.h"
#include "input/sources.h"
#include "menus/prefs.h"
#include "input/keyboard.h"
#include "net/online.h"
#include "net/transport.h"
#include "platform/headless.h"

struct Hold {
    int key, from, to;
};

// The DRIVER value of a SOURCE name; -1 for an unknown one.
static int driver_of(const char *name) {
    static const struct {
        const char *name;
        int driver;
    } names[] = {
        {"keys", DRIVER::human}, {"bot", DRIVER::bot_normal}, {"bot:easy", DRIVER::bot_easy},
        {"bot:normal", DRIVER::bot_normal}, {"bot:hard", DRIVER::bot_hard},
    };
    for (const auto &n : names)
        if (!std::strcmp(name, n.name)) return n.driver;
    return -1;
}

static const char USAGE[] = "usage: %s [--frames N] [--seed S] [--png FILE] [--hold KEY:FROM:TO]... "
                     "[--set INDEX=VALUE]... [--p1 SOURCE] [--p2 SOURCE] [--record FILE] [--replay FILE]\n"
                     "       [--host PORT | --join ADDRESS:PORT] [--net-delay MS] [--net-jitter MS] [--net-loss PERCENT]\n"
                     "       [--net-upset FRAME]\n"
                     "SOURCE: keys, bot, bot:easy, bot:normal, bot:hard\n";

// The scripted keys, frame by frame, for the online match's local player.
class HeldKeys : public InputSource {
public:
    explicit HeldKeys(const std::vector<Hold> &h) : holds(h) {}
    ActionSet next(int player, int frame) override {
        for (const Hold &h : holds) headless::set_key(h.key, frame >= h.from && frame < h.to);
        return keyboard_actions(player);
    }

private:
    const std::vector<Hold> &holds;
};

static bool number_arg(const char *v, int lo, int hi, int *out) {
    char *end = nullptr;
    long n = std::strtol(v, &end, 10);
    if (!*v || *end || n < lo || n > hi) return false;
    *out = (int)n;
    return true;
}

int main(int argc, char **argv) {
    int frames = 100;
    bool frames_given = false;
    unsigned seed = 1;
    int drivers[2] = {DRIVER::human, DRIVER::human};
    const char *record = nullptr, *replay_file = nullptr;
    const char *png = nullptr;
    std::vector<Hold> holds;
    std::vector<std::pair<int, int>> sets;
    net::OnlineConfig online;
    bool networked = false;
    for (int i = 1; i < argc; i++) {
        const char *a = argv[i];
        const char *v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!std::strcmp(a, "--frames") && v) {
            frames = std::atoi(v);
            frames_given = true;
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
        } else if ((!std::strcmp(a, "--p1") || !std::strcmp(a, "--p2")) && v) {
            int d = driver_of(v);
            if (d < 0) {
                std::fprintf(stderr, "bad %s %s\n", a, v);
                std::fprintf(stderr, USAGE, argv[0]);
                return 2;
            }
            drivers[a[3] - '1'] = d;
            i++;
        } else if (!std::strcmp(a, "--record") && v) {
            record = v;
            i++;
        } else if (!std::strcmp(a, "--replay") && v) {
            replay_file = v;
            i++;
        } else if (!std::strcmp(a, "--host") && v) {
            if (!number_arg(v, 1, 65535, &online.port)) {
                std::fprintf(stderr, "bad --host %s (want a port)\n", v);
                return 2;
            }
            online.hosting = networked = true;
            i++;
        } else if (!std::strcmp(a, "--join") && v) {
            if (!net::parse_address(v, &online.address, &online.port)) {
                std::fprintf(stderr, "bad --join %s (want ADDRESS:PORT)\n", v);
                return 2;
            }
            online.hosting = false;
            networked = true;
            i++;
        } else if ((!std::strcmp(a, "--net-delay") || !std::strcmp(a, "--net-jitter")) && v) {
            int *to = a[6] == 'd' ? &net::line_test.delay_ms : &net::line_test.jitter_ms;
            if (!number_arg(v, 0, 10000, to)) {
                std::fprintf(stderr, "bad %s %s (want milliseconds)\n", a, v);
                return 2;
            }
            i++;
        } else if (!std::strcmp(a, "--net-upset") && v) {
            if (!number_arg(v, 0, 1000000, &online.upset_from)) {
                std::fprintf(stderr, "bad --net-upset %s (want a frame)\n", v);
                return 2;
            }
            i++;
        } else if (!std::strcmp(a, "--net-loss") && v) {
            if (!number_arg(v, 0, 100, &net::line_test.loss_percent)) {
                std::fprintf(stderr, "bad --net-loss %s (want a percentage)\n", v);
                return 2;
            }
            i++;
        } else {
            std::fprintf(stderr, USAGE, argv[0]);
            return 2;
        }
    }
    use_exe_dir(argv[0]);
    headless::reset();
    if (int rc = startup(seed ? seed : 1)) return rc;
    if (networked) {
        for (auto [index, value] : sets) jj[index] = value;
        HeldKeys keys(holds);
        online.local = &keys;
        online.local_driver = drivers[online.hosting ? 0 : 1];
        online.frame_limit = frames;
        online.headless = true;
        net::OnlineResult r = net::play_online(online);
        if (r.end != net::END::frames_done && r.end != net::END::decided) {
            std::fprintf(stderr, "%s\n", r.message.c_str());
            shutdown_game();
            return 1;
        }
        if (record && !save_replay(record, recording_finish())) {
            std::fprintf(stderr, "could not write %s\n", record);
            shutdown_game();
            return 1;
        }
        std::printf("frames %d\nkills %d %d\nstate %016llx\nrollbacks %d\nmax_rollback %d\n", r.frames,
                    PLR[0].kills, PLR[1].kills, (unsigned long long)state_hash(), r.rollbacks,
                    r.max_rollback);
        shutdown_game();
        return 0;
    }
    Replay replay;
    ReplaySource replay_source(replay);
    if (replay_file) {
        std::string why;
        if (!load_replay(replay_file, replay, why)) {
            std::fprintf(stderr, "cannot play %s: %s\n", replay_file, why.c_str());
            shutdown_game();
            return 1;
        }
        if (!frames_given || frames > (int64_t)replay.frames) frames = (int)replay.frames;
        start_replay_match(replay, replay_source);
    } else {
        for (auto [index, value] : sets) jj[index] = value;
        // Keys held from frame 0 are down while the level loads too.
        for (const Hold &h : holds) headless::set_key(h.key, h.from == 0);
        start_match();
        for (int p = 0; p < 2; p++) set_driver(p, drivers[p]);
    }
    int n = 0;
    for (; n < frames; n++) {
        for (const Hold &h : holds) headless::set_key(h.key, !replay_file && n >= h.from && n < h.to);
        if (game_frame()) {
            n++;
            break;
        }
    }
    bool ok = true;
    if (replay_file && n == (int64_t)replay.frames && state_hash() != replay.end_hash) {
        std::fprintf(stderr, "%s played differently from its recording\n", replay_file);
        ok = false;
    }
    if (record && !save_replay(record, recording_finish())) {
        std::fprintf(stderr, "could not write %s\n", record);
        ok = false;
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
    for (int p = 0; p < 2; p++) set_input_source(p, nullptr);
    shutdown_game();
    return ok ? 0 : 1;
}
