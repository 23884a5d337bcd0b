#pragma once

// The built-in audio filters: components that put one of the audio kit's
// built-in effect units into the sound path of their game object. The audio
// source or listener there chains the units in component order; a filter
// creates its unit on first use, pushes its fields to the unit's parameters
// and bypasses it while disabled.

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Audio/SaturatedCount.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Utilities/SettingValueCheck.h"

class AudioFilter : public Behaviour
{
    ZORVO_DECLARE_OBJECT_CLASS(AudioFilter, Behaviour, 181, true)
public:
    AudioFilter(MemoryLabel label, AudioKit::DSPType type) : Behaviour(label), m_Type(type) {}
    ~AudioFilter() override;

    void AfterLoad(int mode) override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;
    // Pushes every field to its kit parameter; nothing without a unit.
    void Update() override;

    // Null when the kit has no system or refused the unit.
    AudioKit::DSP* GetOrCreateDSP();
    AudioKit::DSP* GetDSP() const { return m_DSP; }
    void ReleaseDSP();

    // A script's value for the row's member: one that is not finite is refused by name (false), one outside the
    // range a load clamps to is brought into it with a warning.
    bool Accepts(float& value, const SettingMember& member) const;
    // Before a load's clamps: a stored value that is not finite is refused by name and takes the row's fallback.
    void CheckStoredFinite(float& value, const SettingMember& member) const;

protected:
    virtual void PushParameters(AudioKit::DSP& dsp) = 0;

private:
    AudioKit::DSPType m_Type;
    AudioKit::DSP* m_DSP = nullptr;
};

class AudioLowPassFilter : public AudioFilter
{
    ZORVO_DECLARE_OBJECT_CLASS(AudioLowPassFilter, AudioFilter, 169, false)
    ZORVO_DECLARE_SERIALIZE(AudioLowPassFilter)
public:
    explicit AudioLowPassFilter(MemoryLabel label) : AudioFilter(label, AudioKit::kDSPTypeLowPass) {}
    ~AudioLowPassFilter() override = default;

    void Reset() override;
    void CheckConsistency() override;

    float GetCutoffFrequency() const { return m_CutoffFrequency; }
    void SetCutoffFrequency(float value);
    float GetResonanceQ() const { return m_LowpassResonanceQ; }
    void SetResonanceQ(float value);
    AnimationCurve<float>& GetLowpassLevelCustomCurve() { return m_LowpassLevelCustomCurve; }

private:
    void PushParameters(AudioKit::DSP& dsp) override;

    AnimationCurve<float> m_LowpassLevelCustomCurve;
    float m_CutoffFrequency = 5000.0f;
    float m_LowpassResonanceQ = 1.0f;
};

class AudioHighPassFilter : public AudioFilter
{
    ZORVO_DECLARE_OBJECT_CLASS(AudioHighPassFilter, AudioFilter, 165, false)
    ZORVO_DECLARE_SERIALIZE(AudioHighPassFilter)
public:
    explicit AudioHighPassFilter(MemoryLabel label) : AudioFilter(label, AudioKit::kDSPTypeHighPass) {}
    ~AudioHighPassFilter() override = default;

    void Reset() override;
    void CheckConsistency() override;

    float GetCutoffFrequency() const { return m_CutoffFrequency; }
    void SetCutoffFrequency(float value);
    float GetResonanceQ() const { return m_HighpassResonanceQ; }
    void SetResonanceQ(float value);

private:
    void PushParameters(AudioKit::DSP& dsp) override;

    float m_CutoffFrequency = 5000.0f;
    float m_HighpassResonanceQ = 1.0f;
};

class AudioEchoFilter : public AudioFilter
{
    ZORVO_DECLARE_OBJECT_CLASS(AudioEchoFilter, AudioFilter, 168, false)
    ZORVO_DECLARE_SERIALIZE(AudioEchoFilter)
public:
    explicit AudioEchoFilter(MemoryLabel label) : AudioFilter(label, AudioKit::kDSPTypeEcho) {}
    ~AudioEchoFilter() override = default;

