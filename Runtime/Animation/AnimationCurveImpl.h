#pragma once

// The member definitions of AnimationCurve<T>, included by its header so
// that each value type instantiates only the operations it has.

#include <algorithm>
#include <cmath>

namespace AnimationCurveDetail
{
// Keys closer than this still make a well-defined segment.
inline constexpr float kMinimumSegmentLength = 0.0001f;
// How far back a hold before the first key is cached.
inline constexpr float kPreHoldWindow = 1000.0f;
// A moved key never lands this close to another key.
inline constexpr float kMoveKeySnap = 0.00001f;
// Keys of a component curve this close are the same key.
inline constexpr float kSameKeyTime = 0.000002f;
// Below this segment length the slope of an interpolated key is its inverse.
inline constexpr float kSmallestSlopeSegment = 1.7453293e-7f;
inline constexpr float kLargestSlope = 5729578.0f;

template<class Keys>
size_t FirstKeyNotBefore(const Keys& keys, float time)
{
    return static_cast<size_t>(
        std::lower_bound(keys.begin(), keys.end(), time, [](const auto& key, float t) { return key.time < t; }) -
        keys.begin());
}

template<class Keys>
size_t FirstKeyAfter(const Keys& keys, float time)
{
    return static_cast<size_t>(
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const auto& key) { return t < key.time; }) -
        keys.begin());
}

template<class T>
bool SegmentIsStepped(const T& outSlope, const T& inSlope, int component)
{
    return IsStepSlope(CurveValueComponent(outSlope, component)) || IsStepSlope(CurveValueComponent(inSlope, component));
}

template<class T>
bool AnySegmentComponentIsStepped(const T& outSlope, const T& inSlope)
{
    for (int c = 0; c < kCurveValueComponents<T>; ++c)
        if (SegmentIsStepped(outSlope, inSlope, c))
            return true;
    return false;
}

// The frame search shared by both directions: accepts(frame of a key) decides.
template<class Keys, class Accepts>
int FindKeyByFrame(const Keys& keys, int frame, float sampleRate, Accepts accepts)
{
    const int n = static_cast<int>(keys.size());
    if (n == 0)
        return -1;
    const int i = static_cast<int>(FirstKeyNotBefore(keys, static_cast<float>(frame) / sampleRate));
    if (i == n)
        return accepts(TimeToFrame(keys[n - 1].time, sampleRate)) ? n - 1 : -1;
    if (accepts(TimeToFrame(keys[i].time, sampleRate)))
        return i;
    const int before = std::max(i - 1, 0);
    return accepts(TimeToFrame(keys[before].time, sampleRate)) ? before : -1;
}
} // namespace AnimationCurveDetail

template<class T>
std::pair<int, int> AnimationCurve<T>::FindSegment(int hint, float time) const
{
    const int n = GetKeyCount();
    if (hint >= 0 && hint < n)
    {
        if (m_Curve[hint].time < time && hint + 3 < n)
        {
            // The same three tests as the loop below, without branches: in
            // playback the segment moves on by one key or two, unpredictably.
            const bool before1 = time < m_Curve[hint + 1].time;
            const bool before2 = time < m_Curve[hint + 2].time;
            const bool before3 = time < m_Curve[hint + 3].time;
            const int k = hint + int(!before1) + int(!before1 & !before2);
            if (before1 | before2 | before3)
                return {k, k + 1};
        }
        else if (m_Curve[hint].time < time)
        {
            for (int k = hint; k < hint + 3 && k + 1 < n; ++k)
                if (time < m_Curve[k + 1].time)
                    return {k, std::min(k + 1, n - 1)};
        }
        else
        {
            for (int k = hint; k > hint - 3 && k >= 0; --k)
                if (time >= m_Curve[k].time)
                    return {k, std::min(k + 1, n - 1)};
        }
    }
    const int i = static_cast<int>(AnimationCurveDetail::FirstKeyAfter(m_Curve, time));
    return {std::max(i - 1, 0), std::min(i, n - 1)};
}

