// Compiled with -mavx2; called only when the processor reports AVX2.
#include "Platform/Blit/LayoutConverterForms.h"

#include <immintrin.h>

#include <array>

namespace Blit
{
namespace
{
// The reduce tables' (value * maximum + 127) / 255 of every byte value is
// (value * k + 2^14) >> 15 for some k below 2^15, one multiply-round-shift:
// the smallest such k of each channel width, found here.
constexpr bool NarrowsExactly(int maximum, int k)
{
    for (int value = 0; value < 256; ++value)
        if ((value * k + (1 << 14)) >> 15 != (value * maximum + 127) / 255)
            return false;
    return true;
}

constexpr std::array<int16_t, 9> MakeMultipliers()
{
    std::array<int16_t, 9> multipliers{};
    for (int bits = 1; bits <= 8; ++bits)
    {
        const int maximum = (1 << bits) - 1;
        for (int k = maximum * 128; k < 32768 && multipliers[bits] == 0; ++k)
            if (NarrowsExactly(maximum, k))
                multipliers[bits] = static_cast<int16_t>(k);
    }
    return multipliers;
}

constexpr std::array<int16_t, 9> kMultipliers = MakeMultipliers();

constexpr bool EveryWidthHasAMultiplier()
{
    for (int bits = 1; bits <= 8; ++bits)
        if (kMultipliers[bits] == 0)
            return false;
    return true;
}
static_assert(EveryWidthHasAMultiplier());

int WidthOf(int maximum)
{
    return 32 - __builtin_clz(static_cast<unsigned>(maximum));
}
}

template<int Channels>
int NarrowWholeBytesTo16Avx2(const uint8_t* sourceRow, int count, const NarrowedChannel* channels,
                             uint32_t constantBits, uint8_t* destinationRow)
{
    // One byte shuffle per four pixels puts the source bytes of channels 0
    // and 1 of each pixel in its 16-bit lane of the low half, those of
    // channels 2 and 3 in the high half.
    alignas(16) int8_t order[16];
    for (int pixel = 0; pixel < 4; ++pixel)
        for (int i = 0; i < 4; ++i)
            order[(i / 2) * 8 + pixel * 2 + i % 2] =
                i < Channels ? static_cast<int8_t>(4 * pixel + channels[i].sourceByte) : int8_t(-128);
    const __m256i gather = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(order)));
    const __m256i byteMask = _mm256_set1_epi16(0xFF);
    const __m256i constant = _mm256_set1_epi16(static_cast<short>(constantBits));
    __m256i multipliers[Channels];
    __m128i shiftCounts[Channels];
    for (int i = 0; i < Channels; ++i)
    {
        multipliers[i] = _mm256_set1_epi16(kMultipliers[WidthOf(channels[i].maximum)]);
        shiftCounts[i] = _mm_cvtsi32_si128(channels[i].shift);
    }
    int x = 0;
    for (; x + 16 <= count; x += 16)
    {
        const __m256i low = _mm256_shuffle_epi8(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sourceRow + 4 * x)), gather);
        const __m256i high = _mm256_shuffle_epi8(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sourceRow + 4 * x + 32)), gather);
        // Channels 0 and 1, and 2 and 3, of the sixteen pixels as byte pairs,
        // in groups of four pixels in the order 0, 2, 1, 3.
        const __m256i pairs[2] = {_mm256_unpacklo_epi64(low, high), _mm256_unpackhi_epi64(low, high)};
        __m256i words = constant;
        for (int i = 0; i < Channels; ++i)
        {
            const __m256i value =
                i % 2 == 0 ? _mm256_and_si256(pairs[i / 2], byteMask) : _mm256_srli_epi16(pairs[i / 2], 8);
            const __m256i narrowed = _mm256_mulhrs_epi16(value, multipliers[i]);
            words = _mm256_or_si256(words, _mm256_sll_epi16(narrowed, shiftCounts[i]));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(destinationRow + 2 * x),
                            _mm256_permute4x64_epi64(words, _MM_SHUFFLE(3, 1, 2, 0)));
    }
    return x;
}

template int NarrowWholeBytesTo16Avx2<1>(const uint8_t*, int, const NarrowedChannel*, uint32_t, uint8_t*);
template int NarrowWholeBytesTo16Avx2<2>(const uint8_t*, int, const NarrowedChannel*, uint32_t, uint8_t*);
template int NarrowWholeBytesTo16Avx2<3>(const uint8_t*, int, const NarrowedChannel*, uint32_t, uint8_t*);
template int NarrowWholeBytesTo16Avx2<4>(const uint8_t*, int, const NarrowedChannel*, uint32_t, uint8_t*);
}
