#include "Runtime/Bindings/AudioFilterBindings.h"

#include "Runtime/Audio/AudioFilter.h"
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

template<AudioChorusFilter::Field field>
float ReadChorus(MonoObject* self)
{
    return ReadSelf<AudioChorusFilter>(self, [](const AudioChorusFilter& filter) { return filter.Get(field); });
}

template<AudioChorusFilter::Field field>
void WriteChorus(MonoObject* self, float value)
{
    if (AudioChorusFilter* filter = ResolveSelf<AudioChorusFilter>(self))
    {
        filter->Set(field, value);
        filter->Update();
    }
}
} // namespace

float AudioChorusFilter_Get_DryMix(MonoObject* self)
{
    return ReadChorus<AudioChorusFilter::kDryMix>(self);
}

void AudioChorusFilter_Set_DryMix(MonoObject* self, float value)
{
    WriteChorus<AudioChorusFilter::kDryMix>(self, value);
}

float AudioChorusFilter_Get_WetMix1(MonoObject* self)
{
    return ReadChorus<AudioChorusFilter::kWetMix1>(self);
}

void AudioChorusFilter_Set_WetMix1(MonoObject* self, float value)
{
    WriteChorus<AudioChorusFilter::kWetMix1>(self, value);
}

float AudioChorusFilter_Get_WetMix2(MonoObject* self)
{
    return ReadChorus<AudioChorusFilter::kWetMix2>(self);
}

void AudioChorusFilter_Set_WetMix2(MonoObject* self, float value)
{
    WriteChorus<AudioChorusFilter::kWetMix2>(self, value);
}

float AudioChorusFilter_Get_WetMix3(MonoObject* self)
{
    return ReadChorus<AudioChorusFilter::kWetMix3>(self);
}

void AudioChorusFilter_Set_WetMix3(MonoObject* self, float value)
{
    WriteChorus<AudioChorusFilter::kWetMix3>(self, value);
}

float AudioChorusFilter_Get_Delay(MonoObject* self)
{
    return ReadChorus<AudioChorusFilter::kDelay>(self);
}

void AudioChorusFilter_Set_Delay(MonoObject* self, float value)
{
    WriteChorus<AudioChorusFilter::kDelay>(self, value);
}

float AudioChorusFilter_Get_Rate(MonoObject* self)
{
    return ReadChorus<AudioChorusFilter::kRate>(self);
}

void AudioChorusFilter_Set_Rate(MonoObject* self, float value)
{
    WriteChorus<AudioChorusFilter::kRate>(self, value);
}

float AudioChorusFilter_Get_Depth(MonoObject* self)
{
    return ReadChorus<AudioChorusFilter::kDepth>(self);
}

void AudioChorusFilter_Set_Depth(MonoObject* self, float value)
{
    WriteChorus<AudioChorusFilter::kDepth>(self, value);
}

float AudioChorusFilter_Get_Feedback(MonoObject* self)
{
    return ReadChorus<AudioChorusFilter::kFeedBack>(self);
}

void AudioChorusFilter_Set_Feedback(MonoObject* self, float value)
{
    WriteChorus<AudioChorusFilter::kFeedBack>(self, value);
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
