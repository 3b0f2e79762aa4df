// Online play in the game's window: what the menu or the command line asked
// for, the wait for the other player, the match, and how it ended.
#pragma once
#include <string>

namespace net {

namespace ASK {
enum : int { nothing, host, join };
}

struct OnlineRequest {
    int ask = ASK::nothing;
    int port = 0;               // 0: the port of the settings
    std::string address;        // to join: "host" or "host:port"
};
extern OnlineRequest online_request;

// Plays the requested match (and forgets the request). Answers false when
// no match was played, after telling the player why.
bool play_requested_online();

}  // namespace net
