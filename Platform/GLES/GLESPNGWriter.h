#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace GLES
{
// Writes an 8-bit RGB PNG from RGBA8 pixels whose first row is the top of the
// picture (alpha is dropped: the drawable is opaque). On failure returns false
// with the reason in error, and leaves no file behind.
bool WriteRGBAPixelsToPNG(const std::string& path, int width, int height, const uint8_t* rgbaTopFirst,
                          std::string& error);

// The two halves of it, so that the pixels can be reused while the file is
// packed: the picture's rows as the PNG stores them before deflating, into
// filtered (emptied for no pixels; its memory is reused), and their writing.
void FilterRGBARowsForPNG(int width, int height, const uint8_t* rgbaTopFirst, std::vector<uint8_t>& filtered);
// The same from RGB 5-6-5 pixels (native 16-bit words): the rows of the
// picture GL reads back from them as RGBA8.
void FilterRGB565RowsForPNG(int width, int height, const uint8_t* rgb565TopFirst, std::vector<uint8_t>& filtered);
bool WriteFilteredRowsToPNG(const std::string& path, int width, int height, const std::vector<uint8_t>& filtered,
                            std::string& error);
}
