#include "datafile.h"

#include "bake_util.h"

namespace bake {

namespace {

void be32(std::vector<uint8_t> &b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
}
void be16(std::vector<uint8_t> &b, uint32_t v) {
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
}
void id(std::vector<uint8_t> &b, const char (&four)[5]) {
    for (int k = 0; k < 4; ++k) b.push_back(uint8_t(four[k]));
}

}  // namespace

// Layout: packfile magic for "not compressed" ("slh."), "ALL.", the object
// count, then per object an optional property list followed by the type,
// raw size, unpacked size (equal: no compression) and the body. All numbers
// are big-endian.
std::vector<uint8_t> encode_sample_datafile(const std::vector<DatSample> &samples) {
    std::vector<uint8_t> b;
    id(b, "slh.");
    id(b, "ALL.");
    be32(b, uint32_t(samples.size()));
    for (const DatSample &s : samples) {
        if (s.data.empty()) throw BakeError("sample " + s.name + " is empty");
        if (s.freq <= 0 || s.freq > 0xFFFF) throw BakeError("sample " + s.name + " has a bad frequency");
        id(b, "prop");
        id(b, "NAME");
        be32(b, uint32_t(s.name.size()));
        b.insert(b.end(), s.name.begin(), s.name.end());
        uint32_t body = 2 + 2 + 4 + uint32_t(s.data.size());
        id(b, "SAMP");
        be32(b, body);
        be32(b, body);
        be16(b, 8);  // bits; negative would mean stereo
        be16(b, uint32_t(s.freq));
        be32(b, uint32_t(s.data.size()));
        b.insert(b.end(), s.data.begin(), s.data.end());
    }
    return b;
}

}  // namespace bake
