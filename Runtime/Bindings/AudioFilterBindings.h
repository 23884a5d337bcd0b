#pragma once

// Native bodies of the ZorvoEngine audio filter internal calls: one getter and
// one setter per parameter of the low-pass, high-pass, echo, distortion and
// chorus filters; a setter stores the value and pushes the filter to its unit.

#include <mono/metadata/object.h>

float AudioChorusFilter_Get_DryMix(MonoObject* self);
void AudioChorusFilter_Set_DryMix(MonoObject* self, float value);
float AudioChorusFilter_Get_WetMix1(MonoObject* self);
void AudioChorusFilter_Set_WetMix1(MonoObject* self, float value);
float AudioChorusFilter_Get_WetMix2(MonoObject* self);
void AudioChorusFilter_Set_WetMix2(MonoObject* self, float value);
float AudioChorusFilter_Get_WetMix3(MonoObject* self);
void AudioChorusFilter_Set_WetMix3(MonoObject* self, float value);
float AudioChorusFilter_Get_Delay(MonoObject* self);
void AudioChorusFilter_Set_Delay(MonoObject* self, float value);
float AudioChorusFilter_Get_Rate(MonoObject* self);
void AudioChorusFilter_Set_Rate(MonoObject* self, float value);
float AudioChorusFilter_Get_Depth(MonoObject* self);
void AudioChorusFilter_Set_Depth(MonoObject* self, float value);
float AudioChorusFilter_Get_Feedback(MonoObject* self);
void AudioChorusFilter_Set_Feedback(MonoObject* self, float value);
float AudioEchoFilter_Get_Delay(MonoObject* self);
void AudioEchoFilter_Set_Delay(MonoObject* self, float value);
float AudioEchoFilter_Get_DecayRatio(MonoObject* self);
void AudioEchoFilter_Set_DecayRatio(MonoObject* self, float value);
float AudioEchoFilter_Get_DryMix(MonoObject* self);
void AudioEchoFilter_Set_DryMix(MonoObject* self, float value);
float AudioEchoFilter_Get_WetMix(MonoObject* self);
void AudioEchoFilter_Set_WetMix(MonoObject* self, float value);
float AudioLowPassFilter_Get_CutoffFrequency(MonoObject* self);
void AudioLowPassFilter_Set_CutoffFrequency(MonoObject* self, float value);
float AudioLowPassFilter_Get_LowpassResonaceQ(MonoObject* self);
void AudioLowPassFilter_Set_LowpassResonaceQ(MonoObject* self, float value);
float AudioHighPassFilter_Get_CutoffFrequency(MonoObject* self);
void AudioHighPassFilter_Set_CutoffFrequency(MonoObject* self, float value);
float AudioHighPassFilter_Get_HighpassResonaceQ(MonoObject* self);
void AudioHighPassFilter_Set_HighpassResonaceQ(MonoObject* self, float value);
float AudioDistortionFilter_Get_DistortionLevel(MonoObject* self);
void AudioDistortionFilter_Set_DistortionLevel(MonoObject* self, float value);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_AUDIO_FILTER_CALLS(X) \
    X("ZorvoEngine.AudioChorusFilter::get_dryMix", AudioChorusFilter_Get_DryMix) \
    X("ZorvoEngine.AudioChorusFilter::set_dryMix", AudioChorusFilter_Set_DryMix) \
    X("ZorvoEngine.AudioChorusFilter::get_wetMix1", AudioChorusFilter_Get_WetMix1) \
    X("ZorvoEngine.AudioChorusFilter::set_wetMix1", AudioChorusFilter_Set_WetMix1) \
    X("ZorvoEngine.AudioChorusFilter::get_wetMix2", AudioChorusFilter_Get_WetMix2) \
    X("ZorvoEngine.AudioChorusFilter::set_wetMix2", AudioChorusFilter_Set_WetMix2) \
    X("ZorvoEngine.AudioChorusFilter::get_wetMix3", AudioChorusFilter_Get_WetMix3) \
    X("ZorvoEngine.AudioChorusFilter::set_wetMix3", AudioChorusFilter_Set_WetMix3) \
    X("ZorvoEngine.AudioChorusFilter::get_delay", AudioChorusFilter_Get_Delay) \
    X("ZorvoEngine.AudioChorusFilter::set_delay", AudioChorusFilter_Set_Delay) \
    X("ZorvoEngine.AudioChorusFilter::get_rate", AudioChorusFilter_Get_Rate) \
    X("ZorvoEngine.AudioChorusFilter::set_rate", AudioChorusFilter_Set_Rate) \
    X("ZorvoEngine.AudioChorusFilter::get_depth", AudioChorusFilter_Get_Depth) \
    X("ZorvoEngine.AudioChorusFilter::set_depth", AudioChorusFilter_Set_Depth) \
    X("ZorvoEngine.AudioChorusFilter::get_feedback", AudioChorusFilter_Get_Feedback) \
    X("ZorvoEngine.AudioChorusFilter::set_feedback", AudioChorusFilter_Set_Feedback) \
    X("ZorvoEngine.AudioEchoFilter::get_delay", AudioEchoFilter_Get_Delay) \
    X("ZorvoEngine.AudioEchoFilter::set_delay", AudioEchoFilter_Set_Delay) \
    X("ZorvoEngine.AudioEchoFilter::get_decayRatio", AudioEchoFilter_Get_DecayRatio) \
    X("ZorvoEngine.AudioEchoFilter::set_decayRatio", AudioEchoFilter_Set_DecayRatio) \
    X("ZorvoEngine.AudioEchoFilter::get_dryMix", AudioEchoFilter_Get_DryMix) \
    X("ZorvoEngine.AudioEchoFilter::set_dryMix", AudioEchoFilter_Set_DryMix) \
    X("ZorvoEngine.AudioEchoFilter::get_wetMix", AudioEchoFilter_Get_WetMix) \
    X("ZorvoEngine.AudioEchoFilter::set_wetMix", AudioEchoFilter_Set_WetMix) \
    X("ZorvoEngine.AudioLowPassFilter::get_cutoffFrequency", AudioLowPassFilter_Get_CutoffFrequency) \
    X("ZorvoEngine.AudioLowPassFilter::set_cutoffFrequency", AudioLowPassFilter_Set_CutoffFrequency) \
    X("ZorvoEngine.AudioLowPassFilter::get_lowpassResonaceQ", AudioLowPassFilter_Get_LowpassResonaceQ) \
    X("ZorvoEngine.AudioLowPassFilter::set_lowpassResonaceQ", AudioLowPassFilter_Set_LowpassResonaceQ) \
    X("ZorvoEngine.AudioHighPassFilter::get_cutoffFrequency", AudioHighPassFilter_Get_CutoffFrequency) \
    X("ZorvoEngine.AudioHighPassFilter::set_cutoffFrequency", AudioHighPassFilter_Set_CutoffFrequency) \
    X("ZorvoEngine.AudioHighPassFilter::get_highpassResonaceQ", AudioHighPassFilter_Get_HighpassResonaceQ) \
    X("ZorvoEngine.AudioHighPassFilter::set_highpassResonaceQ", AudioHighPassFilter_Set_HighpassResonaceQ) \
    X("ZorvoEngine.AudioDistortionFilter::get_distortionLevel", AudioDistortionFilter_Get_DistortionLevel) \
    X("ZorvoEngine.AudioDistortionFilter::set_distortionLevel", AudioDistortionFilter_Set_DistortionLevel)
