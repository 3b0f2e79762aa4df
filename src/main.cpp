// The game's entry: the command line, then the game.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/game_loop.h"
#include "net/online_game.h"

#ifndef GROLMS_VERSION
#define GROLMS_VERSION "dev"
#endif

namespace {

enum : int { EXIT_USAGE = 2, MAX_SCALE = 8, MAX_PORT = 65535 };

struct Option {
    const char *name;
    const char *value;          // the name of its value, nullptr for a switch
    const char *help;
    // Applies the option; false when its value is not acceptable.
    bool (*apply)(const char *value);
    bool value_optional = false;   // the value may be left out (nullptr then)
};

bool show_help(const char *);
bool show_version(const char *) {
    std::printf("grolms %s\n", GROLMS_VERSION);
    std::exit(0);
}
bool want_fullscreen(const char *) {
    launch.fullscreen = 1;
    return true;
}
bool want_window(const char *) {
    launch.fullscreen = 0;
    return true;
}
bool want_replay(const char *v) {
    launch.replay = v;
    return true;
}
bool want_scale(const char *v) {
    char *end = nullptr;
    long n = std::strtol(v, &end, 10);
    if (end == v || *end || n < 1 || n > MAX_SCALE) return false;
    launch.scale = (int)n;
    return true;
}
bool want_host(const char *v) {
    net::online_request = net::OnlineRequest();
    net::online_request.ask = net::ASK::host;
    if (!v) return true;
    char *end = nullptr;
    long n = std::strtol(v, &end, 10);
    if (end == v || *end || n < 1 || n > MAX_PORT) return false;
    net::online_request.port = (int)n;
    return true;
}
bool want_join(const char *v) {
    net::online_request = net::OnlineRequest();
    net::online_request.ask = net::ASK::join;
    net::online_request.address = v;
    return true;
}

// One row per option: new ones are a row here.
const Option OPTIONS[] = {
    {"--help", nullptr, "show this list and exit", show_help},
    {"--version", nullptr, "print the version and exit", show_version},
    {"--fullscreen", nullptr, "start fullscreen (Alt+Enter or F11 switches)", want_fullscreen},
    {"--window", nullptr, "start in a window", want_window},
    {"--scale", "N", "open the window at N times the game's size (1..8)", want_scale},
    {"--replay", "FILE", "watch a recorded match, then quit", want_replay},
    {"--host", "[PORT]", "host an online match (port 25400 unless given)", want_host, true},
    {"--join", "ADDRESS[:PORT]", "join the online match hosted at ADDRESS", want_join},
};

void usage(FILE *out) {
    std::fprintf(out, "Usage: grolms [options]\n\nOptions:\n");
    for (const Option &o : OPTIONS) {
        char left[40];
        std::snprintf(left, sizeof left, "%s%s%s", o.name, o.value ? " " : "", o.value ? o.value : "");
        std::fprintf(out, "  %-22s %s\n", left, o.help);
    }
}

bool show_help(const char *) {
    usage(stdout);
    std::exit(0);
}

// Applies the command line; false (after the usage on standard error) when
// something in it is not an option or lacks a good value.
bool parse(int argc, char **argv) {
    for (int i = 1; i < argc; i++) {
        const Option *hit = nullptr;
        for (const Option &o : OPTIONS)
            if (!std::strcmp(argv[i], o.name)) hit = &o;
        const char *value = nullptr;
        if (hit && hit->value) {
            const bool given = i + 1 < argc && !(hit->value_optional && argv[i + 1][0] == '-');
            value = given ? argv[++i] : nullptr;
        }
        if (!hit || (hit->value && !value && !hit->value_optional) || !hit->apply(value)) {
            if (!hit)
                std::fprintf(stderr, "grolms: unknown option %s\n", argv[i]);
            else
                std::fprintf(stderr, "grolms: %s needs %s\n", hit->name, hit->value ? hit->value : "no value");
            usage(stderr);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char **argv) {
    if (!parse(argc, argv)) return EXIT_USAGE;
    return grolms_main(argc, argv);
}
