// Online play: two machines, one match, kept in step by rollback over UDP.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "input/source.h"

namespace net {

enum : int {
    SILENCE_MS = 5000,          // this long without a packet ends the match
    HANDSHAKE_MS = 5000,
    POOR_RTT_MS = 150,          // above this the connection is shown as poor
};

struct OnlineConfig {
    bool hosting = true;
    std::string address;        // the host to join
    int port = 0;
    InputSource *local = nullptr;   // who drives the local player; nullptr: the keyboard
    int local_driver = 0;       // a computer player (a DRIVER value) in place of `local`
    int frame_limit = -1;       // stop after this many frames (-1: play the match out)
    bool headless = false;      // nothing drawn or shown
    int input_delay = 2;        // the host's choice rules
    bool (*cancel)() = nullptr; // asked while waiting for the peer
    uint32_t seed = 1;          // the host's seed for the match
    int upset_from = -1;        // tests: from this frame on this machine's game drifts off the other's
};

namespace END {
enum : int { decided, frames_done, left, quit, lost, desync, refused, no_peer };
}

struct OnlineResult {
    int end = END::no_peer;
    std::string message;        // what the player is told
    int local_player = 0;
    int frames = 0, rollbacks = 0, max_rollback = 0;
};

// Connects, agrees on versions, data, settings and seed, then plays the
// match to its end. The settings and seed of the host are in place
// afterwards on both machines, and the match's recording holds the action
// sets both sides confirmed.
OnlineResult play_online(const OnlineConfig &c);


}  // namespace net
