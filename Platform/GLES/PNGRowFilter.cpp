#include "Platform/GLES/PNGRowFilter.h"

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
