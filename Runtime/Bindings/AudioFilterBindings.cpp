#include "Runtime/Bindings/AudioFilterBindings.h"

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Bindings/BindingResolution.h"

namespace
{
template<class T, float (T::*Get)() const>
float ReadParameter(MonoObject* self)
{
    return ReadSelf<T>(self, [](const T& filter) { return (filter.*Get)(); });
}

template<class T, void (T::*Set)(float)>
void WriteParameter(MonoObject* self, float value)
{
    if (T* filter = ResolveSelf<T>(self))
    {
        (filter->*Set)(value);
        filter->Update();
    }
}

template<class T, typename T::Field field>
float ReadField(MonoObject* self)
{
    return ReadSelf<T>(self, [](const T& filter) { return filter.Get(field); });
}

template<class T, typename T::Field field>
void WriteField(MonoObject* self, float value)
{
    if (T* filter = ResolveSelf<T>(self))
    {
        filter->Set(field, value);
        filter->Update();
    }
}

template<auto field>
auto ReadZone(MonoObject* self)
{
    return ReadSelf<AudioReverbZone>(self, [](const AudioReverbZone& zone) { return zone.GetSettings().*field; });
}

template<auto field, class Value>
void WriteZone(MonoObject* self, Value value)
{
    if (AudioReverbZone* zone = ResolveSelf<AudioReverbZone>(self))
        zone->ChangeSettings([value](AudioReverbZone::Settings& settings) { settings.*field = value; });
}
} // namespace

float AudioChorusFilter_Get_DryMix(MonoObject* self)
{
    return ReadField<AudioChorusFilter, AudioChorusFilter::kDryMix>(self);
}

void AudioChorusFilter_Set_DryMix(MonoObject* self, float value)
{
    WriteField<AudioChorusFilter, AudioChorusFilter::kDryMix>(self, value);
}

float AudioChorusFilter_Get_WetMix1(MonoObject* self)
{
    return ReadField<AudioChorusFilter, AudioChorusFilter::kWetMix1>(self);
}

void AudioChorusFilter_Set_WetMix1(MonoObject* self, float value)
{
    WriteField<AudioChorusFilter, AudioChorusFilter::kWetMix1>(self, value);
}

float AudioChorusFilter_Get_WetMix2(MonoObject* self)
{
    return ReadField<AudioChorusFilter, AudioChorusFilter::kWetMix2>(self);
}

void AudioChorusFilter_Set_WetMix2(MonoObject* self, float value)
{
    WriteField<AudioChorusFilter, AudioChorusFilter::kWetMix2>(self, value);
}

float AudioChorusFilter_Get_WetMix3(MonoObject* self)
{
    return ReadField<AudioChorusFilter, AudioChorusFilter::kWetMix3>(self);
}

void AudioChorusFilter_Set_WetMix3(MonoObject* self, float value)
{
    WriteField<AudioChorusFilter, AudioChorusFilter::kWetMix3>(self, value);
}

float AudioChorusFilter_Get_Delay(MonoObject* self)
{
    return ReadField<AudioChorusFilter, AudioChorusFilter::kDelay>(self);
}

void AudioChorusFilter_Set_Delay(MonoObject* self, float value)
{
    WriteField<AudioChorusFilter, AudioChorusFilter::kDelay>(self, value);
}

float AudioChorusFilter_Get_Rate(MonoObject* self)
{
    return ReadField<AudioChorusFilter, AudioChorusFilter::kRate>(self);
}

void AudioChorusFilter_Set_Rate(MonoObject* self, float value)
{
    WriteField<AudioChorusFilter, AudioChorusFilter::kRate>(self, value);
}

float AudioChorusFilter_Get_Depth(MonoObject* self)
{
    return ReadField<AudioChorusFilter, AudioChorusFilter::kDepth>(self);
}

void AudioChorusFilter_Set_Depth(MonoObject* self, float value)
{
    WriteField<AudioChorusFilter, AudioChorusFilter::kDepth>(self, value);
}

