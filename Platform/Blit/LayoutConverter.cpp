#include "Platform/Blit/LayoutConverter.h"

#include <array>
#include <cstddef>
#include <utility>

namespace Blit
{
namespace
{
template<int SourceBytes>
uint32_t LookUp(const LayoutConverter& converter, const uint8_t* pixel)
{
    uint32_t word = converter.constant;
    for (int byte = 0; byte < SourceBytes; ++byte)
        word |= converter.tables[byte][pixel[byte]];
    return word;
}

template<int SourceBytes, int DestinationBytes, bool Sampled>
void ConvertPixels(const LayoutConverter& converter, const uint8_t* sourceRow, const int* columns, int count,
                   uint8_t* destinationRow)
{
    for (int x = 0; x < count; ++x, destinationRow += DestinationBytes)
    {
        const std::ptrdiff_t column = Sampled ? columns[x] : x;
        const uint32_t word = LookUp<SourceBytes>(converter, sourceRow + column * SourceBytes);
        for (int byte = 0; byte < DestinationBytes; ++byte)
            destinationRow[byte] = static_cast<uint8_t>(word >> (8 * byte));
    }
}

template<bool Sampled, int... Indices>
constexpr auto MakeRowFunctions(std::integer_sequence<int, Indices...>)
{
    return std::array<LayoutConverter::RowFunction, sizeof...(Indices)>{
        &ConvertPixels<Indices / 4 + 1, Indices % 4 + 1, Sampled>...};
}

// By (source bytes - 1) x 4 + destination bytes - 1.
constexpr auto kRowFunctions = MakeRowFunctions<false>(std::make_integer_sequence<int, 16>());
constexpr auto kSampledRowFunctions = MakeRowFunctions<true>(std::make_integer_sequence<int, 16>());
}

bool LayoutConverter::Prepare(const PixelFormat& source, const PixelFormat& destination)
{
    if (!source.HasChannelsWithinBytes())
        return false;
    constant = 0;
    for (auto& table : tables)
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
            constant |= static_cast<uint32_t>(to.reduce[255]) << to.shift;
            continue;
        }
        const int byte = from.shift / 8;
        for (uint32_t value = 0; value < 256; ++value)
        {
            const uint32_t bits = ((value << (8 * byte)) & from.mask) >> from.shift;
            tables[byte][value] |= static_cast<uint32_t>(to.reduce[from.expand[bits]]) << to.shift;
        }
    }
    const int index = (source.BytesPerPixel() - 1) * 4 + destination.BytesPerPixel() - 1;
    m_ConvertRow = kRowFunctions[index];
    m_ConvertSampledRow = kSampledRowFunctions[index];
    return true;
}
}
