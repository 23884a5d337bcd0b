#pragma once

// Keyframed curves of float, Vector3f or Quaternionf values: piecewise cubic
// Hermite segments between keys, evaluated from the cached polynomial of the
// current segment. A slope component of +infinity makes the segment after
// the key hold the key's value.

#include <cstdint>
#include <utility>

#include "Runtime/Animation/CurveLanes.h"
#include "Runtime/Animation/CurveValue.h"
#include "Runtime/Animation/Keyframe.h"
#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Utilities/dynamic_array.h"

// Behaviour outside the keys, as stored in a curve.
enum CurveInfinity : int32_t
{
    kCurveInfinityPingPong = 0,
    kCurveInfinityRepeat = 1,
    kCurveInfinityClamp = 2
};

// Scripts speak in wrap-mode values; curves store CurveInfinity codes.
int WrapModeToCurveInfinity(int wrapMode);
int CurveInfinityToWrapMode(int code);

// floor(rate * time + 0.5), with the rounding of negative times kept exact.
int TimeToFrame(float time, float sampleRate);

// One cubic segment: value(t) = ((c0 u + c1) u + c2) u + c3 with u = t - startTime.
template<class T>
struct CurveCache
{
    int index = 0;
    float startTime = kInfinity;
    float endTime = 0.0f;
    T coeff[4] = {CurveValueZero<T>(), CurveValueZero<T>(), CurveValueZero<T>(), CurveValueZero<T>()};

    // Every time misses until the next segment is cached.
    void Reset()
    {
        index = 0;
        startTime = kInfinity;
    }
    bool Covers(float time) const { return startTime <= time && time < endTime; }
    T Evaluate(float time) const
    {
        const float u = time - startTime;
        return ((coeff[0] * u + coeff[1]) * u + coeff[2]) * u + coeff[3];
    }
};

// A search hint carried across increasing times: a key index and its time.
struct CurveSegmentHint
{
    int index = 0;
    float time = kInfinity;
};

template<class T>
class AnimationCurve
{
public:
    using Key = Keyframe<T>;
    using Keys = dynamic_array<Key>;

    AnimationCurve() : m_Curve(kMemAnimation) {}

    // Holds the end keys' values outside the keys; needs at least one key
    // (an empty curve gives zero).
    T EvaluateClamped(float time)
    {
        if (m_ClampCache.Covers(time))
            return m_ClampCache.Evaluate(time);
        T value;
        EvaluateClampedMiss(time, value);
        return value;
    }

    // Float curves: applies the infinity codes. Empty curves give 0.
    float Evaluate(float time)
        requires std::is_same_v<T, float>
    {
        if (m_Cache.Covers(time))
            return m_Cache.Evaluate(time);
        return EvaluateMiss(time);
    }
    // Evaluates through WrapTime without writing the cache.
    float EvaluateUncached(float time) const
        requires std::is_same_v<T, float>;
    float WrapTime(float time) const;

    void ResetEvaluationCache()
    {
        m_Cache.Reset();
        m_ClampCache.Reset();
    }

    // (first key time, last key time); (+inf, -inf) without keys.
    std::pair<float, float> GetRange() const;

    // Wrap-mode values in and out; the stored codes are CurveInfinity.
    void SetPreInfinity(int wrapMode);
    void SetPostInfinity(int wrapMode);
    int GetPreInfinity() const { return CurveInfinityToWrapMode(m_PreInfinity); }
    int GetPostInfinity() const { return CurveInfinityToWrapMode(m_PostInfinity); }
    int GetPreInfinityCode() const { return m_PreInfinity; }
    int GetPostInfinityCode() const { return m_PostInfinity; }
    // Stored codes as they are, for readers of stored curves.
    void SetInfinityCodes(int preCode, int postCode);

    int GetKeyCount() const { return static_cast<int>(m_Curve.size()); }
    const Key& GetKey(int index) const { return m_Curve[index]; }
    const Keys& GetKeys() const { return m_Curve; }
    // Whole-array replacement by the owner, whose keys are trusted to increase in time.
    void AssignKeys(const Key* first, const Key* last);
    void SetKey(int index, const Key& key);