float AudioChorusFilter_Get_Feedback(MonoObject* self)
{
    return ReadField<AudioChorusFilter, AudioChorusFilter::kFeedBack>(self);
}

void AudioChorusFilter_Set_Feedback(MonoObject* self, float value)
{
    WriteField<AudioChorusFilter, AudioChorusFilter::kFeedBack>(self, value);
}

float AudioEchoFilter_Get_Delay(MonoObject* self)
{
    return ReadParameter<AudioEchoFilter, &AudioEchoFilter::GetDelay>(self);
}

void AudioEchoFilter_Set_Delay(MonoObject* self, float value)
{
    WriteParameter<AudioEchoFilter, &AudioEchoFilter::SetDelay>(self, value);
}

float AudioEchoFilter_Get_DecayRatio(MonoObject* self)
{
    return ReadParameter<AudioEchoFilter, &AudioEchoFilter::GetDecayRatio>(self);
}

void AudioEchoFilter_Set_DecayRatio(MonoObject* self, float value)
{
    WriteParameter<AudioEchoFilter, &AudioEchoFilter::SetDecayRatio>(self, value);
}

float AudioEchoFilter_Get_DryMix(MonoObject* self)
{
    return ReadParameter<AudioEchoFilter, &AudioEchoFilter::GetDryMix>(self);
}

void AudioEchoFilter_Set_DryMix(MonoObject* self, float value)
{
    WriteParameter<AudioEchoFilter, &AudioEchoFilter::SetDryMix>(self, value);
}

float AudioEchoFilter_Get_WetMix(MonoObject* self)
{
    return ReadParameter<AudioEchoFilter, &AudioEchoFilter::GetWetMix>(self);
}

void AudioEchoFilter_Set_WetMix(MonoObject* self, float value)
{
    WriteParameter<AudioEchoFilter, &AudioEchoFilter::SetWetMix>(self, value);
}

float AudioLowPassFilter_Get_CutoffFrequency(MonoObject* self)
{
    return ReadParameter<AudioLowPassFilter, &AudioLowPassFilter::GetCutoffFrequency>(self);
}

void AudioLowPassFilter_Set_CutoffFrequency(MonoObject* self, float value)
{
    WriteParameter<AudioLowPassFilter, &AudioLowPassFilter::SetCutoffFrequency>(self, value);
}

float AudioLowPassFilter_Get_LowpassResonaceQ(MonoObject* self)
{
    return ReadParameter<AudioLowPassFilter, &AudioLowPassFilter::GetResonanceQ>(self);
}

void AudioLowPassFilter_Set_LowpassResonaceQ(MonoObject* self, float value)
{
    WriteParameter<AudioLowPassFilter, &AudioLowPassFilter::SetResonanceQ>(self, value);
}

float AudioHighPassFilter_Get_CutoffFrequency(MonoObject* self)
{
    return ReadParameter<AudioHighPassFilter, &AudioHighPassFilter::GetCutoffFrequency>(self);
}

void AudioHighPassFilter_Set_CutoffFrequency(MonoObject* self, float value)
{
    WriteParameter<AudioHighPassFilter, &AudioHighPassFilter::SetCutoffFrequency>(self, value);
}

float AudioHighPassFilter_Get_HighpassResonaceQ(MonoObject* self)
{
    return ReadParameter<AudioHighPassFilter, &AudioHighPassFilter::GetResonanceQ>(self);
}

void AudioHighPassFilter_Set_HighpassResonaceQ(MonoObject* self, float value)
{
    WriteParameter<AudioHighPassFilter, &AudioHighPassFilter::SetResonanceQ>(self, value);
}

float AudioDistortionFilter_Get_DistortionLevel(MonoObject* self)
{
    return ReadParameter<AudioDistortionFilter, &AudioDistortionFilter::GetDistortionLevel>(self);
}

void AudioDistortionFilter_Set_DistortionLevel(MonoObject* self, float value)
{
    WriteParameter<AudioDistortionFilter, &AudioDistortionFilter::SetDistortionLevel>(self, value);
}

