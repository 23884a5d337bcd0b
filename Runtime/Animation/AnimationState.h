#pragma once

// AnimationState: the playback record of one clip inside one Animation
// component. It keeps the time twice (unwrapped in double precision and the
// wrapped clip time that is sampled), the weight with its running fade, the
// automatic fade-out at the clip end, the mixing-transform filter and the
// cursor into the clip's events. It is a plain record, owned by its component.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Animation/WrapMode.h"
#include "Runtime/Utilities/LinkedList.h"

class Animation;
class AnimationClip;
class Transform;
template<class T> class AnimationCurve;

enum AnimationBlendMode
{
    kAnimationBlend = 0,
    kAnimationAdditive = 1
};

// The time range of a clip as a state keeps it.
struct AnimationRange
{
    float start = 0.0f;
    float end = 0.0f;
};

// The clip time for an unwrapped time: unchanged inside [start, end), else wrapped by the mode.
float WrapTimeForMode(double time, const AnimationRange& range, int wrapMode);

// The curve a state samples for one binding slot: the sampler knows its value type from the slot's kind.
using BoundCurvePointer = void*;

class AnimationState
{
public:
    // Bits of m_DirtyMask, read and cleared by the component.
    enum DirtyBits
    {
        kRebind = 1 << 0,
        kResort = 1 << 1
    };

    AnimationState();
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // (Re)starts the record for a clip; a null clip keeps the name.
    void Init(const std::string& name, AnimationClip* clip, double now, int wrapMode, bool isClone);

    // Advances the time, fires the events the time passes and runs the fades; true when the state stopped now.
    bool Update(double now, Animation& owner);

    void SetTime(float time);
    void SetWrapMode(int wrapMode);
    void SetSpeed(float speed);
    // Switching on records now as the last update time, so that no time passes for the frames spent off.
    void SetEnabled(bool enabled);
    void SetWeightTarget(float target, float length, bool stopWhenFaded);
    void SetWeightImmediate(float weight, bool stopWhenFaded);
    void SetAutoFadeOutLength(float length) { m_AutoFadeOutLength = length; }
    void Stop();

    void AddMixingTransform(Transform& transform, bool recursive);
    void RemoveMixingTransform(Transform& transform);
    bool ShouldMixTransform(Transform* transform) const;

    void AllocateBoundCurves(size_t count);
    void FreeBoundCurves();
    void ShareCurvesFrom(AnimationState& other);
    BoundCurvePointer* GetBoundCurves() const { return m_BoundCurves; }

    // Bracket one last sample of a state a fade or the clip end has just stopped.
    void PrepareFinalSample();
    void RestoreAfterFinalSample();

    // Lets go of the clip, so that no further event of it fires; the component
    // retires a state this way when an event callback removes it mid-update.
    void DropClip();

    // The clip-modified callback: refreshes the range and event flag of every state of the list.
    static void OnClipModified(AnimationClip* clip, List<AnimationState>& users);
    // Installs OnClipModified as the clips' callback.
    static void InitializeClass();

    // Detaches and frees the managed wrapper through the scripting runtime.
    void ReleaseScriptingObject();
    uint32_t* GetScriptingHandleSlot() { return &m_ScriptingHandle; }

    bool IsEnabled() const { return (m_FlagsA & kEnabled) != 0; }
    bool IsFading() const { return (m_FlagsA & kFading) != 0; }
    bool IsClone() const { return (m_FlagsB & kIsClone) != 0; }
    bool IsAutoDestroy() const { return (m_FlagsA & kAutoDestroy) != 0; }
    bool IsDestroyPending() const { return (m_FlagsA & kDestroyPending) != 0; }
    bool HasEvents() const { return (m_FlagsA & kHasEvents) != 0; }
    void SetAutoDestroy(bool value) { SetFlagA(kAutoDestroy, value); }
    void SetDestroyPending(bool value) { SetFlagA(kDestroyPending, value); }

