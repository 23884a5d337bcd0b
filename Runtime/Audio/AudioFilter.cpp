#include "Runtime/Audio/AudioFilter.h"

#include <algorithm>

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/ReverbPresets.h"
#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(AudioFilter, "Runtime/Audio/AudioFilter")
ZORVO_IMPLEMENT_OBJECT_CLASS(AudioLowPassFilter, "Runtime/Audio/AudioFilter")
ZORVO_IMPLEMENT_OBJECT_CLASS(AudioHighPassFilter, "Runtime/Audio/AudioFilter")
ZORVO_IMPLEMENT_OBJECT_CLASS(AudioEchoFilter, "Runtime/Audio/AudioFilter")
ZORVO_IMPLEMENT_OBJECT_CLASS(AudioDistortionFilter, "Runtime/Audio/AudioFilter")
ZORVO_IMPLEMENT_OBJECT_CLASS(AudioChorusFilter, "Runtime/Audio/AudioFilter")
ZORVO_IMPLEMENT_OBJECT_CLASS(AudioReverbFilter, "Runtime/Audio/AudioFilter")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(AudioLowPassFilter)
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(AudioHighPassFilter)
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(AudioEchoFilter)
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(AudioDistortionFilter)
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(AudioChorusFilter)
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(AudioReverbFilter)

namespace
{
constexpr float kHighestCutoff = 22000.0f;

void ClampInPlace(float& value, float low, float high)
{
    value = std::clamp(value, low, high);
}

// Each filter's numbers, one row each: a load and a setter bring a value into the row's range, after refusing
// one that is not finite by name; a setter also says what it clamped.
constexpr SettingMember kLowPassCutoff{"m_CutoffFrequency", "cutoffFrequency", {10.0f, kHighestCutoff}, 5000.0f};
constexpr SettingMember kLowPassQ{"m_LowpassResonanceQ", "lowpassResonaceQ", {1.0f, 10.0f}, 1.0f};
constexpr SettingMember kHighPassCutoff{"m_CutoffFrequency", "cutoffFrequency", {10.0f, kHighestCutoff}, 5000.0f};
constexpr SettingMember kHighPassQ{"m_HighpassResonanceQ", "highpassResonaceQ", {1.0f, 10.0f}, 1.0f};
constexpr SettingMember kEchoDelay{"m_Delay", "delay", {10.0f, 5000.0f}, 500.0f};
constexpr SettingMember kEchoDecayRatio{"m_DecayRatio", "decayRatio", {0.0f, 1.0f}, 0.5f};
constexpr SettingMember kEchoDryMix{"m_DryMix", "dryMix", {0.0f, 1.0f}, 1.0f};
constexpr SettingMember kEchoWetMix{"m_WetMix", "wetMix", {0.0f, 1.0f}, 1.0f};
constexpr SettingMember kDistortionLevel{"m_DistortionLevel", "distortionLevel", {0.0f, 1.0f}, 0.5f};
constexpr SettingMember kChorus[AudioChorusFilter::kFieldCount] = {
    {"m_DryMix", "dryMix", {0.0f, 1.0f}, 0.5f},  {"m_WetMix1", "wetMix1", {0.0f, 1.0f}, 0.5f},
    {"m_WetMix2", "wetMix2", {0.0f, 1.0f}, 0.5f}, {"m_WetMix3", "wetMix3", {0.0f, 1.0f}, 0.5f},
    {"m_Delay", "delay", {0.1f, 100.0f}, 40.0f},  {"m_Rate", "rate", {0.0f, 20.0f}, 0.8f},
    {"m_Depth", "depth", {0.0f, 1.0f}, 0.03f},    {"m_FeedBack", "feedback", {0.0f, 1.0f}, 0.0f}};
// The reflections delay is kept as stored, so only its finiteness is asked for.
constexpr SettingMember kReverb[AudioReverbFilter::kFieldCount] = {
    {"m_DryLevel", "dryLevel", {-10000.0f, 0.0f}, 0.0f},
    {"m_Room", "room", {-10000.0f, 0.0f}, 0.0f},
    {"m_RoomHF", "roomHF", {-10000.0f, 0.0f}, 0.0f},
    {"m_DecayTime", "decayTime", {0.1f, 20.0f}, 1.0f},
    {"m_DecayHFRatio", "decayHFRatio", {0.1f, 2.0f}, 0.5f},
    {"m_ReflectionsLevel", "reflectionsLevel", {-10000.0f, 1000.0f}, -10000.0f},
    {"m_ReflectionsDelay", "reflectionsDelay", {}, 0.0f},
    {"m_ReverbLevel", "reverbLevel", {-10000.0f, 2000.0f}, 0.0f},
    {"m_ReverbDelay", "reverbDelay", {0.0f, 0.1f}, 0.04f},
    {"m_Diffusion", "diffusion", {0.0f, 100.0f}, 100.0f},
    {"m_Density", "density", {0.0f, 100.0f}, 100.0f},
    {"m_HFReference", "hfReference", {20.0f, 20000.0f}, 5000.0f},
    {"m_RoomLF", "roomLF", {-10000.0f, 0.0f}, 0.0f},
    {"m_LFReference", "lFReference", {20.0f, 10000.0f}, 250.0f}};
constexpr SettingMember kReverbRoomRolloff{"m_RoomRolloff", "roomRolloff", {0.0f, 10.0f}, 10.0f};

// The load's clamp into the row's range, after refusing what no clamp can mend.
void ClampStored(const AudioFilter& filter, float& value, const SettingMember& member)
{
    filter.CheckStoredFinite(value, member);
    ClampInPlace(value, member.range.minimum, member.range.maximum);
}
} // namespace