template<class T>
CurveSegmentLanes AnimationCurve<T>::SegmentLanes(int lhs, int rhs, float timeOffset) const
{
    const Key& left = m_Curve[lhs];
    const Key& right = m_Curve[rhs];
    CurveSegmentLanes segment;
    segment.index = lhs;
    segment.startTime = timeOffset + left.time;
    segment.endTime = timeOffset + right.time;

    float dx = right.time - left.time;
    dx = dx < AnimationCurveDetail::kMinimumSegmentLength ? AnimationCurveDetail::kMinimumSegmentLength : dx;
    const CurveLanes value = ToCurveLanes(left.value);
    const CurveLanes dy = ToCurveLanes(right.value) - value;
    const CurveLanes m1 = ToCurveLanes(left.outSlope);
    const CurveLanes m2 = ToCurveLanes(right.inSlope);
    const CurveLanes d1 = m1 * dx;
    const CurveLanes d2 = m2 * dx;
    const float inverseSquare = 1.0f / (dx * dx);
    CurveLanes c0 = ((d1 + d2 - dy - dy) * inverseSquare) / dx;
    CurveLanes c1 = (dy + dy + dy - d1 - d1 - d2) * inverseSquare;
    CurveLanes c2 = m1;
    // Stepped segments hold their left value: per component, but a rotation
    // whole, as a partly held quaternion is no rotation.
    CurveLaneMask stepped = SteppedCurveLanes(m1, m2);
    if (AnyCurveLane(stepped)) [[unlikely]]
    {
        if constexpr (std::is_same_v<T, Quaternionf>)
            stepped = CurveLaneMask{-1, -1, -1, -1};
        c0 = CurveLanes(CurveLaneMask(c0) & ~stepped);
        c1 = CurveLanes(CurveLaneMask(c1) & ~stepped);
        c2 = CurveLanes(CurveLaneMask(c2) & ~stepped);
    }
    segment.coeff[0] = c0;
    segment.coeff[1] = c1;
    segment.coeff[2] = c2;
    segment.coeff[3] = value;
    return segment;
}

template<class T>
CurveCache<T> AnimationCurve<T>::SegmentCache(int lhs, int rhs, float timeOffset) const
{
    CurveCache<T> cache;
    StoreCache(cache, SegmentLanes(lhs, rhs, timeOffset));
    return cache;
}

template<class T>
CurveSegmentLanes AnimationCurve<T>::HeldValue(int index, float startTime, float endTime, const T& value)
{
    CurveSegmentLanes segment;
    segment.index = index;
    segment.startTime = startTime;
    segment.endTime = endTime;
    segment.coeff[3] = ToCurveLanes(value);
    return segment;
}

template<class T>
void AnimationCurve<T>::StoreCache(CurveCache<T>& cache, const CurveSegmentLanes& segment)
{
    cache.index = segment.index;
    cache.startTime = segment.startTime;
    cache.endTime = segment.endTime;
    // Written out: as a loop the lanes went through the stack.
    cache.coeff[0] = FromCurveLanes<T>(segment.coeff[0]);
    cache.coeff[1] = FromCurveLanes<T>(segment.coeff[1]);
    cache.coeff[2] = FromCurveLanes<T>(segment.coeff[2]);
    cache.coeff[3] = FromCurveLanes<T>(segment.coeff[3]);
}

template<class T>
[[gnu::always_inline]] inline T AnimationCurve<T>::CacheAndEvaluate(CurveCache<T>& cache, const CurveSegmentLanes& segment,
                                                                   float time)
{
    StoreCache(cache, segment);
    // Evaluated from the new segment itself, not read back from the cache just written.
    return FromCurveLanes<T>(segment.Evaluate(time));
}

