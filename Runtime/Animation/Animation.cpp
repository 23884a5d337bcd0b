#include "Runtime/Animation/Animation.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/ScratchArray.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TransferNameConversions.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Utilities/LogAssert.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(Animation, "Runtime/Animation/Animation")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Animation)

namespace
{
constexpr float kFadeLengthThreshold = 0.001f;
constexpr float kWeightThreshold = 0.0001f;
constexpr int kAfterLoadPlayModes = 0xD;
const char* const kQueuedCloneSuffix = " - Queued Clone";

double CurrentTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetCurTime() : 0.0;
}

bool CountsForSampling(const AnimationState& state)
{
    return state.GetClip() != nullptr && state.IsEnabled() && state.GetWeight() > kWeightThreshold;
}

bool OnLayer(const AnimationState& state, int layer, int playMode)
{
    return (playMode & kPlayStopAll) != 0 || state.GetLayer() == layer;
}
} // namespace

void Animation::InitializeClass()
{
    RegisterFieldRename("Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics");
    RegisterFieldRename("Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible");
    AnimationState::InitializeClass();
}

void Animation::CleanupClass()
{
    DestroyBindingTypeTreeCache();
}

Animation::Animation(MemoryLabel label) : Behaviour(label), m_ManagerNode(this), m_CullingHooks(*this) {}

Animation::~Animation()
{
    ClearCullingRenderers();
    for (AnimationState* state : m_States)
        delete state;
    m_States.clear();
    for (AnimationState* state : m_RetiredStates)
        delete state;
    m_RetiredStates.clear();
    ClearBindings();
    UnlinkCullingRecord();
    m_ManagerNode.Unlink();
}

void Animation::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    CheckStoredChoice(m_WrapMode, kWrapModeRow, "Animation", GetName(), GetInstanceID());
    ClearCullingRenderers();
    UnlinkCullingRecord();
    if (m_CullingType == kCullingBasedOnClipBounds || m_CullingType == kCullingBasedOnUserBounds)
    {
        if (m_CullingType == kCullingBasedOnClipBounds)
            RecomputeClipBounds();
        LinkCullingRecord();
    }
    else if (m_CullingType == kCullingBasedOnRenderers && !m_States.empty())
        SetupRendererCulling();
    if (m_PlayAutomatically && (mode & kAfterLoadPlayModes) != 0 && IsActive() && IsWorldPlaying())
        PlayDefaultAnimation(kPlayStopAll);
}

void Animation::Deactivate(int operation)
{
    if (operation != 1)
    {
        Stop();
        ClearBindings();
    }
    Super::Deactivate(operation);
}

void Animation::RegisterWithManager()
{
    m_ManagerNode.Unlink();
    AnimationManager* manager = GetAnimationManagerPtr();
    if (manager == nullptr || !IsActive())
        return;
    if (IsWorldPlaying())
    {
        const bool visible = m_Visible || m_CullingType == kCullingAlwaysAnimate;
        if (!GetEnabled() || !visible || m_States.empty())
            return;
        (m_AnimatePhysics ? manager->GetPhysicsAnimations() : manager->GetFrameAnimations()).push_back(m_ManagerNode);
    }
    else
        manager->GetFrameAnimations().push_back(m_ManagerNode);
}

void Animation::UnregisterFromManager()
{
    m_ManagerNode.Unlink();
}

int Animation::WrapModeForClip(const AnimationClip& clip) const
{
    return clip.GetWrapMode() != 0 ? clip.GetWrapMode() : m_WrapMode;
}

AnimationState* Animation::NewStateForClip(AnimationClip& clip, const std::string& name)
{
    AnimationState* state = new AnimationState();
    state->Init(name, &clip, CurrentTime(), WrapModeForClip(clip), false);
    m_States.push_back(state);
    return state;
}

void Animation::RebuildStates()
{
    if (!m_States.empty() || m_Animations.empty())
        return;
    for (const PPtr<AnimationClip>& reference : m_Animations)
        if (AnimationClip* clip = reference)
            NewStateForClip(*clip, clip->GetName());
    if (m_CullingType == kCullingBasedOnRenderers)
        SetupRendererCulling();
    m_DirtyFlags |= kBindingsDirty;
    RegisterWithManager();
}

