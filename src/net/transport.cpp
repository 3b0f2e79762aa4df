/*
 * Implements EnetLink over a single-peer ENet host. host and join create it and pump until a peer
 * connects. pump turns ENet events into peer state and a queue of received messages. send puts
 * each message on a held list, where the test line adds delay, jitter and loss, and flush_due
 * hands due packets to ENet. Reliable messages use channel 0 and unreliable ones channel 1. now_ms
 * is the clock for every timeout and due time.
 */
#include "net/transport.h"

#include <enet/enet.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace net {

LineTest line_test;

namespace {
enum : int {
    CHANNELS = 2,               // 0 reliable, 1 unreliable
    CH_RELIABLE = 0, CH_FAST = 1,
    POLL_MS = 5,
    ENET_TIMEOUT_MIN_MS = 5000, ENET_TIMEOUT_MAX_MS = 10000,
};

bool enet_ready() {
    // Initialised on the first call only. A failure is remembered and never retried.
    static bool ready = enet_initialize() == 0;
    return ready;
}

EnetLink *fail(std::string *error, const std::string &why) {
    if (error) *error = why;
    return nullptr;
}
}  // namespace

uint32_t now_ms() {
    using namespace std::chrono;
    // Counts from the first call. The 32-bit result wraps, so callers compare differences of it,
    // not raw values.
    static const steady_clock::time_point start = steady_clock::now();
    return (uint32_t)duration_cast<milliseconds>(steady_clock::now() - start).count();
}

bool parse_address(const std::string &text, std::string *host, int *port) {
    // The last colon splits the text. Without a colon, substr(0, npos) keeps the whole text as
    // host. *host and *port are written even when false is returned.
    const size_t colon = text.rfind(':');
    *port = DEFAULT_PORT;
    *host = text.substr(0, colon);
    if (colon != std::string::npos) {
        const std::string p = text.substr(colon + 1);
        if (p.empty() || p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos)
            return false;
        *port = std::atoi(p.c_str());
        // Example: "box:99999" passes the five-digit check but fails here.
        if (*port < 1 || *port > 65535) return false;
    }
    return !host->empty();
}

EnetLink *EnetLink::host(int port, int timeout_ms, bool (*cancel)(), std::string *error) {
    if (!enet_ready()) return fail(error, "The network could not be started.");
    ENetAddress a;
    a.host = ENET_HOST_ANY;
    a.port = (enet_uint16)port;
    // One peer slot and two channels. The zero bandwidth arguments leave ENet's rates unlimited.
    ENetHost *h = enet_host_create(&a, 1, CHANNELS, 0, 0);
    if (!h) return fail(error, "Port " + std::to_string(port) + " is in use or cannot be opened.");
    EnetLink *link = new EnetLink;
    link->host_ = h;
    const uint32_t start = now_ms();
    while (!link->peer_open) {
        if (cancel && cancel()) {
            // Deleting the link destroys the ENet host through the destructor.
            delete link;
            return fail(error, "Hosting was cancelled.");
        }
        // A negative timeout waits until a peer comes or cancel answers true.
        if (timeout_ms >= 0 && (int)(now_ms() - start) > timeout_ms) {
            delete link;
            return fail(error, "Nobody joined.");
        }
        link->pump(POLL_MS);
    }
    return link;
}

EnetLink *EnetLink::join(const std::string &address, int port, int timeout_ms, bool (*cancel)(),
                         std::string *error) {
    if (!enet_ready()) return fail(error, "The network could not be started.");
    ENetAddress a;
    if (enet_address_set_host(&a, address.c_str()) != 0)
        return fail(error, "Unknown address: " + address + ".");
    a.port = (enet_uint16)port;
    ENetHost *h = enet_host_create(nullptr, 1, CHANNELS, 0, 0);
    if (!h) return fail(error, "The network could not be started.");
    EnetLink *link = new EnetLink;
    link->host_ = h;
    // This only starts the handshake; peer_open turns true when pump sees the CONNECT event.
    // Unlike host, the timeout below applies even when negative.
    ENetPeer *p = enet_host_connect(h, &a, CHANNELS, 0);
    if (!p) {
        delete link;
        return fail(error, "The network could not be started.");
    }
    const uint32_t start = now_ms();
    while (!link->peer_open) {
        if ((cancel && cancel()) || (int)(now_ms() - start) > timeout_ms) {
            delete link;
            return fail(error, "No game answered at " + address + ":" + std::to_string(port) + ".");
        }
        link->pump(POLL_MS);
    }
    return link;
}

