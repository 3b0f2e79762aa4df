// Writer for uncompressed Allegro 4 datafiles holding sound samples.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bake {

struct DatSample {
    std::string name;           // stored as the object's NAME property
    int freq = 22050;
    std::vector<uint8_t> data;  // 8-bit unsigned mono
};

std::vector<uint8_t> encode_sample_datafile(const std::vector<DatSample> &samples);

}  // namespace bake
