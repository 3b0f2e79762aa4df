// Copying a row of pixels where 0 is see-through: the landscape and the
// background strips go over the view this way, a row at a time.
#pragma once
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The plain loop, for any machine; also the reference the fast path is
// tested against.
inline void copy_opaque_plain(uint8_t *dst, const uint8_t *src, int n) {
    for (int i = 0; i < n; i++)
        if (uint8_t v = src[i]) dst[i] = v;
}

// Sixteen pixels a step where SSE2 is there, the plain loop for the rest.
inline void copy_opaque(uint8_t *dst, const uint8_t *src, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        __m128i s = _mm_loadu_si128((const __m128i *)(src + i));
        __m128i d = _mm_loadu_si128((const __m128i *)(dst + i));
        __m128i clear = _mm_cmpeq_epi8(s, zero);
        _mm_storeu_si128((__m128i *)(dst + i), _mm_or_si128(_mm_and_si128(clear, d), s));
    }
#endif
    copy_opaque_plain(dst + i, src + i, n - i);
}

// A row of at most sixteen pixels (a small sprite's) in one step where SSE2
// is there. Sixteen bytes must be readable at src and writable at dst: the
// bytes past n are read and written back unchanged.
inline void copy_opaque_short(uint8_t *dst, const uint8_t *src, int n) {
#if defined(__SSE2__)
    static const uint8_t lanes[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const __m128i s = _mm_loadu_si128((const __m128i *)src);
    const __m128i d = _mm_loadu_si128((const __m128i *)dst);
    // Lanes at or past n keep the screen, as do see-through pixels.
    const __m128i inside = _mm_cmpgt_epi8(_mm_set1_epi8((char)n), _mm_loadu_si128((const __m128i *)lanes));
    const __m128i keep = _mm_or_si128(_mm_cmpeq_epi8(s, _mm_setzero_si128()), _mm_xor_si128(inside, _mm_set1_epi8(-1)));
    _mm_storeu_si128((__m128i *)dst, _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, s)));
#else
    copy_opaque_plain(dst, src, n);
#endif
}