void Animation::DeleteStateAt(size_t index)
{
    AnimationState* state = m_States[index];
    m_States.erase(m_States.begin() + static_cast<std::ptrdiff_t>(index));
    // A queued copy removed with its clip leaves the queue with it.
    std::erase_if(m_Queue, [state](const QueuedAnimation& entry) { return entry.state == state; });
    if (m_UpdateDepth > 0)
    {
        state->DropClip();
        state->SetDestroyPending(true);
        m_RetiredStates.push_back(state);
    }
    else
        delete state;
    m_DirtyFlags |= kStatesNeedSort;
    m_ActiveStateCount = 0;
}

bool Animation::ContainsState(const AnimationState& state) const
{
    return std::find(m_States.begin(), m_States.end(), &state) != m_States.end();
}

AnimationState* Animation::GetState(const std::string& name)
{
    RebuildStates();
    for (AnimationState* state : m_States)
        if (state->GetName() == name)
            return state;
    return nullptr;
}

AnimationState* Animation::GetStateAtIndex(int index)
{
    RebuildStates();
    return index >= 0 && index < static_cast<int>(m_States.size()) ? m_States[index] : nullptr;
}

int Animation::GetStateCount()
{
    RebuildStates();
    return static_cast<int>(m_States.size());
}

void Animation::ReportStateNotFound(const std::string& name) const
{
    ErrorStringObject(FormatString("The animation state %s could not be played because it couldn't be found!\nPlease "
                                   "attach an animation clip with the name '%s' or call this function only for "
                                   "existing animations.",
                                   name.c_str(), name.c_str()),
                      GetInstanceID());
}

void Animation::ReportStateNotAttached(const AnimationState& state) const
{
    ErrorStringObject(FormatString("The animation state %s could not be played because it is not attached to the "
                                   "animation component!\nYou have to provide an animation state that is attached to "
                                   "the same animation component.",
                                   state.GetName().c_str()),
                      GetInstanceID());
}

void Animation::FlagQueuedCopyForDeletion(AnimationState& copy)
{
    copy.Stop();
    copy.SetAutoDestroy(true);
    copy.SetDestroyPending(true);
}

void Animation::CrossFadeState(AnimationState& target, float fadeLength, int playMode, bool clearQueue)
{
    const bool fades = fadeLength > kFadeLengthThreshold;
    bool found = false;
    for (AnimationState* state : m_States)
    {
        if (!OnLayer(*state, target.GetLayer(), playMode))
            continue;
        if (state == &target)
        {
            found = true;
            state->SetEnabled(true);
            if (fades)
                state->SetWeightTarget(1.0f, fadeLength, false);
            else
                state->SetWeightImmediate(1.0f, false);
            state->SetAutoFadeOutLength(fadeLength);
        }
        else if (fades)
            state->SetWeightTarget(0.0f, fadeLength, true);
        else
        {
            state->Stop();
            state->SetWeight(0.0f);
        }
    }
    if (clearQueue)
    {
        for (size_t i = 0; i < m_Queue.size();)
        {
            if (OnLayer(*m_Queue[i].state, target.GetLayer(), playMode))
            {
                FlagQueuedCopyForDeletion(*m_Queue[i].state);
                m_Queue.erase(m_Queue.begin() + static_cast<std::ptrdiff_t>(i));
            }
            else
                ++i;
        }
    }
    if (!found)
        ReportStateNotAttached(target);
}

void Animation::BlendState(AnimationState& target, float targetWeight, float fadeLength)
{
    if (!ContainsState(target))
    {
        ReportStateNotAttached(target);
        return;
    }
    target.SetEnabled(true);
    target.SetWeightTarget(targetWeight, fadeLength, false);
    target.SetAutoFadeOutLength(fadeLength);
}

AnimationState* Animation::CloneStateForQueue(AnimationState& source)
{
    RebuildStates();
    if (!ContainsState(source))
        return nullptr;
    AnimationState* copy = new AnimationState();
    copy->Init(source.GetName() + kQueuedCloneSuffix, source.GetClip(), CurrentTime(), source.GetWrapMode(), true);
    copy->SetSourceName(source.GetName());
    copy->SetLayerSilently(source.GetLayer());
    copy->ShareCurvesFrom(source);
    copy->ClearDirtyMask();
    m_States.push_back(copy);
    m_DirtyFlags |= kStatesNeedSort;
    return copy;
}

