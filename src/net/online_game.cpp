/*
 * Runs a menu's request for online play: it turns the pending request into a connection setup,
 * keeps a waiting screen alive while the peer is sought, plays the match, keeps its replay and
 * tells the player how it ended. The request is read once and cleared, so it cannot start a second
 * match.
 */
#include "net/online_game.h"

#include "core/game_loop.h"
#include "core/records.h"
#include "gfx/gfx.h"
#include "input/replay.h"
#include "input/sources.h"
#include "menus/prefs.h"
#include "net/online.h"
#include "net/transport.h"
#include "platform/platform.h"

namespace net {

OnlineRequest online_request;

namespace {
enum : int {
    TEXT_COLOUR = 48, NOTE_COLOUR = 60,
    LINE_H = 14, TEXT_Y = 180,
    REDRAW_MS = 50,             // the waiting screen, shown this often
    NOTICE_MS = 2500,           // how long the end of a match is shown
};

std::string waiting_text;

void show_lines(const std::string &a, const std::string &b) {
    box(0, jsx, 0, jsy, 0);
    const std::string lines[2] = {a, b};
    for (int k = 0; k < 2; k++) {
        // The first call's result is the line's width, used to centre the real draw.
        const int w = wrt2(0, 0, (int)lines[k].size(), 0, 0, 0, lines[k].c_str());
        wrt2((jsx - w) / 2, TEXT_Y + k * LINE_H, (int)lines[k].size(), k ? NOTE_COLOUR : TEXT_COLOUR, 0, 0,
             lines[k].c_str());
    }
    fscr();
}

// Asked while waiting for the peer: Escape or the window's close button
// give up; the screen is kept alive meanwhile.
bool give_up() {
    // Time of the last redraw, kept across calls, so the waiting screen is redrawn at most once
    // per REDRAW_MS.
    static uint32_t shown = 0;
    if (now_ms() - shown >= (uint32_t)REDRAW_MS) {
        shown = now_ms();
        show_lines(waiting_text, "Escape cancels");
    }
    if (plat::close_requested()) jj[JJ::quit] = 1;
    return plat::key_down(KEY::ESC) || plat::close_requested();
}

void notice(const std::string &text) {
    graph(1);
    load_jpal(0, 0, 0);
    show_lines(text, "");
    // Holds the notice for NOTICE_MS in REDRAW_MS steps, cut short by a close request.
    for (int t = 0; t < NOTICE_MS && !plat::close_requested(); t += REDRAW_MS) plat::rest_ms(REDRAW_MS);
}
}  // namespace

bool play_requested_online() {
    const OnlineRequest r = online_request;
    online_request = OnlineRequest();
    OnlineConfig c;
    c.hosting = r.ask == ASK::host;
    // A port of 0 in the request falls back to the saved preference.
    c.port = r.port ? r.port : prefs[PREF::net_port];
    c.input_delay = prefs[PREF::net_input_delay];
    c.cancel = give_up;
    if (!c.hosting && !parse_address(r.address, &c.address, &c.port)) {
        notice("Not an address to join: " + r.address);
        return false;
    }
    graph(1);
    waiting_text = c.hosting ? "Hosting on port " + std::to_string(c.port) + ": waiting for the other player"
                             : "Joining " + c.address + ":" + std::to_string(c.port) + "...";
    jj[JJ::players] = 2;
    const OnlineResult res = play_online(c);
    const bool played = res.end != END::no_peer && res.end != END::refused;
    // A match counts as played unless no peer came or it was refused.
    if (played && res.end != END::desync) keep_replay(recording_finish());   // a desync kept its own
    if (jj[JJ::quit] == 1) return played;
    // A decided match needs no notice, and neither does a wait the player cancelled with Escape.
    if (res.end != END::decided && !res.message.empty() && !(res.end == END::no_peer && plat::key_down(KEY::ESC)))
        notice(res.message);
    return played;
}

}  // namespace net
