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
}
