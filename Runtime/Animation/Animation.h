#pragma once

// Animation: the component that plays animation clips on its game object and
// the hierarchy below it. It owns one state per clip (plus queued copies),
// plays, cross-fades, blends and queues them on command, advances them when
// the animation manager calls it, and writes the blended pose into
// transforms, materials and script fields. Culling decides whether it is
// advanced while nobody sees what it animates.

#include <set>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationBinding.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Utilities/LinkedList.h"

class AnimationClip;
class AnimationState;

enum AnimationCullingType
{
    kCullingAlwaysAnimate = 0,
    kCullingBasedOnRenderers = 1,
    kCullingBasedOnClipBounds = 2,
    kCullingBasedOnUserBounds = 3
};

enum AnimationPlayMode
{
    kPlayStopSameLayer = 0,
    kPlayQueueInstead = 1,
    kPlayStopAll = 4
};

class Animation : public Behaviour
{
    ZORVO_DECLARE_OBJECT_CLASS(Animation, Behaviour, 111, false)
    ZORVO_DECLARE_SERIALIZE(Animation)
public:
    struct QueuedAnimation
    {
        int playMode = 0;
        int queueMode = 0;
        float fadeLength = 0.0f;
        AnimationState* state = nullptr;
    };

    explicit Animation(MemoryLabel label);
    ~Animation() override;

    void AfterLoad(int mode) override;
    void Deactivate(int operation) override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

    // Field renames of old data and the states' clip callback.
    static void InitializeClass();
    static void CleanupClass();

    // Playing by state.
    void CrossFadeState(AnimationState& state, float fadeLength, int playMode, bool clearQueue);
    void BlendState(AnimationState& state, float targetWeight, float fadeLength);
    AnimationState* QueueState(AnimationState& state, float fadeLength, int queueMode, int playMode);
    void PlayState(AnimationState& state, int playMode);
    AnimationState* CloneStateForQueue(AnimationState& source);

    // Playing by name; a name without a state logs an error.
    bool Play(const std::string& name, int playMode);
    void CrossFade(const std::string& name, float fadeLength, int playMode);
    void Blend(const std::string& name, float targetWeight, float fadeLength);
    AnimationState* QueueAnimationByName(const std::string& name, float fadeLength, int queueMode, int playMode);
    bool PlayDefaultAnimation(int playMode);
    AnimationState* GetState(const std::string& name);
    AnimationState* GetStateAtIndex(int index);
    int GetStateCount();

    void Stop();
    void Stop(const std::string& name);
    void Rewind();
    void Rewind(const std::string& name);
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // Writes the current pose without advancing time.
    void Sample();

    void SetWrapMode(int mode);
    int GetWrapMode() const { return m_WrapMode; }
    void SetClip(PPtr<AnimationClip> clip) { m_Animation = clip; }
    PPtr<AnimationClip> GetClip() const { return m_Animation; }
    void SetAnimatePhysics(bool animatePhysics);
    bool GetAnimatePhysics() const { return m_AnimatePhysics; }
    bool GetPlayAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool value) { m_PlayAutomatically = value; }
    void AddClip(AnimationClip& clip, const std::string& newName, int firstFrame, int lastFrame, bool addLoopFrame);
    void RemoveClip(AnimationClip& clip);
    void RemoveClip(const std::string& name);
    int GetClipCount() const { return static_cast<int>(m_Animations.size()); }
    const std::vector<PPtr<AnimationClip>>& GetClips() const { return m_Animations; }
    void SetClips(const std::vector<PPtr<AnimationClip>>& clips) { m_Animations = clips; }
    void RebuildStates();
    void SyncLayer(int layer) { m_SyncedLayers.insert(layer); }

    // The manager's call: advances every enabled state to time and writes the pose when needed.
    void UpdateAnimation(double time);

    // Culling.
    void SetCullingType(int type);
    int GetCullingType() const { return m_CullingType; }
    bool IsVisible() const { return m_Visible; }
    // The clip bounds for type 2, the user bounds for type 3, else the zero box.
    AABB GetLocalBounds() const;
    void SetUserBounds(const AABB& bounds);
    void SetVisible(bool visible);
    void SetVisibleFromRendererEntry(bool visible) { SetVisible(visible); }
    void SetVisibleFromCulling(bool visible) { SetVisible(visible); }
    void UpdateVisibleFromRenderers();
    void RemoveCullingRenderer(Renderer& renderer);
    void CalculateWorldCullingBounds(AABB& worldBounds) const;

    // Drops the bindings; the next sample binds again.
    void ClearBindings();

    ListNode<Animation>& GetManagerNode() { return m_ManagerNode; }
    const std::vector<BoundCurve>& GetBindings() const { return m_Bindings; }
    const std::vector<AnimationState*>& GetStates() const { return m_States; }

    // Poses a hierarchy from one clip at one time, without a component.
    static void SampleAnimation(Zorvo::GameObject& gameObject, AnimationClip& clip, float time, int wrapMode);

