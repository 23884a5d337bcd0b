#include "Benchmarks/Runtime/Audio/AudioWorld.h"

#include <cmath>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Tests/Support/ClassStartUp.h"

namespace
{
template<class T>
T* Make()
{
    auto* object = static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemBaseObject, CreateLocked));
    object->Reset();
    return object;
}

Transform& MakeObject(const Vector3f& position, int classID)
{
    auto* gameObject = Make<Zorvo::GameObject>();
    gameObject->Activate();
    auto* transform = Make<Transform>();
    gameObject->AddComponentInternal(transform);
    transform->SetPosition(position);
    auto* component = static_cast<Zorvo::Component*>(CreateObjectFromClassID(classID, 0, kMemBaseObject, CreateLocked));
    component->Reset();
    gameObject->AddComponentInternal(component);
    component->AfterLoad(Zorvo::kActivateAfterLoad);
    return *transform;
}

AudioClip& LoopClip()
{
    static AudioClip* clip = nullptr;
    if (clip != nullptr)
        return *clip;
    clip = Make<AudioClip>();
    clip->InitUserClip("loop", kAudioWorldRate, 1, kAudioWorldRate, true, false);
    std::vector<float> samples(kAudioWorldRate);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.2f * std::sin(float(i) * 0.05f);
    clip->SetData(samples.data(), kAudioWorldRate, 0);
    return *clip;
}

} // namespace

AudioWorld& StartAudioWorld(const AudioOutputOptions& options)
{
    static AudioWorld world;
    if (world.manager != nullptr)
        return world;
    RegisterGameObjectClasses();
    RegisterClass_Transform();
    RegisterClass_Behaviour();
    RegisterClass_TimeManager();
    RegisterClass_AudioManager();
    RegisterClass_AudioClip();
    RegisterClass_AudioBehaviour();
    RegisterClass_AudioListener();
    RegisterClass_AudioSource();
    StartRegisteredClasses();
    InitializeManagerContext();
    SetAudioOutputOptions(options);
    SetManagerInContext(ManagerContext::kTimeManager, Make<TimeManager>());
    world.manager = Make<AudioManager>();
    SetManagerInContext(ManagerContext::kAudioManager, world.manager);
    world.manager->AfterLoad(0);
    world.listener = &MakeObject(Vector3f::zero, AudioListener::kClassID);
    return world;
}

void AddAudioSources(AudioWorld& world, size_t count, bool customRolloff)
{
    while (world.sources.size() < count)
    {
        const float index = float(world.sources.size());
        Transform& object = MakeObject(Vector3f(index, 0.0f, 5.0f), AudioSource::kClassID);
        AudioSource& source = *static_cast<AudioSource*>(object.GetGameObject().FindComponent(AudioSource::kClassID));
        source.SetAudioClip(&LoopClip());
        source.SetLoop(true);
        if (customRolloff)
            source.SetRolloffMode(kRolloffCustomCurve);
        source.Play();
        world.sources.push_back(&object);
    }
}

void AudioWorldFrame(AudioWorld& world, int frame)
{
    const float phase = float(frame) * 0.01f;
    world.listener->SetPosition(Vector3f(std::sin(phase), 0.0f, 0.0f));
    for (size_t i = 0; i < world.sources.size(); ++i)
        world.sources[i]->SetPosition(Vector3f(float(i), std::cos(phase + float(i)), 5.0f));
    world.manager->Update();
}
