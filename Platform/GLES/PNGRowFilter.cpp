#include "Platform/GLES/PNGRowFilter.h"

#include <cstring>

namespace GLES
{
void SubFilterOpaqueRowPlain(const uint8_t* rgba, int from, int count, uint8_t* rgbOut)
{
    for (int x = from; x < count; ++x)
        for (int channel = 0; channel < 3; ++channel)
        {
            const uint8_t left = x > 0 ? rgba[4 * (x - 1) + channel] : 0;
            rgbOut[3 * x + channel] = static_cast<uint8_t>(rgba[4 * x + channel] - left);
        }
}

void SubFilterRGB565Row(const uint8_t* rgb565, int count, uint8_t* rgbOut)
{
    uint8_t left[3] = {0, 0, 0};
    for (int x = 0; x < count; ++x)
    {
        uint16_t pixel;
        std::memcpy(&pixel, rgb565 + 2 * x, sizeof(pixel));
        const unsigned red = pixel >> 11, green = (pixel >> 5) & 0x3Fu, blue = pixel & 0x1Fu;
        const uint8_t wide[3] = {static_cast<uint8_t>(red << 3 | red >> 2), static_cast<uint8_t>(green << 2 | green >> 4),
                                 static_cast<uint8_t>(blue << 3 | blue >> 2)};
        for (int channel = 0; channel < 3; ++channel)
        {
            rgbOut[3 * x + channel] = static_cast<uint8_t>(wide[channel] - left[channel]);
            left[channel] = wide[channel];
        }
    }
}

void SubFilterOpaqueRow(const uint8_t* rgba, int count, uint8_t* rgbOut)
{
    static const bool ssse3 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("ssse3") != 0;
    }();
    const int filtered = ssse3 ? SubFilterOpaqueRowSsse3(rgba, count, rgbOut) : 0;
    SubFilterOpaqueRowPlain(rgba, filtered, count, rgbOut);
}
}
