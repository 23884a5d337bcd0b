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
} // namespace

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
    ClampInPlace(m_CutoffFrequency, 10.0f, kHighestCutoff);
    ClampInPlace(m_LowpassResonanceQ, 1.0f, 10.0f);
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
    ClampInPlace(m_CutoffFrequency, 10.0f, kHighestCutoff);
    ClampInPlace(m_HighpassResonanceQ, 1.0f, 10.0f);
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
    ClampInPlace(m_DecayRatio, 0.0f, 1.0f);
    ClampInPlace(m_DryMix, 0.0f, 1.0f);
    ClampInPlace(m_WetMix, 0.0f, 1.0f);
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
    ClampInPlace(m_DistortionLevel, 0.0f, 1.0f);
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
    static constexpr float kRanges[kFieldCount][2] = {{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0.1f, 100}, {0, 20}, {0, 1}, {0, 1}};
    for (int i = 0; i < kFieldCount; ++i)
        ClampInPlace(m_Fields[i], kRanges[i][0], kRanges[i][1]);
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
    // The reflections delay is left as it is.
    static constexpr float kRanges[kFieldCount][2] = {
        {-10000, 0}, {-10000, 0}, {-10000, 0}, {0.1f, 20}, {0.1f, 2},  {-10000, 1000}, {-1e30f, 1e30f},
        {-10000, 2000}, {0, 0.1f}, {0, 100},   {0, 100},   {20, 20000}, {-10000, 0},   {20, 10000}};
    for (int i = 0; i < kFieldCount; ++i)
        if (i != kReflectionsDelay)
            ClampInPlace(m_Fields[i], kRanges[i][0], kRanges[i][1]);
    ClampInPlace(m_RoomRolloff, 0.0f, 10.0f);
}

void AudioReverbFilter::SetReverbPreset(int preset)
{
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
