/*
 * Reads an uncompressed Allegro datafile into signed 16-bit samples. parse checks the two magic
 * words and the object count, then walks each object: it skips the property records in front of
 * it, refuses compressed bodies, and passes the SAMP bodies of the leading run to read_sample for
 * conversion. Every read goes through Cursor, whose cut flag stays set after any short read, so a
 * check can follow a group of reads. load reads the whole file into memory, parses it and puts the
 * path in front of any message.
 */
#include "platform/datafile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace datafile {

namespace {

// Four-letter ids as the format writes them, big-endian.
constexpr uint32_t id(const char (&s)[5]) {
    // Packs the first character into the top byte, so the value equals what Cursor::u32 reads from
    // the same four bytes in the file.
    return (uint32_t)s[0] << 24 | (uint32_t)s[1] << 16 | (uint32_t)s[2] << 8 | (uint32_t)s[3];
}
enum : uint32_t {
    MAGIC_PLAIN = id("slh."), MAGIC_PACKED = id("slh!"), MAGIC_ALL = id("ALL."),
    ID_PROP = id("prop"), ID_SAMP = id("SAMP"),
};
enum : uint32_t {
    MAX_OBJECTS = 4096,           // far beyond any sound set; guards a bad count
    MAX_PROPERTY = 1 << 16,       // names and notes, never larger
    SAMPLE_HEADER = 8,            // bits, frequency, length
};

// A bounds-checked big-endian cursor: every read past the end sets `cut`.
struct Cursor {
    const uint8_t *p;
    size_t n, at = 0;
    bool cut = false;
    bool has(size_t k) {
        // Once set, cut stays set, so every later read also answers 0; at is only advanced after
        // has succeeds, so it never passes n and n - at does not wrap.
        if (n - at < k) cut = true;
        return !cut;
    }
    uint32_t u32() {
        if (!has(4)) return 0;
        uint32_t v = (uint32_t)p[at] << 24 | (uint32_t)p[at + 1] << 16 | (uint32_t)p[at + 2] << 8 | p[at + 3];
        at += 4;
        return v;
    }
    uint16_t u16() {
        if (!has(2)) return 0;
        uint16_t v = (uint16_t)(p[at] << 8 | p[at + 1]);
        at += 2;
        return v;
    }
};

bool fail(std::string &error, const std::string &text) {
    error = text;
    return false;
}

// The body of one SAMP object: bits (negative: stereo), frequency, length
// in frames, then the data; 16-bit data is little-endian signed.
bool read_sample(const uint8_t *body, uint32_t size, Sample &s, std::string &error, int index) {
    const std::string where = "sample " + std::to_string(index);
    if (size < SAMPLE_HEADER) return fail(error, where + " is shorter than its header");
    Cursor c{body, size};
    // Bits are read signed: -16 means 16-bit stereo and 8 means 8-bit mono. The size check above
    // keeps these three header reads in range.
    int bits = (int16_t)c.u16();
    s.freq = c.u16();
    uint32_t frames = c.u32();
    s.channels = bits < 0 ? 2 : 1;
    if (bits < 0) bits = -bits;
    if (bits != 8 && bits != 16) return fail(error, where + " has " + std::to_string(bits) + "-bit data");
    if (s.freq <= 0) return fail(error, where + " has no frequency");
    // Widened to 64 bits before multiplying, so a huge frame count cannot wrap. For example, 1000
    // stereo 16-bit frames need 1000 * 2 * 2 = 4000 bytes, so size must be exactly 4008.
    const uint64_t bytes = (uint64_t)frames * s.channels * (bits / 8);
    if (bytes != size - SAMPLE_HEADER)
        return fail(error, where + " holds " + std::to_string(size - SAMPLE_HEADER) +
                               " bytes of data, its header says " + std::to_string(bytes));
    const uint8_t *d = body + SAMPLE_HEADER;
    const size_t count = (size_t)frames * s.channels;
    s.pcm.resize(count);
    for (size_t i = 0; i < count; i++)
        s.pcm[i] = bits == 8 ? (int16_t)((d[i] - 128) * 256) : (int16_t)(d[2 * i] | d[2 * i + 1] << 8);
    return true;
}

}  // namespace

bool parse(const uint8_t *bytes, size_t n, std::vector<Sample> &out, std::string &error) {
    out.clear();
    Cursor c{bytes, n};
    uint32_t magic = c.u32();
    if (c.cut) return fail(error, "the file is too short to be a datafile");
    if (magic == MAGIC_PACKED)
        return fail(error, "the datafile is packed (compressed); save it uncompressed");
    if (magic != MAGIC_PLAIN || c.u32() != MAGIC_ALL || c.cut) return fail(error, "the file is not a datafile");
    uint32_t count = c.u32();
    if (c.cut) return fail(error, "the datafile ends before its object count");
    if (count > MAX_OBJECTS) return fail(error, "the datafile claims " + std::to_string(count) + " objects");
    bool run = true;   // still in the leading run of samples
    for (uint32_t k = 0; k < count; k++) {
        uint32_t type = c.u32();
        // Properties come before an object's type id. A property longer than the remaining bytes
        // sets cut, which ends this loop and is reported as a cut-short object below.
        while (!c.cut && type == ID_PROP) {
            c.u32();   // the property's own id
            uint32_t size = c.u32();
            if (size > MAX_PROPERTY) return fail(error, "object " + std::to_string(k) + " has a damaged property");
            if (c.has(size)) c.at += size;
            type = c.u32();
        }
        int32_t packed = (int32_t)c.u32();
        uint32_t unpacked = c.u32();
        if (c.cut) return fail(error, "the datafile is cut short in object " + std::to_string(k));
        // A negative packed size, or one that differs from the unpacked size, marks a compressed
        // body.
        if (packed < 0 || (uint32_t)packed != unpacked)
            return fail(error, "object " + std::to_string(k) + " is packed (compressed); save it uncompressed");
        if (!c.has(unpacked)) return fail(error, "the datafile is cut short in object " + std::to_string(k));
        const uint8_t *body = bytes + c.at;
        c.at += unpacked;
        // The first non-SAMP object ends the leading run. Later SAMP objects are still stepped
        // over but are not read.
        if (type != ID_SAMP) {
            run = false;
            continue;
        }
        if (!run) continue;
        Sample s;
        if (!read_sample(body, unpacked, s, error, (int)k)) return false;
        out.push_back(std::move(s));
    }
    // The walk must end exactly at the last byte, so any data after the last object is refused.
    if (c.at != n) return fail(error, "the datafile has " + std::to_string(n - c.at) + " bytes after its last object");
    return true;
}

bool load(const char *path, std::vector<Sample> &out, std::string &error) {
    std::vector<uint8_t> bytes;
    FILE *fp = std::fopen(path, "rb");
    bool ok = fp != nullptr;
    if (ok) {
        uint8_t chunk[1 << 16];
        size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, fp)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
        // A read error is checked before the file is closed, and the message uses errno from the
        // failed open or read.
        ok = !std::ferror(fp);
        std::fclose(fp);
    }
    if (!ok) return fail(error, std::string(path) + ": " + std::strerror(errno));
    if (parse(bytes.data(), bytes.size(), out, error)) return true;
    error = std::string(path) + ": " + error;
    return false;
}

}  // namespace datafile