float AudioReverbFilter_Get_DryLevel(MonoObject* self)
{
    return ReadField<AudioReverbFilter, AudioReverbFilter::kDryLevel>(self);
}

void AudioReverbFilter_Set_DryLevel(MonoObject* self, float value)
{
    WriteField<AudioReverbFilter, AudioReverbFilter::kDryLevel>(self, value);
}

float AudioReverbFilter_Get_Room(MonoObject* self)
{
    return ReadField<AudioReverbFilter, AudioReverbFilter::kRoom>(self);
}

void AudioReverbFilter_Set_Room(MonoObject* self, float value)
{
    WriteField<AudioReverbFilter, AudioReverbFilter::kRoom>(self, value);
}

float AudioReverbFilter_Get_RoomHF(MonoObject* self)
{
    return ReadField<AudioReverbFilter, AudioReverbFilter::kRoomHF>(self);
}

void AudioReverbFilter_Set_RoomHF(MonoObject* self, float value)
{
    WriteField<AudioReverbFilter, AudioReverbFilter::kRoomHF>(self, value);
}

float AudioReverbFilter_Get_RoomRolloff(MonoObject* self)
{
    return ReadParameter<AudioReverbFilter, &AudioReverbFilter::GetRoomRolloff>(self);
}

void AudioReverbFilter_Set_RoomRolloff(MonoObject* self, float value)
{
    WriteParameter<AudioReverbFilter, &AudioReverbFilter::SetRoomRolloff>(self, value);
}

float AudioReverbFilter_Get_DecayTime(MonoObject* self)
{
    return ReadField<AudioReverbFilter, AudioReverbFilter::kDecayTime>(self);
}

void AudioReverbFilter_Set_DecayTime(MonoObject* self, float value)
{
    WriteField<AudioReverbFilter, AudioReverbFilter::kDecayTime>(self, value);
}

float AudioReverbFilter_Get_DecayHFRatio(MonoObject* self)
{
    return ReadField<AudioReverbFilter, AudioReverbFilter::kDecayHFRatio>(self);
}

void AudioReverbFilter_Set_DecayHFRatio(MonoObject* self, float value)
{
    WriteField<AudioReverbFilter, AudioReverbFilter::kDecayHFRatio>(self, value);
}

float AudioReverbFilter_Get_ReflectionsLevel(MonoObject* self)
{
    return ReadField<AudioReverbFilter, AudioReverbFilter::kReflectionsLevel>(self);
}

void AudioReverbFilter_Set_ReflectionsLevel(MonoObject* self, float value)
{
    WriteField<AudioReverbFilter, AudioReverbFilter::kReflectionsLevel>(self, value);
}

float AudioReverbFilter_Get_ReflectionsDelay(MonoObject* self)
{
    return ReadField<AudioReverbFilter, AudioReverbFilter::kReflectionsDelay>(self);
}

void AudioReverbFilter_Set_ReflectionsDelay(MonoObject* self, float value)
{
    WriteField<AudioReverbFilter, AudioReverbFilter::kReflectionsDelay>(self, value);
}

float AudioReverbFilter_Get_ReverbLevel(MonoObject* self)
{
    return ReadField<AudioReverbFilter, AudioReverbFilter::kReverbLevel>(self);
}

void AudioReverbFilter_Set_ReverbLevel(MonoObject* self, float value)
{
    WriteField<AudioReverbFilter, AudioReverbFilter::kReverbLevel>(self, value);
}

float AudioReverbFilter_Get_ReverbDelay(MonoObject* self)
{
    return ReadField<AudioReverbFilter, AudioReverbFilter::kReverbDelay>(self);
}

void AudioReverbFilter_Set_ReverbDelay(MonoObject* self, float value)
{
    WriteField<AudioReverbFilter, AudioReverbFilter::kReverbDelay>(self, value);
}