// Flattened, and each branch finishes on its own: the search and the
// segment stay in registers, where a segment shared by the branches or
// passed between calls went through memory.
template<class T>
[[gnu::flatten]] void AnimationCurve<T>::EvaluateClampedMiss(float time, T& value)
{
    const int n = GetKeyCount();
    if (n == 0)
        value = CurveValueZero<T>();
    else if (time > m_Curve[n - 1].time)
        value = CacheAndEvaluate(m_ClampCache,
                                 HeldValue(m_ClampCache.index, m_Curve[n - 1].time, kInfinity, m_Curve[n - 1].value), time);
    else if (time < m_Curve[0].time)
        value = CacheAndEvaluate(m_ClampCache,
                                 HeldValue(m_ClampCache.index, time - AnimationCurveDetail::kPreHoldWindow,
                                           m_Curve[0].time, m_Curve[0].value),
                                 time);
    else
    {
        const auto [lhs, rhs] = FindSegment(m_ClampCache.index, time);
        value = CacheAndEvaluate(m_ClampCache, SegmentLanes(lhs, rhs, 0.0f), time);
    }
}

template<class T>
float AnimationCurve<T>::EvaluateMiss(float time)
    requires std::is_same_v<T, float>
{
    const int n = GetKeyCount();
    if (n == 0)
        return 0.0f;
    if (n == 1)
        return m_Curve[0].value;
    const float first = m_Curve[0].time;
    const float last = m_Curve[n - 1].time;
    // Inside the keys the segment itself answers; outside, the hold of clamp mode.
    int mode;
    if (time >= last)
    {
        mode = m_PostInfinity;
        if (mode == kCurveInfinityClamp)
            return CacheAndEvaluate(m_Cache, HeldValue(m_Cache.index, last, kInfinity, m_Curve[n - 1].value), time);
    }
    else if (time < first)
    {
        mode = m_PreInfinity;
        if (mode == kCurveInfinityClamp)
            return CacheAndEvaluate(
                m_Cache, HeldValue(m_Cache.index, time - AnimationCurveDetail::kPreHoldWindow, first, m_Curve[0].value),
                time);
    }
    else
    {
        const auto [lhs, rhs] = FindSegment(m_Cache.index, time);
        return CacheAndEvaluate(m_Cache, SegmentLanes(lhs, rhs, 0.0f), time);
    }
    if (mode != kCurveInfinityRepeat)
        return EvaluateUncached(time);
    // The segment is cached shifted into this repetition, so the rest of it hits.
    const float wrapped = first + Repeat(time - first, last - first);
    const auto [lhs, rhs] = FindSegment(m_Cache.index, wrapped);
    return CacheAndEvaluate(m_Cache, SegmentLanes(lhs, rhs, time - wrapped), time);
}

template<class T>
float AnimationCurve<T>::EvaluateUncached(float time) const
    requires std::is_same_v<T, float>
{
    const int n = GetKeyCount();
    if (n == 0)
        return 0.0f;
    const float wrapped = WrapTime(time);
    const auto [lhs, rhs] = FindSegment(m_Cache.index, wrapped);
    const Key& left = m_Curve[lhs];
    const Key& right = m_Curve[rhs];
    if (IsStepSlope(left.outSlope) || IsStepSlope(right.inSlope))
        return left.value;
    const float dx = right.time - left.time;
    float s = 0.0f;
    float m0 = 0.0f;
    float m1 = 0.0f;
    if (dx != 0.0f)
    {
        s = (wrapped - left.time) / dx;
        m0 = dx * left.outSlope;
        m1 = dx * right.inSlope;
    }
    return HermiteInterpolate(s, left.value, m0, m1, right.value);
}

