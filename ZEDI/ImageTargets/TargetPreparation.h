#pragma once
// Turning a target texture into what the tracker follows: a four-level
// pyramid of 2 x 2 means, and keypoint records on the target plane.

#include "ZEDI/Features/KitImage.h"
#include "ZEDI/ImageTargets/KeypointFile.h"
#include "ZEDI/ImageTargets/KeypointRecord.h"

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