    // The new key's index, or -1 when a key has exactly that time.
    int AddKey(const Key& key);
    // A key with zero slopes, then it and its neighbours are smoothed.
    int AddKey(float time, float value)
        requires std::is_same_v<T, float>;
    // Erases the keys [first, last).
    void RemoveKeys(int first, int last);
    // Replaces a key keeping time order; a move onto a neighbour keeps the old time.
    int MoveKey(int index, const Key& key)
        requires std::is_same_v<T, float>;

    // Both slopes of key index from its neighbours' secants; weight 0 takes
    // their mean, 1 the incoming one, -1 the outgoing one.
    void SmoothTangents(int index, float weight);
    // As SmoothTangents with the neighbours of the end keys wrapped around.
    void SmoothLoopTangents(int index, float weight);
    void ScaleTime(float factor);

    // The left key of the segment strictly holding time, else -1.
    int FindSegmentIndex(float time) const;
    // The left key of the segment holding time, starting from the hint and
    // updating it; -1 only for curves of fewer than two keys.
    int FindSegmentIndexHinted(CurveSegmentHint& hint, float time) const;
    int FindFirstKeyAtOrAfterFrame(int frame, float sampleRate) const;
    int FindLastKeyAtOrBeforeFrame(int frame, float sampleRate) const;

    // The key on the segment from a to b at time; outside the segment an end
    // key's value with zero slopes.
    static Key InterpolateKey(const Key& a, const Key& b, float time);
    // For times inside the key range of a curve of two or more keys.
    Key KeyAtTime(float time) const;

    // Keeps frames [firstFrame, lastFrame] with firstFrame at time 0; false
    // (the curve then empty) when fewer than two keys or one frame remain.
    bool CropToFrameRange(int firstFrame, int lastFrame, float sampleRate);
    // Closes the curve with a copy of its first key at frameCount / sampleRate.
    void AddLoopFrame(int frameCount, float sampleRate);

    // Rotation curves: the last key on the first key's side of the sphere, after AddLoopFrame.
    void AlignLoopFrame()
        requires std::is_same_v<T, Quaternionf>;
    // Rotation curves: every key on the shorter arc from its predecessor, then smoothed.
    void EnsureContinuity()
        requires std::is_same_v<T, Quaternionf>;
    // Fills one component of a position, scale or rotation curve from a float curve.
    void SetComponentFromFloatCurve(const AnimationCurve<float>& source, int component)
        requires(!std::is_same_v<T, float>);

    // The cubic of segment [lhs, rhs], shifted later by timeOffset; also the
    // source of the particle curves' polynomial forms.
    CurveCache<T> SegmentCache(int lhs, int rhs, float timeOffset) const;

    static const char* GetTypeString() { return "AnimationCurve"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_Curve, "m_Curve", kTransferPPtrSubfield);
        transfer.Transfer(m_PreInfinity, "m_PreInfinity", kTransferPPtrSubfield);
        transfer.Transfer(m_PostInfinity, "m_PostInfinity", kTransferPPtrSubfield);
        if constexpr (TransferFunction::IsReading())
            ResetEvaluationCache();
    }

private:
    // The value comes back through memory: returned in registers, a vector's
    // components were packed through the stack and read back whole, a load
    // the stores before it cannot forward to.
    void EvaluateClampedMiss(float time, T& value);
    float EvaluateMiss(float time)
        requires std::is_same_v<T, float>;
    // The segment holding a time inside the keys, from the hint index onward.
    std::pair<int, int> FindSegment(int hint, float time) const;
    // SegmentCache's working form, which the misses evaluate before caching.
    CurveSegmentLanes SegmentLanes(int lhs, int rhs, float timeOffset) const;
    static CurveSegmentLanes HeldValue(int index, float startTime, float endTime, const T& value);
    static void StoreCache(CurveCache<T>& cache, const CurveSegmentLanes& segment);
    static T CacheAndEvaluate(CurveCache<T>& cache, const CurveSegmentLanes& segment, float time);

    CurveCache<T> m_Cache;
    CurveCache<T> m_ClampCache;
    Keys m_Curve;
    int32_t m_PreInfinity = kCurveInfinityClamp;
    int32_t m_PostInfinity = kCurveInfinityClamp;
};

template<class T> inline constexpr bool kMightContainPPtr<AnimationCurve<T>> = false;

#include "Runtime/Animation/AnimationCurveImpl.h"
