#pragma once

// AudioReverbZone: places one of the audio kit's 3D reverbs at its game
// object. Within the minimum distance the listener hears the zone's reverb
// fully, fading out towards the maximum; the reverb is a preset or the user
// setting built from the zone's own fields.

#include <cstdint>

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Utilities/LinkedList.h"

class AudioReverbZone : public Behaviour
{
    ZORVO_DECLARE_OBJECT_CLASS(AudioReverbZone, Behaviour, 167, false)
    ZORVO_DECLARE_SERIALIZE(AudioReverbZone)
public:
    // The fields a script reads and writes; levels in mB.
    struct Settings
    {
        float minDistance = 10.0f;
        float maxDistance = 15.0f;
        int reverbPreset = 1;
        int room = 0;
        int roomHF = 0;
        int roomLF = 0;
        float decayTime = 0.0f;
        float decayHFRatio = 0.0f;
        int reflections = 0;
        float reflectionsDelay = 0.0f;
        int reverb = 0;
        float reverbDelay = 0.0f;
        float hfReference = 0.0f;
        float lfReference = 0.0f;
        // Kept and stored, never given to the kit.
        float roomRolloffFactor = 0.0f;
        float diffusion = 0.0f;
        float density = 0.0f;
    };

    explicit AudioReverbZone(MemoryLabel label);
    ~AudioReverbZone() override;

    static void InitializeClass() {}
    static void CleanupClass() {}

    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    // Moves the kit reverb to the game object; the properties stay.
    void Update() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

    const Settings& GetSettings() const { return m_Settings; }
    // Changes a field as a script does: a number that is not finite refused by name, the rest clamped, then
    // sent to the kit.
    template<class Change>
    void ChangeSettings(Change change)
    {
        Settings changed = m_Settings;
        change(changed);
        CheckNumbers(changed, m_Settings, false);
        m_Settings = changed;
        VerifyValues();
        ApplyProperties();
    }
    // A new preset copies its values into the fields and reaches the kit; the same one changes nothing.
    void SetReverbPreset(int preset);

    // The preset's row, or for the user setting row 0 with the zone's own levels.
    AudioKit::ReverbProperties GetProperties() const;
    void LoadPresetValues();
    void VerifyValues();
    void ApplyProperties();
    // Makes the kit reverb when missing and activates it with the zone's place and properties.
    void Init();
    void ReleaseReverb();
    AudioKit::Reverb* GetReverb() const { return m_Reverb; }
    ListNode<AudioReverbZone>& GetNode() { return m_Node; }

private:
    // The one check of the numbers, before the clamps, naming them as stored data does or as scripts do; a
    // number refused takes the fallback's.
    void CheckNumbers(Settings& settings, const Settings& fallback, bool stored) const;
    void MoveReverb();

    ListNode<AudioReverbZone> m_Node;
    Settings m_Settings;
    AudioKit::Reverb* m_Reverb = nullptr;
};

template<class TransferFunction>
void AudioReverbZone::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Settings.minDistance, "m_MinDistance");
    transfer.Transfer(m_Settings.maxDistance, "m_MaxDistance");
    transfer.Transfer(m_Settings.reverbPreset, "m_ReverbPreset");
    transfer.Transfer(m_Settings.room, "m_Room");
    transfer.Transfer(m_Settings.roomHF, "m_RoomHF");
    transfer.Transfer(m_Settings.decayTime, "m_DecayTime");
    transfer.Transfer(m_Settings.decayHFRatio, "m_DecayHFRatio");
    transfer.Transfer(m_Settings.reflections, "m_Reflections");
    transfer.Transfer(m_Settings.reflectionsDelay, "m_ReflectionsDelay");
    transfer.Transfer(m_Settings.reverb, "m_Reverb");
    transfer.Transfer(m_Settings.reverbDelay, "m_ReverbDelay");
    transfer.Transfer(m_Settings.hfReference, "m_HFReference");
    transfer.Transfer(m_Settings.roomRolloffFactor, "m_RoomRolloffFactor");
    transfer.Transfer(m_Settings.diffusion, "m_Diffusion");
    transfer.Transfer(m_Settings.density, "m_Density");
    transfer.Transfer(m_Settings.lfReference, "m_LFReference");
    transfer.Transfer(m_Settings.roomLF, "m_RoomLF");
}

ZORVO_DECLARE_CLASS_REGISTRATION(AudioReverbZone);
