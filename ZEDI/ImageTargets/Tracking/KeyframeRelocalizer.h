#pragma once
// Relocalisation from remembered views. While targets are tracked well the
// tracker stores, at most once per interval, a small blurred copy of the
// camera view with the poses of the targets in it (a keyframe). When targets
// are lost, the current view, reduced the same way, is compared with every
// keyframe by normalised cross-correlation, and each lost target that a
// well-matching keyframe shows gets the pose stored with the best one.

#include "ZEDI/Kernels/KitImageBuffer.h"
#include "ZEDI/Features/KitRotation.h"

#include <cstdint>
#include <memory>
#include <vector>

// A reduced view with what its correlation needs: the pixel sum and
// 1 / sqrt(sum g^2 - sum^2 / N), 0 for a view without contrast.
struct RelocalisationImage
{
    RelocalisationImage() = default;
    RelocalisationImage(const RelocalisationImage&) = delete;
    RelocalisationImage& operator=(const RelocalisationImage&) = delete;
    ~RelocalisationImage() { image.Release(); }

    KitImage8 image;
    float pixelSum = 0.0f;
    float inverseNorm = 0.0f;
};

struct TrackedTargetPose
{
    // The engine passes the address of the target's tracking state.
    uintptr_t id;
    KitPose34f pose;
};

struct RelocalisationCandidate
{
    uintptr_t id;
    KitPose34f pose;
    // kNoRelocalisationScore when no keyframe showing the target scored.
    int32_t bestScore;
    int32_t bestKeyframe;
};

// Scores run from -127 to 127; this one stands for none.
constexpr int32_t kNoRelocalisationScore = -129;

class KeyframeRelocalizer
{
public:
    // 75 keyframes of about 1500 pixels, 400 ms apart, with half images.
    KeyframeRelocalizer();
    KeyframeRelocalizer(const KeyframeRelocalizer&) = delete;
    KeyframeRelocalizer& operator=(const KeyframeRelocalizer&) = delete;
    ~KeyframeRelocalizer();

    // Forgets every keyframe. After `capacity` keyframes each new one
    // replaces the oldest; halfImages keeps a half-size copy of every view
    // and uses it as a quick pre-filter.
    void SetParameters(uint32_t capacity, int32_t pixelBudget, uint32_t intervalMs, bool halfImages);
    // Times are milliseconds, compared in unsigned 32-bit differences.
    bool IsDue(uint64_t nowMs) const;
    // The frame's levels, level 0 the largest. False, storing nothing, when
    // the interval has not passed yet; at most eight targets are kept.
    bool Store(const KitImage8* levels, uint32_t levelCount, const std::vector<TrackedTargetPose>& targets,
               uint64_t nowMs);
    // The level nearest to the pixel budget, reduced by 2 or 4 when it is
    // far from it, blurred; false for a frame without a usable level.
    bool Prepare(const KitImage8* levels, uint32_t levelCount, RelocalisationImage* small, RelocalisationImage* half);
    // Each candidate's best score and keyframe among the keyframes showing
    // it; candidates scoring at least threshold take the stored pose.
    void Match(const RelocalisationImage& small, const RelocalisationImage* half, int32_t threshold,
               std::vector<RelocalisationCandidate>* candidates);
    // Forgets every keyframe; the next Store happens at once.
    void Reset();

    uint32_t KeyframeCount() const { return uint32_t(keyframes_.size()); }
    // The reduced, blurred view of a stored keyframe (index below KeyframeCount).
    const KitImage8& KeyframeImage(uint32_t index) const { return keyframes_[index]->small.image; }

private:
    struct Keyframe
    {
        std::vector<TrackedTargetPose> targets;
        RelocalisationImage small;
        RelocalisationImage half;
    };

    const KitImage8& Reduce(const KitImage8& level);
    void Blur(const KitImage8& in, KitImage8* out);

    std::vector<std::unique_ptr<Keyframe>> keyframes_;
    KitImage8 reduced_;
    KitImage8 crop_;
    KitImage16 padded_;
    KitImage16 temporary_;
    KitImage16 blurred_;
    bool halfImages_ = true;
    uint32_t nextSlot_ = 0;
    uint32_t capacity_ = 75;
    int32_t pixelBudget_ = 1500;
    uint32_t intervalMs_ = 400;
    uint32_t lastStoreMs_ = 0;
    std::vector<uint8_t> candidateFlags_;
};

// 127 times the normalised cross-correlation of two views, truncated;
// kNoRelocalisationScore when their sizes differ or either has no contrast.
int32_t RelocalisationScore(const RelocalisationImage& a, const RelocalisationImage& b);