AnimationState* Animation::QueueState(AnimationState& source, float fadeLength, int queueMode, int playMode)
{
    AnimationState* copy = CloneStateForQueue(source);
    if (copy == nullptr)
    {
        ReportStateNotAttached(source);
        return nullptr;
    }
    copy->SetAutoDestroy(true);
    if (queueMode != 0)
        CrossFadeState(*copy, fadeLength, playMode, true);
    else
        m_Queue.push_back({playMode, 0, fadeLength, copy});
    return copy;
}

void Animation::PlayState(AnimationState& state, int playMode)
{
    if (playMode == kPlayQueueInstead)
        QueueState(state, 0.0f, 0, 0);
    else
        CrossFadeState(state, 0.0f, playMode, true);
}

bool Animation::Play(const std::string& name, int playMode)
{
    if (playMode == kPlayQueueInstead)
        QueueAnimationByName(name, 0.0f, 0, 0);
    else
        CrossFade(name, 0.0f, playMode);
    return true;
}

void Animation::CrossFade(const std::string& name, float fadeLength, int playMode)
{
    if (AnimationState* state = GetState(name))
        CrossFadeState(*state, fadeLength, playMode, true);
    else
        ReportStateNotFound(name);
}

void Animation::Blend(const std::string& name, float targetWeight, float fadeLength)
{
    if (AnimationState* state = GetState(name))
        BlendState(*state, targetWeight, fadeLength);
    else
        ReportStateNotFound(name);
}

AnimationState* Animation::QueueAnimationByName(const std::string& name, float fadeLength, int queueMode, int playMode)
{
    if (AnimationState* state = GetState(name))
        return QueueState(*state, fadeLength, queueMode, playMode);
    ReportStateNotFound(name);
    return nullptr;
}

bool Animation::PlayDefaultAnimation(int playMode)
{
    AnimationClip* clip = m_Animation;
    if (clip == nullptr)
        return false;
    RebuildStates();
    for (AnimationState* state : m_States)
    {
        if (state->GetClip() == clip)
        {
            PlayState(*state, playMode);
            return true;
        }
    }
    LogStringObject("Default clip could not be found in attached animations list.", GetInstanceID());
    return false;
}

void Animation::Stop()
{
    for (AnimationState* state : m_States)
        state->Stop();
    for (QueuedAnimation& entry : m_Queue)
        FlagQueuedCopyForDeletion(*entry.state);
    m_Queue.clear();
}

void Animation::Stop(const std::string& name)
{
    for (AnimationState* state : m_States)
    {
        const bool matches = state->IsClone() ? state->GetSourceName() == name : state->GetName() == name;
        if (matches)
            state->Stop();
    }
    for (size_t i = 0; i < m_Queue.size();)
    {
        if (m_Queue[i].state->GetSourceName() == name)
        {
            FlagQueuedCopyForDeletion(*m_Queue[i].state);
            m_Queue.erase(m_Queue.begin() + static_cast<std::ptrdiff_t>(i));
        }
        else
            ++i;
    }
}

void Animation::Rewind()
{
    for (AnimationState* state : m_States)
        state->SetTime(0.0f);
}

void Animation::Rewind(const std::string& name)
{
    if (m_States.empty())
        return;
    if (AnimationState* state = GetState(name))
        state->SetTime(0.0f);
}

bool Animation::IsPlaying() const
{
    return std::any_of(m_States.begin(), m_States.end(), [](const AnimationState* state) { return state->IsEnabled(); });
}

bool Animation::IsPlaying(const std::string& name) const
{
    for (const AnimationState* state : m_States)
    {
        if (!state->IsEnabled())
            continue;
        if (state->IsClone() ? state->GetSourceName() == name : state->GetName() == name)
            return true;
    }
    return false;
}

