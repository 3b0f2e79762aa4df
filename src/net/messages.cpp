#include "net/messages.h"

namespace net {

const MessageInfo MESSAGES[MSG::count] = {
    // hello: version, data hash
    {"hello", 1 + 2 + 8, true},
    // welcome: version, data hash, seed, input delay, the settings
    {"welcome", 1 + 2 + 8 + 4 + 1, true},
    // refuse: the reason, as text
    {"refuse", 1 + 1, true},
    // input: first frame, count, the sender's frame, frames it has of ours, actions
    {"input", 1 + 4 + 1 + 4 + 4, false},
    // hash: a confirmed frame and its state hash
    {"hash", 1 + 4 + 8, true},
    // ping and pong: the sender's clock in milliseconds, echoed
    {"ping", 1 + 4, false},
    {"pong", 1 + 4, false},
    // bye: why
    {"bye", 1 + 1, true},
};

int message_type(const std::vector<uint8_t> &m) {
    if (m.empty() || m[0] >= MSG::count) return -1;
    if ((int)m.size() < MESSAGES[m[0]].min_size) return -1;
    return m[0];
}

Writer &Writer::u8(uint32_t v) {
    b.push_back((uint8_t)v);
    return *this;
}
Writer &Writer::u16(uint32_t v) { return u8(v).u8(v >> 8); }
Writer &Writer::u32(uint32_t v) { return u16(v).u16(v >> 16); }
Writer &Writer::u64(uint64_t v) { return u32((uint32_t)v).u32((uint32_t)(v >> 32)); }
Writer &Writer::text(const std::string &s) {
    const size_t n = s.size() < 255 ? s.size() : 255;
    u8((uint32_t)n);
    b.insert(b.end(), s.begin(), s.begin() + (long)n);
    return *this;
}

bool Reader::take(size_t n) {
    if (!good || at > b.size() || b.size() - at < n) {
        good = false;
        return false;
    }
    return true;
}
uint32_t Reader::u8() { return take(1) ? b[at++] : 0; }
uint32_t Reader::u16() {
    uint32_t lo = u8();
    return lo | u8() << 8;
}
uint32_t Reader::u32() {
    uint32_t lo = u16();
    return lo | u16() << 16;
}
uint64_t Reader::u64() {
    uint64_t lo = u32();
    return lo | (uint64_t)u32() << 32;
}
std::string Reader::text() {
    const size_t n = u8();
    if (!take(n)) return std::string();
    std::string s(b.begin() + (long)at, b.begin() + (long)(at + n));
    at += n;
    return s;
}

}  // namespace net
