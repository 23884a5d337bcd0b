#pragma once
// Turning a target texture into what the tracker follows: a four-level
// pyramid of 2 x 2 means, and keypoint records on the target plane.

#include "ZEDI/Kernels/KitImageBuffer.h"
#include "ZEDI/ImageTargets/DataSets/KeypointFile.h"
#include "ZEDI/ImageTargets/DataSets/KeypointRecord.h"

#include <cstdint>
#include <vector>

class KitNamedValue;
class TrackerImageTarget;

constexpr int kTargetPyramidLevels = 4;

// Level 0 is a copy of the texture; scales 1, 0.5, 0.25, 0.125.
void BuildTargetPyramid(TrackerImageTarget* target, const KitImage8& texture);

// Positions are centred on the picture ((size - 1) / 2), x right, y up, in
// the target's units. False, writing nothing, for a target size without area.
bool MakeKeypointRecords(const float pictureSize[2], const std::vector<KeypointPosition>& keypoints,
                         const float targetSize[2], std::vector<KeypointRecord>* out);

// The texture's sides must be non-zero multiples of 8. The picture size is
// used when both its values are positive (the unpadded picture), else the
// texture's. False when the keypoint file cannot be opened or read.
bool PrepareFromKeypointFile(TrackerImageTarget* target, const float targetSize[2], const float pictureSize[2],
                             const KitImage8& texture, const KitNamedValue& keypointPath);

// How the detecting path picks a texture's keypoints: Harris corners of one
// pyramid level, spread over a 20 x 15 grid and thinned to a budget.
struct KeypointDetectionSettings
{
    // When at least 128 pixels wide, keypoints are kept only where it is
    // non-zero (level pixels scaled to its level-0 pixels).
    KitImage8 auxiliary;
    // When set, receives the detection level as RGB565 with the keypoints
    // marked in red; not owned.
    KitImage16* overlay = nullptr;
    int32_t keypointBudget = 1000;
    // The least corner response of a candidate.
    int32_t candidateLimit = 5000;
    int32_t level = 0;

    // The budget always; the limit and the level only when not negative.
    void Set(int32_t budget, int32_t limit, int32_t detectionLevel);
    // Frees the auxiliary image's pixels when owned.
    void Release();
};

// Flags of PrepareWithDetection.
constexpr uint32_t kReadKeypointFileFirst = 1;
constexpr uint32_t kWriteDetectedKeypoints = 2;

// The keypoints the detecting path keeps on a level image, in its pixels,
// in random order; the settings' level scales the auxiliary mask.
std::vector<KeypointPosition> DetectLevelKeypoints(const KeypointDetectionSettings& settings, const KitImage8& image);

// The texture's pyramid and the records of keypoints detected on the
// settings' level (the last one when it lies beyond), or read from the
// keypoint file first when asked; the detected ones may be written to it.
// False only for a texture whose sides are not non-zero multiples of 8.
bool PrepareWithDetection(KeypointDetectionSettings* settings, TrackerImageTarget* target, const float targetSize[2],
                          const KitImage8& texture, uint32_t flags, const KitNamedValue& keypointPath);
