#pragma once

// Reading the pictures of an image sequence: PNG (libpng), JPEG (libjpeg)
// and grey PGM ("P5" binary or "P2" text, maximum 255), as BGRA.

#include "Platform/Capture/CaptureTypes.h"

#include <string>
#include <vector>

namespace Capture
{
struct BgraPicture
{
    FrameSize size;
    std::vector<uint8_t> pixels; // 4 bytes a pixel, rows packed
};

bool IsImageFileName(const std::string& name);
// False, with the reason on standard error, when the file is not a readable picture.
bool ReadImageFile(const std::string& path, BgraPicture& picture);
} // namespace Capture
