#include "ZEDI/ImageTargets/Tracking/CandidateMatcher.h"

#include "ZEDI/Graph/GreyHalving.h"
#include "ZEDI/Kernels/ImageScaling.h"
#include "ZEDI/Kernels/KernelDispatchTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

namespace {

constexpr uint32_t kAlignment = 16;
constexpr int32_t kBlurRadius = 6;
// Q15 weights summing to 32479: a slight darkening the correlation ignores.
constexpr int16_t kBlurKernel[13] = {294, 708, 1454, 2545, 3797, 4827, 5229, 4827, 3797, 2545, 1454, 708, 294};

bool IsAligned16(const void* pointer)
{
    return (reinterpret_cast<uintptr_t>(pointer) & 15u) == 0;
}

void ComputeStatistics(MatchingView* view)
{
    const KitImage8& image = view->image;
    const int32_t n = image.width * image.height;
    double sum = 0.0;
    double squares = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        sum += image.data[i];
        squares += double(image.data[i]) * image.data[i];
    }
    view->pixelSum = float(sum);
    // A view without contrast correlates with nothing.
    const double variance = n > 0 ? squares - sum * sum / n : 0.0;
    view->inverseNorm = variance > 0.0 ? float(1.0 / std::sqrt(variance)) : 0.0f;
}

// Each pixel the truncated mean of a 2 x 2 block; odd sizes round down.
void Halve(const KitImage8& in, MatchingView* out)
{
    out->image.Resize(in.width / 2, in.height / 2, kAlignment);
    ZEDI::Kit::HalveGreyImage(in.data, in.width, in.height & ~1, out->image.data);
    ComputeStatistics(out);
}

void CopyRegion(const KitImage8& in, int32_t x0, int32_t y0, int32_t width, int32_t height, KitImage8* out)
{
    out->Resize(width, height, kAlignment);
    for (int32_t y = 0; y < height; ++y) {
        std::memcpy(out->data + size_t(y) * size_t(width), in.data + size_t(y0 + y) * size_t(in.width) + x0,
                    size_t(width));
    }
}

std::span<const TrackedTargetPose> Poses(const FrameSnapshot& snapshot)
{
    return {snapshot.poses, snapshot.poseCount};
}

} // namespace

CandidateMatcher::CandidateMatcher()
{
    SetParameters(75, 1500, 400, true);
}

CandidateMatcher::~CandidateMatcher()
{
    reduced_.Release();
    crop_.Release();
    padded_.Release();
    temporary_.Release();
    blurred_.Release();
}

void CandidateMatcher::SetParameters(uint32_t capacity, int32_t pixelBudget, uint32_t intervalMs, bool halfImages)
{
    // At least one slot, so the ring always has a place to write.
    capacity_ = std::max(capacity, 1u);
    ForgetSnapshots();
    nextSlot_ = 0;
    pixelBudget_ = pixelBudget;
    intervalMs_ = intervalMs;
    halfImages_ = halfImages;
}

bool CandidateMatcher::IsReady(uint64_t nowMs) const
{
    return uint32_t(nowMs) - lastStoreMs_ >= intervalMs_;
}

bool CandidateMatcher::AddTrackedPoses(const KitImage8* levels, uint32_t levelCount,
                                const std::vector<TrackedTargetPose>& targets, uint64_t nowMs)
{
    if (!IsReady(nowMs)) {
        return false;
    }
    lastStoreMs_ = uint32_t(nowMs);
    const uint32_t slot = nextSlot_;
    if (slot >= snapshots_.Count()) {
        if (!snapshots_.SetCapacity(slot + 1)) {
            return false;
        }
        snapshots_.SetCount(slot + 1);
    }
    nextSlot_ = slot + 1 >= capacity_ ? 0 : slot + 1;
    FrameSnapshot& snapshot = snapshots_[slot];
    snapshot.poseCount = uint32_t(std::min<size_t>(targets.size(), FrameSnapshot::kMaxPoses));
    std::copy(targets.begin(), targets.begin() + ptrdiff_t(snapshot.poseCount), snapshot.poses);
    Match(levels, levelCount, &snapshot.small, &snapshot.half);
    return true;
}

