#pragma once

// Sizes and pixel conversion of images in the engine's texture formats.

#include "Runtime/GfxDevice/ImageReference.h"

// Bytes of one image (block formats by whole blocks).
int CalculateImageSize(int width, int height, int format);
// Bytes of one pixel row of an uncompressed format; 0 for block formats.
int GetRowBytesFromWidthAndFormat(int width, int format);
// The block-compressed formats: 10 to 20, 30 to 36 and 38 to 40.
bool IsAnyCompressedTextureFormat(int format);
// Converts the overlapping rectangle of source into destination's format
// (Alpha8, ARGB4444, RGB24, RGBA32, ARGB32, RGB565, BGRA32); false for any
// other format, nothing written.
bool BlitImage(const ImageReference& source, ImageReference& destination);
