#include "Platform/Blit/LayoutConverter.h"

#include <algorithm>
#include <array>
#include <cstddef>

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

bool LayoutConverter::Prepare(const PixelFormat& source, const PixelFormat& destination, VectorForm widest)
{
    if (!source.HasChannelsWithinBytes())
        return false;
    m_Form = std::min(widest, BestVectorForm());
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

VectorForm BestVectorForm()
{
    static const VectorForm best = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") ? VectorForm::Avx2 : VectorForm::Sse2;
    }();
    return best;
}

namespace
{
template<int Channels>
int NarrowWholeBytesTo16(VectorForm form, const uint8_t* sourceRow, int count, const NarrowedChannel* channels,
                         uint32_t constantBits, uint8_t* destinationRow)
{
    int x = form >= VectorForm::Avx2
                ? NarrowWholeBytesTo16Avx2<Channels>(sourceRow, count, channels, constantBits, destinationRow)
                : 0;
    if (form >= VectorForm::Sse2)
        x += NarrowWholeBytesTo16Sse2<Channels>(sourceRow + 4 * x, count - x, channels, constantBits,
                                                destinationRow + 2 * x);
    return x;
}
}

void LayoutConverter::ConvertWholeBytesTo16(const uint8_t* sourceRow, int count, uint8_t* destinationRow) const
{
    int x = 0;
    const NarrowedChannel* channels = m_NarrowedChannels;
    switch (m_NarrowedChannelCount)
    {
    case 1: x = NarrowWholeBytesTo16<1>(m_Form, sourceRow, count, channels, m_Constant, destinationRow); break;
    case 2: x = NarrowWholeBytesTo16<2>(m_Form, sourceRow, count, channels, m_Constant, destinationRow); break;
    case 3: x = NarrowWholeBytesTo16<3>(m_Form, sourceRow, count, channels, m_Constant, destinationRow); break;
    case 4: x = NarrowWholeBytesTo16<4>(m_Form, sourceRow, count, channels, m_Constant, destinationRow); break;
    default: break;
    }
    ConvertPixels<4, 2, false>(*this, sourceRow + 4 * x, nullptr, count - x, destinationRow + 2 * x);
}
}