    void Reset() override;
    void CheckConsistency() override;

    // The delay is a whole number of milliseconds; a fraction is dropped.
    float GetDelay() const { return float(m_Delay); }
    // Whole milliseconds, the fraction dropped.
    void SetDelay(float value);
    float GetDecayRatio() const { return m_DecayRatio; }
    void SetDecayRatio(float value);
    float GetDryMix() const { return m_DryMix; }
    void SetDryMix(float value);
    float GetWetMix() const { return m_WetMix; }
    void SetWetMix(float value);

private:
    void PushParameters(AudioKit::DSP& dsp) override;

    uint32_t m_Delay = 500;
    float m_DecayRatio = 0.5f;
    float m_DryMix = 1.0f;
    float m_WetMix = 1.0f;
};

class AudioDistortionFilter : public AudioFilter
{
    ZORVO_DECLARE_OBJECT_CLASS(AudioDistortionFilter, AudioFilter, 170, false)
    ZORVO_DECLARE_SERIALIZE(AudioDistortionFilter)
public:
    explicit AudioDistortionFilter(MemoryLabel label) : AudioFilter(label, AudioKit::kDSPTypeDistortion) {}
    ~AudioDistortionFilter() override = default;

    void Reset() override;
    void CheckConsistency() override;

    float GetDistortionLevel() const { return m_DistortionLevel; }
    void SetDistortionLevel(float value);

private:
    void PushParameters(AudioKit::DSP& dsp) override;

    float m_DistortionLevel = 0.5f;
};

class AudioChorusFilter : public AudioFilter
{
    ZORVO_DECLARE_OBJECT_CLASS(AudioChorusFilter, AudioFilter, 166, false)
    ZORVO_DECLARE_SERIALIZE(AudioChorusFilter)
public:
    explicit AudioChorusFilter(MemoryLabel label) : AudioFilter(label, AudioKit::kDSPTypeChorus) {}
    ~AudioChorusFilter() override = default;

    void Reset() override;
    void CheckConsistency() override;

    // Fields by kit parameter index: dry mix, three wet mixes, delay (ms), rate (Hz), depth, feedback.
    enum Field
    {
        kDryMix,
        kWetMix1,
        kWetMix2,
        kWetMix3,
        kDelay,
        kRate,
        kDepth,
        kFeedBack,
        kFieldCount
    };
    float Get(Field field) const { return m_Fields[field]; }
    void Set(Field field, float value);

private:
    void PushParameters(AudioKit::DSP& dsp) override;

    float m_Fields[kFieldCount] = {0.5f, 0.5f, 0.5f, 0.5f, 40.0f, 0.8f, 0.03f, 0.0f};
};

class AudioReverbFilter : public AudioFilter
{
    ZORVO_DECLARE_OBJECT_CLASS(AudioReverbFilter, AudioFilter, 164, false)
    ZORVO_DECLARE_SERIALIZE(AudioReverbFilter)
public:
    explicit AudioReverbFilter(MemoryLabel label) : AudioFilter(label, AudioKit::kDSPTypeSfxReverb)
    {
        std::copy(std::begin(kDefaults), std::end(kDefaults), m_Fields);
    }
    ~AudioReverbFilter() override = default;

    void Reset() override;
    void CheckConsistency() override;

    // Fields by kit parameter index; levels in mB, times in s, references in Hz.
    enum Field
    {
        kDryLevel,
        kRoom,
        kRoomHF,
        kDecayTime,
        kDecayHFRatio,
        kReflectionsLevel,
        kReflectionsDelay,
        kReverbLevel,
        kReverbDelay,
        kDiffusion,
        kDensity,
        kHFReference,
        kRoomLF,
        kLFReference,
        kFieldCount
    };
    float Get(Field field) const { return m_Fields[field]; }
    void Set(Field field, float value);
    // Kept and stored, never given to the kit.
    float GetRoomRolloff() const { return m_RoomRolloff; }
    void SetRoomRolloff(float value);
    int GetReverbPreset() const { return m_ReverbPreset; }
    // A preset from 0 to 26 copies its values into the fields; the user setting keeps them.
    void SetReverbPreset(int preset);

private:
    void ApplyPreset();
    void PushParameters(AudioKit::DSP& dsp) override;

