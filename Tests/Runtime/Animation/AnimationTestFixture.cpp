#include "Tests/Runtime/Animation/AnimationTestFixture.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/TimeManager.h"

void AnimationTest::SetUp()
{
    RegisterClass_TimeManager();
    RegisterClass_AnimationClip();
    RegisterClass_Animation();
    TransformTest::SetUp();
    m_Time = static_cast<TimeManager*>(CreateObjectFromClassID(TimeManager::kClassID, 0, kMemBaseObject, CreateLocked));
    m_Objects.insert(m_Objects.begin(), m_Time);
    SetManagerInContext(ManagerContext::kTimeManager, m_Time);
    SetNow(0.0);
}

void AnimationTest::TearDown()
{
    TransformTest::TearDown();
    SetManagerInContext(ManagerContext::kTimeManager, nullptr);
}

void AnimationTest::SetNow(double now)
{
    m_Time->SetTime(now);
}

void AnimationTest::AddCurve(AnimationClip& clip, const std::string& path, int classID, const std::string& property,
                             float from, float to, float length)
{
    const float slope = (to - from) / length;
    const Keyframe<float> keys[] = {{0.0f, from, slope, slope}, {length, to, slope, slope}};
    AnimationCurve<float> curve;
    curve.AssignKeys(keys, keys + 2);
    clip.SetCurve(path, classID, PPtr<MonoScript>(), property, &curve);
}

AnimationClip& AnimationTest::MakeClip(const std::string& name, const std::string& path, int classID,
                                       const std::string& property, float from, float to, float length)
{
    auto* clip = static_cast<AnimationClip*>(CreateObjectFromClassID(AnimationClip::kClassID, 0, kMemBaseObject, CreateLocked));
    m_Objects.push_back(clip);
    clip->Reset();
    clip->SetName(name);
    clip->AfterLoad(0);
    AddCurve(*clip, path, classID, property, from, to, length);
    return *clip;
}

Animation& AnimationTest::MakeAnimation(Transform& transform, std::initializer_list<AnimationClip*> clips)
{
    Animation& animation = AddTestComponent<Animation>(transform);
    std::vector<PPtr<AnimationClip>> references;
    for (AnimationClip* clip : clips)
        references.push_back(PPtr<AnimationClip>(clip));
    animation.SetClips(references);
    animation.RebuildStates();
    return animation;
}
