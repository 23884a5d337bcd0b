#pragma once

// The common base of audio sources and listeners: a behaviour that leaves its
// registration with the audio manager to the subclass.

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Vector3.h"

class Transform;

class AudioBehaviour : public Behaviour
{
    ZORVO_DECLARE_OBJECT_CLASS(AudioBehaviour, Behaviour, 180, true)
public:
    explicit AudioBehaviour(MemoryLabel label) : Behaviour(label) {}
    ~AudioBehaviour() override = default;

    static void InitializeClass() {}
    static void CleanupClass() {}

protected:
    Transform* GetTransformPtr() const;
    // The game object's world position; the origin when it has no transform.
    Vector3f WorldPosition() const;
};

ZORVO_DECLARE_CLASS_REGISTRATION(AudioBehaviour);
