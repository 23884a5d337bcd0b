#include "Runtime/Audio/AudioListener.h"

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(AudioListener, "Runtime/Audio/AudioListener")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(AudioListener)

void AudioListener::InitializeClass()
{
    Zorvo::GameObject::RegisterMessageHandler(
        kClassID, kOnDidAddComponent,
        [](Zorvo::Component* receiver, int, MessageData&) { static_cast<AudioListener*>(receiver)->ApplyFilters(); },
        Zorvo::Component::kClassID);
}

void AudioListener::ApplyFilters()
{
    const AudioManager* manager = GetAudioManagerPtr();
    if (manager != nullptr && manager->GetMasterGroup() != nullptr)
        AttachFilters(*manager->GetMasterGroup());
}

AudioListener::AudioListener(MemoryLabel label) : AudioBehaviour(label), m_Node(this) {}

AudioListener::~AudioListener()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveListener(*this);
    m_Node.Unlink();
}

void AudioListener::RegisterWithManager()
{
    // The first velocity is then 0 rather than a jump from the origin.
    m_LastPosition = WorldPosition();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddListener(*this);
    ApplyFilters();
}

void AudioListener::UnregisterFromManager()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveListener(*this);
}

void AudioListener::Update()
{
    if (m_VelocityUpdateMode == kVelocityUpdateAutomatic)
        m_VelocityUpdateMode = AudioManager::GetAutomaticUpdateMode(GetGameObject());
    if (m_VelocityUpdateMode == kVelocityUpdateEveryFrame)
        UpdateAttributes();
}

void AudioListener::FixedUpdate()
{
    if (m_VelocityUpdateMode == kVelocityUpdateAutomatic)
        m_VelocityUpdateMode = AudioManager::GetAutomaticUpdateMode(GetGameObject());
    if (m_VelocityUpdateMode == kVelocityUpdateFixedStep)
        UpdateAttributes();
}

void AudioListener::UpdateAttributes()
{
    const Vector3f position = WorldPosition();
    const TimeManager* time = GetTimeManagerPtr();
    const Vector3f velocity = (position - m_LastPosition) * (time != nullptr ? time->GetInvDeltaTime() : 1.0f);
    const Transform* transform = GetTransformPtr();
    const Vector3f up = NormalizeWithFallback(transform->TransformDirection(Vector3f(0, 1, 0)));
    const Vector3f forward = NormalizeWithFallback(transform->TransformDirection(Vector3f(0, 0, 1)));
    GetAudioManager().UpdateListener(position, velocity, up, forward);
    m_LastPosition = position;
}