    AnimationClip* GetClip() const { return m_Clip; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    const std::string& GetSourceName() const { return m_SourceName; }
    void SetSourceName(const std::string& name) { m_SourceName = name; }
    const AnimationRange& GetRange() const { return m_Range; }
    float GetLength() const { return m_Range.end; }
    int GetLayer() const { return m_Layer; }
    // Scripts write the layer directly; the component re-sorts its states.
    void SetLayer(int layer)
    {
        m_Layer = layer;
        m_DirtyMask |= kResort;
    }
    // The component copies a source's layer into its queued copy without re-sorting for it.
    void SetLayerSilently(int layer) { m_Layer = layer; }
    float GetWeight() const { return m_Weight; }
    void SetWeight(float weight) { m_Weight = weight; }
    double GetTime() const { return m_Time; }
    float GetClipTime() const { return m_ClipTime; }
    float GetSpeed() const { return m_Speed; }
    float GetEffectiveSpeed() const { return m_EffectiveSpeed; }
    void SetEffectiveSpeed(float speed) { m_EffectiveSpeed = speed; }
    // normalizedSpeed writes both speeds without the cursor and stop-time bookkeeping.
    void SetSpeedDirect(float speed) { m_Speed = m_EffectiveSpeed = speed; }
    int GetWrapMode() const { return m_WrapMode; }
    int GetBlendMode() const { return m_BlendMode; }
    void SetBlendMode(int mode) { m_BlendMode = mode; }
    float GetStopTime() const { return m_StopTime; }
    float GetAutoFadeOutLength() const { return m_AutoFadeOutLength; }
    float GetFadeRate() const { return m_FadeRate; }
    float GetFadeTarget() const { return m_FadeTarget; }
    int GetEventCursor() const { return m_EventCursor; }
    int GetEventCursorState() const { return (m_FlagsB >> 1) & 3; }
    int GetDirtyMask() const { return m_DirtyMask; }
    void ClearDirtyMask() { m_DirtyMask = 0; }
    ListNode<AnimationState>& GetClipUsersNode() { return m_ClipUsersNode; }

private:
    enum FlagsA : uint8_t
    {
        kFading = 1 << 0,
        kEnabled = 1 << 1,
        kStopWhenFaded = 1 << 2,
        kAutoDestroy = 1 << 3,
        kOwnsCurves = 1 << 4,
        kAutoFadeOutStarted = 1 << 5,
        kDestroyPending = 1 << 6,
        kHasEvents = 1 << 7
    };
    enum FlagsB : uint8_t
    {
        kIsClone = 1 << 0
    };
    enum EventCursorState
    {
        kCursorValid = 0,
        kCursorSearch = 1,
        kCursorNoneAhead = 2,
        kCursorPaused = 3
    };
    // Where an event lies on the unwrapped timeline: B + sign * (eventTime - A).
    struct EventTimeMapping
    {
        float a;
        double b;
        float sign;
    };

    void SetFlagA(uint8_t flag, bool value) { m_FlagsA = value ? (m_FlagsA | flag) : (m_FlagsA & ~flag); }
    void SetCursorState(int state) { m_FlagsB = static_cast<uint8_t>((m_FlagsB & ~6) | (state << 1)); }
    void UpdateStopTime();
    bool UpdateFading(float dt, bool force);
    bool UpdateFadeAndStop(float dt);
    // One event pass towards target; false when a callback moved the time, so no further pass runs.
    bool FireEvents(float target, bool forwards, const EventTimeMapping& mapping, Animation& owner);
    // The wrapped time of the previous and the advanced unwrapped time and the passes between them.
    float AdvanceWithEvents(float advanced, bool forwards, Animation& owner);
    float AdvancePingPong(double oldTime, bool forwards, Animation& owner);
    void UnlinkFromClip();
    void ForgetClip();

    uint32_t m_ScriptingHandle = 0;
    BoundCurvePointer* m_BoundCurves = nullptr;
    float m_Weight = 0.0f;
    float m_ClipTime = 0.0f;
    double m_Time = 0.0;
    double m_LastUpdateTime = 0.0;
    int m_Layer = 0;
    float m_Speed = 1.0f;
    float m_EffectiveSpeed = 1.0f;
    float m_StopTime = 0.0f;
    float m_AutoFadeOutLength = 0.0f;
    float m_FadeTarget = 0.0f;
    uint8_t m_FlagsA = 0;
    uint8_t m_FlagsB = kCursorSearch << 1;
    int m_EventCursor = -1;
    int m_DirtyMask = kRebind | kResort;
    int m_WrapMode = kWrapDefault;
    int m_BlendMode = kAnimationBlend;
    float m_FadeRate = 0.0f;
    float m_SavedClipTime = 0.0f;
    float m_SavedWeight = 0.0f;
    AnimationRange m_Range;
    AnimationClip* m_Clip = nullptr;
    ListNode<AnimationState> m_ClipUsersNode;
    std::string m_Name;
    std::string m_SourceName;
    std::map<int, bool> m_MixingTransforms;
};
