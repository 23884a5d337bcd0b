#pragma once

// Sizes of images in the engine's texture formats; conversion between them is
// the image blitter's (Runtime/Graphics/ImageBlit).

// Bytes of one image (block formats by whole blocks); -1 when an int cannot hold them.
int CalculateImageSize(int width, int height, int format);
// Bytes of one pixel row of an uncompressed format; 0 for block formats.
int GetRowBytesFromWidthAndFormat(int width, int format);
// The block-compressed formats: 10 to 20, 30 to 36 and 38 to 40.
bool IsAnyCompressedTextureFormat(int format);
