#pragma once

#include <cstdint>
#include <vector>

#include <GLES2/gl2.h>

namespace GLES
{
// Reads width x height RGBA8 pixels of the bound read framebuffer into
// rgbaTopFirst, first row at the top, reusing its storage. Returns GL's
// error for the read (GL_NO_ERROR on success); the pack alignment is kept.
GLenum ReadPixelsTopFirst(int width, int height, std::vector<uint8_t>& rgbaTopFirst);

// Whether the bound read framebuffer reads back as RGB 5-6-5 as it is: GL
// then copies its words rather than widening each pixel to RGBA8.
bool ReadsRGB565Pixels();
// The same read as 5-6-5 words (2 bytes a pixel); call only when ReadsRGB565Pixels.
GLenum ReadRGB565PixelsTopFirst(int width, int height, std::vector<uint8_t>& rgb565TopFirst);
}
