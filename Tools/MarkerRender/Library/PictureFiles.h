#pragma once
// Writing rendered grey frames as PGM, PNG or raw NV12 files.

#include <cstdint>
#include <string>
#include <vector>

enum class PictureFormat { Pgm, Png, Nv12 };

// False for a name other than "pgm", "png" or "nv12".
bool ParsePictureFormat(const std::string& name, PictureFormat& format);
const char* PictureExtension(PictureFormat format);
// False, with the reason on standard error, when the file cannot be written.
bool WritePicture(const std::string& path, PictureFormat format, const std::vector<uint8_t>& grey, int32_t width,
                  int32_t height);