EnetLink::~EnetLink() {
    // Drops the peer at once. Packets still on the held list are not sent unless close ran first.
    if (peer_ && peer_open) enet_peer_disconnect_now((ENetPeer *)peer_, 0);
    if (host_) {
        enet_host_flush((ENetHost *)host_);
        enet_host_destroy((ENetHost *)host_);
    }
}

void EnetLink::close() {
    // A due time of zero makes every held packet due, so the test line's delay does not hold back
    // the last messages.
    for (Held &h : held) h.due = 0;
    flush_due();
    if (peer_ && peer_open) {
        enet_peer_disconnect_later((ENetPeer *)peer_, 0);
        // A moment for the last packets and the goodbye to leave.
        const uint32_t start = now_ms();
        while (peer_open && now_ms() - start < 200) pump(POLL_MS);
        // Cleared whether or not the goodbye was answered, so the destructor does not disconnect
        // again.
        peer_open = false;
    }
}

void EnetLink::pump(int wait_ms) {
    ENetEvent e;
    ENetHost *h = (ENetHost *)host_;
    flush_due();
    int wait = wait_ms;
    // Only the first service call blocks. After an event the wait drops to zero, so the remaining
    // queued events are drained without waiting.
    while (enet_host_service(h, &e, (enet_uint32)wait) > 0) {
        wait = 0;
        switch (e.type) {
        case ENET_EVENT_TYPE_CONNECT:
            if (peer_open) {   // one peer only
                enet_peer_disconnect_now(e.peer, 0);
                break;
            }
            peer_ = e.peer;
            peer_open = true;
            // Silence is judged by the match (5 s), not by ENet's give-up.
            enet_peer_timeout(e.peer, 0, ENET_TIMEOUT_MIN_MS, ENET_TIMEOUT_MAX_MS);
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            // The bytes are copied out because the packet is destroyed right after. Packets from
            // any other peer are dropped.
            if (e.peer == peer_)
                inbox.emplace_back(e.packet->data, e.packet->data + e.packet->dataLength);
            enet_packet_destroy(e.packet);
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            if (e.peer == peer_) {
                peer_open = false;
                peer_ = nullptr;
            }
            break;
        default: break;
        }
    }
}

void EnetLink::flush_due() {
    // While no peer is connected, held packets stay queued.
    if (!peer_ || !peer_open) return;
    const uint32_t now = now_ms();
    bool sent = false;
    for (size_t i = 0; i < held.size();) {
        // The signed difference keeps the test right across the clock's wrap: a packet due 30 ms
        // from now gives -30 and waits.
        if ((int32_t)(now - held[i].due) >= 0) {
            const Held &m = held[i];
            ENetPacket *p = enet_packet_create(m.bytes.data(), m.bytes.size(),
                                               m.reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
            enet_peer_send((ENetPeer *)peer_, m.reliable ? CH_RELIABLE : CH_FAST, p);
            // i is not advanced after an erase, so the next packet is checked at the same index.
            // Due packets go out in list order, so jitter can send them in another order than they
            // were given.
            held.erase(held.begin() + (long)i);
            sent = true;
        } else {
            i++;
        }
    }
    // Pushes the packets out now instead of at the next service call.
    if (sent) enet_host_flush((ENetHost *)host_);
}

void EnetLink::send(const std::vector<uint8_t> &msg, bool reliable) {
    const LineTest &t = line_test;
    // The test line loses only what ENet would not send again anyway.
    if (!reliable && t.loss_percent > 0 && (int)(line_rng() % 100) < t.loss_percent) return;
    int d = t.delay_ms;
    // Spreads the delay over delay ± jitter: a delay of 100 and jitter of 20 give 80..120 ms. A
    // result below zero is clamped to zero.
    if (t.jitter_ms > 0) d += (int)(line_rng() % (2 * t.jitter_ms + 1)) - t.jitter_ms;
    if (d < 0) d = 0;
    // Even with no test delay, the packet goes through the held list and flush_due sends it at
    // once.
    held.push_back({now_ms() + (uint32_t)d, msg, reliable});
    flush_due();
}

bool EnetLink::receive(std::vector<uint8_t> &msg) {
    // Services the connection without blocking, and only when nothing is already waiting.
    if (inbox.empty()) pump(0);
    if (inbox.empty()) return false;
    msg = std::move(inbox.front());
    inbox.pop_front();
    return true;
}

}  // namespace net
