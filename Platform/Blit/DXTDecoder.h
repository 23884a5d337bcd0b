#pragma once

// Decoding of S3TC (DXT1, DXT3, DXT5) 4 x 4 blocks to RGBA bytes, for CPU
// reads where the context cannot sample them.

#include <cstddef>
#include <cstdint>

namespace Blit
{
enum class DXTKind
{
    kDXT1,
    kDXT3,
    kDXT5,
};

// Bytes per block: 8 for DXT1, 16 otherwise.
int DXTBlockBytes(DXTKind kind);
// Writes 16 pixels, row-major, 4 bytes each (red, green, blue, alpha).
void DecodeDXTBlock(DXTKind kind, const uint8_t* block, uint8_t* rgba);
// Decodes blockCount consecutive blocks into four pixel rows rowBytes apart.
void DecodeDXTBlockRow(DXTKind kind, const uint8_t* blocks, int blockCount, uint8_t* rgba, size_t rowBytes);
}
