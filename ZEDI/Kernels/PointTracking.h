#pragma once

#include "ZEDI/Kernels/KernelRecords.h"

#include <cstdint>

namespace ZEDI::Kit
{

// Per-point status of the trackers.
enum PointTrackStatus : int32_t
{
    kPointTracked = 1,
    kPointFailed = -1,
    kPointSingular = -2,
    kPointLeftImage = -4,
    kPointResidualTooLarge = -5,
    kPointTooLittleTexture = -6,
};

// floor(x) + 1 when the fraction is above 0.5, else floor(x): halves round down.
float RoundHalfDown(float x);

// First window offset of a size: -(L/2), plus 1 for an even L (L = 8 covers -3..4).
int32_t WindowStart(int32_t size);

// Pyramidal Lucas-Kanade tracking of `count` points. A point whose status is
// 1 on entry is skipped. a1 to a4 are not read. Gradient pyramids are
// optional; without them the gradients of every level are computed in one
// padded strip of patches.
void TrackPointsPyramidalU8(const void* a1, const void* a2, const void* a3, const void* a4,
                            const PyramidLevel* prevPyramid, const uint8_t* const* currLevelPixels,
                            const PyramidLevel* gradXPyramid, const PyramidLevel* gradYPyramid, const float* prevPoints,
                            float* outPoints, int32_t* status, int32_t count, int32_t winW, int32_t winH,
                            int32_t maxIterations, int32_t levels, float residualThreshold, float epsilon,
                            float minEigenvalue, int32_t compensate);
void TrackPointsPyramidalF32(const void* a1, const void* a2, const void* a3, const void* a4,
                             const PyramidLevel* prevPyramid, const uint8_t* const* currLevelPixels,
                             const PyramidLevel* gradXPyramid, const PyramidLevel* gradYPyramid,
                             const float* prevPoints, float* outPoints, int32_t* status, int32_t count, int32_t winW,
                             int32_t winH, int32_t maxIterations, int32_t levels, float residualThreshold,
                             float epsilon, float minEigenvalue, int32_t compensate);

// Single-level solvers. mode 0: whole-pixel phase only; mode 1: then the
// sub-pixel phase and the residual check. With patchesGiven the gradients are
// winW x winH patches around the rounded previous point, else full images.
int32_t TrackPointLevelU8(float prevX, float prevY, float* currX, float* currY, const uint8_t* prevPixels,
                          const int8_t* gradX, const int8_t* gradY, const uint8_t* currPixels, int32_t width,
                          int32_t height, int32_t winW, int32_t winH, float scale, int32_t maxIterations,
                          float detThreshold, float epsilon, float residualThreshold, float minEigenvalue, int32_t mode,
                          int32_t compensate, int32_t patchesGiven);
int32_t TrackPointLevelF32(float prevX, float prevY, float* currX, float* currY, const uint8_t* prevPixels,
                           const float* gradX, const float* gradY, const uint8_t* currPixels, int32_t width,
                           int32_t height, int32_t winW, int32_t winH, float scale, int32_t maxIterations,
                           float detThreshold, float epsilon, float residualThreshold, float minEigenvalue,
                           int32_t mode, int32_t compensate, int32_t patchesGiven);

// prev / 2 - curr / 2 over the two windows (signed 8-bit), at the rounded
// positions or, with interpolate, resampled with 7-bit fractions.
void PatchDifferenceU8(const uint8_t* prevPixels, const uint8_t* currPixels, int32_t stride, int32_t height,
                       float prevX, float prevY, float currX, float currY, int32_t winW, int32_t winH, int8_t* out,
                       int32_t interpolate);
// prev - curr as floats.
void PatchDifferenceF32(const uint8_t* prevPixels, const uint8_t* currPixels, int32_t stride, int32_t height,
                        float prevX, float prevY, float currX, float currY, int32_t winW, int32_t winH, float* out,
                        int32_t interpolate);
// prev - gain * curr - bias with gain and bias matching the windows' means and
// variances; a flat current window keeps a gain of 1.
void PatchDifferenceNormalizedF32(const uint8_t* prevPixels, const uint8_t* currPixels, int32_t stride,
                                  int32_t height, float prevX, float prevY, float currX, float currY, int32_t winW,
                                  int32_t winH, float* out, int32_t interpolate);

// Copies the patchW x patchH patch of every point that fits into block i of a
// strip of stride patchW * (count + pad); blocks of points too near the edge stay unwritten.
void CopyPointPatches(const uint8_t* pixels, int32_t width, int32_t height, const float* points, int32_t count,
                      int32_t pad, int32_t patchW, int32_t patchH, uint8_t* dst);

} // namespace ZEDI::Kit