template<class T>
float AnimationCurve<T>::WrapTime(float time) const
{
    const int n = GetKeyCount();
    if (n == 0)
        return time;
    const float first = m_Curve[0].time;
    const float last = m_Curve[n - 1].time;
    int mode;
    float held;
    if (time < first)
    {
        mode = m_PreInfinity;
        held = first;
    }
    else if (time > last)
    {
        mode = m_PostInfinity;
        held = last;
    }
    else
        return time;
    if (mode == kCurveInfinityClamp)
        return held;
    if (mode == kCurveInfinityPingPong)
        return first + PingPong(time - first, last - first);
    return first + Repeat(time - first, last - first);
}

template<class T>
std::pair<float, float> AnimationCurve<T>::GetRange() const
{
    if (m_Curve.empty())
        return {kInfinity, -kInfinity};
    return {m_Curve.front().time, m_Curve.back().time};
}

template<class T>
void AnimationCurve<T>::SetPreInfinity(int wrapMode)
{
    m_PreInfinity = WrapModeToCurveInfinity(wrapMode);
    ResetEvaluationCache();
}

template<class T>
void AnimationCurve<T>::SetPostInfinity(int wrapMode)
{
    m_PostInfinity = WrapModeToCurveInfinity(wrapMode);
    ResetEvaluationCache();
}

template<class T>
void AnimationCurve<T>::SetInfinityCodes(int preCode, int postCode)
{
    m_PreInfinity = preCode;
    m_PostInfinity = postCode;
    ResetEvaluationCache();
}

template<class T>
void AnimationCurve<T>::AssignKeys(const Key* first, const Key* last)
{
    m_Curve.assign(first, last);
    ResetEvaluationCache();
}

template<class T>
void AnimationCurve<T>::SetKey(int index, const Key& key)
{
    m_Curve[index] = key;
    ResetEvaluationCache();
}

template<class T>
int AnimationCurve<T>::AddKey(const Key& key)
{
    ResetEvaluationCache();
    const size_t position = AnimationCurveDetail::FirstKeyNotBefore(m_Curve, key.time);
    if (position < m_Curve.size() && !(m_Curve[position].time > key.time))
        return -1;
    m_Curve.insert(m_Curve.begin() + position, key);
    return static_cast<int>(position);
}

template<class T>
int AnimationCurve<T>::AddKey(float time, float value)
    requires std::is_same_v<T, float>
{
    const int index = AddKey(Key(time, value));
    if (index == -1)
        return -1;
    if (index > 0)
        SmoothTangents(index - 1, 0.0f);
    SmoothTangents(index, 0.0f);
    if (index + 1 < GetKeyCount())
        SmoothTangents(index + 1, 0.0f);
    return index;
}

template<class T>
void AnimationCurve<T>::RemoveKeys(int first, int last)
{
    ResetEvaluationCache();
    m_Curve.erase(m_Curve.begin() + first, m_Curve.begin() + last);
}

template<class T>
int AnimationCurve<T>::MoveKey(int index, const Key& key)
    requires std::is_same_v<T, float>
{
    const float oldTime = m_Curve[index].time;
    RemoveKeys(index, index + 1);
    Key moved = key;
    const int n = GetKeyCount();
    auto near = [&](int i) { return std::fabs(moved.time - m_Curve[i].time) < AnimationCurveDetail::kMoveKeySnap; };
    const int segment = FindSegmentIndex(moved.time);
    if (segment >= 0)
    {
        if ((segment > 0 && near(std::min(segment - 1, n - 1))) || near(std::min(segment, n - 1)) ||
            (segment + 1 < n && near(std::min(segment + 1, n - 1))) || near(n - 1))
            moved.time = oldTime;
    }
    else if (n >= 1 && (near(0) || near(n - 1)))
        moved.time = oldTime;
    return AddKey(moved);
}

