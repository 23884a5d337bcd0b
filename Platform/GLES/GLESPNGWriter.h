#pragma once

#include <cstdint>
#include <string>

namespace GLES
{
// Writes an 8-bit RGB PNG from RGBA8 pixels whose first row is the top of the
// picture (alpha is dropped: the drawable is opaque). On failure returns false
// with the reason in error, and leaves no file behind.
bool WriteRGBAPixelsToPNG(const std::string& path, int width, int height, const uint8_t* rgbaTopFirst,
                          std::string& error);
}
