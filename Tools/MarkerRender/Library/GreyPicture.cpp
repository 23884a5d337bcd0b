#include "Tools/MarkerRender/Library/GreyPicture.h"

#include "Platform/Capture/CaptureImageFile.h"

bool ReadGreyPicture(const std::string& path, GreyPicture& picture)
{
    Capture::BgraPicture bgra;
    if (!Capture::ReadImageFile(path, bgra)) {
        return false;
    }
    picture.width = bgra.size.width;
    picture.height = bgra.size.height;
    picture.pixels.resize(size_t(picture.width) * size_t(picture.height));
    // Weights in 1/256 that add up to 256, so grey files read back exactly.
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const uint8_t* p = &bgra.pixels[4 * i];
        picture.pixels[i] = uint8_t((29 * p[0] + 150 * p[1] + 77 * p[2] + 128) >> 8);
    }
    return true;
}
