#pragma once

// The table of the library's 133 kernel entry points. Every caller loads the
// slot it needs at the moment of the call (KernelSlot) and calls through it,
// so a later FillKernelTable takes effect at the next call. Slots are atomics
// with relaxed order: a refill running on another thread only ever stores the
// value a slot already holds.

#include "ZEDI/Kernels/KernelRecords.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace ZEDI::Kit
{

using u8 = uint8_t;
using s8 = int8_t;

// X(slot, kernel, result, (parameters)): written once, the table, its static
// content and its fill are all derived from this list.
#define ZEDI_KERNEL_SLOTS(X) \
    X(0, Median3x3U8, void, (const u8* src, int32_t width, int32_t height, u8* dst)) \
    X(1, Gaussian3x3U8, void, (const u8* src, int32_t width, int32_t height, u8* dst, int32_t border)) \
    X(2, Gaussian5x5U8, void, (const u8* src, int32_t width, int32_t height, u8* dst, int32_t border)) \
    X(3, Gaussian11x11U8, void, (const u8* src, int32_t width, int32_t height, u8* dst, int32_t border)) \
    X(4, Nv21ToRgba8888, void, (const u8* src, int32_t width, int32_t height, uint32_t* dst)) \
    X(5, Nv12ToRgb565, void, (const u8* src, int32_t width, int32_t height, uint32_t* dst)) \
    X(6, McuH1V1ToRgb888, void, (const u8* mcu, int32_t width, int32_t height, u8* dst)) \
    X(7, McuH2V2ToRgb888, void, (const u8* mcu, int32_t width, int32_t height, u8* dst)) \
    X(8, McuH2V1ToRgb888, void, (const u8* mcu, int32_t width, int32_t height, u8* dst)) \
    X(9, McuH1V2ToRgb888, void, (const u8* mcu, int32_t width, int32_t height, u8* dst)) \
    X(10, Rgb888ToYCrCb, void, (const u8* src, int32_t width, int32_t height, u8* dst)) \
    X(11, PatchDescriptor36, int32_t, (const u8* patch17, s8* descriptor, int32_t* squaredLength)) \
    X(12, DotS8, int32_t, (const s8* a, const s8* b, int32_t n)) \
    X(13, DotU8, int32_t, (const u8* a, const u8* b, int32_t n)) \
    X(14, Dot36S8, int32_t, (const s8* a, const s8* b)) \
    X(15, Dot36S8Quad, void, (const s8* a, const s8* b0, const s8* b1, const s8* b2, const s8* b3, int32_t* out)) \
    X(16, Dot36S8QuadScaled, void, (const s8* a, float scale, const s8* b0, const s8* b1, const s8* b2, const s8* b3, const float* scales, float* out)) \
    X(17, Dot36U8, int32_t, (const u8* a, const u8* b)) \
    X(18, Dot36U8Quad, void, (const u8* a, const u8* b0, const u8* b1, const u8* b2, const u8* b3, int32_t* out)) \
    X(19, Dot36U8QuadScaled, void, (const u8* a, float scale, const u8* b0, const u8* b1, const u8* b2, const u8* b3, const float* scales, float* out)) \
    X(20, Dot64S8, int32_t, (const s8* a, const s8* b)) \
    X(21, Dot64S8Quad, void, (const s8* a, const s8* b0, const s8* b1, const s8* b2, const s8* b3, int32_t* out)) \
    X(22, Dot64S8QuadScaled, void, (const s8* a, float scale, const s8* b0, const s8* b1, const s8* b2, const s8* b3, const float* scales, float* out)) \
    X(23, Dot64U8, int32_t, (const u8* a, const u8* b)) \
    X(24, Dot64U8Quad, void, (const u8* a, const u8* b0, const u8* b1, const u8* b2, const u8* b3, int32_t* out)) \
    X(25, Dot64U8QuadScaled, void, (const u8* a, float scale, const u8* b0, const u8* b1, const u8* b2, const u8* b3, const float* scales, float* out)) \
    X(26, Dot128S8, int32_t, (const s8* a, const s8* b)) \
    X(27, Dot128S8Quad, void, (const s8* a, const s8* b0, const s8* b1, const s8* b2, const s8* b3, int32_t* out)) \
    X(28, Dot128S8QuadScaled, void, (const s8* a, float scale, const s8* b0, const s8* b1, const s8* b2, const s8* b3, const float* scales, float* out)) \
    X(29, Dot128U8, int32_t, (const u8* a, const u8* b)) \
    X(30, Dot128U8Quad, void, (const u8* a, const u8* b0, const u8* b1, const u8* b2, const u8* b3, int32_t* out)) \
    X(31, Dot128U8QuadScaled, void, (const u8* a, float scale, const u8* b0, const u8* b1, const u8* b2, const u8* b3, const float* scales, float* out)) \
    X(32, TemplateDot8x8Row, void, (const u8* templ, const u8* image, int32_t stride, int32_t reserved, int32_t x, int32_t y, int32_t count, int32_t* out)) \
    X(33, TemplateDot8x8Grid, void, (const u8* templ, int32_t x, int32_t stride, int32_t reserved, const u8* image, int32_t y, int32_t* out)) \
    X(34, SobelMagnitudeU8, void, (const u8* src, int32_t width, int32_t height, u8* dst)) \
    X(35, CannyEdgesU8, void, (const u8* src, int32_t width, int32_t height, u8* dst, int32_t low, int32_t high)) \
    X(36, SubtractSaturate, void, (const u8* a, const u8* b, int32_t width, int32_t height, u8* dst)) \
    X(37, GradientInterleavedS16, void, (const u8* src, int32_t width, int32_t height, int32_t stride, int16_t* pairs)) \
    X(38, GradientInterleavedF32, void, (const u8* src, int32_t width, int32_t height, int32_t stride, float* pairs)) \
    X(39, GradientPlanarS16, void, (const u8* src, int32_t width, int32_t height, int32_t stride, int16_t* dx, int16_t* dy)) \
    X(40, GradientPlanarF32, void, (const u8* src, int32_t width, int32_t height, int32_t stride, float* dx, float* dy)) \
    X(41, SobelInterleavedS16, void, (const u8* src, int32_t width, int32_t height, int32_t stride, int16_t* pairs)) \
    X(42, SobelInterleavedF32, void, (const u8* src, int32_t width, int32_t height, int32_t stride, float* pairs)) \
    X(43, SobelPlanarS16, void, (const u8* src, int32_t width, int32_t height, int32_t stride, int16_t* dx, int16_t* dy)) \
    X(44, SobelPlanarF32, void, (const u8* src, int32_t width, int32_t height, int32_t stride, float* dx, float* dy)) \
    X(45, SobelPlanarF32F32, void, (const float* src, int32_t width, int32_t height, int32_t stride, float* dx, float* dy)) \
    X(46, ClusterEuclideanF32, int32_t, (const float* points, int32_t reserved, int32_t dims, int32_t pointStride, const int32_t* indices, int32_t n, int32_t k, const float* centresIn, int32_t centreStride, float* centresOut, int32_t* counts, int32_t* assignments, float* distanceTotal)) \
    X(47, ClusterNormedF32, int32_t, (const float* points, int32_t reserved, int32_t dims, int32_t pointStride, const int32_t* indices, int32_t n, int32_t k, const float* centresIn, int32_t centreStride, float* centresOut, int32_t* counts, int32_t* assignments, float* distanceTotal)) \
    X(48, ClusterNormed36F32, int32_t, (const float* points, int32_t reserved, int32_t pointStride, const int32_t* indices, int32_t n, int32_t k, const float* centresIn, int32_t centreStride, float* centresOut, int32_t* counts, int32_t* assignments, float* distanceTotal)) \
    X(49, SobelPlanarS8, void, (const u8* src, int32_t width, int32_t height, int32_t stride, s8* dx, s8* dy)) \
    X(50, FastDetectKernel, void, (const u8* image, int32_t width, int32_t height, int32_t threshold, int32_t border, uint32_t* points, int32_t capacity, int32_t* count, int32_t stride)) \
    X(51, FastDetectAndScoreKernel, void, (const u8* image, int32_t width, int32_t height, int32_t threshold, int32_t border, uint32_t* points, int32_t* scores, int32_t capacity, int32_t* count, int32_t stride)) \
    X(52, FastDetectMaskedKernel, void, (const u8* image, int32_t width, int32_t height, int32_t threshold, int32_t border, uint32_t* points, int32_t capacity, int32_t* count, int32_t stride, const u8* mask, int32_t maskWidth, int32_t maskHeight)) \
    X(53, FastDetectMaskedAndScoreKernel, void, (const u8* image, int32_t width, int32_t height, int32_t threshold, int32_t border, uint32_t* points, int32_t* scores, int32_t capacity, int32_t* count, int32_t stride, const u8* mask, int32_t maskWidth, int32_t maskHeight)) \
    X(54, HarrisCorners, void, (const u8* image, int32_t width, int32_t height, int32_t spare, uint32_t border, uint32_t* corners, int32_t capacity, int32_t* count, int32_t threshold)) \
    X(55, HarrisCornersMasked, void, (const u8* image, int32_t width, int32_t height, int32_t spare, uint32_t border, uint32_t* corners, int32_t capacity, int32_t* count, int32_t threshold, const u8* mask, int32_t maskWidth, int32_t maskHeight)) \
    X(56, EstimateAffine, void, (const CorrespondenceSet* set, float* affine)) \
    X(57, SelectTransformInliers, int32_t, (const CorrespondenceSet* set, const float* transform, float threshold, uint16_t* inliers, int32_t* inlierCount)) \
    X(58, EstimateHomography, void, (const CorrespondenceSet* set, float* homography)) \
    X(59, SelectHomographyInliers, int32_t, (const CorrespondenceSet* set, const float* homography, float threshold, uint16_t* inliers, int32_t* inlierCount)) \
    X(60, RefinePoseRobust, float, (const CorrespondenceSet* set, int32_t minIterations, int32_t maxIterations, int32_t spare, const float* poseIn, float* poseOut)) \
    X(61, RobustPoseStep, int32_t, (const float* projections, const float* residuals, const float* inverseDepths, const float* squaredErrors, int32_t n, float* delta)) \
    X(62, ApplyRobustPoseStep, int32_t, (const float* projections, const float* residuals, const float* inverseDepths, const float* squaredErrors, int32_t n, float* pose)) \
    X(63, ComputeReprojection, float, (const CorrespondenceSet* set, const float* pose, float* projections, float* residuals, float* inverseDepths, float* squaredErrors)) \
    X(64, SelectPoseInliers, int32_t, (const CorrespondenceSet* set, const float* pose, float threshold, uint16_t* inliers, int32_t* inlierCount)) \
    X(65, SolvePoseThreePoints, void, (const CorrespondenceSet* set, float* poses, int32_t* count)) \
    X(66, Convolve3x3U8, void, (const s8* kernel, const u8* src, int32_t width, int32_t height, u8* dst)) \
    X(67, SeparableFilter9S16, void, (const int16_t* kernel, const int16_t* src, int32_t width, int32_t height, int16_t* temp, int16_t* dst)) \
    X(68, SeparableFilter11S16, void, (const int16_t* kernel, const int16_t* src, int32_t width, int32_t height, int16_t* temp, int16_t* dst)) \
    X(69, SeparableFilter13S16, void, (const int16_t* kernel, const int16_t* src, int32_t width, int32_t height, int16_t* temp, int16_t* dst)) \
    X(70, SeparableFilter15S16, void, (const int16_t* kernel, const int16_t* src, int32_t width, int32_t height, int16_t* temp, int16_t* dst)) \
    X(71, SeparableFilter17S16, void, (const int16_t* kernel, const int16_t* src, int32_t width, int32_t height, int16_t* temp, int16_t* dst)) \
    X(72, RegionMeanVariance, void, (const u8* image, int32_t stride, int32_t x, int32_t y, int32_t width, int32_t height, float* mean, float* variance)) \
    X(73, RegionHistogram256, void, (const u8* image, int32_t stride, int32_t x, int32_t y, int32_t width, int32_t height, int32_t* histogram)) \
    X(74, IntegralImage, void, (const u8* image, int32_t width, int32_t height, int32_t* table)) \
    X(75, WindowIntegralTables, void, (const u8* image, int32_t stride, int32_t spare, int32_t x, int32_t y, int32_t width, int32_t height, int32_t* sums, int32_t* squares)) \
    X(76, WindowIntegralTables12x12, void, (const u8* image, int32_t stride, int32_t spare, int32_t x, int32_t y, int32_t* sums, int32_t* squares)) \
    X(77, WindowIntegralTables18x18, void, (const u8* image, int32_t stride, int32_t spare, int32_t x, int32_t y, int32_t* sums, int32_t* squares)) \
    X(78, SumAndSquares, void, (const u8* data, uint32_t length, int32_t* sum, int32_t* squares)) \
    X(79, PatchSumAndSquares8x8, void, (const u8* patch, uint16_t* sum, int32_t* squares)) \
    X(80, NccSearchDisc8x8, int32_t, (const u8* templ, const u8* image, uint16_t width, uint16_t height, uint16_t centreX, uint16_t centreY, uint16_t radius, uint16_t* bestX, uint16_t* bestY, int32_t* score, int32_t refine, float* offsetX, float* offsetY)) \
    X(81, NccSearchSquare8x8, int32_t, (const u8* templ, const u8* image, uint16_t width, uint16_t height, uint16_t centreX, uint16_t centreY, uint16_t windowSize, uint16_t* bestX, uint16_t* bestY, int32_t* score, int32_t refine, float* offsetX, float* offsetY)) \
    X(82, SadMap8x8, void, (const u8* templ, const u8* image, int32_t imageStride, int32_t width, int32_t height, int16_t* out)) \
    X(83, DownscaleBy2U8, int32_t, (const u8* src, uint32_t width, uint32_t height, u8* dst)) \
    X(84, DownscaleBy4U8, int32_t, (const u8* src, uint32_t width, uint32_t height, u8* dst)) \
    X(85, ResizeAreaU8, void, (const u8* src, int32_t srcWidth, int32_t srcHeight, u8* dst, int32_t dstWidth, int32_t dstHeight)) \
    X(86, UpscaleBy2U8, void, (const u8* src, uint32_t width, uint32_t height, u8* dst)) \
    X(87, ReduceGaussianU8, void, (const u8* src, uint32_t width, uint32_t height, u8* dst)) \
    X(88, DescriptorDistances4, void, (const s8* query, float queryScale, const s8* ref0, const s8* ref1, const s8* ref2, const s8* ref3, const float* refScales, float* out)) \
    X(89, DescriptorDistancesN, void, (const s8* query, float queryScale, const s8* const* refs, const float* refScales, uint32_t n, float* out)) \
    X(90, ThresholdBinary, void, (const u8* src, int32_t width, int32_t height, u8* dst, uint32_t threshold)) \
    X(91, DenoiseWavelet3, void, (const u8* plane1, const u8* plane2, const u8* plane3, int32_t width, int32_t height, int32_t stride, u8* out1, u8* out2, u8* out3)) \
    X(92, SampleAffinePatch8x8Fixed, int32_t, (const u8* src, int32_t width, int32_t height, const int32_t* centre, const int32_t* map, u8* dst)) \
    X(93, WarpPerspectiveGrey, void, (const u8* src, int32_t srcWidth, int32_t srcHeight, u8* dst, int32_t dstWidth, int32_t dstHeight, const float* homography)) \
    X(94, WarpPerspectiveRgb, void, (const u8* src, int32_t srcWidth, int32_t srcHeight, u8* dst, int32_t dstWidth, int32_t dstHeight, const float* homography)) \
    X(95, Dilate3x3U8, void, (const u8* src, int32_t width, int32_t height, u8* dst)) \
    X(96, Erode3x3U8, void, (const u8* src, int32_t width, int32_t height, u8* dst)) \
    X(97, Gaussian5x5S16, void, (const int16_t* src, int32_t width, int32_t height, int16_t* dst, int32_t border)) \
    X(98, Gaussian5x5S32, void, (const int32_t* src, int32_t width, int32_t height, int32_t* dst, int32_t border)) \
    X(99, SampleAffinePatchF32, int32_t, (const u8* src, int32_t width, int32_t height, const float* centre, const float* map, u8* dst, int32_t size)) \
    X(100, DetectOrientedFeatures, void, (const u8* image, int32_t width, int32_t height, const u8* mask, int32_t maskWidth, int32_t maskHeight, int32_t* threshold, int32_t* target, uint32_t maxFeatures, OrientedFeature* features)) \
    X(101, RotatedPatch17x17U8, void, (const u8* patch25, u8* patch17, int32_t angle)) \
    X(102, CopyBytes, int32_t, (void* dst, const void* src, uint32_t count)) \
    X(103, TrackPointsPyramidalF32, void, (const void* a1, const void* a2, const void* a3, const void* a4, const PyramidLevel* prevPyramid, const u8* const* currLevelPixels, const PyramidLevel* gradXPyramid, const PyramidLevel* gradYPyramid, const float* prevPoints, float* outPoints, int32_t* status, int32_t count, int32_t winW, int32_t winH, int32_t maxIterations, int32_t levels, float residualThreshold, float epsilon, float minEigenvalue, int32_t compensate)) \
    X(104, TrackPointsPyramidalU8, void, (const void* a1, const void* a2, const void* a3, const void* a4, const PyramidLevel* prevPyramid, const u8* const* currLevelPixels, const PyramidLevel* gradXPyramid, const PyramidLevel* gradYPyramid, const float* prevPoints, float* outPoints, int32_t* status, int32_t count, int32_t winW, int32_t winH, int32_t maxIterations, int32_t levels, float residualThreshold, float epsilon, float minEigenvalue, int32_t compensate)) \
    X(105, BuildPyramidF32, int32_t, (const float* src, uint32_t width, uint32_t height, int32_t levelCount, PyramidLevel* levels)) \
    X(106, BuildPyramidU8, int32_t, (const u8* src, uint32_t width, uint32_t height, int32_t levelCount, PyramidLevel* levels)) \
    X(107, BuildGradientPyramidS16, int32_t, (const PyramidLevel* src, PyramidLevel* gradX, PyramidLevel* gradY, int32_t levelCount)) \
    X(108, BuildGradientPyramidS8, int32_t, (const PyramidLevel* src, PyramidLevel* gradX, PyramidLevel* gradY, int32_t levelCount)) \
    X(109, BuildGradientPyramidF32, int32_t, (const PyramidLevel* src, PyramidLevel* gradX, PyramidLevel* gradY, int32_t levelCount)) \
    X(110, PopCountBytes, uint32_t, (const u8* data, uint32_t n)) \
    X(111, PopCount32Bytes, uint32_t, (const u8* data)) \
    X(112, PopCount32BytesQuad, void, (const u8* s0, const u8* s1, const u8* s2, const u8* s3, uint32_t* out)) \
    X(113, PopCount64Bytes, uint32_t, (const u8* data)) \
    X(114, PopCount64BytesQuad, void, (const u8* s0, const u8* s1, const u8* s2, const u8* s3, uint32_t* out)) \
    X(115, PopCountWords, uint32_t, (const uint32_t* words, uint32_t n)) \
    X(116, HammingBytes, uint32_t, (const u8* a, const u8* b, uint32_t n)) \
    X(117, Hamming32Words, uint32_t, (const u8* a, const u8* b)) \
    X(118, Hamming64Words, uint32_t, (const u8* a, const u8* b)) \
    X(119, Hamming32Bytes, uint32_t, (const u8* a, const u8* b)) \
    X(120, Hamming64Bytes, uint32_t, (const u8* a, const u8* b)) \
    X(121, Hamming32Quad, void, (const u8* a, const u8* b0, const u8* b1, const u8* b2, const u8* b3, uint32_t* out)) \
    X(122, Hamming64Quad, void, (const u8* a, const u8* b0, const u8* b1, const u8* b2, const u8* b3, uint32_t* out)) \
    X(123, Hamming64QuadBytes, void, (const u8* a, const u8* b0, const u8* b1, const u8* b2, const u8* b3, uint32_t* out)) \
    X(124, DescriptorTreeDescend, int32_t, (const s8* centres, const uint32_t* centreScales, const int32_t* links, const u8* childCounts, int32_t x5, const s8* query)) \
    X(125, MatchInLeaves, void, (const uint32_t* leafRanges, int32_t x2, const s8* refDescriptors, const uint32_t* refScales, const uint16_t* refIds, int32_t x6, const s8* queries, const uint32_t* queryScales, const int32_t* queryLeaf, uint32_t queryCount, const uint16_t* excludedIds, uint32_t excludedCount, uint32_t maxDistance, int32_t* outRef, int32_t* outQuery, int32_t* outDistance, uint32_t capacity, uint32_t* outCount)) \
    X(126, SortLeafRanges, int32_t, (uint32_t* ranges, uint32_t rangeCount, s8* refDescriptors, uint32_t* refScales, uint16_t* refIds, uint32_t total)) \
    X(127, TreeLookupAndMatchKernel, void, (const s8* centres, const uint32_t* centreScales, const int32_t* links, const u8* childCounts, int32_t unused, int32_t lookupSpare, const uint32_t* leafRanges, int32_t x2, const s8* refDescriptors, const uint32_t* refScales, const uint16_t* refIds, int32_t x6, const s8* queries, const uint32_t* queryScales, uint32_t queryCount, const uint16_t* excludedIds, uint32_t excludedCount, uint32_t maxDistance, int32_t* outRef, int32_t* outQuery, int32_t* outDistance, uint32_t capacity, uint32_t* outCount)) \
    X(128, ShiftBilinearU8, void, (const u8* src, int32_t width, int32_t stride, int32_t height, int32_t fx, int32_t fy, u8* dst)) \
    X(129, ShiftBilinearF32, void, (const u8* src, int32_t width, int32_t stride, int32_t height, float fx, float fy, float* dst)) \
    X(130, PatchDiffF32, void, (const float* a, const float* b, int32_t width, int32_t stride, int32_t height, float* dst)) \
    X(131, PatchDiffU8ToF32, void, (const u8* a, const u8* b, int32_t width, int32_t stride, int32_t height, float* dst)) \
    X(132, PatchHalfDiffU8, void, (const u8* a, const u8* b, int32_t width, int32_t stride, int32_t height, s8* dst))

#define ZEDI_KERNEL_SLOT_TYPE(slot, kernel, result, params) using kernel##Fn = result(*) params;
ZEDI_KERNEL_SLOTS(ZEDI_KERNEL_SLOT_TYPE)
#undef ZEDI_KERNEL_SLOT_TYPE

// One contiguous block of slots in slot order; each slot is its own member.
struct KernelDispatchTable
{
#define ZEDI_KERNEL_SLOT_MEMBER(slot, kernel, result, params) std::atomic<kernel##Fn> kernel;
    ZEDI_KERNEL_SLOTS(ZEDI_KERNEL_SLOT_MEMBER)
#undef ZEDI_KERNEL_SLOT_MEMBER
};

inline constexpr int32_t kKernelSlotCount = 133;

// Filled statically at program start; FillKernelTable stores the same values.
extern KernelDispatchTable gKernelDispatchTable;

inline KernelDispatchTable& GetKernelDispatchTable()
{
    return gKernelDispatchTable;
}

// Loads a slot's current entry for one call.
template <typename Fn>
inline Fn KernelSlot(const std::atomic<Fn>& slot)
{
    return slot.load(std::memory_order_relaxed);
}

void FillKernelTable();

// Top bit clear: fill, 0. Top bit set: fill, then low bits 1 -> 0, 2 -> fill
// again and 0, anything else -> -1 (the table stays filled).
int32_t SetKernelMode(int32_t mode);

// The address held by slot n (0..132), for tests that walk the whole table; null out of range.
const void* KernelSlotAddress(int32_t slot);

} // namespace ZEDI::Kit
