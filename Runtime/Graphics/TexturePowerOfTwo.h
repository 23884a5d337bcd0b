#pragma once

// Power-of-two test of texture sides: zero and negative sides are not.

inline bool IsTextureSidePowerOfTwo(int side)
{
    return side > 0 && (side & (side - 1)) == 0;
}
