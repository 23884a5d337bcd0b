#include "Runtime/Audio/AudioBehaviour.h"

#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Utilities/LogAssert.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(AudioBehaviour, "Runtime/Audio/AudioBehaviour")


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

std::vector<AudioKit::DSP*> AudioBehaviour::GetFilterDSPs(bool create) const
{
    std::vector<AudioKit::DSP*> units;
    const Zorvo::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return units;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        Zorvo::Component& component = gameObject->GetComponentAtIndex(i);
        AudioKit::DSP* unit = nullptr;
        if (Object::IsDerivedFromClassID(gameObject->GetComponentClassIDAtIndex(i), AudioFilter::kClassID))
        {
            auto& filter = static_cast<AudioFilter&>(component);
            unit = create ? filter.GetOrCreateDSP() : filter.GetDSP();
        }
        else if (component.IsScriptComponent())
        {
            if (AudioCustomFilter* filter = AudioCustomFilter::Find(component, create))
                unit = create ? filter->GetOrCreateDSP() : filter->GetDSP();
        }
        if (unit != nullptr)
            units.push_back(unit);
    }
    return units;
}

void AudioBehaviour::AttachFilters(AudioKit::ChannelGroup& group, AudioKit::DSP* skipped) const
{
    for (AudioKit::DSP* unit : GetFilterDSPs(true))
    {
        if (unit == skipped)
            continue;
        const AudioKit::Result removed = unit->remove();
        if (removed != AudioKit::kOk)
            ErrorString(AudioKit::ResultText(removed));
        group.addDSP(unit);
    }
}

void AudioBehaviour::ReleaseFilterDSPs() const
{
    const Zorvo::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        Zorvo::Component& component = gameObject->GetComponentAtIndex(i);
        if (Object::IsDerivedFromClassID(gameObject->GetComponentClassIDAtIndex(i), AudioFilter::kClassID))
            static_cast<AudioFilter&>(component).ReleaseDSP();
        else if (component.IsScriptComponent())
            if (AudioCustomFilter* filter = AudioCustomFilter::Find(component, false))
                filter->ReleaseDSP();
    }
}
