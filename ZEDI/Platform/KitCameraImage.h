#pragma once
// One image of a camera frame, and the record image decoding fills.

#include <cstdint>

struct KitCameraImage {
    int32_t width;
    int32_t height;
    uint32_t format;      // library pixel-format code
    uint8_t* pixels;      // null until first filled
    uint32_t bufferSize;  // bytes
    int32_t stride;       // bytes per row
};