template<class T>
void AnimationCurve<T>::SmoothTangents(int index, float weight)
{
    const int n = GetKeyCount();
    if (n <= 1)
        return;
    T slope;
    Key& key = m_Curve[index];
    if (index == 0)
        slope = (m_Curve[1].value - m_Curve[0].value) / (m_Curve[1].time - m_Curve[0].time);
    else if (index == n - 1)
        slope = (m_Curve[n - 1].value - m_Curve[n - 2].value) / (m_Curve[n - 1].time - m_Curve[n - 2].time);
    else
    {
        const Key& previous = m_Curve[index - 1];
        const Key& next = m_Curve[index + 1];
        slope = SafeDivide(key.value - previous.value, key.time - previous.time) * ((weight + 1.0f) * 0.5f) +
                SafeDivide(next.value - key.value, next.time - key.time) * ((1.0f - weight) * 0.5f);
    }
    key.inSlope = key.outSlope = slope;
    ResetEvaluationCache();
}

template<class T>
void AnimationCurve<T>::SmoothLoopTangents(int index, float weight)
{
    const int n = GetKeyCount();
    if (n <= 1)
        return;
    Key& key = m_Curve[index];
    const Key& previous = m_Curve[index == 0 ? n - 2 : index - 1];
    const Key& next = m_Curve[index == n - 1 ? 1 : index + 1];
    key.inSlope = key.outSlope =
        SafeDivide(key.value - previous.value, key.time - previous.time) * ((weight + 1.0f) * 0.5f) +
        SafeDivide(next.value - key.value, next.time - key.time) * ((1.0f - weight) * 0.5f);
    ResetEvaluationCache();
}

template<class T>
void AnimationCurve<T>::ScaleTime(float factor)
{
    for (Key& key : m_Curve)
    {
        key.time = factor * key.time;
        key.inSlope = key.inSlope / factor;
        key.outSlope = key.outSlope / factor;
    }
    ResetEvaluationCache();
}

template<class T>
int AnimationCurve<T>::FindSegmentIndex(float time) const
{
    const int n = GetKeyCount();
    if (n < 2 || m_Curve[0].time >= time || m_Curve[n - 1].time <= time)
        return -1;
    const int i = static_cast<int>(AnimationCurveDetail::FirstKeyNotBefore(m_Curve, time));
    return std::max(std::min(i - 1, n - 2), 0);
}

template<class T>
int AnimationCurve<T>::FindSegmentIndexHinted(CurveSegmentHint& hint, float time) const
{
    const int n = GetKeyCount();
    if (n < 2)
        return -1;
    const int h = hint.index;
    int found = -1;
    if (h != -1 && time > hint.time && h + 3 < n)
    {
        for (int j = 1; j <= 3 && found < 0; ++j)
            if (time < m_Curve[h + j].time)
                found = h + j - 1;
    }
    else if (h != -1 && time <= hint.time && h >= 3 && h < n)
    {
        for (int j = 1; j <= 3 && found < 0; ++j)
            if (time > m_Curve[h - j].time)
                found = h - j;
    }
    if (found < 0)
        found = std::clamp(static_cast<int>(AnimationCurveDetail::FirstKeyNotBefore(m_Curve, time)) - 1, 0, n - 2);
    hint.index = found;
    hint.time = m_Curve[found].time;
    return found;
}


template<class T>
int AnimationCurve<T>::FindFirstKeyAtOrAfterFrame(int frame, float sampleRate) const
{
    return AnimationCurveDetail::FindKeyByFrame(m_Curve, frame, sampleRate, [frame](int keyFrame) { return keyFrame >= frame; });
}

template<class T>
int AnimationCurve<T>::FindLastKeyAtOrBeforeFrame(int frame, float sampleRate) const
{
    return AnimationCurveDetail::FindKeyByFrame(m_Curve, frame, sampleRate, [frame](int keyFrame) { return keyFrame <= frame; });
}

