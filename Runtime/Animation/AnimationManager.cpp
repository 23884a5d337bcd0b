#include "Runtime/Animation/AnimationManager.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/TimeManager.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(AnimationManager, "Runtime/Animation/AnimationManager")

AnimationManager::~AnimationManager()
{
    m_FrameAnimations.clear();
    m_PhysicsAnimations.clear();
}

void AnimationManager::Update()
{
    TimeManager* timeManager = GetTimeManagerPtr();
    if (timeManager == nullptr)
        return;
    const double now = timeManager->GetCurTime();
    List<Animation>& list = timeManager->IsUsingFixedTimeStep() ? m_PhysicsAnimations : m_FrameAnimations;
    // Components may unlink themselves or others, or link themselves, while they update.
    SafeListIteration<Animation> iteration(list);
    iteration.Begin();
    while (iteration.Next())
        iteration.GetCurrent()->UpdateAnimation(now);
}

AnimationManager* GetAnimationManagerPtr()
{
    return static_cast<AnimationManager*>(GetManagerFromContext(ManagerContext::kAnimationManager));
}
