#pragma once

// Size rules of mip chains, and CPU decoding of the compressed formats this
// system can read (DXT1/3/5, PVRTC) into RGBA32.

#include <cstdint>

#include "Platform/Blit/DXTDecoder.h"

// The block kind of DXT1, DXT3 or DXT5 (DXT5 for any other code).
Blit::DXTKind GetDXTKind(int format);
// floor(log2(largest side)) + 1; 1 for sides of 0 or 1.
int CalculateMipMapCount(int width, int height);
// Bytes of levels 0..level - 1 of a chain (0 when a side is 0); false on overflow.
bool CalculateMipMapOffset(int width, int height, int format, int level, int64_t& outOffset);
// Bytes of the whole chain; false on overflow.
bool CalculateMipMapsSize(int width, int height, int format, int64_t& outSize);
// The pixel block edge a decode buffer is rounded to: 4 for DXT and the
// other 4 x 4 block formats, 16 and 8 for 2- and 4-bit PVRTC, else 1.
int GetTextureFormatBlockSize(int format);
bool IsValidTextureFormat(int format);
// Whether DecompressNativeTextureFormat can decode the format.
bool CanDecompressTextureFormat(int format);
// Decodes width x height (rounded up to the block size) into RGBA32 rows of
// the rounded width; false, nothing written, for other formats.
bool DecompressNativeTextureFormat(int format, int width, int height, const uint8_t* source, uint8_t* destination);
