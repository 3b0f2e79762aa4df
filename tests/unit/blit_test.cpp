// The sixteen-pixel row copy against the plain loop: the same pixels for
// every length and alignment, with see-through pixels scattered through.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx/blit.h"

namespace {
uint32_t seed = 12345;
uint8_t next() {
    seed = seed * 1664525u + 1013904223u;
    return (uint8_t)(seed >> 24);
}
}  // namespace

TEST(Blit, FastRowCopyMatchesThePlainLoop) {
    for (int n : {0, 1, 15, 16, 17, 31, 32, 33, 320, 640, 643})
        for (int offset : {0, 1, 7, 15}) {
            std::vector<uint8_t> src(n + 16), fast(n + 32), plain;
            // About half the source is see-through, the rest any colour.
            for (auto &v : src) v = next() < 128 ? 0 : next();
            for (auto &v : fast) v = next();
            plain = fast;
            copy_opaque(fast.data() + offset, src.data() + offset / 2, n);
            copy_opaque_plain(plain.data() + offset, src.data() + offset / 2, n);
            ASSERT_EQ(fast, plain) << n << " pixels at " << offset;
        }
}

// A small sprite's row in one step: the pixels past its width stay as they
// were on the screen, though sixteen are read and written.
TEST(Blit, ShortRowCopyMatchesThePlainLoop) {
    for (int n = 0; n <= 16; n++)
        for (int round = 0; round < 8; round++) {
            std::vector<uint8_t> src(16), fast(16), plain;
            for (auto &v : src) v = next() < 128 ? 0 : next();
            for (auto &v : fast) v = next();
            plain = fast;
            copy_opaque_short(fast.data(), src.data(), n);
            copy_opaque_plain(plain.data(), src.data(), n);
            ASSERT_EQ(fast, plain) << n << " pixels";
        }
}
