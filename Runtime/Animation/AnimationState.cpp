#include "Runtime/Animation/AnimationState.h"

#include <cmath>
#include <limits>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Animation/AnimationEventDispatch.h"
#include "Runtime/Animation/AnimationScriptFunctions.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr float kFadeLengthThreshold = 0.001f;
constexpr float kImmediateFadeRate = 100000.0f;
constexpr float kMinimumFadeRate = 0.0001f;
constexpr float kFinalSampleWeight = 0.0001001f;

int Sign(float value)
{
    return value > 0.0f ? 1 : (value < 0.0f ? -1 : 0);
}

// The whole cycles a ping-pong time has run through; truncation towards minus infinity.
int CycleCount(double time, const AnimationRange& range)
{
    const float x = static_cast<float>((time - range.start) / (range.end - range.start));
    return static_cast<int>(x < 0.0f ? x - 0.99999994f : x);
}

double CurrentTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetCurTime() : 0.0;
}

AnimationRange RangeOf(AnimationClip& clip)
{
    const auto range = clip.GetRange();
    return AnimationRange{range.first, range.second};
}
} // namespace

float WrapTimeForMode(double time, const AnimationRange& range, int wrapMode)
{
    const float t = static_cast<float>(time);
    if (t >= range.start && t < range.end)
        return t;
    const float length = range.end - range.start;
    switch (wrapMode)
    {
    case kWrapLoop:
        return range.start + Repeat(t - range.start, length);
    case kWrapOnce:
    case kWrapHoldEnd:
        return t < range.start ? range.start : range.end;
    case kWrapPingPong:
        return range.start + PingPong(t - range.start, length);
    default:
        return t;
    }
}

AnimationState::AnimationState() : m_ClipUsersNode(this) {}

AnimationState::~AnimationState()
{
    m_Clip = nullptr;
    m_MixingTransforms.clear();
    m_Name.clear();
    FreeBoundCurves();
    UnlinkFromClip();
    ReleaseScriptingObject();
}

void AnimationState::UnlinkFromClip()
{
    m_ClipUsersNode.Unlink();
}

void AnimationState::InitializeClass()
{
    AnimationClip::SetClipModifiedCallback(&AnimationState::OnClipModified);
}

void AnimationState::Init(const std::string& name, AnimationClip* clip, double now, int wrapMode, bool isClone)
{
    m_FlagsB = static_cast<uint8_t>(isClone ? (m_FlagsB | kIsClone) : (m_FlagsB & ~kIsClone));
    m_Clip = clip;
    SetFlagA(kHasEvents, false);
    if (clip != nullptr)
    {
        m_Range = RangeOf(*clip);
        clip->GetUsers().push_back(m_ClipUsersNode);
        m_Name = name;
        SetFlagA(kHasEvents, !clip->GetEvents().empty());
    }
    m_EventCursor = -1;
    SetCursorState(kCursorSearch);
    m_BlendMode = kAnimationBlend;
    m_Layer = 0;
    m_Time = 0.0;
    m_Weight = 0.0f;
    m_LastUpdateTime = now;
    m_AutoFadeOutLength = 0.0f;
    m_ClipTime = 0.0f;
    m_Speed = m_EffectiveSpeed = 1.0f;
    m_FlagsA &= kOwnsCurves | kHasEvents;
    SetWrapMode(wrapMode);
    SetTime(0.0f);
    m_DirtyMask = kRebind | kResort;
}

void AnimationState::SetTime(float time)
{
    m_Time = time;
    m_ClipTime = WrapTimeForMode(m_Time, m_Range, m_WrapMode);
    SetCursorState(kCursorSearch);
}

void AnimationState::SetWrapMode(int wrapMode)
{
    if (!AcceptChoice(wrapMode, kWrapModeRow, "AnimationState", 0))
        return;
    m_WrapMode = wrapMode;
    m_ClipTime = WrapTimeForMode(m_Time, m_Range, m_WrapMode);
    UpdateStopTime();
}

void AnimationState::UpdateStopTime()
{
    const bool forwards = m_Speed >= 0.0f;
    if (m_WrapMode == kWrapDefault || m_WrapMode == kWrapOnce)
        m_StopTime = forwards ? m_Range.end : m_Range.start;
    else
        m_StopTime = forwards ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
}

