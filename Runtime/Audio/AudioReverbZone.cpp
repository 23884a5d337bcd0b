#include "Runtime/Audio/AudioReverbZone.h"

#include <algorithm>
#include <limits>

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/ReverbPresets.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/SettingValueCheck.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(AudioReverbZone, "Runtime/Audio/AudioReverbZone")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(AudioReverbZone)

AudioReverbZone::AudioReverbZone(MemoryLabel label) : Behaviour(label), m_Node(this) {}

AudioReverbZone::~AudioReverbZone()
{
    ReleaseReverb();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveReverbZone(*this);
    m_Node.Unlink();
}

namespace
{
// Calls pair on each of the thirteen user-setting fields and its field of the kit's record.
template<class ZoneSettings, class KitProperties, class Pair>
void PairUserFields(ZoneSettings& s, KitProperties& p, Pair pair)
{
    pair(s.room, p.room);
    pair(s.roomHF, p.roomHF);
    pair(s.roomLF, p.roomLF);
    pair(s.decayTime, p.decayTime);
    pair(s.decayHFRatio, p.decayHFRatio);
    pair(s.reflections, p.reflections);
    pair(s.reflectionsDelay, p.reflectionsDelay);
    pair(s.reverb, p.reverb);
    pair(s.reverbDelay, p.reverbDelay);
    pair(s.hfReference, p.hfReference);
    pair(s.lfReference, p.lfReference);
    pair(s.diffusion, p.diffusion);
    pair(s.density, p.density);
}
} // namespace

AudioKit::ReverbProperties AudioReverbZone::GetProperties() const
{
    if (m_Settings.reverbPreset >= 0 && m_Settings.reverbPreset < kReverbPresetCount)
        return GetReverbPreset(m_Settings.reverbPreset);
    AudioKit::ReverbProperties properties = GetReverbPreset(0);
    PairUserFields(m_Settings, properties, [](const auto& zone, auto& kit) { kit = zone; });
    return properties;
}

void AudioReverbZone::LoadPresetValues()
{
    const AudioKit::ReverbProperties properties = GetProperties();
    PairUserFields(m_Settings, properties, [](auto& zone, const auto& kit) { zone = kit; });
    m_Settings.roomRolloffFactor = 0.0f;
}

namespace
{
// The zone's numbers, one row each; the clamps bring finite numbers into their ranges, the distances' rows keep
// them within what a scene can hold.
struct ZoneNumber
{
    float AudioReverbZone::Settings::*field;
    SettingMember member;
};
constexpr float kFarthestZone = 1e7f;
constexpr float kNoLower = -std::numeric_limits<float>::infinity();
constexpr ZoneNumber kZoneNumbers[] = {
    {&AudioReverbZone::Settings::minDistance, {"m_MinDistance", "minDistance", {kNoLower, kFarthestZone}, 10.0f}},
    {&AudioReverbZone::Settings::maxDistance, {"m_MaxDistance", "maxDistance", {kNoLower, kFarthestZone}, 15.0f}},
    {&AudioReverbZone::Settings::decayTime, {"m_DecayTime", "decayTime", {}, 1.49f}},
    {&AudioReverbZone::Settings::decayHFRatio, {"m_DecayHFRatio", "decayHFRatio", {}, 0.83f}},
    {&AudioReverbZone::Settings::reflectionsDelay, {"m_ReflectionsDelay", "reflectionsDelay", {}, 0.007f}},
    {&AudioReverbZone::Settings::reverbDelay, {"m_ReverbDelay", "reverbDelay", {}, 0.011f}},
    {&AudioReverbZone::Settings::hfReference, {"m_HFReference", "HFReference", {}, 5000.0f}},
    {&AudioReverbZone::Settings::lfReference, {"m_LFReference", "LFReference", {}, 250.0f}},
    {&AudioReverbZone::Settings::roomRolloffFactor, {"m_RoomRolloffFactor", "roomRolloffFactor", {}, 0.0f}},
    {&AudioReverbZone::Settings::diffusion, {"m_Diffusion", "diffusion", {}, 100.0f}},
    {&AudioReverbZone::Settings::density, {"m_Density", "density", {}, 100.0f}}};
} // namespace

