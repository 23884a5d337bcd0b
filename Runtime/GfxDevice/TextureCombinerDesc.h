#pragma once

// One texture-combiner stage of a fixed-function pass, as the pass owns it.

#include "Runtime/GfxDevice/FastPropertyName.h"

struct TextureCombinerDesc
{
    FastPropertyName textureName;
    FastPropertyName matrixName;  // -1: none
    unsigned combColor = 0;
    unsigned combAlpha = 0;
    float constantColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    FastPropertyName constantColorName;  // -1: the literal above
    bool hasConstantColor = false;
};
