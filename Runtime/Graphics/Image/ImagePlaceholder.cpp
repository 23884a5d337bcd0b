#include "Runtime/Graphics/Image/ImageCodecs.h"

#include "Runtime/Graphics/Image/TextureFormat.h"

DecodedImage MakePlaceholderImage()
{
    // Stored rows, bottom of the picture first: an upright red "?".
    static const char* const kRows[8] = {
        "...RR...", "...RR...", "........", "...RR...",
        "....RR..", ".RR..RR.", ".RR..RR.", "..RRRR.."};
    DecodedImage image;
    image.width = 8;
    image.height = 8;
    image.format = kTexFormatRGB24;
    image.pixels.reserve(8 * 8 * 3);
    for (const char* row : kRows)
        for (int x = 0; x < 8; ++x)
        {
            const uint8_t other = row[x] == 'R' ? 0 : 255;
            image.pixels.insert(image.pixels.end(), {uint8_t{255}, other, other});
        }
    return image;
}