void AudioReverbZone::CheckNumbers(Settings& settings, const Settings& fallback, bool stored) const
{
    for (const ZoneNumber& number : kZoneNumbers)
    {
        float& value = settings.*number.field;
        if (stored)
            CheckStoredSetting(value, number.member, "AudioReverbZone", GetName(), GetInstanceID());
        else if (!AcceptSetting(value, number.member, "AudioReverbZone", GetInstanceID()))
            value = fallback.*number.field;
    }
}

void AudioReverbZone::VerifyValues()
{
    Settings& s = m_Settings;
    s.minDistance = std::max(s.minDistance, 0.0f);
    s.maxDistance = std::max(s.maxDistance, s.minDistance);
    for (int* level : {&s.room, &s.roomHF, &s.roomLF})
        *level = std::clamp(*level, -10000, 0);
    s.decayTime = std::clamp(s.decayTime, 0.1f, 20.0f);
    s.decayHFRatio = std::clamp(s.decayHFRatio, 0.1f, 2.0f);
    s.reflections = std::clamp(s.reflections, -10000, 1000);
    s.reflectionsDelay = std::clamp(s.reflectionsDelay, 0.0f, 0.3f);
    s.reverb = std::clamp(s.reverb, -10000, 2000);
    s.reverbDelay = std::clamp(s.reverbDelay, 0.0f, 0.1f);
    s.hfReference = std::clamp(s.hfReference, 1000.0f, 20000.0f);
    s.lfReference = std::clamp(s.lfReference, 20.0f, 1000.0f);
    s.roomRolloffFactor = std::clamp(s.roomRolloffFactor, 0.0f, 10.0f);
    s.diffusion = std::clamp(s.diffusion, 0.0f, 100.0f);
    s.density = std::clamp(s.density, 0.0f, 100.0f);
}

void AudioReverbZone::MoveReverb()
{
    const Transform* transform =
        GetGameObjectPtr() != nullptr ? static_cast<Transform*>(GetGameObject().FindComponent(Transform::kClassID))
                                      : nullptr;
    const Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f::zero;
    const AudioKit::Vector kitPosition{position.x, position.y, position.z};
    m_Reverb->set3DAttributes(&kitPosition, m_Settings.minDistance, m_Settings.maxDistance);
}

void AudioReverbZone::ApplyProperties()
{
    if (m_Reverb == nullptr)
        return;
    MoveReverb();
    const AudioKit::ReverbProperties properties = GetProperties();
    m_Reverb->setProperties(&properties);
}

void AudioReverbZone::SetReverbPreset(int preset)
{
    if (preset == m_Settings.reverbPreset)
        return;
    m_Settings.reverbPreset = preset;
    LoadPresetValues();
    ApplyProperties();
}

void AudioReverbZone::Init()
{
    const AudioManager* manager = GetAudioManagerPtr();
    AudioKit::System* system = manager != nullptr ? manager->GetSystem() : nullptr;
    if (m_Reverb == nullptr && system != nullptr)
    {
        const AudioKit::Result result = system->createReverb(&m_Reverb);
        if (result != AudioKit::kOk)
        {
            m_Reverb = nullptr;
            ErrorString(AudioKit::ResultText(result));
        }
    }
    if (m_Reverb == nullptr)
        return;
    m_Reverb->setActive(true);
    ApplyProperties();
}

void AudioReverbZone::ReleaseReverb()
{
    if (m_Reverb != nullptr)
        m_Reverb->release();
    m_Reverb = nullptr;
}

void AudioReverbZone::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    LoadPresetValues();
    ApplyProperties();
}

void AudioReverbZone::CheckConsistency()
{
    Super::CheckConsistency();
    CheckNumbers(m_Settings, Settings{}, true);
    VerifyValues();
}

void AudioReverbZone::Reset()
{
    Super::Reset();
    m_Settings.minDistance = 10.0f;
    m_Settings.maxDistance = 15.0f;
    m_Settings.reverbPreset = 1;
    LoadPresetValues();
}

void AudioReverbZone::Update()
{
    if (m_Reverb != nullptr)
        MoveReverb();
}

void AudioReverbZone::RegisterWithManager()
{
    Init();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddReverbZone(*this);
}

void AudioReverbZone::UnregisterFromManager()
{
    if (m_Reverb != nullptr)
        m_Reverb->setActive(false);
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveReverbZone(*this);
}
