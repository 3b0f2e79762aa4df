// The wire between the two peers: one ENet connection over UDP, with a test
// mode that holds back and drops outgoing packets to play a poor line on
// one machine.
#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace net {

enum : int { DEFAULT_PORT = 25400 };

// The poor line of the test mode (--net-delay, --net-jitter, --net-loss).
struct LineTest {
    int delay_ms = 0, jitter_ms = 0, loss_percent = 0;
};
extern LineTest line_test;

// Milliseconds of a steady clock: the network's own time, never the game's.
uint32_t now_ms();

// What the online match talks through; tests put a fake in its place.
class Link {
public:
    virtual ~Link() = default;
    virtual void send(const std::vector<uint8_t> &msg, bool reliable) = 0;
    // The next message that arrived, pumping the connection first; false
    // when none is waiting.
    virtual bool receive(std::vector<uint8_t> &msg) = 0;
    // False once the other side has closed the connection.
    virtual bool open() const = 0;
    // Services the line for up to `ms` milliseconds; what arrives waits.
    virtual void wait(int ms) = 0;
};

class EnetLink : public Link {
public:
    ~EnetLink() override;
    // Listens on `port` and waits for one peer until it connects, `timeout_ms`
    // pass, or `cancel` answers true (it is asked every few milliseconds).
    // nullptr with *error set when no peer came.
    static EnetLink *host(int port, int timeout_ms, bool (*cancel)(), std::string *error);
    // Connects to address:port.
    static EnetLink *join(const std::string &address, int port, int timeout_ms, bool (*cancel)(),
                          std::string *error);

    void send(const std::vector<uint8_t> &msg, bool reliable) override;
    bool receive(std::vector<uint8_t> &msg) override;
    bool open() const override { return peer_open; }
    void wait(int ms) override { pump(ms); }
    // Sends what is queued, then closes politely.
    void close();

private:
    EnetLink() = default;
    void pump(int wait_ms);
    void flush_due();

    struct Held {
        uint32_t due;
        std::vector<uint8_t> bytes;
        bool reliable;
    };
    void *host_ = nullptr;   // ENetHost
    void *peer_ = nullptr;   // ENetPeer
    bool peer_open = false;
    std::deque<std::vector<uint8_t>> inbox;
    std::vector<Held> held;
    std::mt19937 line_rng{12345};
};

// "host:port" or "host" (the default port) into its parts; false when the
// port is not a number in 1..65535 or the host is empty.
bool parse_address(const std::string &text, std::string *host, int *port);

}  // namespace net
