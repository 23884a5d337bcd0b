#pragma once

#include <cstdint>

namespace ZEDI::Kit
{

// One level of a caller-owned pyramid; the stride of a level is its width.
// A null pixel pointer marks the end of the usable levels.
struct PyramidLevel
{
    void* pixels;
    uint32_t width;
    uint32_t height;
};

// 3D-2D (or 2D-2D) point correspondences in normalised image coordinates.
// Correspondence k uses point indices[k] of both arrays.
struct CorrespondenceSet
{
    const float* points3d;
    const float* points2d;
    int32_t stride3d;  // in floats
    int32_t stride2d;  // in floats
    int32_t reserved;
    const uint16_t* indices;
    uint32_t count;
};

// A feature of the oriented FAST extractor; descriptor and extra come from the
// patch descriptor kernel.
struct OrientedFeature
{
    int8_t descriptor[36];
    int32_t extra;
    int16_t x;
    int16_t y;
    int16_t orientation;  // 1/1024 of a turn, 0..1023
};

} // namespace ZEDI::Kit
