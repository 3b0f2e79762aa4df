// Our reader of the sample datafile: the uncompressed Allegro 4 datafile
// our baker writes. Packed files and anything damaged are refused with a
// message that says what is wrong.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace datafile {

enum : int { DEFAULT_PRIORITY = 128 };   // a sample's voice priority until the game sets one

struct Sample {
    int freq = 0;                 // samples per second
    int channels = 1;             // 1 mono, 2 stereo (interleaved)
    std::vector<int16_t> pcm;     // signed 16-bit
    int priority = DEFAULT_PRIORITY;
    int frames() const { return channels ? (int)(pcm.size() / channels) : 0; }
};

// The leading run of sample objects of the datafile in `bytes`. False with a
// message in `error` when the bytes are not a whole uncompressed datafile.
bool parse(const uint8_t *bytes, size_t n, std::vector<Sample> &out, std::string &error);
// The same from the file at `path`; the message then names the file.
bool load(const char *path, std::vector<Sample> &out, std::string &error);

}  // namespace datafile