bool AudioFilter::Accepts(float& value, const SettingMember& member) const
{
    return TakeSettingClamped(value, member, Object::GetClassName(*this).c_str(), GetInstanceID());
}

void AudioFilter::CheckStoredFinite(float& value, const SettingMember& member) const
{
    ::CheckStoredFinite(value, member, Object::GetClassName(*this).c_str(), GetName(), GetInstanceID());
}

AudioFilter::~AudioFilter()
{
    ReleaseDSP();
}

AudioKit::DSP* AudioFilter::GetOrCreateDSP()
{
    if (m_DSP != nullptr)
        return m_DSP;
    const AudioManager* manager = GetAudioManagerPtr();
    AudioKit::System* system = manager != nullptr ? manager->GetSystem() : nullptr;
    if (system == nullptr || system->createDSPByType(m_Type, &m_DSP) != AudioKit::kOk)
    {
        m_DSP = nullptr;
        return nullptr;
    }
    m_DSP->setBypass(!GetEnabled());
    PushParameters(*m_DSP);
    return m_DSP;
}

void AudioFilter::ReleaseDSP()
{
    if (m_DSP != nullptr)
        m_DSP->release();
    m_DSP = nullptr;
}

void AudioFilter::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    Update();
}

void AudioFilter::RegisterWithManager()
{
    if (AudioKit::DSP* dsp = GetOrCreateDSP())
    {
        PushParameters(*dsp);
        dsp->setBypass(false);
    }
}

void AudioFilter::UnregisterFromManager()
{
    if (m_DSP != nullptr)
        m_DSP->setBypass(true);
}

void AudioFilter::Update()
{
    if (m_DSP != nullptr)
        PushParameters(*m_DSP);
}

void AudioLowPassFilter::Reset()
{
    Super::Reset();
    m_CutoffFrequency = 5000.0f;
    m_LowpassResonanceQ = 1.0f;
    m_LowpassLevelCustomCurve.RemoveKeys(0, m_LowpassLevelCustomCurve.GetKeyCount());
    CheckConsistency();
}

void AudioLowPassFilter::CheckConsistency()
{
    Super::CheckConsistency();
    ClampStored(*this, m_CutoffFrequency, kLowPassCutoff);
    ClampStored(*this, m_LowpassResonanceQ, kLowPassQ);
    if (m_LowpassLevelCustomCurve.GetKeyCount() == 0)
    {
        const Keyframe<float> key(0.0f, 1.0f - m_CutoffFrequency / kHighestCutoff, 0.0f, 0.0f);
        m_LowpassLevelCustomCurve.AssignKeys(&key, &key + 1);
    }
    m_LowpassLevelCustomCurve.ResetEvaluationCache();
}

void AudioLowPassFilter::PushParameters(AudioKit::DSP& dsp)
{
    dsp.setParameter(0, m_CutoffFrequency);
    dsp.setParameter(1, m_LowpassResonanceQ);
}

void AudioHighPassFilter::Reset()
{
    Super::Reset();
    m_CutoffFrequency = 5000.0f;
    m_HighpassResonanceQ = 1.0f;
}

void AudioHighPassFilter::CheckConsistency()
{
    Super::CheckConsistency();
    ClampStored(*this, m_CutoffFrequency, kHighPassCutoff);
    ClampStored(*this, m_HighpassResonanceQ, kHighPassQ);
}

void AudioHighPassFilter::PushParameters(AudioKit::DSP& dsp)
{
    dsp.setParameter(0, m_CutoffFrequency);
    dsp.setParameter(1, m_HighpassResonanceQ);
}

void AudioEchoFilter::Reset()
{
    Super::Reset();
    m_Delay = 500;
    m_DecayRatio = 0.5f;
    m_DryMix = 1.0f;
    m_WetMix = 1.0f;
}

void AudioEchoFilter::CheckConsistency()
{
    Super::CheckConsistency();
    m_Delay = std::clamp<uint32_t>(m_Delay, 10, 5000);
    ClampStored(*this, m_DecayRatio, kEchoDecayRatio);
    ClampStored(*this, m_DryMix, kEchoDryMix);
    ClampStored(*this, m_WetMix, kEchoWetMix);
}

void AudioEchoFilter::PushParameters(AudioKit::DSP& dsp)
{
    dsp.setParameter(0, float(m_Delay));
    dsp.setParameter(1, m_DecayRatio);
    dsp.setParameter(3, m_DryMix);
    dsp.setParameter(4, m_WetMix);
}

