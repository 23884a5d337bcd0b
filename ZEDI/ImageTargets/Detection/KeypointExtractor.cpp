#include "ZEDI/ImageTargets/Detection/KeypointExtractor.h"

#include "ZEDI/Base/KitStopwatch.h"
#include "ZEDI/Kernels/FixedPoint.h"
#include "ZEDI/Kernels/KernelDispatchTable.h"
#include "ZEDI/Kernels/KitBitMask.h"
#include "ZEDI/Kernels/OrientedFast.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kWindowCentre = 12;
constexpr int kTapsPerTable = kPatchSize * kPatchSize;
// 1/1024 turn in radians as the tables were made with (not 2 pi / 1024).
constexpr float kRadiansPerStep = 0.006135742180049419f;

// The sample positions of the rotated grid in Q16.16 window coordinates,
// row after row.
template <typename Visit>
void WalkRotatedGrid(int32_t angle, float scale, Visit&& visit)
{
    int32_t sine = 0;
    int32_t cosine = 0;
    ZEDI::Kit::FixedSinCos(int32_t(float(angle) * kRadiansPerStep * 65536.0f), &sine, &cosine, false);
    const int32_t c = int32_t(float(cosine) * scale);
    const int32_t s = int32_t(float(sine) * scale);
    int32_t rowX = (kWindowCentre << 16) - 8 * c + 8 * s;
    int32_t rowY = (kWindowCentre << 16) - 8 * s - 8 * c;
    for (int row = 0; row < kPatchSize; ++row) {
        int32_t x = rowX;
        int32_t y = rowY;
        for (int column = 0; column < kPatchSize; ++column) {
            visit(row * kPatchSize + column, x, y);
            x += c;
            y += s;
        }
        rowX -= s;
        rowY += c;
    }
}

// Bilinear interpolation at pixel index with fractions of `bits` bits.
uint8_t Interpolate(const uint8_t* window, int32_t index, int32_t fx, int32_t fy, int bits)
{
    const uint8_t* p = window + index;
    const int32_t a = p[0] + ((fx * (p[1] - p[0])) >> bits);
    const int32_t b = p[kWindowSize] + ((fx * (p[kWindowSize + 1] - p[kWindowSize])) >> bits);
    return uint8_t(a + ((fy * (b - a)) >> bits));
}

std::vector<PatchSampleTap> BuildTables()
{
    static const float scales[2] = {1.0f, 0.73f};
    std::vector<PatchSampleTap> taps(size_t(2 * kOrientationSteps * kTapsPerTable));
    for (int set = 0; set < 2; ++set) {
        for (int k = 0; k < kOrientationSteps; ++k) {
            SampleRotatedPatchTable(4 * k, scales[set], &taps[size_t((set * kOrientationSteps + k) * kTapsPerTable)]);
        }
    }
    return taps;
}

void CopyWindow(const KitImage8& image, int32_t x, int32_t y, uint8_t* window)
{
    for (int row = 0; row < kWindowSize; ++row) {
        std::memcpy(window + row * kWindowSize,
                    image.data + size_t(y - kWindowCentre + row) * size_t(image.width) + size_t(x - kWindowCentre),
                    kWindowSize);
    }
}

void Smooth(const KitImage8& image, KitImage8* smoothed)
{
    if (smoothed->width != image.width || smoothed->height != image.height) {
        smoothed->Resize(image.width, image.height, 16);
        std::memset(smoothed->data, 0, size_t(image.width) * size_t(image.height));
    }
    ZEDI::Kit::KernelSlot(ZEDI::Kit::GetKernelDispatchTable().Gaussian3x3U8)(image.data, image.width, image.height,
                                                                    smoothed->data, 0);
}

} // namespace

bool KeypointOrientation(const uint8_t* window, int32_t* orientation)
{
    const int32_t o = ZEDI::Kit::PatchOrientation(window);
    if (o < 0) {
        return false;
    }
    *orientation = o;
    return true;
}

