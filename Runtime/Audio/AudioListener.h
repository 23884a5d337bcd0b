#pragma once

// AudioListener: the component that hears. While enabled it is the kit's
// listener, given its game object's position, velocity and orientation.

#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Utilities/LinkedList.h"

class AudioListener : public AudioBehaviour
{
    ZORVO_DECLARE_OBJECT_CLASS(AudioListener, AudioBehaviour, 81, false)
    ZORVO_DECLARE_SERIALIZE(AudioListener)
public:
    explicit AudioListener(MemoryLabel label);
    ~AudioListener() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void Update() override;
    void FixedUpdate() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

    int GetVelocityUpdateMode() const { return m_VelocityUpdateMode; }
    void SetVelocityUpdateMode(int mode) { m_VelocityUpdateMode = mode; }
    const Vector3f& GetLastPosition() const { return m_LastPosition; }
    ListNode<AudioListener>& GetNode() { return m_Node; }
    // Puts the filter units of the game object on the master group, where they process the whole mix.
    void ApplyFilters();
    using AudioBehaviour::ReleaseFilterDSPs;

private:
    void UpdateAttributes();

    Vector3f m_LastPosition = Vector3f::zero;
    int m_VelocityUpdateMode = 0;
    ListNode<AudioListener> m_Node;
};

template<class TransferFunction>
void AudioListener::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

ZORVO_DECLARE_CLASS_REGISTRATION(AudioListener);
