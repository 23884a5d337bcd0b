#include "Runtime/Audio/AudioBehaviour.h"

#include "Runtime/Graphics/Transform.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(AudioBehaviour, "Runtime/Audio/AudioBehaviour")


Transform* AudioBehaviour::GetTransformPtr() const
{
    const Zorvo::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->FindComponent(Transform::kClassID)) : nullptr;
}

Vector3f AudioBehaviour::WorldPosition() const
{
    const Transform* transform = GetTransformPtr();
    return transform != nullptr ? transform->GetPosition() : Vector3f::zero;
}
