#pragma once
// Natural features of a target made from a grey image at run time: the
// image is described at several scales, 1/sqrt(2) apart, each scale resampled
// straight from the source so that no level inherits another's blur.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Features/FeatureSet.h"
#include "ZEDI/Kernels/KitImageBuffer.h"

#include <cstdint>

// What the multi-scale extraction needs of a keypoint extractor: the
// image-target side supplies the real one.
class TargetFeatureExtractor
{
public:
    virtual ~TargetFeatureExtractor() = default;
    // The caller's extractor setting, given before the first level.
    virtual void Configure(int32_t setting) = 0;
    // Appends the features of one level image: positions relative to the
    // level's centre in units of its longer side, y up, z 0.
    virtual void Extract(const KitImage8& level, const KitImage8* mask, KitArray<FeatureRecord>* out) = 0;
};

inline constexpr float kTargetLevelScaleStep = 0.70710677f;

// The size of a level: the source's sides times kTargetLevelScaleStep to the
// power level, rounded, in single precision throughout (the factor of level 2
// is 0.49999997, not 0.5).
void TargetLevelSize(int32_t width, int32_t height, int32_t level, int32_t* levelWidth, int32_t* levelHeight);

// Appends the features of `levels` scales of the source, in level order,
// with target index 0. The mask is passed on only when it has a size. False,
// with out unchanged, when a side of the source is not a multiple of 8 or a
// level image cannot be had.
bool ExtractTargetFeatures(const KitImage8& source, const KitImage8& mask, int32_t levels, int32_t setting,
                           TargetFeatureExtractor& extractor, KitArray<FeatureRecord>* out);
