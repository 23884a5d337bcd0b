#pragma once

// Vector bodies of the conversion of four-byte pixels of 8-bit channels into
// two-byte pixels, each channel narrowed as the reduce tables round,
// (value * maximum + 127) / 255. Each converts whole steps from the row's
// first pixel (8 pixels in SSE2, 16 in AVX2) and returns the pixels
// converted.

#include <cstdint>

namespace Blit
{
// The forms of a conversion, each giving the plain form's bytes.
enum class VectorForm
{
    Plain,
    Sse2,
    Avx2,
};
// The widest form this processor runs.
VectorForm BestVectorForm();

// A destination channel taken from a whole source byte: the byte, the
// channel's largest value and its shift.
struct NarrowedChannel
{
    int sourceByte = 0;
    int maximum = 0;
    int shift = 0;
};

// Instantiated for one to four channels.
template<int Channels>
int NarrowWholeBytesTo16Sse2(const uint8_t* sourceRow, int count, const NarrowedChannel* channels,
                             uint32_t constantBits, uint8_t* destinationRow);
template<int Channels>
int NarrowWholeBytesTo16Avx2(const uint8_t* sourceRow, int count, const NarrowedChannel* channels,
                             uint32_t constantBits, uint8_t* destinationRow);
}
