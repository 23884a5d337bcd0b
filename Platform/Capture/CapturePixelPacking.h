#pragma once

// Packing camera pictures into the layer's delivery formats: BGRA and NV12
// (BT.601 video range, chroma averaged over each 2 x 2 block). Sizes are
// even; rows are packed.

#include "Platform/Capture/CaptureTypes.h"

#include <cstdint>
#include <vector>

namespace Capture
{
// Bytes of a packed frame of that format; 0 for a format the layer does not deliver.
size_t PackedFrameBytes(uint32_t pixelFormat, int32_t width, int32_t height);

// Nearest-neighbour resampling of a picture of bytesPerPixel bytes a pixel.
void ResamplePixels(const uint8_t* source, FrameSize sourceSize, FrameSize size, size_t bytesPerPixel,
                    std::vector<uint8_t>& destination);

// Forms of the BGRA to NV12 packing: block by block (the definition the
// others match bit for bit), eight columns a step with SSE2, 32 with AVX2;
// each vector form leaves the columns past its last whole step to the
// narrower ones.
enum class PackingForm
{
    Plain,
    Sse2,
    Avx2,
};
// The widest form this processor runs; a wider one asked for falls back to it.
PackingForm BestPackingForm();

void BgraToNv12(const uint8_t* bgra, FrameSize size, uint8_t* nv12, PackingForm form = BestPackingForm());
// A grey picture's NV12: each level's luma, and no colour.
void GreyToNv12(const uint8_t* grey, FrameSize size, uint8_t* nv12);
// YUYV 4:2:2 (Y0 Cb Y1 Cr) to NV12: chroma of the two rows averaged.
void YuyvToNv12(const uint8_t* yuyv, FrameSize size, uint8_t* nv12);
void YuyvToBgra(const uint8_t* yuyv, FrameSize size, uint8_t* bgra);

// A BGRA picture in the wanted delivery format (kPixelFormatBGRA or kPixelFormatNV12).
bool PackBgra(const std::vector<uint8_t>& bgra, FrameSize size, uint32_t pixelFormat, std::vector<uint8_t>& frame);
} // namespace Capture
