#include "Platform/Blit/LayoutConverter.h"

#include <array>
#include <cstddef>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Blit
{
template<int SourceBytes>
uint32_t LayoutConverter::LookUp(const uint8_t* pixel) const
{
    uint32_t word = m_Constant;
    for (int byte = 0; byte < SourceBytes; ++byte)
        word |= m_Tables[byte][pixel[byte]];
    return word;
}

template<int SourceBytes, int DestinationBytes, bool Sampled>
void LayoutConverter::ConvertPixels(const LayoutConverter& converter, const uint8_t* sourceRow, const int* columns,
                                    int count, uint8_t* destinationRow)
{
    for (int x = 0; x < count; ++x, destinationRow += DestinationBytes)
    {
        const std::ptrdiff_t column = Sampled ? columns[x] : x;
        const uint32_t word = converter.LookUp<SourceBytes>(sourceRow + column * SourceBytes);
        for (int byte = 0; byte < DestinationBytes; ++byte)
            destinationRow[byte] = static_cast<uint8_t>(word >> (8 * byte));
    }
}

template<bool Sampled, int... Indices>
constexpr auto LayoutConverter::MakeRowFunctions(std::integer_sequence<int, Indices...>)
{
    return std::array<RowFunction, sizeof...(Indices)>{&ConvertPixels<Indices / 4 + 1, Indices % 4 + 1, Sampled>...};
}

bool LayoutConverter::Prepare(const PixelFormat& source, const PixelFormat& destination)
{
    if (!source.HasChannelsWithinBytes())
        return false;
    m_Constant = 0;
    m_WholeBytesTo16 = source.BytesPerPixel() == 4 && destination.BytesPerPixel() == 2;
    m_NarrowedChannelCount = 0;
    for (auto& table : m_Tables)
        for (uint32_t& word : table)
            word = 0;
    for (int i = 0; i < 4; ++i)
    {
        const Channel& to = destination.GetChannel(i);
        const Channel& from = source.GetChannel(i);
        if (to.bits == 0)
            continue;
        if (from.bits == 0)
        {
            m_Constant |= static_cast<uint32_t>(to.reduce[255]) << to.shift;
            continue;
        }
        const int byte = from.shift / 8;
        m_WholeBytesTo16 = m_WholeBytesTo16 && from.bits == 8;
        m_NarrowedChannels[m_NarrowedChannelCount++] = {byte, (1 << to.bits) - 1, to.shift};
        for (uint32_t value = 0; value < 256; ++value)
        {
            const uint32_t bits = ((value << (8 * byte)) & from.mask) >> from.shift;
            m_Tables[byte][value] |= static_cast<uint32_t>(to.reduce[from.expand[bits]]) << to.shift;
        }
    }
    // By (source bytes - 1) x 4 + destination bytes - 1.
    static constexpr auto kRowFunctions = MakeRowFunctions<false>(std::make_integer_sequence<int, 16>());
    static constexpr auto kSampledRowFunctions = MakeRowFunctions<true>(std::make_integer_sequence<int, 16>());
    const int index = (source.BytesPerPixel() - 1) * 4 + destination.BytesPerPixel() - 1;
    m_ConvertRow = kRowFunctions[index];
    m_ConvertSampledRow = kSampledRowFunctions[index];
    return true;
}

#ifdef __SSE2__
namespace
{
// Eight pixels of 8-bit channels into two-byte words, each channel narrowed
// as the reduce tables round, (value * maximum + 127) / 255, the division by
// 255 being a multiply-high by 0x8081 and a shift by 7 (exact below 65536).
// Returns the pixels converted, a multiple of eight.
template<int Channels>
int NarrowWholeBytesTo16(const uint8_t* sourceRow, int count, const int* sourceBytes, const int* maxima,
                         const int* shifts, uint32_t constantBits, uint8_t* destinationRow)
{
    const __m128i byteMask = _mm_set1_epi16(0xFF);
    const __m128i half = _mm_set1_epi16(127);
    const __m128i reciprocal = _mm_set1_epi16(static_cast<short>(0x8081));
    const __m128i constant = _mm_set1_epi16(static_cast<short>(constantBits));
    __m128i maximumLanes[Channels];
    __m128i shiftCounts[Channels];
    for (int i = 0; i < Channels; ++i)
    {
        maximumLanes[i] = _mm_set1_epi16(static_cast<short>(maxima[i]));
        shiftCounts[i] = _mm_cvtsi32_si128(shifts[i]);
    }
    int x = 0;
    for (; x + 8 <= count; x += 8)
    {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sourceRow + 4 * x));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sourceRow + 4 * x + 16));
        // Bytes 0 and 1, and 2 and 3, of the eight pixels as 16-bit lanes.
        const __m128i firstPair =
            _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(low, 16), 16), _mm_srai_epi32(_mm_slli_epi32(high, 16), 16));
        const __m128i secondPair = _mm_packs_epi32(_mm_srai_epi32(low, 16), _mm_srai_epi32(high, 16));
        const __m128i bytes[4] = {_mm_and_si128(firstPair, byteMask), _mm_srli_epi16(firstPair, 8),
                                  _mm_and_si128(secondPair, byteMask), _mm_srli_epi16(secondPair, 8)};
        __m128i words = constant;
        for (int i = 0; i < Channels; ++i)
        {
            const __m128i scaled = _mm_add_epi16(_mm_mullo_epi16(bytes[sourceBytes[i]], maximumLanes[i]), half);
            const __m128i narrowed = _mm_srli_epi16(_mm_mulhi_epu16(scaled, reciprocal), 7);
            words = _mm_or_si128(words, _mm_sll_epi16(narrowed, shiftCounts[i]));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destinationRow + 2 * x), words);
    }
    return x;
}
}
#endif

void LayoutConverter::ConvertWholeBytesTo16(const uint8_t* sourceRow, int count, uint8_t* destinationRow) const
{
    int x = 0;
#ifdef __SSE2__
    int sourceBytes[4];
    int maxima[4];
    int shifts[4];
    for (int i = 0; i < m_NarrowedChannelCount; ++i)
    {
        sourceBytes[i] = m_NarrowedChannels[i].sourceByte;
        maxima[i] = m_NarrowedChannels[i].maximum;
        shifts[i] = m_NarrowedChannels[i].shift;
    }
    switch (m_NarrowedChannelCount)
    {
    case 1: x = NarrowWholeBytesTo16<1>(sourceRow, count, sourceBytes, maxima, shifts, m_Constant, destinationRow); break;
    case 2: x = NarrowWholeBytesTo16<2>(sourceRow, count, sourceBytes, maxima, shifts, m_Constant, destinationRow); break;
    case 3: x = NarrowWholeBytesTo16<3>(sourceRow, count, sourceBytes, maxima, shifts, m_Constant, destinationRow); break;
    case 4: x = NarrowWholeBytesTo16<4>(sourceRow, count, sourceBytes, maxima, shifts, m_Constant, destinationRow); break;
    default: break;
    }
#endif
    ConvertPixels<4, 2, false>(*this, sourceRow + 4 * x, nullptr, count - x, destinationRow + 2 * x);
}
}
