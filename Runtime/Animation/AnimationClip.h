#pragma once

// AnimationClip: the asset holding one animation, as rotation, position and
// scale curves of transform paths, float curves of other properties and a
// time-ordered event list. Clips do no evaluation; the animation states that
// play a clip link themselves into its user list and are told of changes
// through the one clip-modified callback.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Allocator/STLAllocator.h"
#include "Runtime/Animation/AnimationClipRecords.h"
#include "Runtime/Animation/CompressedAnimationCurve.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Utilities/LinkedList.h"

using AnimationClipUserList = List<AnimationState>;

// The clip's record lists: reading one of another count than the list holds
// leaves storage for exactly the stored count, so loaded clips keep no slack.
template<class T>
concept AnimationClipRecord = std::same_as<T, QuaternionCurve> || std::same_as<T, Vector3Curve> ||
                              std::same_as<T, FloatCurve> || std::same_as<T, AnimationEvent> ||
                              std::same_as<T, CompressedAnimationCurve>;

template<AnimationClipRecord T>
void ResizeSTLStyleArray(std::vector<T, STLAllocator<T>>& data, size_t count)
{
    if (count == data.size())
        return;
    std::vector<T, STLAllocator<T>> resized(data.get_allocator());
    resized.reserve(count);
    const auto kept = static_cast<std::ptrdiff_t>(std::min(count, data.size()));
    std::move(data.begin(), data.begin() + kept, std::back_inserter(resized));
    resized.resize(count);
    data.swap(resized);
}

class AnimationClip : public NamedObject
{
    ZORVO_DECLARE_OBJECT_CLASS(AnimationClip, NamedObject, 74, false)
    ZORVO_DECLARE_SERIALIZE(AnimationClip)
public:
    template<class T>
    using AnimationVector = std::vector<T, STLAllocator<T>>;
    using QuaternionCurves = AnimationVector<QuaternionCurve>;
    using Vector3Curves = AnimationVector<Vector3Curve>;
    using FloatCurves = AnimationVector<FloatCurve>;
    using Events = AnimationVector<AnimationEvent>;
    using CompressedCurves = AnimationVector<CompressedAnimationCurve>;
    // The clip is null when it is being destroyed.
    using ClipModifiedCallback = void (*)(AnimationClip* clip, AnimationClipUserList& users);

    explicit AnimationClip(MemoryLabel label);
    ~AnimationClip() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void AfterLoad(int mode) override;
    int GetRuntimeMemorySize() const override;

    // Adds, replaces or (with no curve) removes the curve of one property.
    void SetCurve(const std::string& path, int classID, PPtr<MonoScript> script, const std::string& propertyName,
                  const AnimationCurve<float>* curve);
    // Removes every curve; the events stay.
    void ClearCurves();
    // Inserts before the events of the same time.
    void AddEvent(const AnimationEvent& event);
    void EnsureQuaternionContinuity();
    // Keeps frames [first, last] of every curve, frame first at time 0.
    void CropToFrameRange(int firstFrame, int lastFrame, bool addLoopFrame);

    // The time range over every curve and event, (0, 1) when there are none.
    std::pair<float, float> GetRange();
    void ClipWasModified();
    static void SetClipModifiedCallback(ClipModifiedCallback callback);

    float GetSampleRate() const { return m_SampleRate; }
    void SetSampleRate(float rate);
    bool GetCompressed() const { return m_Compressed; }
    void SetCompressed(bool compressed) { m_Compressed = compressed; }
    int GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int wrapMode);
    const AABB& GetBounds() const { return m_Bounds; }
    void SetBounds(const AABB& bounds);

    QuaternionCurves& GetRotationCurves() { return m_RotationCurves; }
    Vector3Curves& GetPositionCurves() { return m_PositionCurves; }
    Vector3Curves& GetScaleCurves() { return m_ScaleCurves; }
    FloatCurves& GetFloatCurves() { return m_FloatCurves; }
    const Events& GetEvents() const { return m_Events; }
    AnimationClipUserList& GetUsers() { return m_Users; }

    // The stored form of the rotation curves; logs once for negative key times.
    void CompressRotationCurves(CompressedCurves& compressed) const;
    // False when a stored curve is malformed.
    bool DecompressRotationCurves(const CompressedCurves& compressed);

private:
    // False, with a message, when what was read cannot be a clip; the clip is then emptied.
    bool ValidateAfterRead(bool streamIntact, bool rotationsIntact);
    void MakeEmpty();

    AnimationClipUserList m_Users;
    float m_SampleRate = 60.0f;
    bool m_Compressed = false;
    int32_t m_WrapMode = 0;
    QuaternionCurves m_RotationCurves;
    Vector3Curves m_PositionCurves;
    Vector3Curves m_ScaleCurves;
    FloatCurves m_FloatCurves;
    Events m_Events;
    std::pair<float, float> m_CachedRange{0.0f, 0.0f};
    AABB m_Bounds{Vector3f::zero, Vector3f::zero};
};

template<class TransferFunction>
void AnimationClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Compressed, "m_Compressed", 16);
    transfer.Align();

    // Files hold the rotations in one of the two lists; the other is stored empty.
    constexpr bool kMovesBytes = TransferFunction::IsReading() || TransferFunction::IsWriting();
    QuaternionCurves unusedRotations{STLAllocator<QuaternionCurve>(kMemAnimationTemp)};
    CompressedCurves compressed{STLAllocator<CompressedAnimationCurve>(kMemAnimationTemp)};
    if constexpr (TransferFunction::IsWriting())
    {
        if (m_Compressed)
            CompressRotationCurves(compressed);
    }
    transfer.Transfer(kMovesBytes && m_Compressed ? unusedRotations : m_RotationCurves, "m_RotationCurves",
                      kTransferPPtrSubfield);
    transfer.Transfer(compressed, "m_CompressedRotationCurves", kTransferPPtrSubfield);
    transfer.Transfer(m_PositionCurves, "m_PositionCurves", kTransferPPtrSubfield);
    transfer.Transfer(m_ScaleCurves, "m_ScaleCurves", kTransferPPtrSubfield);
    transfer.Transfer(m_FloatCurves, "m_FloatCurves", kTransferPPtrSubfield);
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_Bounds, "m_Bounds");
    transfer.Transfer(m_Events, "m_Events", kTransferPPtrSubfield);

    if constexpr (TransferFunction::IsReading())
    {
        const bool rotationsIntact = !m_Compressed || DecompressRotationCurves(compressed);
        if (!ValidateAfterRead(!transfer.GetCachedReader().IsOutOfBounds(), rotationsIntact))
            MakeEmpty();
    }
}

ZORVO_DECLARE_CLASS_REGISTRATION(AnimationClip);