float AudioReverbFilter_Get_Diffusion(MonoObject* self)
{
    return ReadField<AudioReverbFilter, AudioReverbFilter::kDiffusion>(self);
}

void AudioReverbFilter_Set_Diffusion(MonoObject* self, float value)
{
    WriteField<AudioReverbFilter, AudioReverbFilter::kDiffusion>(self, value);
}

float AudioReverbFilter_Get_Density(MonoObject* self)
{
    return ReadField<AudioReverbFilter, AudioReverbFilter::kDensity>(self);
}

void AudioReverbFilter_Set_Density(MonoObject* self, float value)
{
    WriteField<AudioReverbFilter, AudioReverbFilter::kDensity>(self, value);
}

float AudioReverbFilter_Get_HfReference(MonoObject* self)
{
    return ReadField<AudioReverbFilter, AudioReverbFilter::kHFReference>(self);
}

void AudioReverbFilter_Set_HfReference(MonoObject* self, float value)
{
    WriteField<AudioReverbFilter, AudioReverbFilter::kHFReference>(self, value);
}

float AudioReverbFilter_Get_RoomLF(MonoObject* self)
{
    return ReadField<AudioReverbFilter, AudioReverbFilter::kRoomLF>(self);
}

void AudioReverbFilter_Set_RoomLF(MonoObject* self, float value)
{
    WriteField<AudioReverbFilter, AudioReverbFilter::kRoomLF>(self, value);
}

float AudioReverbFilter_Get_LFReference(MonoObject* self)
{
    return ReadField<AudioReverbFilter, AudioReverbFilter::kLFReference>(self);
}

void AudioReverbFilter_Set_LFReference(MonoObject* self, float value)
{
    WriteField<AudioReverbFilter, AudioReverbFilter::kLFReference>(self, value);
}

int AudioReverbFilter_Get_ReverbPreset(MonoObject* self)
{
    return ReadSelf<AudioReverbFilter>(self, [](const AudioReverbFilter& filter) { return filter.GetReverbPreset(); });
}

void AudioReverbFilter_Set_ReverbPreset(MonoObject* self, int value)
{
    if (AudioReverbFilter* filter = ResolveSelf<AudioReverbFilter>(self))
        filter->SetReverbPreset(value);
}

float AudioReverbZone_Get_MinDistance(MonoObject* self)
{
    return ReadZone<&AudioReverbZone::Settings::minDistance>(self);
}

void AudioReverbZone_Set_MinDistance(MonoObject* self, float value)
{
    WriteZone<&AudioReverbZone::Settings::minDistance>(self, value);
}

float AudioReverbZone_Get_MaxDistance(MonoObject* self)
{
    return ReadZone<&AudioReverbZone::Settings::maxDistance>(self);
}

void AudioReverbZone_Set_MaxDistance(MonoObject* self, float value)
{
    WriteZone<&AudioReverbZone::Settings::maxDistance>(self, value);
}

int AudioReverbZone_Get_ReverbPreset(MonoObject* self)
{
    return ReadZone<&AudioReverbZone::Settings::reverbPreset>(self);
}

void AudioReverbZone_Set_ReverbPreset(MonoObject* self, int value)
{
    if (AudioReverbZone* zone = ResolveSelf<AudioReverbZone>(self))
        zone->SetReverbPreset(value);
}

int AudioReverbZone_Get_Room(MonoObject* self)
{
    return ReadZone<&AudioReverbZone::Settings::room>(self);
}

void AudioReverbZone_Set_Room(MonoObject* self, int value)
{
    WriteZone<&AudioReverbZone::Settings::room>(self, value);
}

int AudioReverbZone_Get_RoomHF(MonoObject* self)
{
    return ReadZone<&AudioReverbZone::Settings::roomHF>(self);
}

void AudioReverbZone_Set_RoomHF(MonoObject* self, int value)
{
    WriteZone<&AudioReverbZone::Settings::roomHF>(self, value);
}

