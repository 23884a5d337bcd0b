#pragma once

#include <cstdint>

// A count of milliseconds or samples from any float: below zero and NaN give
// 0, and beyond the unsigned range its largest value, where a plain cast is
// undefined.
inline uint32_t SaturatedCount(float value)
{
    if (!(value > 0.0f))
        return 0;
    return value < 4294967296.0f ? uint32_t(value) : UINT32_MAX;
}