void SampleRotatedPatch(const uint8_t* window, uint8_t* patch, int32_t angle)
{
    WalkRotatedGrid(angle, 1.0f, [&](int tap, int32_t x, int32_t y) {
        patch[tap] = Interpolate(window, (y >> 16) * kWindowSize + (x >> 16), x & 0xFFFF, y & 0xFFFF, 16);
    });
}

void SampleRotatedPatchTable(int32_t angle, float scale, PatchSampleTap* table)
{
    WalkRotatedGrid(angle, scale, [&](int tap, int32_t x, int32_t y) {
        table[tap] = {int16_t((y >> 16) * kWindowSize + (x >> 16)), uint8_t((x & 0xFFFF) >> 8),
                      uint8_t((y & 0xFFFF) >> 8)};
    });
}

const PatchSampleTap* RotatedPatchTable(int set, int orientationIndex)
{
    static const std::vector<PatchSampleTap> tables = BuildTables();
    return &tables[size_t((set * kOrientationSteps + orientationIndex) * kTapsPerTable)];
}

void SampleThroughTable(const uint8_t* window, const PatchSampleTap* table, uint8_t* patch)
{
    // A whole row per pass: the straight run keeps the cost of this hottest
    // loop of the description from hanging on where the linker places it.
    for (int row = 0; row < kPatchSize; ++row) {
        const PatchSampleTap* taps = table + row * kPatchSize;
        uint8_t* out = patch + row * kPatchSize;
#pragma GCC unroll 17
        for (int column = 0; column < kPatchSize; ++column) {
            out[column] = Interpolate(window, taps[column].index, taps[column].fractionX, taps[column].fractionY, 8);
        }
    }
}

int OrientationTableIndex(int32_t orientation)
{
    const int index = ((1024 - orientation) % 1024 + 2) / 4;
    return index == kOrientationSteps ? 0 : index;
}

void WantedCornersPerLevel(const KitImage8* levels[3], uint32_t wanted[3])
{
    for (int level = 0; level < 3; ++level) {
        const KitImage8* image = levels[level];
        const double area = image != nullptr ? double(image->width) * double(image->height) : 0.0;
        wanted[level] = image != nullptr ? uint32_t(std::pow(area, double(0.55f)) / double(1.4f)) : 0;
    }
}

uint32_t ScaleByUncovered(uint32_t count, const ZEDI::Kit::KitBitMask* mask)
{
    if (mask == nullptr || mask->Width() * mask->Height() == 0) {
        return count;
    }
    const double covered = double(mask->CountSetBits()) / (double(mask->Width()) * double(mask->Height()));
    return uint32_t(double(count) * (1.0 - covered));
}

KeypointExtractor::KeypointExtractor()
{
    corners.reserve(1024);
    scores.reserve(1024);
    RotatedPatchTable(0, 0);
}

KeypointExtractor::~KeypointExtractor()
{
    for (KitImage8& image : smoothed_) {
        image.Release();
    }
}

void KeypointExtractor::DetectCorners(const KitImage8& image, const ZEDI::Kit::KitBitMask* mask, int32_t threshold)
{
    const bool masked = mask != nullptr && mask->Width() * mask->Height() != 0;
    ZEDI::Kit::DetectFastCornersNms(image.data, image.width, image.height, masked ? mask->Bits() : nullptr,
                                    masked ? mask->Width() : 0, masked ? mask->Height() : 0, threshold, &corners,
                                    &scores);
}

int32_t KeypointExtractor::KeepStrongest(uint32_t wanted)
{
    uint32_t histogram[256] = {};
    for (int32_t score : scores) {
        ++histogram[std::clamp(score, 0, 255)];
    }
    int32_t threshold = 0;
    uint32_t sum = 0;
    for (int32_t score = 255; score >= 0; --score) {
        sum += histogram[score];
        if (sum >= wanted) {
            threshold = score;
            break;
        }
    }
    KeepCorners([&](size_t i) { return scores[i] >= threshold; });
    return threshold;
}