void Animation::SetWrapMode(int mode)
{
    if (!AcceptChoice(mode, kWrapModeRow, "Animation", GetInstanceID()))
        return;
    m_WrapMode = mode;
    for (AnimationState* state : m_States)
        state->SetWrapMode(mode);
}

void Animation::SetAnimatePhysics(bool animatePhysics)
{
    m_AnimatePhysics = animatePhysics;
    AnimationManager* manager = GetAnimationManagerPtr();
    if (!m_ManagerNode.IsInList() || manager == nullptr)
        return;
    m_ManagerNode.Unlink();
    (animatePhysics ? manager->GetPhysicsAnimations() : manager->GetFrameAnimations()).push_back(m_ManagerNode);
}

void Animation::AddClip(AnimationClip& clip, const std::string& newName, int firstFrame, int lastFrame,
                        bool addLoopFrame)
{
    const bool cropped = addLoopFrame || firstFrame != INT_MIN || lastFrame != INT_MAX;
    AnimationClip* added = &clip;
    if (cropped || newName != clip.GetName())
    {
        added = static_cast<AnimationClip*>(
            ProduceObject<AnimationClip>(kMemBaseObject, "Runtime/Animation/Animation", __LINE__));
        Object::AllocateAndAssignInstanceID(added);
        added->Reset();
        CopySerialized(clip, *added);
        added->SetName(newName);
        if (cropped)
            added->CropToFrameRange(std::min(firstFrame, lastFrame), std::max(firstFrame, lastFrame), addLoopFrame);
        added->ClipWasModified();
    }
    auto existing = std::find_if(m_Animations.begin(), m_Animations.end(), [&](const PPtr<AnimationClip>& reference) {
        const AnimationClip* entry = reference;
        return entry != nullptr && entry->GetName() == newName;
    });
    if (existing != m_Animations.end())
        *existing = PPtr<AnimationClip>(added);
    else
        m_Animations.push_back(PPtr<AnimationClip>(added));
    if (!m_States.empty())
    {
        m_DirtyFlags |= kBindingsDirty;
        for (size_t i = 0; i < m_States.size(); ++i)
        {
            if (m_States[i]->GetName() == newName)
            {
                DeleteStateAt(i);
                break;
            }
        }
        NewStateForClip(*added, newName);
    }
    if (m_CullingType == kCullingBasedOnClipBounds)
        RecomputeClipBounds();
}

void Animation::RemoveClip(AnimationClip& clip)
{
    const auto before = m_Animations.size();
    std::erase_if(m_Animations, [&](const PPtr<AnimationClip>& reference) { return reference.GetInstanceID() == clip.GetInstanceID(); });
    if (m_Animations.size() == before)
        return;
    for (size_t i = m_States.size(); i-- > 0;)
        if (m_States[i]->GetClip() == &clip)
            DeleteStateAt(i);
    if (m_CullingType == kCullingBasedOnClipBounds)
        RecomputeClipBounds();
    m_DirtyFlags |= kBindingsDirty;
}

void Animation::RemoveClip(const std::string& name)
{
    const auto before = m_Animations.size();
    std::erase_if(m_Animations, [&](const PPtr<AnimationClip>& reference) {
        const AnimationClip* entry = reference;
        return entry != nullptr && entry->GetName() == name;
    });
    if (m_Animations.size() == before)
        return;
    for (size_t i = m_States.size(); i-- > 0;)
        if (m_States[i]->GetName() == name)
            DeleteStateAt(i);
    if (m_CullingType == kCullingBasedOnClipBounds)
        RecomputeClipBounds();
    m_DirtyFlags |= kBindingsDirty;
}

void Animation::SyncLayerNow(int layer)
{
    float weightSum = 0.0f;
    float speedSum = 0.0f;
    float timeSum = 0.0f;
    for (const AnimationState* state : m_States)
    {
        if (!state->IsEnabled() || state->GetLayer() != layer)
            continue;
        const float weight = std::max(state->GetWeight(), 0.0f);
        const float end = state->GetRange().end;
        weightSum += weight;
        speedSum += weight * static_cast<float>(state->GetSpeed() / end);
        timeSum += weight * static_cast<float>(state->GetTime() / end);
    }
    if (weightSum <= kWeightThreshold)
        return;
    for (AnimationState* state : m_States)
    {
        if (!state->IsEnabled() || state->GetLayer() != layer)
            continue;
        const float end = state->GetRange().end;
        state->SetEffectiveSpeed(speedSum / weightSum * end);
        state->SetTime(timeSum / weightSum * end);
    }
}

