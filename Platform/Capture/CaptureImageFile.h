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
// The file's bytes as a picture of the kind its name's extension says.
bool DecodeImageFile(const std::vector<uint8_t>& bytes, const std::string& fileName, BgraPicture& picture);
// False, with the reason on standard error, when the file is not a readable picture.
bool ReadImageFile(const std::string& path, BgraPicture& picture);
} // namespace Capture