bool CandidateMatcher::Match(const KitImage8* levels, uint32_t levelCount, MatchingView* small, MatchingView* half)
{
    const float budget = float(pixelBudget_);
    float bestCloseness = 0.0f;
    const KitImage8* chosen = nullptr;
    for (uint32_t i = 0; i < levelCount; ++i) {
        const float pixels = float(levels[i].width) * float(levels[i].height);
        const float closeness = pixels < budget ? pixels / budget : budget / pixels;
        if (closeness > bestCloseness) {
            bestCloseness = closeness;
            chosen = &levels[i];
        }
    }
    if (chosen == nullptr) {
        return false;
    }
    Blur(bestCloseness < 0.707f ? Reduce(*chosen) : *chosen, &small->image);
    ComputeStatistics(small);
    if (halfImages_ && half != nullptr) {
        Halve(small->image, half);
    }
    return true;
}

const KitImage8& CandidateMatcher::Reduce(const KitImage8& level)
{
    const int32_t factor = float(level.width) * float(level.height) > 12.0f * float(pixelBudget_) ? 4 : 2;
    const int32_t regionWidth = factor * (level.width / factor);
    const int32_t regionHeight = factor * (level.height / factor);
    const KitImage8* region = &level;
    if (regionWidth < level.width || regionHeight < level.height) {
        CopyRegion(level, (level.width - regionWidth) / 2, (level.height - regionHeight) / 2, regionWidth,
                   regionHeight, &crop_);
        region = &crop_;
    }
    reduced_.Resize(regionWidth / factor, regionHeight / factor, kAlignment);
    if (factor == 2) {
        ZEDI::Kit::HalveGreyImage(region->data, regionWidth, regionHeight, reduced_.data);
    } else if (regionWidth % 8 == 0 && IsAligned16(region->data) && IsAligned16(reduced_.data)) {
        ZEDI::Kit::KernelSlot(ZEDI::Kit::GetKernelDispatchTable().DownscaleBy4U8)(
            region->data, uint32_t(regionWidth), uint32_t(regionHeight), reduced_.data);
    } else {
        ZEDI::Kit::DownscaleBy4U8(region->data, uint32_t(regionWidth), uint32_t(regionHeight), reduced_.data);
    }
    return reduced_;
}

void CandidateMatcher::Blur(const KitImage8& in, KitImage8* out)
{
    const int32_t width = in.width;
    const int32_t height = in.height;
    const int32_t paddedWidth = (width + 2 * kBlurRadius + 7) & ~7;
    const int32_t paddedHeight = height + 2 * kBlurRadius;
    padded_.Resize(paddedWidth, paddedHeight, kAlignment);
    temporary_.Resize(paddedWidth, paddedHeight, kAlignment);
    blurred_.Resize(paddedWidth, paddedHeight, kAlignment);
    int16_t* padded = padded_.data;
    std::fill(padded, padded + size_t(paddedWidth) * size_t(paddedHeight), int16_t(0));
    // Mirrored borders with the edge pixel repeated: column 5 = column 6,
    // column 0 = column 11, and likewise right, above and below.
    for (int32_t y = 0; y < height; ++y) {
        int16_t* row = padded + size_t(y + kBlurRadius) * size_t(paddedWidth);
        const uint8_t* source = in.data + size_t(y) * size_t(width);
        for (int32_t x = 0; x < width; ++x) {
            row[kBlurRadius + x] = source[x];
        }
        for (int32_t k = 0; k < kBlurRadius; ++k) {
            row[kBlurRadius - 1 - k] = row[kBlurRadius + k];
            row[kBlurRadius + width + k] = row[kBlurRadius + width - 1 - k];
        }
    }
    const size_t rowBytes = size_t(paddedWidth) * sizeof(int16_t);
    for (int32_t k = 0; k < kBlurRadius; ++k) {
        std::memcpy(padded + size_t(kBlurRadius - 1 - k) * size_t(paddedWidth),
                    padded + size_t(kBlurRadius + k) * size_t(paddedWidth), rowBytes);
        std::memcpy(padded + size_t(kBlurRadius + height + k) * size_t(paddedWidth),
                    padded + size_t(kBlurRadius + height - 1 - k) * size_t(paddedWidth), rowBytes);
    }
    ZEDI::Kit::KernelSlot(ZEDI::Kit::GetKernelDispatchTable().SeparableFilter13S16)(
        kBlurKernel, padded, paddedWidth, paddedHeight, temporary_.data, blurred_.data);
    out->Resize(width, height, kAlignment);
    for (int32_t y = 0; y < height; ++y) {
        const int16_t* row = blurred_.data + size_t(y + kBlurRadius) * size_t(paddedWidth) + kBlurRadius;
        for (int32_t x = 0; x < width; ++x) {
            out->data[size_t(y) * size_t(width) + x] = uint8_t(row[x] & 0xff);
        }
    }
}