void AudioDistortionFilter::Reset()
{
    Super::Reset();
    m_DistortionLevel = 0.5f;
}

void AudioDistortionFilter::CheckConsistency()
{
    Super::CheckConsistency();
    ClampStored(*this, m_DistortionLevel, kDistortionLevel);
}

void AudioDistortionFilter::PushParameters(AudioKit::DSP& dsp)
{
    dsp.setParameter(0, m_DistortionLevel);
}

void AudioChorusFilter::Reset()
{
    Super::Reset();
    const float defaults[kFieldCount] = {0.5f, 0.5f, 0.5f, 0.5f, 40.0f, 0.8f, 0.03f, 0.0f};
    std::copy(defaults, defaults + kFieldCount, m_Fields);
}

void AudioChorusFilter::CheckConsistency()
{
    Super::CheckConsistency();
    for (int i = 0; i < kFieldCount; ++i)
        ClampStored(*this, m_Fields[i], kChorus[i]);
}

void AudioChorusFilter::PushParameters(AudioKit::DSP& dsp)
{
    for (int i = 0; i < kFieldCount; ++i)
        dsp.setParameter(i, m_Fields[i]);
}

void AudioReverbFilter::Reset()
{
    Super::Reset();
    std::copy(std::begin(kDefaults), std::end(kDefaults), m_Fields);
    m_RoomRolloff = 10.0f;
    m_ReverbPreset = kReverbPresetUser;
}

void AudioReverbFilter::CheckConsistency()
{
    Super::CheckConsistency();
    for (int i = 0; i < kFieldCount; ++i)
        ClampStored(*this, m_Fields[i], kReverb[i]);
    ClampStored(*this, m_RoomRolloff, kReverbRoomRolloff);
}

void AudioReverbFilter::SetReverbPreset(int preset)
{
    if (!AcceptSettingChoice(preset, 0, kReverbPresetUser, "AudioReverbFilter", "reverbPreset", GetInstanceID()))
        return;
    m_ReverbPreset = preset;
    ApplyPreset();
    Update();
}

void AudioReverbFilter::ApplyPreset()
{
    if (m_ReverbPreset < 0 || m_ReverbPreset >= kReverbPresetCount)
        return;
    const AudioKit::ReverbProperties& row = ::GetReverbPreset(m_ReverbPreset);
    m_Fields[kRoom] = float(row.room);
    m_Fields[kRoomHF] = float(row.roomHF);
    m_Fields[kRoomLF] = float(row.roomLF);
    m_Fields[kReflectionsLevel] = float(row.reflections);
    m_Fields[kReverbLevel] = float(row.reverb);
    m_Fields[kDecayTime] = row.decayTime;
    m_Fields[kDecayHFRatio] = row.decayHFRatio;
    m_Fields[kReverbDelay] = row.reverbDelay;
    m_Fields[kDiffusion] = row.diffusion;
    m_Fields[kDensity] = row.density;
    m_Fields[kHFReference] = row.hfReference;
    m_Fields[kLFReference] = row.lfReference;
}

void AudioReverbFilter::PushParameters(AudioKit::DSP& dsp)
{
    ApplyPreset();
    for (int i = 0; i < kFieldCount; ++i)
        dsp.setParameter(i, m_Fields[i]);
}

void AudioLowPassFilter::SetCutoffFrequency(float value)
{
    if (Accepts(value, kLowPassCutoff))
        m_CutoffFrequency = value;
}

void AudioLowPassFilter::SetResonanceQ(float value)
{
    if (Accepts(value, kLowPassQ))
        m_LowpassResonanceQ = value;
}

void AudioHighPassFilter::SetCutoffFrequency(float value)
{
    if (Accepts(value, kHighPassCutoff))
        m_CutoffFrequency = value;
}

void AudioHighPassFilter::SetResonanceQ(float value)
{
    if (Accepts(value, kHighPassQ))
        m_HighpassResonanceQ = value;
}

void AudioEchoFilter::SetDelay(float value)
{
    if (Accepts(value, kEchoDelay))
        m_Delay = SaturatedCount(value);
}

void AudioEchoFilter::SetDecayRatio(float value)
{
    if (Accepts(value, kEchoDecayRatio))
        m_DecayRatio = value;
}

void AudioEchoFilter::SetDryMix(float value)
{
    if (Accepts(value, kEchoDryMix))
        m_DryMix = value;
}

void AudioEchoFilter::SetWetMix(float value)
{
    if (Accepts(value, kEchoWetMix))
        m_WetMix = value;
}

void AudioDistortionFilter::SetDistortionLevel(float value)
{
    if (Accepts(value, kDistortionLevel))
        m_DistortionLevel = value;
}

void AudioChorusFilter::Set(Field field, float value)
{
    if (Accepts(value, kChorus[field]))
        m_Fields[field] = value;
}

void AudioReverbFilter::Set(Field field, float value)
{
    if (Accepts(value, kReverb[field]))
        m_Fields[field] = value;
}

void AudioReverbFilter::SetRoomRolloff(float value)
{
    if (Accepts(value, kReverbRoomRolloff))
        m_RoomRolloff = value;
}
