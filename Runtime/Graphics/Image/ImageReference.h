#pragma once

// A non-owning view of pixels in an engine texture format.

#include <cstdint>

struct ImageReference
{
    int format = 0;
    int width = 0;
    int height = 0;
    int rowBytes = 0;
    uint8_t* image = nullptr;

    ImageReference() = default;
    ImageReference(int inWidth, int inHeight, int inRowBytes, int inFormat, uint8_t* data)
        : format(inFormat), width(inWidth), height(inHeight), rowBytes(inRowBytes), image(data) {}
};
