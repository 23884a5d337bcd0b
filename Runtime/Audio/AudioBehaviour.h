#pragma once

// The common base of audio sources and listeners: a behaviour that leaves its
// registration with the audio manager to the subclass.

#include <vector>

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Vector3.h"

class Transform;

class AudioBehaviour : public Behaviour
{
    ZORVO_DECLARE_OBJECT_CLASS(AudioBehaviour, Behaviour, 180, true)
public:
    explicit AudioBehaviour(MemoryLabel label) : Behaviour(label) {}
    ~AudioBehaviour() override = default;

protected:
    // The units of the built-in and script filters on the game object, in component order; with
    // create, a filter without a unit makes one.
    std::vector<AudioKit::DSP*> GetFilterDSPs(bool create) const;
    // Takes each filter unit from wherever it is connected and adds it to group, in component order.
    void AttachFilters(AudioKit::ChannelGroup& group, AudioKit::DSP* skipped = nullptr) const;
    // Every built-in and script filter on the game object gives its unit back.
    void ReleaseFilterDSPs() const;
    Transform* GetTransformPtr() const;
    // The game object's world position; the origin when it has no transform.
    Vector3f WorldPosition() const;
};

ZORVO_DECLARE_CLASS_REGISTRATION(AudioBehaviour);