bool KeypointExtractor::FilterCornersByMask(const KitImage8& mask, float scaleX, float scaleY)
{
    if (corners.size() != scores.size()) {
        return false;
    }
    KeepCorners([&](size_t i) {
        const int32_t column = int32_t(scaleX * float(corners[i].x) + 0.5f);
        const int32_t row = int32_t(scaleY * float(corners[i].y) + 0.5f);
        return column >= 0 && column < mask.width && row >= 0 && row < mask.height &&
               mask.data[size_t(row) * size_t(mask.width) + size_t(column)] >= 128;
    });
    return true;
}

void KeypointExtractor::KeepCorners(const std::function<bool(size_t)>& keep)
{
    size_t kept = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        if (keep(i)) {
            corners[kept] = corners[i];
            scores[kept] = scores[i];
            ++kept;
        }
    }
    corners.resize(kept);
    scores.resize(kept);
}

bool KeypointExtractor::Describe(const uint8_t* patch, int8_t* descriptor, float* inverseNorm)
{
    int32_t squaredLength = 0;
    if (ZEDI::Kit::KernelSlot(ZEDI::Kit::GetKernelDispatchTable().PatchDescriptor36)(patch, descriptor, &squaredLength) != 0 ||
        squaredLength <= 0) {
        return false;
    }
    *inverseNorm = 1.0f / std::sqrt(float(squaredLength));
    return true;
}

void KeypointExtractor::DetectAndThin(const KitImage8& image, const ZEDI::Kit::KitBitMask* mask, uint32_t wanted,
                                      int level, LevelExtractionStats* levelStats)
{
    int32_t& t = thresholds[level];
    DetectCorners(image, mask, t);
    uint32_t found = uint32_t(corners.size());
    levelStats->cornersFound = found;
    if (wanted >= 1 && found > wanted) {
        t = std::max(kMinimumFastThreshold, KeepStrongest(wanted) - 2);
    } else if (found >= wanted / 2) {
        t = std::max(kMinimumFastThreshold, found >= 3 * wanted / 4 ? 5 * t / 6 : 3 * t / 4);
    } else if (t > kMinimumFastThreshold) {
        t = std::max(kMinimumFastThreshold, 2 * t / 3);
        DetectCorners(image, mask, t);
        found = uint32_t(corners.size());
        levelStats->cornersFound = found;
        if (wanted >= 1 && found > wanted) {
            t = std::max(kMinimumFastThreshold, KeepStrongest(wanted) - 2);
        }
    } else {
        t = std::max(kMinimumFastThreshold, 3 * t / 4);
    }
    levelStats->cornersKept = uint32_t(corners.size());
    levelStats->nextThreshold = uint32_t(t);
}

bool KeypointExtractor::DescribeCorner(const KitImage8& smoothed, const ZEDI::Kit::CornerPoint& corner, int level,
                                       FrameFeature* feature) const
{
    uint8_t window[kWindowSize * kWindowSize];
    uint8_t patch[kTapsPerTable];
    CopyWindow(smoothed, corner.x, corner.y, window);
    int32_t orientation = 0;
    if (!KeypointOrientation(window, &orientation)) {
        return false;
    }
    SampleThroughTable(window, RotatedPatchTable(0, OrientationTableIndex(orientation)), patch);
    *feature = {};
    if (!Describe(patch, feature->descriptor, &feature->inverseNorm)) {
        return false;
    }
    feature->orientation = int16_t(orientation);
    feature->u = float(corner.x << level);
    feature->v = float(corner.y << level);
    return true;
}

void KeypointExtractor::ExtractLevel(const KitImage8& image, const ZEDI::Kit::KitBitMask* mask, uint32_t wanted, int level,
                                     KitArray<FrameFeature>* features, LevelExtractionStats* levelStats)
{
    levelStats->width = image.width;
    levelStats->height = image.height;
    KitStopwatch watch;
    watch.Start(1);
    DetectAndThin(image, mask, wanted, level, levelStats);
    levelStats->detectionSeconds = watch.ElapsedSeconds(1);
    watch.Start(1);
    KitImage8& smoothed = smoothed_[level];
    Smooth(image, &smoothed);
    levelStats->smoothingSeconds = watch.ElapsedSeconds(1);
    watch.Start(1);
    const uint32_t first = features->Count();
    features->Reserve(first + uint32_t(corners.size()));
    for (const ZEDI::Kit::CornerPoint& corner : corners) {
        FrameFeature feature;
        if (DescribeCorner(smoothed, corner, level, &feature)) {
            features->Append(feature);
        }
    }
    levelStats->featuresAdded = features->Count() - first;
    levelStats->descriptionSeconds = watch.ElapsedSeconds(1);
}

