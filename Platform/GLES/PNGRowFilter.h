#pragma once

// The PNG sub filter of an opaque RGBA row: the RGB difference of every
// pixel to the one on its left, the alpha byte dropped.

#include <cstdint>

namespace GLES
{
// Writes 3 x count bytes to rgbOut, in the widest form this processor runs.
void SubFilterOpaqueRow(const uint8_t* rgba, int count, uint8_t* rgbOut);

// The same bytes a pixel at a time, from pixel `from` on (the vector forms'
// tail, and what the tests hold them to).
void SubFilterOpaqueRowPlain(const uint8_t* rgba, int from, int count, uint8_t* rgbOut);

// The same filter over a row of RGB 5-6-5 pixels (native 16-bit words, red
// in the top bits), each channel widened to 8 bits by repeating its top bits,
// as GL does when it reads such a buffer back as RGBA8: the bytes are those
// of the row read back wide.
void SubFilterRGB565Row(const uint8_t* rgb565, int count, uint8_t* rgbOut);

// The SSSE3 form: the pixels it filtered, from the row's first, leaving the
// last few to the plain form. Call only when the processor reports SSSE3.
int SubFilterOpaqueRowSsse3(const uint8_t* rgba, int count, uint8_t* rgbOut);
}
