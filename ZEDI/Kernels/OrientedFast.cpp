#include "ZEDI/Kernels/OrientedFast.h"

#include "ZEDI/Kernels/AlignedBuffers.h"
#include "ZEDI/Kernels/KernelDispatchTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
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
    int32_t count = 0;
    ScoredCorner* found = DetectFastCornersNms(image, width, height, mask, maskWidth, maskHeight, threshold, &count);
    std::vector<ScoredCorner> corners(found, found + count);
    std::free(found);
    return corners;
}

} // namespace

ScoredCorner* DetectFastCornersNms(const uint8_t* image, int32_t width, int32_t height, const uint8_t* mask,
                                   int32_t maskWidth, int32_t maskHeight, int32_t threshold, int32_t* count)
{
    *count = 0;
    LockedBuffer positions{0, 0, nullptr, nullptr};
    const int32_t capacity = static_cast<int32_t>(static_cast<size_t>(width) * height / 4);
    // Room for `capacity` (x, y) pairs and as many scores.
    const size_t bytes = static_cast<size_t>(capacity) * 3 * sizeof(uint32_t);
    if (capacity <= 0 || LockedBuffer::Resize(&positions, bytes, false) == 0)
        return nullptr;
    uint32_t* points = static_cast<uint32_t*>(positions.aligned);
    int32_t* scores = reinterpret_cast<int32_t*>(points + 2 * static_cast<size_t>(capacity));
    int32_t found = 0;
    if (mask != nullptr)
        KernelSlot(gKernelDispatchTable.FastDetectMaskedAndScoreKernel)(image, width, height, threshold, kFastBorder,
                                                                         points, scores, capacity, &found, 0, mask,
                                                                         maskWidth, maskHeight);
    else
        KernelSlot(gKernelDispatchTable.FastDetectAndScoreKernel)(image, width, height, threshold, kFastBorder, points,
                                                                   scores, capacity, &found, 0);
    ScoredCorner* scored =
        found > 0 ? static_cast<ScoredCorner*>(std::malloc(sizeof(ScoredCorner) * static_cast<size_t>(found))) : nullptr;
    for (int32_t i = 0; scored != nullptr && i < found; ++i)
        scored[i] = {static_cast<int16_t>(points[2 * i] & 0xFFFF), static_cast<int16_t>(points[2 * i + 1] & 0xFFFF),
                     static_cast<int16_t>(scores[i])};
    LockedBuffer::Release(&positions);
    if (scored == nullptr)
        return nullptr;

    // First corner of every row, -1 for rows without one.
    const int32_t lastRow = scored[found - 1].y;
    std::vector<int32_t> rowStart(static_cast<size_t>(lastRow) + 2, -1);
    for (int32_t i = found - 1; i >= 0; --i)
        rowStart[scored[i].y] = i;
    auto beatenInRow = [&](int32_t row, int32_t x, int32_t s) {
        if (row < 0 || row > lastRow || rowStart[row] < 0)
            return false;
        for (int32_t k = rowStart[row]; k < found && scored[k].y == row && scored[k].x <= x + 1; ++k)
            if (scored[k].x >= x - 1 && scored[k].score >= s)
                return true;
        return false;
    };
    std::vector<ScoredCorner> kept;
    for (int32_t i = 0; i < found; ++i)
    {
        const ScoredCorner c = scored[i];
        const bool left = i > 0 && scored[i - 1].y == c.y && scored[i - 1].x == c.x - 1 && scored[i - 1].score >= c.score;
        const bool right =
            i + 1 < found && scored[i + 1].y == c.y && scored[i + 1].x == c.x + 1 && scored[i + 1].score >= c.score;
        if (left || right || beatenInRow(c.y - 1, c.x, c.score) || beatenInRow(c.y + 1, c.x, c.score))
            continue;
        kept.push_back(c);
    }
    std::free(scored);
    if (kept.empty())
        return nullptr;
    ScoredCorner* result = static_cast<ScoredCorner*>(std::malloc(kept.size() * sizeof(ScoredCorner)));
    if (result == nullptr)
        return nullptr;
    std::memcpy(result, kept.data(), kept.size() * sizeof(ScoredCorner));
    *count = static_cast<int32_t>(kept.size());
    return result;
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