    static constexpr float kDefaults[kFieldCount] = {0, 0, 0, 1, 0.5f, -10000, 0, 0, 0.04f, 100, 100, 5000, 0, 250};
    float m_Fields[kFieldCount];
    float m_RoomRolloff = 10.0f;
    int m_ReverbPreset = 27;
};

template<class TransferFunction>
void AudioLowPassFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency");
    transfer.Transfer(m_LowpassResonanceQ, "m_LowpassResonanceQ");
    transfer.Transfer(m_LowpassLevelCustomCurve, "lowpassLevelCustomCurve");
}

template<class TransferFunction>
void AudioHighPassFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency");
    transfer.Transfer(m_HighpassResonanceQ, "m_HighpassResonanceQ");
}

template<class TransferFunction>
void AudioEchoFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.TransferWithTypeString(m_Delay, "m_Delay", "unsigned int", 0);
    transfer.Transfer(m_DecayRatio, "m_DecayRatio");
    transfer.Transfer(m_WetMix, "m_WetMix");
    transfer.Transfer(m_DryMix, "m_DryMix");
}

template<class TransferFunction>
void AudioDistortionFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DistortionLevel, "m_DistortionLevel");
}

template<class TransferFunction>
void AudioChorusFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Fields[kDryMix], "m_DryMix");
    transfer.Transfer(m_Fields[kWetMix1], "m_WetMix1");
    transfer.Transfer(m_Fields[kWetMix2], "m_WetMix2");
    transfer.Transfer(m_Fields[kWetMix3], "m_WetMix3");
    transfer.Transfer(m_Fields[kDelay], "m_Delay");
    transfer.Transfer(m_Fields[kRate], "m_Rate");
    transfer.Transfer(m_Fields[kDepth], "m_Depth");
    transfer.Transfer(m_Fields[kFeedBack], "m_FeedBack");
}

template<class TransferFunction>
void AudioReverbFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Fields[kDryLevel], "m_DryLevel");
    transfer.Transfer(m_Fields[kRoom], "m_Room");
    transfer.Transfer(m_Fields[kRoomHF], "m_RoomHF");
    transfer.Transfer(m_RoomRolloff, "m_RoomRolloff");
    transfer.Transfer(m_Fields[kDecayTime], "m_DecayTime");
    transfer.Transfer(m_Fields[kDecayHFRatio], "m_DecayHFRatio");
    transfer.Transfer(m_Fields[kReflectionsLevel], "m_ReflectionsLevel");
    transfer.Transfer(m_Fields[kReverbLevel], "m_ReverbLevel");
    transfer.Transfer(m_Fields[kReverbDelay], "m_ReverbDelay");
    transfer.Transfer(m_Fields[kDiffusion], "m_Diffusion");
    transfer.Transfer(m_Fields[kDensity], "m_Density");
    transfer.Transfer(m_Fields[kHFReference], "m_HFReference");
    transfer.Transfer(m_Fields[kRoomLF], "m_RoomLF");
    transfer.Transfer(m_Fields[kLFReference], "m_LFReference");
    transfer.Transfer(m_Fields[kReflectionsDelay], "m_ReflectionsDelay");
    transfer.Transfer(m_ReverbPreset, "m_ReverbPreset");
}

ZORVO_DECLARE_CLASS_REGISTRATION(AudioFilter);
ZORVO_DECLARE_CLASS_REGISTRATION(AudioLowPassFilter);
ZORVO_DECLARE_CLASS_REGISTRATION(AudioHighPassFilter);
ZORVO_DECLARE_CLASS_REGISTRATION(AudioEchoFilter);
ZORVO_DECLARE_CLASS_REGISTRATION(AudioDistortionFilter);
ZORVO_DECLARE_CLASS_REGISTRATION(AudioChorusFilter);
ZORVO_DECLARE_CLASS_REGISTRATION(AudioReverbFilter);
