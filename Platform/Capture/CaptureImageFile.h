#pragma once

// Reading the pictures of an image sequence: PNG (libpng), JPEG (libjpeg)
// and grey PGM ("P5" binary or "P2" text, maximum 255), as BGRA, or grey
// files as grey.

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

// One byte a pixel, rows packed.
struct GreyPicture
{
    FrameSize size;
    std::vector<uint8_t> pixels;
};

bool IsImageFileName(const std::string& name);
// The file's bytes as a picture of the kind its name's extension says.
bool DecodeImageFile(const std::vector<uint8_t>& bytes, const std::string& fileName, BgraPicture& picture);
// As DecodeImageFile, except that an 8-bit grey PNG or a PGM is decoded into
// grey as it is (isGrey true, picture untouched).
bool DecodeImageFileKeepingGrey(const std::vector<uint8_t>& bytes, const std::string& fileName,
                                BgraPicture& picture, GreyPicture& grey, bool& isGrey);
// A whole file in one go; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);
// False, with the reason on standard error, when the file is not a readable picture.
bool ReadImageFile(const std::string& path, BgraPicture& picture);
// As ReadImageFile, keeping a grey file grey as DecodeImageFileKeepingGrey
// does, sparing its expansion to BGRA.
bool ReadImageFileKeepingGrey(const std::string& path, BgraPicture& picture, GreyPicture& grey, bool& isGrey);
} // namespace Capture
