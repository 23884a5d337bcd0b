#include "Platform/Blit/LayoutConverter.h"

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

bool LayoutConverter::Prepare(const PixelFormat& source, const PixelFormat& destination)
{
    if (!source.HasChannelsWithinBytes())
        return false;
    m_Constant = 0;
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
}