void Animation::CalculateTimeLeft(int layer, float& allLayers, float& onLayer) const
{
    allLayers = 0.0f;
    onLayer = 0.0f;
    const float infinity = std::numeric_limits<float>::infinity();
    for (const AnimationState* state : m_States)
    {
        if (!state->IsEnabled())
            continue;
        const bool sameLayer = state->GetLayer() == layer;
        if (state->GetWrapMode() > kWrapOnce)
        {
            allLayers = infinity;
            if (sameLayer)
                onLayer = infinity;
            continue;
        }
        const float left = static_cast<float>(state->GetRange().end - state->GetTime());
        allLayers = std::max(allLayers, left);
        if (sameLayer)
            onLayer = std::max(onLayer, left);
    }
}

bool Animation::ProcessQueue()
{
    bool started = false;
    for (size_t i = 0; i < m_Queue.size();)
    {
        const QueuedAnimation entry = m_Queue[i];
        float allLayers = 0.0f;
        float onLayer = 0.0f;
        CalculateTimeLeft(entry.state->GetLayer(), allLayers, onLayer);
        const float timeLeft = entry.playMode == kPlayStopAll ? allLayers : onLayer;
        if (entry.fadeLength >= timeLeft)
        {
            m_Queue.erase(m_Queue.begin() + static_cast<std::ptrdiff_t>(i));
            CrossFadeState(*entry.state, entry.fadeLength, entry.playMode, false);
            started = true;
        }
        else
            ++i;
    }
    return started;
}

void Animation::UpdateAnimation(double time)
{
    for (int layer : m_SyncedLayers)
        SyncLayerNow(layer);

    const size_t stoppedCapacity = m_States.size();
    ScratchArray<AnimationState*> stoppedNow(stoppedCapacity);
    size_t stoppedCount = 0;
    bool needsSample = false;
    ++m_UpdateDepth;
    for (size_t i = 0; i < m_States.size();)
    {
        AnimationState* state = m_States[i];
        // Room for the states the pass began with; one an event callback adds and that stops at once is not resampled.
        if (state->IsEnabled() && state->Update(time, *this) && !state->IsDestroyPending() &&
            stoppedCount < stoppedCapacity)
            stoppedNow[stoppedCount++] = state;
        // An event callback may have changed the list under the state.
        if (i >= m_States.size() || m_States[i] != state)
            continue;
        if (CountsForSampling(*state))
            needsSample = true;
        m_DirtyFlags |= static_cast<uint32_t>(state->GetDirtyMask());
        state->ClearDirtyMask();
        if (state->IsDestroyPending())
        {
            DeleteStateAt(i);
            continue;
        }
        ++i;
    }
    // Retired states, callbacks' and the pass's own, go once no update runs them.
    if (--m_UpdateDepth == 0)
    {
        for (AnimationState* retired : m_RetiredStates)
        {
            for (size_t k = 0; k < stoppedCount; ++k)
                if (stoppedNow[k] == retired)
                    stoppedNow[k--] = stoppedNow[--stoppedCount];
            delete retired;
        }
        m_RetiredStates.clear();
    }
    if (ProcessQueue())
        needsSample = true;

    if (stoppedCount > 0)
    {
        for (size_t k = 0; k < stoppedCount; ++k)
            stoppedNow[k]->PrepareFinalSample();
        SampleInternal();
        for (size_t k = 0; k < stoppedCount; ++k)
            stoppedNow[k]->RestoreAfterFinalSample();
    }
    else if (needsSample)
        SampleInternal();
}

void Animation::Sample()
{
    bool needsSample = false;
    for (AnimationState* state : m_States)
    {
        m_DirtyFlags |= static_cast<uint32_t>(state->GetDirtyMask());
        state->ClearDirtyMask();
        needsSample = needsSample || CountsForSampling(*state);
    }
    if (needsSample)
        SampleInternal();
}
