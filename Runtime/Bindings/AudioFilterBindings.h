#pragma once

// Native bodies of the ZorvoEngine audio filter and reverb zone internal
// calls: one getter and one setter per parameter of the low-pass, high-pass,
// echo, distortion, chorus and reverb filters, a setter storing the value and
// pushing the filter to its unit; and of the reverb zone, a setter clamping
// the zone and sending it to its kit reverb.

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

float AudioReverbFilter_Get_DryLevel(MonoObject* self);
void AudioReverbFilter_Set_DryLevel(MonoObject* self, float value);
float AudioReverbFilter_Get_Room(MonoObject* self);
void AudioReverbFilter_Set_Room(MonoObject* self, float value);
float AudioReverbFilter_Get_RoomHF(MonoObject* self);
void AudioReverbFilter_Set_RoomHF(MonoObject* self, float value);
float AudioReverbFilter_Get_RoomRolloff(MonoObject* self);
void AudioReverbFilter_Set_RoomRolloff(MonoObject* self, float value);
float AudioReverbFilter_Get_DecayTime(MonoObject* self);
void AudioReverbFilter_Set_DecayTime(MonoObject* self, float value);
float AudioReverbFilter_Get_DecayHFRatio(MonoObject* self);
void AudioReverbFilter_Set_DecayHFRatio(MonoObject* self, float value);
float AudioReverbFilter_Get_ReflectionsLevel(MonoObject* self);
void AudioReverbFilter_Set_ReflectionsLevel(MonoObject* self, float value);
float AudioReverbFilter_Get_ReflectionsDelay(MonoObject* self);
void AudioReverbFilter_Set_ReflectionsDelay(MonoObject* self, float value);
float AudioReverbFilter_Get_ReverbLevel(MonoObject* self);
void AudioReverbFilter_Set_ReverbLevel(MonoObject* self, float value);
float AudioReverbFilter_Get_ReverbDelay(MonoObject* self);
void AudioReverbFilter_Set_ReverbDelay(MonoObject* self, float value);
float AudioReverbFilter_Get_Diffusion(MonoObject* self);
void AudioReverbFilter_Set_Diffusion(MonoObject* self, float value);
float AudioReverbFilter_Get_Density(MonoObject* self);
void AudioReverbFilter_Set_Density(MonoObject* self, float value);
float AudioReverbFilter_Get_HfReference(MonoObject* self);
void AudioReverbFilter_Set_HfReference(MonoObject* self, float value);
float AudioReverbFilter_Get_RoomLF(MonoObject* self);
void AudioReverbFilter_Set_RoomLF(MonoObject* self, float value);
float AudioReverbFilter_Get_LFReference(MonoObject* self);
void AudioReverbFilter_Set_LFReference(MonoObject* self, float value);
int AudioReverbFilter_Get_ReverbPreset(MonoObject* self);
void AudioReverbFilter_Set_ReverbPreset(MonoObject* self, int value);
float AudioReverbZone_Get_MinDistance(MonoObject* self);
void AudioReverbZone_Set_MinDistance(MonoObject* self, float value);
float AudioReverbZone_Get_MaxDistance(MonoObject* self);
void AudioReverbZone_Set_MaxDistance(MonoObject* self, float value);
int AudioReverbZone_Get_ReverbPreset(MonoObject* self);
void AudioReverbZone_Set_ReverbPreset(MonoObject* self, int value);
int AudioReverbZone_Get_Room(MonoObject* self);
void AudioReverbZone_Set_Room(MonoObject* self, int value);
int AudioReverbZone_Get_RoomHF(MonoObject* self);
void AudioReverbZone_Set_RoomHF(MonoObject* self, int value);
int AudioReverbZone_Get_RoomLF(MonoObject* self);
void AudioReverbZone_Set_RoomLF(MonoObject* self, int value);
float AudioReverbZone_Get_DecayTime(MonoObject* self);
void AudioReverbZone_Set_DecayTime(MonoObject* self, float value);
float AudioReverbZone_Get_DecayHFRatio(MonoObject* self);
void AudioReverbZone_Set_DecayHFRatio(MonoObject* self, float value);
int AudioReverbZone_Get_Reflections(MonoObject* self);
void AudioReverbZone_Set_Reflections(MonoObject* self, int value);
float AudioReverbZone_Get_ReflectionsDelay(MonoObject* self);
void AudioReverbZone_Set_ReflectionsDelay(MonoObject* self, float value);
int AudioReverbZone_Get_Reverb(MonoObject* self);
void AudioReverbZone_Set_Reverb(MonoObject* self, int value);
float AudioReverbZone_Get_ReverbDelay(MonoObject* self);
void AudioReverbZone_Set_ReverbDelay(MonoObject* self, float value);
float AudioReverbZone_Get_HFReference(MonoObject* self);
void AudioReverbZone_Set_HFReference(MonoObject* self, float value);
float AudioReverbZone_Get_LFReference(MonoObject* self);
void AudioReverbZone_Set_LFReference(MonoObject* self, float value);
float AudioReverbZone_Get_RoomRolloffFactor(MonoObject* self);
void AudioReverbZone_Set_RoomRolloffFactor(MonoObject* self, float value);
float AudioReverbZone_Get_Diffusion(MonoObject* self);
void AudioReverbZone_Set_Diffusion(MonoObject* self, float value);
float AudioReverbZone_Get_Density(MonoObject* self);
void AudioReverbZone_Set_Density(MonoObject* self, float value);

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
    X("ZorvoEngine.AudioDistortionFilter::set_distortionLevel", AudioDistortionFilter_Set_DistortionLevel) \
    X("ZorvoEngine.AudioReverbFilter::get_dryLevel", AudioReverbFilter_Get_DryLevel) \
    X("ZorvoEngine.AudioReverbFilter::set_dryLevel", AudioReverbFilter_Set_DryLevel) \
    X("ZorvoEngine.AudioReverbFilter::get_room", AudioReverbFilter_Get_Room) \
    X("ZorvoEngine.AudioReverbFilter::set_room", AudioReverbFilter_Set_Room) \
    X("ZorvoEngine.AudioReverbFilter::get_roomHF", AudioReverbFilter_Get_RoomHF) \
    X("ZorvoEngine.AudioReverbFilter::set_roomHF", AudioReverbFilter_Set_RoomHF) \
    X("ZorvoEngine.AudioReverbFilter::get_roomRolloff", AudioReverbFilter_Get_RoomRolloff) \
    X("ZorvoEngine.AudioReverbFilter::set_roomRolloff", AudioReverbFilter_Set_RoomRolloff) \
    X("ZorvoEngine.AudioReverbFilter::get_decayTime", AudioReverbFilter_Get_DecayTime) \
    X("ZorvoEngine.AudioReverbFilter::set_decayTime", AudioReverbFilter_Set_DecayTime) \
    X("ZorvoEngine.AudioReverbFilter::get_decayHFRatio", AudioReverbFilter_Get_DecayHFRatio) \
    X("ZorvoEngine.AudioReverbFilter::set_decayHFRatio", AudioReverbFilter_Set_DecayHFRatio) \
    X("ZorvoEngine.AudioReverbFilter::get_reflectionsLevel", AudioReverbFilter_Get_ReflectionsLevel) \
    X("ZorvoEngine.AudioReverbFilter::set_reflectionsLevel", AudioReverbFilter_Set_ReflectionsLevel) \
    X("ZorvoEngine.AudioReverbFilter::get_reflectionsDelay", AudioReverbFilter_Get_ReflectionsDelay) \
    X("ZorvoEngine.AudioReverbFilter::set_reflectionsDelay", AudioReverbFilter_Set_ReflectionsDelay) \
    X("ZorvoEngine.AudioReverbFilter::get_reverbLevel", AudioReverbFilter_Get_ReverbLevel) \
    X("ZorvoEngine.AudioReverbFilter::set_reverbLevel", AudioReverbFilter_Set_ReverbLevel) \
    X("ZorvoEngine.AudioReverbFilter::get_reverbDelay", AudioReverbFilter_Get_ReverbDelay) \
    X("ZorvoEngine.AudioReverbFilter::set_reverbDelay", AudioReverbFilter_Set_ReverbDelay) \
    X("ZorvoEngine.AudioReverbFilter::get_diffusion", AudioReverbFilter_Get_Diffusion) \
    X("ZorvoEngine.AudioReverbFilter::set_diffusion", AudioReverbFilter_Set_Diffusion) \
    X("ZorvoEngine.AudioReverbFilter::get_density", AudioReverbFilter_Get_Density) \
    X("ZorvoEngine.AudioReverbFilter::set_density", AudioReverbFilter_Set_Density) \
    X("ZorvoEngine.AudioReverbFilter::get_hfReference", AudioReverbFilter_Get_HfReference) \
    X("ZorvoEngine.AudioReverbFilter::set_hfReference", AudioReverbFilter_Set_HfReference) \
    X("ZorvoEngine.AudioReverbFilter::get_roomLF", AudioReverbFilter_Get_RoomLF) \
    X("ZorvoEngine.AudioReverbFilter::set_roomLF", AudioReverbFilter_Set_RoomLF) \
    X("ZorvoEngine.AudioReverbFilter::get_lFReference", AudioReverbFilter_Get_LFReference) \
    X("ZorvoEngine.AudioReverbFilter::set_lFReference", AudioReverbFilter_Set_LFReference) \
    X("ZorvoEngine.AudioReverbFilter::get_reverbPreset", AudioReverbFilter_Get_ReverbPreset) \
    X("ZorvoEngine.AudioReverbFilter::set_reverbPreset", AudioReverbFilter_Set_ReverbPreset) \
    X("ZorvoEngine.AudioReverbZone::get_minDistance", AudioReverbZone_Get_MinDistance) \
    X("ZorvoEngine.AudioReverbZone::set_minDistance", AudioReverbZone_Set_MinDistance) \
    X("ZorvoEngine.AudioReverbZone::get_maxDistance", AudioReverbZone_Get_MaxDistance) \
    X("ZorvoEngine.AudioReverbZone::set_maxDistance", AudioReverbZone_Set_MaxDistance) \
    X("ZorvoEngine.AudioReverbZone::get_reverbPreset", AudioReverbZone_Get_ReverbPreset) \
    X("ZorvoEngine.AudioReverbZone::set_reverbPreset", AudioReverbZone_Set_ReverbPreset) \
    X("ZorvoEngine.AudioReverbZone::get_room", AudioReverbZone_Get_Room) \
    X("ZorvoEngine.AudioReverbZone::set_room", AudioReverbZone_Set_Room) \
    X("ZorvoEngine.AudioReverbZone::get_roomHF", AudioReverbZone_Get_RoomHF) \
    X("ZorvoEngine.AudioReverbZone::set_roomHF", AudioReverbZone_Set_RoomHF) \
    X("ZorvoEngine.AudioReverbZone::get_roomLF", AudioReverbZone_Get_RoomLF) \
    X("ZorvoEngine.AudioReverbZone::set_roomLF", AudioReverbZone_Set_RoomLF) \
    X("ZorvoEngine.AudioReverbZone::get_decayTime", AudioReverbZone_Get_DecayTime) \
    X("ZorvoEngine.AudioReverbZone::set_decayTime", AudioReverbZone_Set_DecayTime) \
    X("ZorvoEngine.AudioReverbZone::get_decayHFRatio", AudioReverbZone_Get_DecayHFRatio) \
    X("ZorvoEngine.AudioReverbZone::set_decayHFRatio", AudioReverbZone_Set_DecayHFRatio) \
    X("ZorvoEngine.AudioReverbZone::get_reflections", AudioReverbZone_Get_Reflections) \
    X("ZorvoEngine.AudioReverbZone::set_reflections", AudioReverbZone_Set_Reflections) \
    X("ZorvoEngine.AudioReverbZone::get_reflectionsDelay", AudioReverbZone_Get_ReflectionsDelay) \
    X("ZorvoEngine.AudioReverbZone::set_reflectionsDelay", AudioReverbZone_Set_ReflectionsDelay) \
    X("ZorvoEngine.AudioReverbZone::get_reverb", AudioReverbZone_Get_Reverb) \
    X("ZorvoEngine.AudioReverbZone::set_reverb", AudioReverbZone_Set_Reverb) \
    X("ZorvoEngine.AudioReverbZone::get_reverbDelay", AudioReverbZone_Get_ReverbDelay) \
    X("ZorvoEngine.AudioReverbZone::set_reverbDelay", AudioReverbZone_Set_ReverbDelay) \
    X("ZorvoEngine.AudioReverbZone::get_HFReference", AudioReverbZone_Get_HFReference) \
    X("ZorvoEngine.AudioReverbZone::set_HFReference", AudioReverbZone_Set_HFReference) \
    X("ZorvoEngine.AudioReverbZone::get_LFReference", AudioReverbZone_Get_LFReference) \
    X("ZorvoEngine.AudioReverbZone::set_LFReference", AudioReverbZone_Set_LFReference) \
    X("ZorvoEngine.AudioReverbZone::get_roomRolloffFactor", AudioReverbZone_Get_RoomRolloffFactor) \
    X("ZorvoEngine.AudioReverbZone::set_roomRolloffFactor", AudioReverbZone_Set_RoomRolloffFactor) \
    X("ZorvoEngine.AudioReverbZone::get_diffusion", AudioReverbZone_Get_Diffusion) \
    X("ZorvoEngine.AudioReverbZone::set_diffusion", AudioReverbZone_Set_Diffusion) \
    X("ZorvoEngine.AudioReverbZone::get_density", AudioReverbZone_Get_Density) \
    X("ZorvoEngine.AudioReverbZone::set_density", AudioReverbZone_Set_Density)
