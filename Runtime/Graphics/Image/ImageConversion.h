#pragma once

// Sizes of images in the engine's texture formats and copies of their
// compressed blocks; conversion between pixel layouts is the image blitter's
// (Runtime/Graphics/Image/ImageBlit).

#include <cstdint>

// The pixel block of a format stored in fixed-size blocks.
struct CompressedBlockLayout
{
    int width = 0;
    int height = 0;
    int bytes = 0;
};

// False for formats that are not stored in fixed blocks (uncompressed, PVRTC, reserved codes).
bool GetCompressedBlockLayout(int format, CompressedBlockLayout& layout);

// Bytes of one image (block formats by whole blocks); -1 when an int cannot hold them.
int CalculateImageSize(int width, int height, int format);
// Bytes of one pixel row of an uncompressed format; 0 for block formats.
int GetRowBytesFromWidthAndFormat(int width, int format);
// The block-compressed formats: 10 to 20, 30 to 36 and 38 to 40.
bool IsAnyCompressedTextureFormat(int format);
// Copies the block rows of a width x height block image into the top-left of
// a larger block grid; with zeroFill the rest of the grid is zero bytes.
// False, nothing written, for formats without fixed blocks.
bool CopyCompressedImagePadded(int format, const uint8_t* source, int width, int height, uint8_t* destination,
                               int destinationWidth, int destinationHeight, bool zeroFill);
// Writes every DXT1 block as a DXT3 block with an opaque explicit alpha half,
// into destination rows of ceil(destinationWidth / 4) blocks.
void ExpandDXT1Blocks(const uint8_t* source, int width, int height, uint8_t* destination, int destinationWidth);
