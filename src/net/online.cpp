// Online play: the handshake, the match loop around the rollback session,
// desync and silence checks, and what the player is shown of the line.
#include "net/online.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <thread>

#include "bot/bot.h"
#include "core/files.h"
#include "core/game_loop.h"
#include "core/random.h"
#include "core/records.h"
#include "core/state_hash.h"
#include "gfx/gfx.h"
#include "input/gamepad.h"
#include "input/keyboard.h"
#include "input/replay.h"
#include "input/sources.h"
#include "menus/prefs.h"
#include "modes/mode_common.h"
#include "net/game_sim.h"
#include "net/messages.h"
#include "net/rollback.h"
#include "net/transport.h"
#include "platform/platform.h"

namespace net {

namespace {

enum : int {
    FRAME_MS = 20,              // online frames when no frame time is set
    RESEND_FRAMES = 8,          // each input packet repeats this many frames
    PING_EVERY_MS = 250,
    LINGER_MS = 3000,           // after the end, how long to help the peer finish
    SYNC_STRETCH_MS = 4,        // a frame this much longer while ahead of the peer
    KEPT_HASHES = 32,
    COL_NET = 17, COL_WARN = 40,
    STATUS_Y = 2, STATUS_LINE_H = 10,
    SETUP_SHOWN_FRAMES = 200,   // the host's setup, told for the first frames
};
constexpr double RTT_SMOOTH = 0.8;
constexpr float UPSET_STEP = 0.25f;   // how far a test's upset game drifts a frame

// The local person on player 1's keys and pad of this machine, whichever
// side he plays: the host's settings (key bindings included) rule the
// match, so the keys are taken before they arrive.
class LocalKeys : public InputSource {
public:
    enum : int { ACTIONS = 7 };   // in action bit order, every other binding
    int keys[ACTIONS];
    LocalKeys() {
        for (int k = 0; k < ACTIONS; k++) keys[k] = jj[JJ::keys + 2 * k];
    }
    ActionSet next(int, int) override {
        ActionSet a = 0;
        for (int k = 0; k < ACTIONS; k++)
            if (plat::key_down(keys[k])) a |= (ActionSet)(1 << k);
        return a | pad_actions(0);
    }
};

std::vector<uint8_t> input_message(const RollbackSession &s) {
    const int last = s.local_known();
    const int first = std::max(0, last - RESEND_FRAMES);
    Writer w(MSG::input);
    w.u32((uint32_t)first).u8((uint32_t)(last - first)).u32((uint32_t)s.frame()).u32((uint32_t)s.confirmed());
    for (int f = first; f < last; f++) w.u8(s.local_at(f));
    return w.bytes();
}

std::vector<uint8_t> welcome_message(uint64_t seed, int delay) {
    Writer w(MSG::welcome);
    w.u16(PROTOCOL_VERSION).u64(data_files_hash()).u64(seed).u8((uint32_t)delay);
    for (int k = 0; k < JJ_SIZE; k++) w.u32((uint32_t)jj[k]);
    return w.bytes();
}

std::string hex(uint64_t v) {
    char b[20];
    std::snprintf(b, sizeof b, "%016llx", (unsigned long long)v);
    return b;
}

// Waits for one message of the handshake; false on silence or a closed line.
bool wait_message(Link &link, std::vector<uint8_t> &m) {
    const uint32_t start = now_ms();
    while (now_ms() - start < (uint32_t)HANDSHAKE_MS && link.open()) {
        if (link.receive(m) && message_type(m) >= 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// What differs between our version and data and the peer's, or "".
std::string difference(uint32_t version, uint64_t data) {
    if (version != PROTOCOL_VERSION)
        return "The other game speaks network version " + std::to_string(version) + ", this one " +
               std::to_string(PROTOCOL_VERSION) + ".";
    if (data != data_files_hash())
        return "The other game has different data files (" + hex(data) + ", here " + hex(data_files_hash()) + ").";
    return "";
}

// Host: hello in, welcome (or refuse) out. Joiner: the reverse. On success
// the host's settings and seed are in place.
bool handshake(Link &link, const OnlineConfig &c, int *delay, uint64_t *seed, std::string *why) {
    std::vector<uint8_t> m;
    if (c.hosting) {
        if (!wait_message(link, m) || message_type(m) != MSG::hello) {
            *why = "The other game did not introduce itself.";
            return false;
        }
        Reader r(m);
        const uint32_t version = r.u16();
        const uint64_t data = r.u64();
        *why = difference(version, data);
        if (!why->empty()) {
            link.send(Writer(MSG::refuse).text(*why).bytes(), true);
            return false;
        }
        *delay = c.input_delay;
        *seed = jrand_state();
        link.send(welcome_message(*seed, *delay), true);
        return true;
    }
    link.send(Writer(MSG::hello).u16(PROTOCOL_VERSION).u64(data_files_hash()).bytes(), true);
    if (!wait_message(link, m)) {
        *why = "The host did not answer.";
        return false;
    }
    Reader r(m);
    if (message_type(m) == MSG::refuse) {
        *why = "The host refused: " + r.text();
        return false;
    }
    if (message_type(m) != MSG::welcome) {
        *why = "The host said something unexpected.";
        return false;
    }
    const uint32_t version = r.u16();
    const uint64_t data = r.u64();
    *why = difference(version, data);
    if (!why->empty()) return false;
    *seed = r.u64();
    *delay = (int)r.u8();
    int32_t settings[JJ_SIZE];
    for (int k = 0; k < JJ_SIZE; k++) settings[k] = (int32_t)r.u32();
    if (!r.ok()) {
        *why = "The host's settings did not arrive whole.";
        return false;
    }
    std::memcpy(jj, settings, sizeof jj);
    return true;
}

void draw_status(const std::string &text, bool warn, int line = 0) {
    const int w = wrt2(0, 0, (int)text.size(), 0, 0, 0, text.c_str());
    wrt2((jsx - w) / 2, STATUS_Y + line * STATUS_LINE_H, (int)text.size(), warn ? COL_WARN : COL_NET, 0, 0,
         text.c_str());
}

// The host's setup, shown as the match begins: what the joiner plays.
std::string setup_line() {
    static const char *const MODES[] = {"Deathmatch", "King of the hill", "Capture the flag"};
    const int mode = jj[JJ::mode] >= MODE_DEATHMATCH && jj[JJ::mode] <= MODE_CTF ? jj[JJ::mode] : MODE_DEATHMATCH;
    std::string line = std::string(MODES[mode - MODE_DEATHMATCH]) + " on level " + std::to_string(jj[JJ::level]);
    if (mode == MODE_DEATHMATCH)
        line += ": " + std::to_string(jj[JJ::kill_limit]) + " kills or " + std::to_string(jj[JJ::time_limit]) +
                " minutes";
    return line;
}

}  // namespace

void GameSimulation::step(const ActionSet a[2], bool live) {
    feed.actions[0] = a[0];
    feed.actions[1] = a[1];
    live_effects = live;
    simulate_frame();
    live_effects = true;
}

bool GameSimulation::finished() { return jj[JJ::winner] != -1; }

OnlineResult play_online(const OnlineConfig &c) {
    OnlineResult res;
    std::string why;
    std::unique_ptr<EnetLink> link(c.hosting ? EnetLink::host(c.port, -1, c.cancel, &why)
                                             : EnetLink::join(c.address, c.port, HANDSHAKE_MS, c.cancel, &why));
    if (!link) {
        res.end = END::no_peer;
        res.message = why;
        return res;
    }
    LocalKeys keys;   // before the host's settings replace this machine's
    int delay = 2;
    uint64_t seed = 0;
    if (!handshake(*link, c, &delay, &seed, &why)) {
        res.end = END::refused;
        res.message = why;
        link->close();
        return res;
    }
    const int me = c.hosting ? 0 : 1;
    res.local_player = me;

    start_match_at(seed);
    // Each machine shows its own player in the whole window.
    if (!c.headless) {
        solo_view = me + 1;
        psx = jsx;
    }

    GameSimulation sim;
    InputSource *old[2] = {input_source(0), input_source(1)};
    set_input_source(0, &sim.feed);
    set_input_source(1, &sim.feed);
    InputSource *local = c.local ? c.local : &keys;
    if (c.local_driver >= DRIVER::bot_easy && c.local_driver <= DRIVER::bot_hard)
        local = make_bot(me, c.local_driver, (uint32_t)(seed ^ seed >> 32));
    std::vector<uint16_t> record;   // confirmed frames: player 0 low, player 1 high byte

    RollbackSession s(sim, me, delay);
    if (c.frame_limit >= 0) s.set_frame_limit(c.frame_limit);

    std::map<int, uint64_t> mine, theirs;
    uint32_t last_heard = now_ms(), last_ping = 0;
    double rtt = 0;
    int peer_frame = 0, peer_has = 0;
    bool peer_done = false, over = false;
    const int frame_ms = timer_rest > 0 ? timer_rest : FRAME_MS;
    uint32_t next_tick = now_ms();
    std::vector<uint8_t> m;

    while (!over) {
        // ---- what the peer said ----
        while (link->receive(m)) {
            last_heard = now_ms();
            const int type = message_type(m);
            Reader r(m);
            if (type == MSG::input) {
                const int first = (int)r.u32(), n = (int)r.u8();
                peer_frame = (int)r.u32();
                peer_has = std::max(peer_has, (int)r.u32());
                for (int k = 0; k < n; k++) {
                    const ActionSet a = (ActionSet)(r.u8() & ACT::all);
                    if (r.ok()) s.add_remote(first + k, a);
                }
            } else if (type == MSG::hash) {
                const int f = (int)r.u32();
                theirs[f] = r.u64();
                if (theirs.size() > KEPT_HASHES) theirs.erase(theirs.begin());
            } else if (type == MSG::ping) {
                link->send(Writer(MSG::pong).u32(r.u32()).bytes(), false);
            } else if (type == MSG::pong) {
                const double sample = (double)(now_ms() - r.u32());
                rtt = rtt == 0 ? sample : rtt * RTT_SMOOTH + sample * (1 - RTT_SMOOTH);
            } else if (type == MSG::bye) {
                const int reason = (int)r.u8();
                peer_done = true;
                if (reason == BYE::desync) {
                    res.end = END::desync;
                    res.message = "The two games differ: the match is stopped.";
                }
            }
        }
        for (auto &[f, h] : mine) {
            auto it = theirs.find(f);
            if (it != theirs.end() && it->second != h) {
                res.end = END::desync;
                res.message = "The two games differ at frame " + std::to_string(f) + ": the match is stopped.";
                link->send(Writer(MSG::bye).u8(BYE::desync).bytes(), true);
            }
        }
        if (res.end == END::desync) break;

        // ---- ours ----
        if (!c.headless && plat::key_down(KEY::ESC)) {
            res.end = END::quit;
            res.message = "You left the match.";
            link->send(Writer(MSG::bye).u8(BYE::left).bytes(), true);
            break;
        }
        if (!c.headless && plat::close_requested()) {
            jj[JJ::quit] = 1;
            res.end = END::quit;
            link->send(Writer(MSG::bye).u8(BYE::left).bytes(), true);
            break;
        }
        while (s.wants_local()) s.add_local((ActionSet)(local->next(me, s.local_known()) & ACT::all));
        link->send(input_message(s), false);
        if (now_ms() - last_ping >= (uint32_t)PING_EVERY_MS) {
            last_ping = now_ms();
            link->send(Writer(MSG::ping).u32(last_ping).bytes(), false);
        }

        const bool stepped = s.advance();
        if (c.upset_from >= 0 && s.frame() >= c.upset_from) PLR[me].x += UPSET_STEP;
        int hf;
        uint64_t hh;
        while (s.take_hash(&hf, &hh)) {
            mine[hf] = hh;
            if (mine.size() > KEPT_HASHES) mine.erase(mine.begin());
            link->send(Writer(MSG::hash).u32((uint32_t)hf).u64(hh).bytes(), true);
        }
        // Every frame both sides know for sure goes into the record.
        while ((int)record.size() < std::min(s.frame(), s.confirmed())) {
            ActionSet a[2];
            s.actions_at((int)record.size(), a);
            record.push_back((uint16_t)(a[0] | a[1] << 8));
        }

        // ---- the end ----
        const bool confirmed_now = s.confirmed() >= s.frame();
        if (confirmed_now && (sim.finished() || (c.frame_limit >= 0 && s.frame() >= c.frame_limit))) {
            res.end = sim.finished() ? END::decided : END::frames_done;
            // Stay a moment, so the peer gets the actions it still lacks.
            const uint32_t start = now_ms();
            while (peer_has < s.frame() && !peer_done && now_ms() - start < (uint32_t)LINGER_MS &&
                   link->open()) {
                link->send(input_message(s), false);
                while (link->receive(m))
                    if (message_type(m) == MSG::input) {
                        Reader r(m);
                        r.u32();
                        r.u8();
                        r.u32();
                        peer_has = std::max(peer_has, (int)r.u32());
                    } else if (message_type(m) == MSG::bye) {
                        peer_done = true;
                    }
                std::this_thread::sleep_for(std::chrono::milliseconds(frame_ms));
            }
            link->send(Writer(MSG::bye).u8(BYE::finished).bytes(), true);
            break;
        }
        if (peer_done || !link->open()) {
            // A peer that said goodbye may still have sent all we need.
            if (stepped) continue;
            res.end = END::left;
            res.message = "The other player left the match.";
            break;
        }
        if (now_ms() - last_heard > (uint32_t)SILENCE_MS) {
            res.end = END::lost;
            res.message = "The connection was lost: nothing heard for 5 seconds.";
            break;
        }

        // ---- shown ----
        if (!c.headless) {
            present_frame();
            if (!stepped) draw_status("Waiting for the other player...", true);
            else if (rtt > POOR_RTT_MS)
                draw_status("Poor connection: " + std::to_string((int)rtt) + " ms", true);
            else
                draw_status(std::to_string((int)rtt) + " ms", false);
            if (s.frame() < SETUP_SHOWN_FRAMES) draw_status(setup_line(), false, 1);
            fscr();
        }

        // ---- paced ----
        // Ahead of the peer (its frame, half a round trip on), a frame runs a
        // little longer, so neither side keeps waiting for the other.
        const int ahead = s.frame() - (peer_frame + (int)(rtt / 2) / frame_ms);
        next_tick += (uint32_t)(frame_ms + (ahead > 1 ? SYNC_STRETCH_MS : 0));
        if ((int32_t)(now_ms() - next_tick) > frame_ms * 4) next_tick = now_ms();   // fell behind: no burst
        // The line is serviced while waiting, so held packets leave on time.
        while ((int32_t)(next_tick - now_ms()) > 0) link->wait(1);
    }

    // Frames re-run by rollbacks went into the recording too: it is made
    // again from what both sides confirmed.
    recording_begin(match_start.seed, match_start.settings);
    for (size_t f = 0; f < record.size(); f++)
        recording_add((int)f, (ActionSet)(record[f] & 0xff), (ActionSet)(record[f] >> 8));
    // Each side keeps its own, so the two can be set side by side.
    if (res.end == END::desync) {
        const std::string kept = keep_replay(recording_finish());
        if (!kept.empty()) res.message += " The replay is kept in " + kept + ".";
    }
    res.frames = s.frame();
    res.rollbacks = s.rollbacks();
    res.max_rollback = s.max_rollback();
    link->close();
    set_input_source(0, old[0]);
    set_input_source(1, old[1]);
    solo_view = 0;
    return res;
}

}  // namespace net
