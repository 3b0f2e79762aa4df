// What the two peers say to each other: one table of message types, and
// byte writers and readers that never read past a message's end.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace net {

enum : uint16_t { PROTOCOL_VERSION = 1 };

namespace MSG {
enum : uint8_t { hello, welcome, refuse, input, hash, ping, pong, bye, count };
}

struct MessageInfo {
    const char *name;
    int min_size;       // bytes, the type byte included
    bool reliable;      // sent on ENet's reliable channel
};
// Indexed by MSG.
extern const MessageInfo MESSAGES[MSG::count];
// The type of a received message, or -1 when it is too short or unknown.
int message_type(const std::vector<uint8_t> &m);

// Why a peer leaves: carried by bye.
namespace BYE {
enum : uint8_t { left, finished, desync };
}

class Writer {
public:
    explicit Writer(uint8_t type) { u8(type); }
    Writer &u8(uint32_t v);
    Writer &u16(uint32_t v);
    Writer &u32(uint32_t v);
    Writer &u64(uint64_t v);
    Writer &text(const std::string &s);   // a length byte, then the bytes
    const std::vector<uint8_t> &bytes() const { return b; }

private:
    std::vector<uint8_t> b;
};

// Reads after the type byte. Past the end every read gives 0 and ok() turns
// false.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t> &m) : b(m), at(1) {}
    uint32_t u8();
    uint32_t u16();
    uint32_t u32();
    uint64_t u64();
    std::string text();
    bool ok() const { return good; }

private:
    bool take(size_t n);
    const std::vector<uint8_t> &b;
    size_t at;
    bool good = true;
};

}  // namespace net
