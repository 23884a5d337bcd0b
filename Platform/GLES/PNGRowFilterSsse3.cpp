// Compiled with -mssse3; called only when the processor reports SSSE3.
#include "Platform/GLES/PNGRowFilter.h"

#include <tmmintrin.h>

namespace GLES
{
int SubFilterOpaqueRowSsse3(const uint8_t* rgba, int count, uint8_t* rgbOut)
{
    // Four pixels a step; the 16-byte store writes 4 bytes past the step's
    // 12, which the next step overwrites, so the loop stops while 16 bytes
    // of the row are still ahead.
    const __m128i packRGB = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    __m128i previous = _mm_setzero_si128();
    int x = 0;
    for (; count - x >= 6; x += 4)
    {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba + 4 * x));
        // Each pixel's left neighbour: the last of the previous step, then these shifted by one.
        const __m128i left = _mm_alignr_epi8(pixels, previous, 12);
        const __m128i difference = _mm_sub_epi8(pixels, left);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rgbOut + 3 * x), _mm_shuffle_epi8(difference, packRGB));
        previous = pixels;
    }
    return x;
}
}