void KeypointExtractor::ExtractPyramidKeypoints(const KitImage8& level0, const KitImage8* level1, const KitImage8* level2,
                                       const ZEDI::Kit::KitBitMask* mask, KitArray<FrameFeature>* features)
{
    const KitImage8* levels[3] = {&level0, level1, level2};
    uint32_t wanted[3];
    WantedCornersPerLevel(levels, wanted);
    for (int level = 0; level < 3; ++level) {
        stats[level] = LevelExtractionStats{};
        const KitImage8* image = levels[level];
        const int divisor = 1 << level;
        if ((levelMask & (1u << level)) == 0 || image == nullptr || image->width != level0.width / divisor ||
            image->height != level0.height / divisor) {
            continue;
        }
        ExtractLevel(*image, mask, ScaleByUncovered(wanted[level], mask), level, features, &stats[level]);
    }
}

bool KeypointExtractor::ExtractPyramidKeypointsWithinBudget(const KitImage8& level0, const KitImage8* level1,
                                                   const KitImage8* level2, const ZEDI::Kit::KitBitMask* mask,
                                                   uint32_t wanted, KitArray<FrameFeature>* features,
                                                   BudgetedExtraction* extraction, TimeBudget* budget)
{
    const uint32_t count0 = ScaleByUncovered(wanted, mask);
    const uint32_t counts[3] = {count0, count0 / 4, count0 / 16};
    const KitImage8* levels[3] = {&level0, level1, level2};
    if (extraction->state == 0) {
        for (LevelExtractionStats& levelStats : stats) {
            levelStats.detectionSeconds = levelStats.smoothingSeconds = levelStats.descriptionSeconds = 0.0f;
            levelStats.cornersKept = levelStats.featuresAdded = 0;
        }
        features->Clear();
        extraction->state = 1;
    }
    while (extraction->state >= 1 && extraction->state <= 3) {
        const int level = int(extraction->state) - 1;
        const KitImage8* image = levels[level];
        const int divisor = 1 << level;
        if ((levelMask & (1u << level)) != 0 && image != nullptr && image->width == level0.width / divisor &&
            image->height == level0.height / divisor) {
            LevelExtractionJob& job = extraction->jobs[level];
            ExtractLevelWithinBudget(*image, features, mask, level, counts[level], &stats[level], &job, budget);
            if (job.step != 3) {
                return false;
            }
        }
        ++extraction->state;
    }
    return true;
}

namespace {

// Whether a step whose recent mean is that of timing fits the rest of the
// budget; the grace flag lets one step through regardless.
bool StepFits(const TimingStats& timing, TimeBudget* budget)
{
    const float elapsed = budget->watch.ElapsedSeconds(1);
    if (budget->grace != 0) {
        budget->grace = 0;
        return true;
    }
    return elapsed + timing.Mean() <= budget->limit;
}

float RemainingSeconds(TimeBudget* budget)
{
    return std::max(budget->limit - budget->watch.ElapsedSeconds(1), 0.0f);
}

// How many corners the next batch describes; 0 ends the call.
uint32_t BatchSize(const TimingStats& perCorner, TimeBudget* budget, uint32_t left, bool first)
{
    const float mean = perCorner.Mean();
    if (first && (perCorner.Filled() == 0 || mean <= 0.0f)) {
        return 100;
    }
    if (!first && mean <= 0.0f) {
        return 100;
    }
    const float n = RemainingSeconds(budget) / mean;
    if (n >= float(left)) {
        return left;
    }
    if (n >= 1.0f || !first) {
        return uint32_t(n);
    }
    const bool grace = budget->grace != 0;
    budget->grace = 0;
    return grace ? 100 : 0;
}

} // namespace

