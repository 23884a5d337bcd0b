#pragma once

// The global manager that advances the Animation components: one list is
// updated once per frame, the other at every fixed (physics) step. The
// components link and unlink themselves.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Utilities/LinkedList.h"

class Animation;

class AnimationManager : public GlobalGameManager
{
    ZORVO_DECLARE_OBJECT_CLASS(AnimationManager, GlobalGameManager, 71, false)
public:
    explicit AnimationManager(MemoryLabel label) : GlobalGameManager(label) {}
    ~AnimationManager() override;

    // Advances the physics list inside a fixed step, else the frame list, with the time manager's time.
    void Update();

    List<Animation>& GetFrameAnimations() { return m_FrameAnimations; }
    List<Animation>& GetPhysicsAnimations() { return m_PhysicsAnimations; }

private:
    List<Animation> m_FrameAnimations;
    List<Animation> m_PhysicsAnimations;
};

// Manager-context slot 8; null before the global managers exist.
AnimationManager* GetAnimationManagerPtr();

ZORVO_DECLARE_CLASS_REGISTRATION(AnimationManager);
