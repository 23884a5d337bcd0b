#include "ZEDI/Kernels/OrientedFast.h"

#include "ZEDI/Kernels/AlignedBuffers.h"
#include "ZEDI/Kernels/KernelDispatchTable.h"
#include "ZEDI/Kernels/PatchSearch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <climits>
#include <cstring>
#include <vector>

namespace ZEDI::Kit
{

namespace
{

constexpr int32_t kFastBorder = 13;
constexpr int32_t kMinThreshold = 25;
constexpr int32_t kPatch = 25;
constexpr int32_t kPatchCentre = 12;

struct RingTap
{
    int32_t offset;  // in the 25 x 25 patch
    int32_t wx;
    int32_t wy;
};

// The 48 offsets with 4 <= dx^2 + dy^2 <= 17 and their truncated unit weights times 32.
const std::array<RingTap, 48>& OrientationRing()
{
    static const std::array<RingTap, 48> ring = [] {
        std::array<RingTap, 48> taps{};
        size_t n = 0;
        for (int32_t dy = -4; dy <= 4; ++dy)
            for (int32_t dx = -4; dx <= 4; ++dx)
            {
                const int32_t r2 = dx * dx + dy * dy;
                if (r2 < 4 || r2 > 17)
                    continue;
                const double r = std::sqrt(static_cast<double>(r2));
                taps[n++] = RingTap{(kPatchCentre + dy) * kPatch + kPatchCentre + dx,
                                    static_cast<int32_t>(32.0 * dx / r), static_cast<int32_t>(32.0 * dy / r)};
            }
        return taps;
    }();
    return ring;
}

// Keeps corners with score >= the pruning level; returns that level.
int32_t Prune(std::vector<ScoredCorner>& corners, int32_t from, int32_t target)
{
    int32_t histogram[256] = {};
    for (const ScoredCorner& c : corners)
        ++histogram[std::clamp<int32_t>(c.score, 0, 255)];
    int32_t excess = static_cast<int32_t>(corners.size()) - target;
    int32_t level = from;
    if (level <= 255)
        while (level < 256 && excess - histogram[std::max(level, 0)] > 0)
            excess -= histogram[std::max(level++, 0)];
    std::erase_if(corners, [level](const ScoredCorner& c) { return c.score < level; });
    return level;
}

std::vector<ScoredCorner> Detect(const uint8_t* image, int32_t width, int32_t height, const uint8_t* mask,
                                 int32_t maskWidth, int32_t maskHeight, int32_t threshold)
{
    thread_local std::vector<CornerPoint> points;
    thread_local std::vector<int32_t> scores;
    DetectFastCornersNms(image, width, height, mask, maskWidth, maskHeight, threshold, &points, &scores);
    std::vector<ScoredCorner> corners(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        corners[i] = {static_cast<int16_t>(points[i].x), static_cast<int16_t>(points[i].y),
                      static_cast<int16_t>(scores[i])};
    return corners;
}

} // namespace

void DetectFastCornersNms(const uint8_t* image, int32_t width, int32_t height, const uint8_t* mask,
                          int32_t maskWidth, int32_t maskHeight, int32_t threshold, std::vector<CornerPoint>* corners,
                          std::vector<int32_t>* scores)
{
    corners->clear();
    scores->clear();
    // Raw detections before suppression: room for a corner on every fourth pixel.
    thread_local std::vector<CornerPoint> rawPoints;
    thread_local std::vector<int32_t> rawScores;
    const size_t capacity = static_cast<size_t>(width) * static_cast<size_t>(height) / 4;
    if (width <= 0 || height <= 0 || capacity == 0 || capacity > INT32_MAX)
        return;
    if (rawPoints.size() < capacity)
    {
        rawPoints.resize(capacity);
        rawScores.resize(capacity);
    }
    // A corner point is the kernels' (x, y) pair of 32-bit values.
    uint32_t* points = reinterpret_cast<uint32_t*>(rawPoints.data());
    int32_t found = 0;
    if (mask != nullptr)
        KernelSlot(gKernelDispatchTable.FastDetectMaskedAndScoreKernel)(
            image, width, height, threshold, kFastBorder, points, rawScores.data(), static_cast<int32_t>(capacity),
            &found, 0, mask, maskWidth, maskHeight);
    else
        KernelSlot(gKernelDispatchTable.FastDetectAndScoreKernel)(image, width, height, threshold, kFastBorder, points,
                                                                   rawScores.data(), static_cast<int32_t>(capacity),
                                                                   &found, 0);
    const size_t count = static_cast<size_t>(std::max(found, 0));
    SuppressNonMaxCorners(std::span<const CornerPoint>(rawPoints.data(), count),
                          std::span<const int32_t>(rawScores.data(), count), corners, scores);
}

int32_t PatchOrientation(const uint8_t* patch25)
{
    int32_t a = 0, b = 0;
    for (const RingTap& tap : OrientationRing())
    {
        a += tap.wx * patch25[tap.offset];
        b += tap.wy * patch25[tap.offset];
    }
    if (static_cast<int64_t>(a) * a + static_cast<int64_t>(b) * b < 9000000)
        return -1;
    // The divisor 3.1415 (not pi) is part of the stored orientations.
    return static_cast<int32_t>(std::atan2(-static_cast<double>(b), static_cast<double>(a)) / 3.1415 * 512.0) & 1023;
}

void DetectOrientedFeatures(const uint8_t* image, int32_t width, int32_t height, const uint8_t* mask,
                            int32_t maskWidth, int32_t maskHeight, int32_t* threshold, int32_t* target,
                            uint32_t maxFeatures, OrientedFeature* features)
{
    const int32_t t = *threshold;
    const int32_t m = *target;
    std::vector<ScoredCorner> corners = Detect(image, width, height, mask, maskWidth, maskHeight, t);
    const int32_t c = static_cast<int32_t>(corners.size());
    int32_t next;
    if (m != 0 && c > m)
    {
        next = std::max(kMinThreshold, Prune(corners, t, m) - 2);
    }
    else if (static_cast<uint32_t>(c) < (static_cast<uint32_t>(m) >> 1) && t > kMinThreshold)
    {
        const int32_t t2 = std::max(kMinThreshold, 2 * t / 3);
        corners = Detect(image, width, height, mask, maskWidth, maskHeight, t2);
        if (m != 0 && static_cast<int32_t>(corners.size()) > m)
            next = std::max(kMinThreshold, Prune(corners, t2, m) - 2);
        else
            next = t2;
    }
    else if (static_cast<uint32_t>(c) < (3u * static_cast<uint32_t>(m)) / 4u)
    {
        next = std::max(kMinThreshold, 3 * t / 4);
    }
    else
    {
        next = std::max(kMinThreshold, 5 * t / 6);
    }

    uint32_t written = 0;
    if (!corners.empty() && maxFeatures > 0)
    {
        LockedBuffer smoothed{0, 0, nullptr, nullptr};
        if (LockedBuffer::Resize(&smoothed, static_cast<size_t>(width) * height, false) != 0)
        {
            uint8_t* blurred = static_cast<uint8_t*>(smoothed.aligned);
            KernelSlot(gKernelDispatchTable.Gaussian3x3U8)(image, width, height, blurred, 0);
            const auto rotate = KernelSlot(gKernelDispatchTable.RotatedPatch17x17U8);
            const auto describe = KernelSlot(gKernelDispatchTable.PatchDescriptor36);
            uint8_t patch25[kPatch * kPatch];
            uint8_t patch17[17 * 17];
            for (const ScoredCorner& corner : corners)
            {
                if (written >= maxFeatures)
                    break;
                // Corners lie at least 13 pixels inside, so the patch and the
                // smoothed pixels it reads are inside the image.
                for (int32_t r = 0; r < kPatch; ++r)
                    std::memcpy(patch25 + r * kPatch,
                                blurred + static_cast<size_t>(corner.y - kPatchCentre + r) * width + corner.x - kPatchCentre,
                                kPatch);
                const int32_t orientation = PatchOrientation(patch25);
                if (orientation < 0)
                    continue;
                rotate(patch25, patch17, -orientation);
                OrientedFeature& feature = features[written];
                if (describe(patch17, feature.descriptor, &feature.extra) != 0)
                    continue;
                feature.x = corner.x;
                feature.y = corner.y;
                feature.orientation = static_cast<int16_t>(orientation);
                ++written;
            }
            LockedBuffer::Release(&smoothed);
        }
    }
    *threshold = next;
    *target = static_cast<int32_t>(written);
}

} // namespace ZEDI::Kit
