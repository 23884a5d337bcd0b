// libFuzzer target: any bytes as a stored Animation component on a game
// object with a child, read with the component's own transfer. Its clip
// references are instance IDs, so stored bytes may name the two clips made
// at start-up, the game objects and transforms (not clips), or nothing. The
// component is then loaded, played by default, by name, cross-faded, queued
// and blended, updated across and far past the clips' ends, sampled, culled
// by each culling type and written back. Nothing of this may touch memory the
// component or its clips do not own.
//
// With ZORVO_ANIMATION_COMPONENT_FUZZ_SEEDS=DIR the target writes its seed
// corpus there (components naming both clips, one clip or a transform, under
// every culling type and wrap mode) and exits.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Tests/Fuzz/StoredObjectFuzz.h"
#include "Tests/Support/ClassStartUp.h"
#include "Tools/ContentBuilder/AnimationObjectBuilders.h"

namespace
{
struct Scene
{
    TimeManager* time = nullptr;
    Transform* root = nullptr;
    Transform* arm = nullptr;
    AnimationClip* turn = nullptr;
    AnimationClip* reach = nullptr;
};

Scene g_Scene;

template<class T>
T* NewObject(int classID)
{
    auto* object = static_cast<T*>(CreateObjectFromClassID(classID, 0, kMemAnimation, CreateLocked));
    object->Reset();
    return object;
}

Transform* NewTransform(const char* name, Transform* parent)
{
    auto* gameObject = NewObject<Zorvo::GameObject>(Zorvo::GameObject::kClassID);
    gameObject->SetName(name);
    gameObject->Activate();
    auto* transform = NewObject<Transform>(Transform::kClassID);
    gameObject->AddComponentInternal(transform);
    if (parent != nullptr)
        transform->SetParent(parent, 0);
    return transform;
}

// A turning root, and a clip that moves and scales the child with an event.
void MakeScene()
{
    g_Scene.time = NewObject<TimeManager>(TimeManager::kClassID);
    SetManagerInContext(ManagerContext::kTimeManager, g_Scene.time);
    g_Scene.root = NewTransform("Root", nullptr);
    g_Scene.arm = NewTransform("Arm", g_Scene.root);
    std::string error;
    g_Scene.turn = NewObject<AnimationClip>(AnimationClip::kClassID);
    g_Scene.turn->SetName("turn");
    BuildAnimationClipFromGenerator("turningCube", "", *g_Scene.turn, error);
    g_Scene.reach = NewObject<AnimationClip>(AnimationClip::kClassID);
    g_Scene.reach->SetName("reach");
    const Keyframe<float> keys[] = {{0, 0, 1, 1}, {0.5f, 2, 0, 0}, {1, 1, -1, -1}};
    AnimationCurve<float> curve;
    curve.AssignKeys(keys, keys + 3);
    g_Scene.reach->SetCurve("Arm", Transform::kClassID, PPtr<MonoScript>(), "m_LocalPosition.y", &curve);
    g_Scene.reach->SetCurve("Arm", Transform::kClassID, PPtr<MonoScript>(), "m_LocalScale.x", &curve);
    AnimationEvent event;
    event.time = 0.5f;
    event.functionName = "Reached";
    g_Scene.reach->AddEvent(event);
}

void WriteSeed(const std::string& path, PPtr<AnimationClip> clip, std::vector<PPtr<AnimationClip>> clips, int wrapMode,
               int cullingType)
{
    auto* animation = NewObject<Animation>(Animation::kClassID);
    animation->SetClip(clip);
    animation->SetClips(clips);
    animation->SetWrapMode(wrapMode);
    animation->SetCullingType(cullingType);
    animation->SetUserBounds(AABB(Vector3f(0, 1, 0), Vector3f(1, 2, 1)));
    WriteSeedFile(path, *animation);
    Object::Delete(animation);
}

void WriteSeeds(const std::string& folder)
{
    const PPtr<AnimationClip> turn(g_Scene.turn);
    const PPtr<AnimationClip> reach(g_Scene.reach);
    const int wrapModes[] = {0, 1, 2, 4, 8};
    for (int culling = 0; culling < 4; ++culling)
        WriteSeed(folder + "/both-culling-" + std::to_string(culling), turn, {turn, reach}, wrapModes[culling], culling);
    WriteSeed(folder + "/reach-clamp-forever", reach, {reach}, wrapModes[4], 2);
    WriteSeed(folder + "/missing-default", reach, {turn}, 2, 1);
    // A transform where a clip belongs.
    PPtr<AnimationClip> notAClip;
    notAClip.SetInstanceID(g_Scene.arm->GetInstanceID());
    WriteSeed(folder + "/transform-as-clip", notAClip, {notAClip, turn}, 1, 3);
}

void Exercise(Animation& animation)
{
    animation.RebuildStates();
    animation.PlayDefaultAnimation(4);
    for (const char* name : {"turn", "reach"})
    {
        animation.CrossFade(name, 0.3f, 0);
        animation.QueueAnimationByName(name, 0.2f, 0, 0);
        animation.Blend(name, 0.5f, 0.1f);
    }
    animation.SetAnimatePhysics(true);
    for (double now : {0.0, 0.25, 0.5, 1.0, 2.5, 7.75, 1e6})
    {
        g_Scene.time->SetTime(now);
        animation.UpdateAnimation(now);
    }
    for (int i = 0; i < animation.GetStateCount(); ++i)
        animation.GetStateAtIndex(i);
    animation.Sample();
    animation.GetLocalBounds();
    AABB world;
    animation.CalculateWorldCullingBounds(world);
    animation.SetVisible(false);
    animation.UpdateAnimation(1e6 + 1);
    animation.SetVisible(true);
    for (int type = 0; type < 4; ++type)
        animation.SetCullingType(type);
    animation.Rewind();
    animation.Stop();
    WriteStoredObject(animation);
    animation.RemoveClip("turn");
    if (g_Scene.reach != nullptr)
        animation.RemoveClip(*g_Scene.reach);
    animation.UpdateAnimation(1e6 + 2);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RegisterGameObjectClasses();
    RegisterClass_Transform();
    RegisterClass_TimeManager();
    RegisterClass_AnimationClip();
    RegisterClass_Animation();
    StartRegisteredClasses();
    MakeScene();
    if (const char* seeds = getenv("ZORVO_ANIMATION_COMPONENT_FUZZ_SEEDS"))
    {
        WriteSeeds(seeds);
        exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* animation = NewObject<Animation>(Animation::kClassID);
    ReadStoredObject(data, size, *animation);
    Zorvo::GameObject& root = g_Scene.root->GetGameObject();
    root.AddComponentInternal(animation);
    animation->AfterLoad(Zorvo::kDidLoadFromDisk);
    Exercise(*animation);
    root.RemoveComponentAtIndex(root.GetComponentCount() - 1);
    Object::Delete(animation);
    return 0;
}
