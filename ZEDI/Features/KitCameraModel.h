#pragma once

#include <cstdint>

// The camera model of the tracking code: pinhole intrinsics in pixels with
// five distortion coefficients. Copied whole where a user keeps its own copy.
struct KitCameraModel
{
    int32_t kind = 0;
    uint8_t valid = 0;
    float imageWidth = 0.0f;
    float imageHeight = 0.0f;
    float fx = 0.0f;
    float fy = 0.0f;
    float cx = 0.0f;
    float cy = 0.0f;
    float distortion[5] = {};
    float distortion256[5] = {}; // the same coefficients times 256
    float scale = 0.0f;
    float inverseFx = 0.0f;
    float inverseFy = 0.0f;
};
