#pragma once
// Natural-feature keypoints of an image pyramid level: FAST corners thinned
// to a wanted number with a threshold that adapts from call to call, each
// oriented and described by 36 signed values of a rotation-normalised
// patch. The same description turns a target's reference image into the
// features its data set stores.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Features/FrameFeature.h"
#include "ZEDI/Features/TimeBudget.h"
#include "ZEDI/Features/TimingStats.h"
#include "ZEDI/Kernels/KitImageBuffer.h"
#include "ZEDI/Kernels/Fast9.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace ZEDI::Kit {
class KitBitMask;
}

struct LevelExtractionStats
{
    int32_t width = 0;
    int32_t height = 0;
    float detectionSeconds = 0.0f;
    float smoothingSeconds = 0.0f;
    float descriptionSeconds = 0.0f;
    uint32_t cornersKept = 0;
    uint32_t cornersFound = 0;
    uint32_t featuresAdded = 0;
    uint32_t nextThreshold = 0;
};

struct ReferenceFeature
{
    int8_t descriptor[kFeatureDescriptorLength];
    float inverseNorm;
    // On the target, origin at the image centre, y up, in units of the
    // image's longer side; z is 0.
    float x, y, z;
    // 1/1024 of a full turn, 0 to 1023.
    int16_t orientation;
    int16_t tag;
};

// Where one rotated patch sample falls in the 25 x 25 window: the index of
// the pixel above and left of it, and the upper 8 bits of its fractions.
struct PatchSampleTap
{
    int16_t index;
    uint8_t fractionX;
    uint8_t fractionY;
};

// One level's share of a budgeted extraction: its step (0 detect, 1 smooth,
// 2 describe, 3 done), the next corner to describe, where its features
// begin in the list and how far they reach, and the recent step times.
struct LevelExtractionJob
{
    TimingStats detection{10};
    TimingStats smoothing{10};
    TimingStats perCorner{10};
    uint32_t step = 0;
    uint32_t cursor = 0;
    uint32_t firstFeature = 0;
    uint32_t featureCount = 0;
};

// A budgeted extraction spread over frames: 0 start, 1 to 3 the level under
// way, 4 done. Its owner resets the state and the jobs' steps to start over.
struct BudgetedExtraction
{
    LevelExtractionJob jobs[3];
    uint32_t state = 0;
};

constexpr int kWindowSize = 25;
constexpr int kPatchSize = 17;
constexpr int kOrientationSteps = 256;
constexpr int32_t kMinimumFastThreshold = 25;

class KeypointExtractor
{
public:
    KeypointExtractor();
    KeypointExtractor(const KeypointExtractor&) = delete;
    KeypointExtractor& operator=(const KeypointExtractor&) = delete;
    ~KeypointExtractor();

    // Appends the features of one level (0 to 2) found on image, outside
    // the set bits of mask; wanted 0 keeps every corner.
    void ExtractLevel(const KitImage8& image, const ZEDI::Kit::KitBitMask* mask, uint32_t wanted, int level,
                      KitArray<FrameFeature>* features, LevelExtractionStats* stats);
    // Levels 1 and 2 are used only at half and quarter the size of level 0.
    void ExtractPyramidKeypoints(const KitImage8& level0, const KitImage8* level1, const KitImage8* level2,
                        const ZEDI::Kit::KitBitMask* mask, KitArray<FrameFeature>* features);
    // As ExtractPyramidKeypoints, with wanted corners on level 0 (a quarter and a
    // sixteenth of them on levels 1 and 2), as far as the budget allows;
    // true once every level is done.
    bool ExtractPyramidKeypointsWithinBudget(const KitImage8& level0, const KitImage8* level1, const KitImage8* level2,
                                    const ZEDI::Kit::KitBitMask* mask, uint32_t wanted, KitArray<FrameFeature>* features,
                                    BudgetedExtraction* extraction, TimeBudget* budget);
    // Advances one level's job as far as the budget allows.
    void ExtractLevelWithinBudget(const KitImage8& image, KitArray<FrameFeature>* features,
                                  const ZEDI::Kit::KitBitMask* mask, int level, uint32_t wanted,
                                  LevelExtractionStats* levelStats, LevelExtractionJob* job, TimeBudget* budget);
    // The features of a whole reference image; with a byte mask of any size
    // only corners where its high bit is set are kept.
    void BuildReferenceFeatures(const KitImage8& image, std::vector<ReferenceFeature>* features, int16_t tag,
                                const KitImage8* mask);

    // Detects with non-maximum suppression into corners and scores.
    void DetectCorners(const KitImage8& image, const ZEDI::Kit::KitBitMask* mask, int32_t threshold);
    // Keeps, in order, the corners scoring at least the returned threshold,
    // the highest at which wanted corners remain (0 when fewer are found).
    int32_t KeepStrongest(uint32_t wanted);
    // Keeps the corners at which the mask's byte has its high bit set.
    bool FilterCornersByMask(const KitImage8& mask, float scaleX, float scaleY);

    // Bit 0: level 0, bit 1: level 1, bit 2: level 2.
    uint32_t levelMask = 7;
    int32_t thresholds[3] = {40, 40, 40};
    LevelExtractionStats stats[3];
    std::vector<ZEDI::Kit::CornerPoint> corners;
    std::vector<int32_t> scores;

private:
    // Detection with the level's threshold, its adaptation and the thinning
    // to wanted corners.
    void DetectAndThin(const KitImage8& image, const ZEDI::Kit::KitBitMask* mask, uint32_t wanted, int level,
                       LevelExtractionStats* levelStats);
    // The feature of one corner of a smoothed level; false when the corner
    // has no orientation or no descriptor.
    bool DescribeCorner(const KitImage8& smoothed, const ZEDI::Kit::CornerPoint& corner, int level,
                        FrameFeature* feature) const;
    // Keeps, in order, the corners (and scores) whose index passes.
    void KeepCorners(const std::function<bool(size_t)>& keep);
    // False when the patch has too little gradient for a descriptor.
    static bool Describe(const uint8_t* patch, int8_t* descriptor, float* inverseNorm);

    KitImage8 smoothed_[3];
};

// The orientation of the window's centre in 1/1024 turn, counter-clockwise
// on the displayed image; false when its ring gradient is below 3000.
bool KeypointOrientation(const uint8_t* window, int32_t* orientation);
// The patch rotated by angle (1/1024 turn) about the window's centre, with
// full 16-bit fractions.
void SampleRotatedPatch(const uint8_t* window, uint8_t* patch, int32_t angle);
// The taps of one orientation table: the grid rotated by angle and scaled.
void SampleRotatedPatchTable(int32_t angle, float scale, PatchSampleTap* table);
// Set 0 (scale 1) and set 1 (scale 0.73) of 256 orientation tables each,
// built once.
const PatchSampleTap* RotatedPatchTable(int set, int orientationIndex);
// The patch through one orientation table, with 8-bit fractions.
void SampleThroughTable(const uint8_t* window, const PatchSampleTap* table, uint8_t* patch);
// The table nearest to a rotation by -orientation.
int OrientationTableIndex(int32_t orientation);

// pow(area, 0.55) / 1.4 per level image given, 0 for a missing one.
void WantedCornersPerLevel(const KitImage8* levels[3], uint32_t wanted[3]);
// The count scaled by the mask's share of clear bits.
uint32_t ScaleByUncovered(uint32_t count, const ZEDI::Kit::KitBitMask* mask);
