#pragma once

// Pixel conversion between two layouts by one table per source byte: when
// every source channel lies inside one byte, a destination pixel is the OR of
// the tables' entries for the source bytes, with no per-pixel unpacking.

#include <cstdint>
#include <utility>

#include "Platform/Blit/LayoutConverterForms.h"
#include "Platform/Blit/PixelFormat.h"

namespace Blit
{
class LayoutConverter
{
public:
    // False when a source channel spans two bytes; the converter is unusable
    // then. Vector forms up to widest (and up to what the processor runs) may
    // convert rows; each gives the same bytes.
    bool Prepare(const PixelFormat& source, const PixelFormat& destination, VectorForm widest = BestVectorForm());

    // Converts count consecutive pixels.
    void ConvertRow(const uint8_t* sourceRow, int count, uint8_t* destinationRow) const
    {
        if (m_WholeBytesTo16)
            ConvertWholeBytesTo16(sourceRow, count, destinationRow);
        else
            m_ConvertRow(*this, sourceRow, nullptr, count, destinationRow);
    }
    // Converts the source pixels at the given columns, one per destination pixel.
    void ConvertSampledRow(const uint8_t* sourceRow, const int* columns, int count, uint8_t* destinationRow) const
    {
        m_ConvertSampledRow(*this, sourceRow, columns, count, destinationRow);
    }

private:
    using RowFunction = void (*)(const LayoutConverter&, const uint8_t*, const int*, int, uint8_t*);
    template<int SourceBytes>
    uint32_t LookUp(const uint8_t* pixel) const;
    template<int SourceBytes, int DestinationBytes, bool Sampled>
    static void ConvertPixels(const LayoutConverter& converter, const uint8_t* sourceRow, const int* columns, int count,
                              uint8_t* destinationRow);
    template<bool Sampled, int... Indices>
    static constexpr auto MakeRowFunctions(std::integer_sequence<int, Indices...>);
    void ConvertWholeBytesTo16(const uint8_t* sourceRow, int count, uint8_t* destinationRow) const;

    // The destination word of each value of each source byte.
    uint32_t m_Tables[4][256];
    // The bits of destination channels the source lacks (read as 255).
    uint32_t m_Constant = 0;
    // Four-byte pixels of 8-bit channels into two-byte pixels (565, 4444,
    // 5551: the texture upload's conversions) are computed, not looked up.
    bool m_WholeBytesTo16 = false;
    VectorForm m_Form = VectorForm::Plain;
    NarrowedChannel m_NarrowedChannels[4];
    int m_NarrowedChannelCount = 0;
    RowFunction m_ConvertRow = nullptr;
    RowFunction m_ConvertSampledRow = nullptr;
};
}