private:
    enum DirtyFlags : uint32_t
    {
        kBindingsDirty = 1 << 0,
        kStatesNeedSort = 1 << 1
    };
    static constexpr int kMaxActiveStates = 32;

    // How the renderers it culls by and the scene's bounds culling reach the component.
    class CullingHooks final : public RendererCullingOwner, public Zorvo::CullingBoundsClient
    {
    public:
        explicit CullingHooks(Animation& owner) : m_Owner(owner) {}
        void RendererBecameVisible() override { m_Owner.SetVisibleFromRendererEntry(true); }
        void RendererVisibilityChanged() override { m_Owner.UpdateVisibleFromRenderers(); }
        void RendererDestroyed(Renderer& renderer) override { m_Owner.RemoveCullingRenderer(renderer); }
        void CalculateWorldCullingBounds(AABB& bounds) const override { m_Owner.CalculateWorldCullingBounds(bounds); }
        int GetCullingLayer() const override;
        void SetVisibleFromCulling(bool visible) override { m_Owner.SetVisibleFromCulling(visible); }

    private:
        Animation& m_Owner;
    };

    bool ContainsState(const AnimationState& state) const;
    AnimationState* NewStateForClip(AnimationClip& clip, const std::string& name);
    void DeleteStateAt(size_t index);
    void FlagQueuedCopyForDeletion(AnimationState& copy);
    int WrapModeForClip(const AnimationClip& clip) const;
    void SyncLayerNow(int layer);
    void CalculateTimeLeft(int layer, float& allLayers, float& onLayer) const;
    // True when a queued entry started.
    bool ProcessQueue();
    void ReportStateNotFound(const std::string& name) const;
    void ReportStateNotAttached(const AnimationState& state) const;

    // Sampling (AnimationSampling.cpp).
    void SampleInternal();
    void RebuildBindings();
    void SortStates();
    bool RefreshActiveStates();
    void BlendActiveStates();
    void BlendAllStates();
    void ApplyAdditiveStates();
    void SendTransformChanged();

    // Culling (AnimationCulling.cpp).
    void SetupRendererCulling();
    void CollectCullingRenderers(Transform& transform);
    void ClearCullingRenderers();
    void RecomputeClipBounds();
    AABB CalculateClipBounds() const;
    void LinkCullingRecord();
    void UnlinkCullingRecord();

    int m_WrapMode = 0;
    bool m_PlayAutomatically = true;
    bool m_AnimatePhysics = false;
    bool m_Visible = false;
    int m_CullingType = kCullingAlwaysAnimate;
    std::vector<Transform*> m_AnimatedTransforms;
    int m_TransformChannelFlags = 0;
    std::vector<Renderer*> m_CullingRenderers;
    std::vector<BoundCurve> m_Bindings;
    std::vector<MaterialReference> m_MaterialReferences;
    std::vector<AnimationState*> m_States;
    // States removed by event callbacks while an update runs them, freed once it is over.
    std::vector<AnimationState*> m_RetiredStates;
    int m_UpdateDepth = 0;
    AnimationState* m_ActiveStates[kMaxActiveStates] = {};
    int m_ActiveStateCount = 0;
    uint32_t m_DirtyFlags = 0;
    ListNode<Animation> m_ManagerNode;
    std::set<int> m_SyncedLayers;
    PPtr<AnimationClip> m_Animation;
    std::vector<PPtr<AnimationClip>> m_Animations;
    std::vector<QueuedAnimation> m_Queue;
    AABB m_ClipBounds = AABB(Vector3f::zero, Vector3f::zero);
    AABB m_UserAABB = AABB(Vector3f::zero, Vector3f::zero);
    CullingHooks m_CullingHooks;
};

template<class TransferFunction>
void Animation::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Animation, "m_Animation", 2048);
    transfer.Transfer(m_Animations, "m_Animations", 2048);
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_PlayAutomatically, "m_PlayAutomatically", 2048);
    transfer.Transfer(m_AnimatePhysics, "m_AnimatePhysics");
    transfer.Align();
    transfer.Transfer(m_CullingType, "m_CullingType");
    transfer.Transfer(m_UserAABB, "m_UserAABB");
}

ZORVO_DECLARE_CLASS_REGISTRATION(Animation);