template<class T>
typename AnimationCurve<T>::Key AnimationCurve<T>::InterpolateKey(const Key& a, const Key& b, float time)
{
    const float dx = b.time - a.time;
    const float s = (time - a.time) / dx;
    if (s < -0.00001f || s > 1.00001f)
    {
        const Key& end = s < 0.0f ? a : b;
        return Key(time, end.value);
    }
    const T m0 = a.outSlope * dx;
    const T m1 = b.inSlope * dx;
    T slope;
    if (dx > AnimationCurveDetail::kSmallestSlopeSegment)
        slope = HermiteDerivative(s, a.value, m0, m1, b.value) / dx;
    else
        for (int c = 0; c < kCurveValueComponents<T>; ++c)
            CurveValueComponent(slope, c) = AnimationCurveDetail::kLargestSlope;
    T value = HermiteInterpolate(s, a.value, m0, m1, b.value);
    for (int c = 0; c < kCurveValueComponents<T>; ++c)
        if (AnimationCurveDetail::SegmentIsStepped(a.outSlope, b.inSlope, c))
        {
            CurveValueComponent(slope, c) = kInfinity;
            if constexpr (!std::is_same_v<T, Quaternionf>)
                CurveValueComponent(value, c) = CurveValueComponent(a.value, c);
        }
    if constexpr (std::is_same_v<T, Quaternionf>)
        if (AnimationCurveDetail::AnySegmentComponentIsStepped(a.outSlope, b.inSlope))
            value = a.value;
    return Key(time, value, slope, slope);
}

template<class T>
typename AnimationCurve<T>::Key AnimationCurve<T>::KeyAtTime(float time) const
{
    int segment = FindSegmentIndex(time);
    // Times at or outside the ends take the end segment, which holds the end value.
    if (segment < 0)
        segment = time <= m_Curve[0].time ? 0 : GetKeyCount() - 2;
    return InterpolateKey(m_Curve[segment], m_Curve[segment + 1], time);
}

template<class T>
bool AnimationCurve<T>::CropToFrameRange(int firstFrame, int lastFrame, float sampleRate)
{
    const int n = GetKeyCount();
    auto clearAll = [this]() {
        m_Curve.clear();
        ResetEvaluationCache();
        return false;
    };
    if (n <= 1)
        return clearAll();
    const int curveFirst = TimeToFrame(m_Curve[0].time, sampleRate);
    const int curveLast = TimeToFrame(m_Curve[n - 1].time, sampleRate);
    const int a = curveFirst > firstFrame ? curveFirst : std::min(curveLast, firstFrame);
    const int b = curveFirst > lastFrame ? curveFirst : std::min(curveLast, lastFrame);
    if (a == b)
        return clearAll();
    const int l = FindFirstKeyAtOrAfterFrame(a, sampleRate);
    const int m = FindLastKeyAtOrBeforeFrame(b, sampleRate);
    // Only keys whose times are not numbers get here.
    if (l == -1 || m == -1)
        return clearAll();

    Keys cropped(kMemAnimation);
    cropped.reserve(static_cast<size_t>(std::max(m - l, 0) + 2));
    cropped.push_back(TimeToFrame(m_Curve[l].time, sampleRate) != a && l > 0
                          ? KeyAtTime(static_cast<float>(a) / sampleRate)
                          : m_Curve[l]);
    for (int i = l + 1; i < m; ++i)
        cropped.push_back(m_Curve[i]);
    cropped.push_back(TimeToFrame(m_Curve[m].time, sampleRate) != b ? KeyAtTime(static_cast<float>(b) / sampleRate)
                                                                     : m_Curve[m]);
    const float shift = static_cast<float>(firstFrame) / sampleRate;
    for (Key& key : cropped)
        key.time -= shift;
    m_Curve = std::move(cropped);
    ResetEvaluationCache();
    return true;
}

template<class T>
void AnimationCurve<T>::AddLoopFrame(int frameCount, float sampleRate)
{
    if (GetKeyCount() < 2)
        return;
    Key loop = m_Curve[0];
    loop.time = static_cast<float>(frameCount) / sampleRate;
    loop.inSlope = loop.outSlope;
    AddKey(loop);
    SmoothLoopTangents(0, 0.0f);
    SmoothLoopTangents(GetKeyCount() - 1, 0.0f);
}