void AnimationState::SetSpeed(float speed)
{
    if (GetEventCursorState() == kCursorPaused)
    {
        int direction = Sign(speed);
        if (direction != 0)
        {
            if (m_WrapMode == kWrapPingPong && (CycleCount(m_Time, m_Range) & 1) != 0)
                direction = -direction;
            SetCursorState(kCursorValid);
            m_EventCursor += direction > 0 ? 1 : -1;
        }
    }
    else if (Sign(m_Speed) != Sign(speed))
        SetCursorState(kCursorSearch);
    m_Speed = m_EffectiveSpeed = speed;
    UpdateStopTime();
}

void AnimationState::SetEnabled(bool enabled)
{
    if (enabled && !IsEnabled())
        m_LastUpdateTime = CurrentTime();
    SetFlagA(kEnabled, enabled);
}

void AnimationState::SetWeightTarget(float target, float length, bool stopWhenFaded)
{
    const float rate = length > kFadeLengthThreshold ? (target - m_Weight) / length
                                                     : (target - m_Weight) * kImmediateFadeRate;
    const bool keepRunningRate = IsFading() && std::fabs(m_FadeTarget - target) < kMinimumFadeRate &&
                                 std::fabs(m_FadeRate) > std::fabs(rate);
    if (!keepRunningRate)
        m_FadeRate = rate;
    m_FadeTarget = target;
    SetFlagA(kFading, true);
    SetFlagA(kStopWhenFaded, stopWhenFaded);
    SetFlagA(kAutoFadeOutStarted, false);
    if (std::fabs(m_FadeRate) < kMinimumFadeRate)
        m_FadeRate = kImmediateFadeRate;
}

void AnimationState::SetWeightImmediate(float weight, bool stopWhenFaded)
{
    m_Weight = weight;
    SetFlagA(kStopWhenFaded, stopWhenFaded);
    SetFlagA(kFading, false);
    SetFlagA(kAutoFadeOutStarted, false);
}

void AnimationState::Stop()
{
    if (IsEnabled() && IsAutoDestroy())
        SetFlagA(kDestroyPending, true);
    SetFlagA(kEnabled, false);
    SetTime(0.0f);
    SetFlagA(kFading, false);
    SetFlagA(kStopWhenFaded, false);
}

bool AnimationState::UpdateFading(float dt, bool force)
{
    m_Weight += dt * m_FadeRate;
    const bool complete = force || (m_FadeRate > 0.0f && m_Weight > m_FadeTarget) ||
                          (m_FadeRate <= 0.0f && m_Weight < m_FadeTarget);
    if (!complete)
        return false;
    m_Weight = m_FadeTarget;
    SetFlagA(kFading, false);
    SetFlagA(kAutoFadeOutStarted, false);
    if ((m_FlagsA & kStopWhenFaded) == 0)
        return false;
    m_SavedClipTime = m_ClipTime;
    Stop();
    return true;
}

bool AnimationState::UpdateFadeAndStop(float dt)
{
    bool stopped = false;
    if ((m_FlagsA & kAutoFadeOutStarted) == 0 && (m_WrapMode == kWrapDefault || m_WrapMode == kWrapOnce))
    {
        const double overshoot = m_Speed >= 0.0f ? m_Time - (m_StopTime - m_AutoFadeOutLength)
                                                 : m_StopTime + m_AutoFadeOutLength - m_Time;
        const float d = static_cast<float>(overshoot);
        if (d > 0.0f)
        {
            SetWeightTarget(0.0f, m_AutoFadeOutLength, true);
            SetFlagA(kAutoFadeOutStarted, true);
            stopped = UpdateFading(d, m_AutoFadeOutLength == 0.0f);
        }
    }
    if (IsFading())
        stopped = UpdateFading(dt, false);
    return stopped;
}

bool AnimationState::Update(double now, Animation& owner)
{
    const float dt = static_cast<float>(now - m_LastUpdateTime);
    m_LastUpdateTime = now;
    const float delta = dt * m_EffectiveSpeed;
    if (delta != 0.0f)
    {
        const double oldTime = m_Time;
        m_Time += delta;
        const float advanced = m_ClipTime + delta;
        const float old = m_ClipTime;
        const bool forwards = m_EffectiveSpeed >= 0.0f;
        const float wrapped = m_WrapMode == kWrapPingPong ? AdvancePingPong(oldTime, forwards, owner)
                                                          : AdvanceWithEvents(advanced, forwards, owner);
        if (m_ClipTime == old)
            m_ClipTime = wrapped;
    }
    return UpdateFadeAndStop(dt);
}

