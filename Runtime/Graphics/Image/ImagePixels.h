#pragma once

// Single-pixel and rectangle reads and writes with float colours on tightly
// packed images, and edge padding.

#include <cstdint>

#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Math/Color.h"

enum ImageWrapMode
{
    kImageWrapRepeat = 0,
    kImageWrapClamp = 1,
};

// Maps a coordinate pair outside the image back inside it.
void WrapImageCoordinates(int& x, int& y, int width, int height, int wrap);
// White, with a report, for formats other than Alpha8, RGB24, RGBA32, ARGB32,
// BGRA32 and DXT1/3/5.
ColorRGBA32 ImageGetPixel(const uint8_t* data, int width, int height, int format, int wrap, int x, int y);
ColorRGBAf ImageGetPixelBilinear(const uint8_t* data, int width, int height, int format, int wrap, float u, float v);
bool ImageGetPixels(const uint8_t* data, int width, int height, int format, int x, int y, int blockWidth, int blockHeight, ColorRGBAf* colours);
bool ImageSetPixels(uint8_t* data, int width, int height, int format, int x, int y, int blockWidth, int blockHeight,
                    const ColorRGBAf* colours, int colourCount);
void ImageSetPixel(ImageReference& image, int x, int y, int wrap, const ColorRGBAf& colour);
// Repeats the last column and row of the width x height corner to the view's edges.
void PadImageEdges(ImageReference& image, int width, int height);