int AudioReverbZone_Get_RoomLF(MonoObject* self)
{
    return ReadZone<&AudioReverbZone::Settings::roomLF>(self);
}

void AudioReverbZone_Set_RoomLF(MonoObject* self, int value)
{
    WriteZone<&AudioReverbZone::Settings::roomLF>(self, value);
}

float AudioReverbZone_Get_DecayTime(MonoObject* self)
{
    return ReadZone<&AudioReverbZone::Settings::decayTime>(self);
}

void AudioReverbZone_Set_DecayTime(MonoObject* self, float value)
{
    WriteZone<&AudioReverbZone::Settings::decayTime>(self, value);
}

float AudioReverbZone_Get_DecayHFRatio(MonoObject* self)
{
    return ReadZone<&AudioReverbZone::Settings::decayHFRatio>(self);
}

void AudioReverbZone_Set_DecayHFRatio(MonoObject* self, float value)
{
    WriteZone<&AudioReverbZone::Settings::decayHFRatio>(self, value);
}

int AudioReverbZone_Get_Reflections(MonoObject* self)
{
    return ReadZone<&AudioReverbZone::Settings::reflections>(self);
}

void AudioReverbZone_Set_Reflections(MonoObject* self, int value)
{
    WriteZone<&AudioReverbZone::Settings::reflections>(self, value);
}

float AudioReverbZone_Get_ReflectionsDelay(MonoObject* self)
{
    return ReadZone<&AudioReverbZone::Settings::reflectionsDelay>(self);
}

void AudioReverbZone_Set_ReflectionsDelay(MonoObject* self, float value)
{
    WriteZone<&AudioReverbZone::Settings::reflectionsDelay>(self, value);
}

int AudioReverbZone_Get_Reverb(MonoObject* self)
{
    return ReadZone<&AudioReverbZone::Settings::reverb>(self);
}

void AudioReverbZone_Set_Reverb(MonoObject* self, int value)
{
    WriteZone<&AudioReverbZone::Settings::reverb>(self, value);
}

float AudioReverbZone_Get_ReverbDelay(MonoObject* self)
{
    return ReadZone<&AudioReverbZone::Settings::reverbDelay>(self);
}

void AudioReverbZone_Set_ReverbDelay(MonoObject* self, float value)
{
    WriteZone<&AudioReverbZone::Settings::reverbDelay>(self, value);
}

float AudioReverbZone_Get_HFReference(MonoObject* self)
{
    return ReadZone<&AudioReverbZone::Settings::hfReference>(self);
}

void AudioReverbZone_Set_HFReference(MonoObject* self, float value)
{
    WriteZone<&AudioReverbZone::Settings::hfReference>(self, value);
}

float AudioReverbZone_Get_LFReference(MonoObject* self)
{
    return ReadZone<&AudioReverbZone::Settings::lfReference>(self);
}

void AudioReverbZone_Set_LFReference(MonoObject* self, float value)
{
    WriteZone<&AudioReverbZone::Settings::lfReference>(self, value);
}

float AudioReverbZone_Get_RoomRolloffFactor(MonoObject* self)
{
    return ReadZone<&AudioReverbZone::Settings::roomRolloffFactor>(self);
}

void AudioReverbZone_Set_RoomRolloffFactor(MonoObject* self, float value)
{
    WriteZone<&AudioReverbZone::Settings::roomRolloffFactor>(self, value);
}

float AudioReverbZone_Get_Diffusion(MonoObject* self)
{
    return ReadZone<&AudioReverbZone::Settings::diffusion>(self);
}

void AudioReverbZone_Set_Diffusion(MonoObject* self, float value)
{
    WriteZone<&AudioReverbZone::Settings::diffusion>(self, value);
}

float AudioReverbZone_Get_Density(MonoObject* self)
{
    return ReadZone<&AudioReverbZone::Settings::density>(self);
}

void AudioReverbZone_Set_Density(MonoObject* self, float value)
{
    WriteZone<&AudioReverbZone::Settings::density>(self, value);
}