float AnimationState::AdvanceWithEvents(float advanced, bool forwards, Animation& owner)
{
    const float start = m_Range.start;
    const float end = m_Range.end;
    const float length = end - start;
    const bool events = HasEvents() && m_Clip != nullptr;
    switch (m_WrapMode)
    {
    case kWrapLoop:
    {
        if (advanced >= start && advanced < end)
        {
            if (events)
                FireEvents(advanced, forwards, {start, m_Time - (advanced - start), 1.0f}, owner);
            return advanced;
        }
        const float wrapped = static_cast<float>(start + (m_Time - start - std::floor((m_Time - start) / length) * length));
        if (!events)
            return wrapped;
        if (advanced >= end)
        {
            const double b = m_Time - (wrapped - start) - length;
            if (FireEvents(end, forwards, {start, b, 1.0f}, owner))
            {
                m_EventCursor = 0;
                SetCursorState(kCursorValid);
                FireEvents(wrapped, forwards, {start, b + length, 1.0f}, owner);
            }
        }
        else
        {
            const double b = m_Time + (end - wrapped);
            if (FireEvents(start, forwards, {start, b, 1.0f}, owner) && m_Clip != nullptr)
            {
                m_EventCursor = static_cast<int>(m_Clip->GetEvents().size()) - 1;
                SetCursorState(kCursorValid);
                FireEvents(wrapped, forwards, {start, b - length, 1.0f}, owner);
            }
        }
        return wrapped;
    }
    case kWrapOnce:
    case kWrapHoldEnd:
    {
        const float time = static_cast<float>(m_Time);
        if (events)
            FireEvents(time, forwards, {start, start, 1.0f}, owner);
        return m_Time < start ? start : (m_Time > end ? end : time);
    }
    case kWrapDefault:
        if (events)
            FireEvents(advanced, forwards, {start, start, 1.0f}, owner);
        return advanced;
    default:
        ErrorString("Unknown wrapMode");
        return advanced;
    }
}

float AnimationState::AdvancePingPong(double oldTime, bool forwards, Animation& owner)
{
    const float start = m_Range.start;
    const float end = m_Range.end;
    const float length = end - start;
    const float wrapped = start + PingPong(static_cast<float>(m_Time) - start, length);
    if (!HasEvents() || m_Clip == nullptr)
        return wrapped;
    const int before = CycleCount(oldTime, m_Range);
    const int after = CycleCount(m_Time, m_Range);
    const bool movingForwards = ((after & 1) != 0) ? !forwards : forwards;
    if (before == after)
    {
        FireEvents(wrapped, movingForwards, {start, m_Time - (wrapped - start), 1.0f}, owner);
        return wrapped;
    }
    const AnimationClip::Events& events = m_Clip->GetEvents();
    const int count = static_cast<int>(events.size());
    if (movingForwards)
    {
        // Turned at the start.
        const double b = forwards ? m_Time - (wrapped - start) : m_Time + (wrapped - start);
        const float sign = forwards ? -1.0f : 1.0f;
        if (FireEvents(start, false, {start, b, sign}, owner) && m_Clip != nullptr)
        {
            m_EventCursor = (count > 0 && m_Clip->GetEvents()[0].time == start) ? 1 : 0;
            SetCursorState(kCursorValid);
            FireEvents(wrapped, true, {start, b, -sign}, owner);
        }
    }
    else
    {
        // Turned at the end.
        const double b = forwards ? m_Time - (end - wrapped) : m_Time + (end - wrapped);
        const float sign = forwards ? 1.0f : -1.0f;
        if (FireEvents(end, true, {end, b, sign}, owner) && m_Clip != nullptr)
        {
            const AnimationClip::Events& now = m_Clip->GetEvents();
            const int size = static_cast<int>(now.size());
            m_EventCursor = (size > 0 && now[size - 1].time == end) ? size - 2 : size - 1;
            SetCursorState(kCursorValid);
            FireEvents(wrapped, false, {start, b, -sign}, owner);
        }
    }
    return wrapped;
}

