#pragma once

// CPU decoding of PVRTC images (2 and 4 bits per pixel) into RGBA32, for
// contexts without the extension and for pixel reads.

#include <cstdint>

// width and height are powers of two; source holds the whole block grid
// (CalculateImageSize). False, nothing written, for formats other than 30-33.
bool DecompressPVRTC(int format, int width, int height, const uint8_t* source, uint8_t* destination);
