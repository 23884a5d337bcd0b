#pragma once
// PNG, JPEG and PGM files read as grey pictures, for the marker tools.

#include <cstdint>
#include <string>
#include <vector>

struct GreyPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;  // rows packed
};

// False, with the reason on standard error, when the file is not a readable picture.
bool ReadGreyPicture(const std::string& path, GreyPicture& picture);