bool AnimationState::FireEvents(float target, bool forwards, const EventTimeMapping& mapping, Animation& owner)
{
    if (m_Clip == nullptr)
        return false;
    const float from = m_ClipTime;
    if (GetEventCursorState() == kCursorSearch)
    {
        const AnimationClip::Events& events = m_Clip->GetEvents();
        const int count = static_cast<int>(events.size());
        int found = -1;
        if (forwards)
        {
            for (int i = 0; i < count && found < 0; ++i)
                if (from <= events[i].time)
                    found = i;
            if (found < 0)
                found = count;
        }
        else
        {
            for (int i = count - 1; i >= 0 && found < 0; --i)
                if (from >= events[i].time)
                    found = i;
        }
        // Past the last (or before the first) event when none lies ahead.
        m_EventCursor = found;
        SetCursorState(kCursorValid);
    }
    const float speedBefore = m_EffectiveSpeed;
    while (m_Clip != nullptr)
    {
        const int i = m_EventCursor;
        const AnimationClip::Events& events = m_Clip->GetEvents();
        if (i < 0 || i >= static_cast<int>(events.size()))
            return true;
        const float eventTime = events[i].time;
        if (forwards ? eventTime > target : eventTime < target)
            return true;
        // Delivered from a copy: a callback may add to or replace the clip's events.
        AnimationEvent delivered = events[i];
        FireAnimationEvent(delivered, *this, owner);
        if (GetEventCursorState() == kCursorSearch)
        {
            if (Sign(m_EffectiveSpeed) == Sign(speedBefore) || m_ClipTime != from)
                return false;
            // Reversed without a time change: stay on the event.
            m_ClipTime = eventTime;
            m_Time = mapping.b + mapping.sign * (eventTime - mapping.a);
            if (m_EffectiveSpeed == 0.0f)
            {
                SetCursorState(kCursorPaused);
                m_EventCursor = i;
            }
            else
            {
                m_EventCursor = forwards ? i - 1 : i + 1;
                SetCursorState(kCursorValid);
            }
            return false;
        }
        m_EventCursor += forwards ? 1 : -1;
    }
    return false;
}

void AnimationState::AddMixingTransform(Transform& transform, bool recursive)
{
    m_MixingTransforms.emplace(transform.GetInstanceID(), recursive);
    m_DirtyMask |= kRebind;
}

void AnimationState::RemoveMixingTransform(Transform& transform)
{
    if (m_MixingTransforms.erase(transform.GetInstanceID()) == 0)
        ErrorStringMsg("RemoveMixingTransform couldn't find transform '%s' in a list of mixing transforms. You can only "
                       "remove transforms that have been added through AddMixingTransform",
                       transform.GetName().c_str());
    m_DirtyMask |= kRebind;
}

bool AnimationState::ShouldMixTransform(Transform* transform) const
{
    if (m_MixingTransforms.empty())
        return true;
    const int id = transform != nullptr ? transform->GetInstanceID() : 0;
    for (const auto& [key, recursive] : m_MixingTransforms)
    {
        if (!recursive)
        {
            if (key == id)
                return true;
            continue;
        }
        Transform* mixing = CastObject<Transform>(DereferenceInstanceID(key));
        if (mixing != nullptr && transform != nullptr && (transform == mixing || transform->IsChildOf(*mixing)))
            return true;
    }
    return false;
}

void AnimationState::AllocateBoundCurves(size_t count)
{
    m_FlagsA |= kOwnsCurves;
    m_BoundCurves = new BoundCurvePointer[count]();
}

void AnimationState::FreeBoundCurves()
{
    if ((m_FlagsA & kOwnsCurves) != 0)
        delete[] m_BoundCurves;
    m_BoundCurves = nullptr;
}

void AnimationState::ShareCurvesFrom(AnimationState& other)
{
    FreeBoundCurves();
    m_FlagsA &= ~kOwnsCurves;
    m_BoundCurves = other.m_BoundCurves;
}

void AnimationState::PrepareFinalSample()
{
    std::swap(m_ClipTime, m_SavedClipTime);
    m_SavedWeight = m_Weight;
    m_Weight = kFinalSampleWeight;
    SetFlagA(kEnabled, true);
}

void AnimationState::RestoreAfterFinalSample()
{
    std::swap(m_ClipTime, m_SavedClipTime);
    m_Weight = m_SavedWeight;
    SetFlagA(kEnabled, false);
}

void AnimationState::OnClipModified(AnimationClip* clip, List<AnimationState>& users)
{
    for (ListNode<AnimationState>& node : users)
    {
        AnimationState& state = *node;
        if (clip != nullptr)
        {
            state.m_Range = RangeOf(*clip);
            state.SetFlagA(kHasEvents, !clip->GetEvents().empty());
        }
        else
            state.ForgetClip();
        state.m_DirtyMask |= kRebind;
    }
    if (clip == nullptr)
        users.clear();
}

void AnimationState::ForgetClip()
{
    m_Clip = nullptr;
    SetFlagA(kHasEvents, false);
}

void AnimationState::DropClip()
{
    ForgetClip();
    UnlinkFromClip();
    m_DirtyMask |= kRebind;
}

void AnimationState::ReleaseScriptingObject()
{
    if (m_ScriptingHandle == 0)
        return;
    if (const AnimationScriptFunctions* scripts = GetAnimationScriptFunctions())
        scripts->releaseStateObject(m_ScriptingHandle);
    m_ScriptingHandle = 0;
}