template<class T>
void AnimationCurve<T>::AlignLoopFrame()
    requires std::is_same_v<T, Quaternionf>
{
    const int n = GetKeyCount();
    if (n <= 1)
        return;
    if (Dot(m_Curve[n - 2].value, m_Curve[n - 1].value) < 0.0f)
        m_Curve[n - 1].value = -m_Curve[n - 1].value;
    SmoothLoopTangents(n - 1, 0.0f);
}

template<class T>
void AnimationCurve<T>::EnsureContinuity()
    requires std::is_same_v<T, Quaternionf>
{
    const int n = GetKeyCount();
    if (n < 2)
        return;
    // The first key follows the last, so looping stays continuous too.
    Quaternionf previous = m_Curve[n - 1].value;
    for (Key& key : m_Curve)
    {
        if (Dot(previous, key.value) < 0.0f)
            key.value = -key.value;
        previous = key.value;
    }
    for (int i = 0; i < n; ++i)
        SmoothTangents(i, 0.0f);
}

template<class T>
void AnimationCurve<T>::SetComponentFromFloatCurve(const AnimationCurve<float>& source, int component)
    requires(!std::is_same_v<T, float>)
{
    if (component == 0)
    {
        SetPreInfinity(source.GetPreInfinity());
        SetPostInfinity(source.GetPostInfinity());
    }
    const int sourceCount = source.GetKeyCount();
    if (m_Curve.empty())
    {
        m_Curve.resize_initialized(static_cast<size_t>(sourceCount));
        for (int i = 0; i < sourceCount; ++i)
        {
            const Keyframe<float>& from = source.GetKey(i);
            Key& to = m_Curve[i];
            to.time = from.time;
            CurveValueComponent(to.value, component) = from.value;
            CurveValueComponent(to.inSlope, component) = from.inSlope;
            CurveValueComponent(to.outSlope, component) = from.outSlope;
        }
        ResetEvaluationCache();
        return;
    }

    // Every time of the source becomes a key here, lying on the current curve.
    CurveSegmentHint hint;
    for (int i = 0; i < sourceCount; ++i)
    {
        const float time = source.GetKey(i).time;
        if (GetKeyCount() < 2)
        {
            Key copy = m_Curve[0];
            copy.time = time;
            AddKey(copy);
            hint = CurveSegmentHint();
            continue;
        }
        const int j = FindSegmentIndexHinted(hint, time);
        if (std::fabs(time - m_Curve[j].time) < AnimationCurveDetail::kSameKeyTime || std::fabs(time - m_Curve[j + 1].time) < AnimationCurveDetail::kSameKeyTime)
            continue;
        AddKey(InterpolateKey(m_Curve[j], m_Curve[j + 1], time));
        hint = CurveSegmentHint();
    }

    CurveSegmentHint sourceHint;
    for (Key& key : m_Curve)
    {
        Keyframe<float> from(key.time, sourceCount == 1 ? source.GetKey(0).value : 0.0f);
        if (sourceCount >= 2)
        {
            const int g = source.FindSegmentIndexHinted(sourceHint, key.time);
            const Keyframe<float>& left = source.GetKey(g);
            const Keyframe<float>& right = source.GetKey(g + 1);
            if (std::fabs(key.time - left.time) < AnimationCurveDetail::kSameKeyTime)
                from = left;
            else if (std::fabs(key.time - right.time) < AnimationCurveDetail::kSameKeyTime)
                from = right;
            else
                from = AnimationCurve<float>::InterpolateKey(left, right, key.time);
        }
        CurveValueComponent(key.value, component) = from.value;
        CurveValueComponent(key.inSlope, component) = from.inSlope;
        CurveValueComponent(key.outSlope, component) = from.outSlope;
    }
    ResetEvaluationCache();
}