void KeypointExtractor::ExtractLevelWithinBudget(const KitImage8& image, KitArray<FrameFeature>* features,
                                                 const ZEDI::Kit::KitBitMask* mask, int level, uint32_t wanted,
                                                 LevelExtractionStats* levelStats, LevelExtractionJob* job,
                                                 TimeBudget* budget)
{
    levelStats->width = image.width;
    levelStats->height = image.height;
    if (job->step == 0) {
        if (!StepFits(job->detection, budget)) {
            return;
        }
        job->detection.watch.Start(1);
        DetectAndThin(image, mask, wanted, level, levelStats);
        const float seconds = job->detection.watch.ElapsedSeconds(1);
        job->detection.Record(seconds);
        levelStats->detectionSeconds = seconds;
        job->step = 1;
    }
    KitImage8& smoothed = smoothed_[level];
    if (job->step == 1) {
        if (!StepFits(job->smoothing, budget)) {
            return;
        }
        job->smoothing.watch.Start(1);
        Smooth(image, &smoothed);
        const float seconds = job->smoothing.watch.ElapsedSeconds(1);
        job->smoothing.Record(seconds);
        levelStats->smoothingSeconds = seconds;
        job->step = 2;
        job->cursor = 0;
        job->firstFeature = job->featureCount = features->Count();
        features->SetCount(features->Count() + uint32_t(corners.size()));
    }
    if (job->step != 2) {
        return;
    }
    KitStopwatch stepWatch;
    stepWatch.Start(1);
    const uint32_t kept = uint32_t(corners.size());
    uint32_t batch = BatchSize(job->perCorner, budget, kept - job->cursor, true);
    while (batch > 0 && job->cursor < kept) {
        KitStopwatch batchWatch;
        batchWatch.Start(1);
        const uint32_t end = std::min(kept, job->cursor + batch);
        const uint32_t described = end - job->cursor;
        for (; job->cursor < end; ++job->cursor) {
            if (DescribeCorner(smoothed, corners[job->cursor], level, &(*features)[job->featureCount])) {
                ++job->featureCount;
            }
        }
        job->perCorner.Record(batchWatch.ElapsedSeconds(1) / float(described));
        batch = job->cursor < kept ? BatchSize(job->perCorner, budget, kept - job->cursor, false) : 0;
    }
    levelStats->descriptionSeconds += stepWatch.ElapsedSeconds(1);
    if (job->cursor == kept) {
        features->SetCount(job->featureCount);
        levelStats->featuresAdded = job->featureCount - job->firstFeature;
        job->step = 3;
    }
}

void KeypointExtractor::BuildReferenceFeatures(const KitImage8& image, std::vector<ReferenceFeature>* features,
                                               int16_t tag, const KitImage8* mask)
{
    DetectCorners(image, nullptr, thresholds[0]);
    if (mask != nullptr && image.width > 0 && image.height > 0) {
        FilterCornersByMask(*mask, float(mask->width) / float(image.width), float(mask->height) / float(image.height));
    }
    KitImage8 smoothed;
    Smooth(image, &smoothed);
    const float longer = float(std::max(image.width, image.height));
    features->reserve(features->size() + corners.size());
    uint8_t window[kWindowSize * kWindowSize];
    uint8_t patch[kTapsPerTable];
    for (const ZEDI::Kit::CornerPoint& corner : corners) {
        if (corner.x < kWindowCentre || corner.y < kWindowCentre || corner.x + kWindowCentre >= image.width ||
            corner.y + kWindowCentre >= image.height) {
            continue;
        }
        CopyWindow(smoothed, corner.x, corner.y, window);
        int32_t orientation = 0;
        if (!KeypointOrientation(window, &orientation)) {
            continue;
        }
        SampleRotatedPatch(window, patch, (1024 - orientation) % 1024);
        ReferenceFeature feature = {};
        if (!Describe(patch, feature.descriptor, &feature.inverseNorm)) {
            continue;
        }
        feature.orientation = int16_t(orientation);
        feature.x = (float(corner.x) - float(image.width) / 2) / longer;
        feature.y = (float(image.height) / 2 - float(corner.y)) / longer;
        feature.tag = tag;
        features->push_back(feature);
    }
    smoothed.Release();
}