void CandidateMatcher::BuildHypotheses(const MatchingView& small, const MatchingView* half, int32_t threshold,
                                       std::vector<DetectionHypothesis>* candidates)
{
    if (candidates->empty()) {
        return;
    }
    candidateFlags_.assign(candidates->size(), 0);
    for (DetectionHypothesis& candidate : *candidates) {
        candidate.support = kNoMatchingScore;
        candidate.item = 0;
    }
    int32_t best = threshold - 1;
    const auto prefilter = int32_t(0.9f * float(threshold));
    for (uint32_t k = 0; k < snapshots_.Count(); ++k) {
        const FrameSnapshot& keyframe = snapshots_[k];
        std::fill(candidateFlags_.begin(), candidateFlags_.end(), uint8_t(0));
        bool anyFlagged = false;
        for (const TrackedTargetPose& target : Poses(keyframe)) {
            for (size_t c = 0; c < candidates->size(); ++c) {
                if ((*candidates)[c].id == target.id) {
                    candidateFlags_[c] = 1;
                    anyFlagged = true;
                }
            }
        }
        if (!anyFlagged) {
            continue;
        }
        if (halfImages_ && half != nullptr && MatchingScore(*half, keyframe.half) < prefilter) {
            continue;
        }
        const int32_t score = MatchingScore(small, keyframe.small);
        if (score < threshold) {
            continue;
        }
        best = std::max(best, score);
        for (size_t c = 0; c < candidates->size(); ++c) {
            DetectionHypothesis& candidate = (*candidates)[c];
            if (candidateFlags_[c] != 0 && candidate.support < score) {
                candidate.support = score;
                candidate.item = int32_t(k);
            }
        }
    }
    if (best < threshold) {
        return;
    }
    for (DetectionHypothesis& candidate : *candidates) {
        if (candidate.support < threshold) {
            continue;
        }
        for (const TrackedTargetPose& target : Poses(snapshots_[uint32_t(candidate.item)])) {
            if (target.id == candidate.id) {
                candidate.pose = target.pose;
                break;
            }
        }
    }
}

void CandidateMatcher::ForgetSnapshots()
{
    snapshots_.Release();
    // Room for the whole ring at once: growing by one would copy every kept
    // snapshot's images at each store. Without it, the ring grows as it fills.
    snapshots_.SetCapacity(capacity_);
}

void CandidateMatcher::Reset()
{
    ForgetSnapshots();
    // The ring starts over too, so no empty keyframe is left before it.
    nextSlot_ = 0;
    lastStoreMs_ = 0;
}

int32_t MatchingScore(const MatchingView& a, const MatchingView& b)
{
    if (a.image.width != b.image.width || a.image.height != b.image.height || a.inverseNorm == 0.0f ||
        b.inverseNorm == 0.0f) {
        return kNoMatchingScore;
    }
    const int32_t n = a.image.width * a.image.height;
    const int32_t products = ZEDI::Kit::KernelSlot(ZEDI::Kit::GetKernelDispatchTable().DotU8)(a.image.data,
                                                                                             b.image.data, n);
    const float centred = float(products) - a.pixelSum * b.pixelSum / float(n);
    return int32_t(127.0f * centred * a.inverseNorm * b.inverseNorm);
}
