#pragma once
// Encodes the grey tracking textures of a data set as JPEG files.

#include <cstdint>
#include <vector>

namespace DataSetWriter {

// Packed rows of width bytes. Empty on failure.
std::vector<uint8_t> EncodeGreyJpeg(const uint8_t* pixels, int width, int height, int quality);

} // namespace DataSetWriter
