#pragma once

// Native bodies of the ZorvoEngine.AudioSource, AudioListener, AudioClip and
// AudioSettings and Microphone internal calls: playback and parameters of sources, the
// master volume, pause and analysis, clips made and filled by scripts, and
// the audio system's output settings, and recordings from the microphones.

#include <cstdint>

#include <mono/metadata/object.h>

float AudioSource_Get_Volume(MonoObject* self);
void AudioSource_Set_Volume(MonoObject* self, float value);
float AudioSource_Get_Pitch(MonoObject* self);
void AudioSource_Set_Pitch(MonoObject* self, float value);
float AudioSource_Get_Time(MonoObject* self);
void AudioSource_Set_Time(MonoObject* self, float value);
int AudioSource_Get_TimeSamples(MonoObject* self);
void AudioSource_Set_TimeSamples(MonoObject* self, int value);
MonoObject* AudioSource_Get_Clip(MonoObject* self);
void AudioSource_Set_Clip(MonoObject* self, MonoObject* clip);
MonoBoolean AudioSource_Get_Loop(MonoObject* self);
void AudioSource_Set_Loop(MonoObject* self, MonoBoolean value);
MonoBoolean AudioSource_Get_IgnoreListenerVolume(MonoObject* self);
void AudioSource_Set_IgnoreListenerVolume(MonoObject* self, MonoBoolean value);
MonoBoolean AudioSource_Get_PlayOnAwake(MonoObject* self);
void AudioSource_Set_PlayOnAwake(MonoObject* self, MonoBoolean value);
int AudioSource_Get_VelocityUpdateMode(MonoObject* self);
void AudioSource_Set_VelocityUpdateMode(MonoObject* self, int value);
float AudioSource_Get_Pan(MonoObject* self);
void AudioSource_Set_Pan(MonoObject* self, float value);
float AudioSource_Get_PanLevel(MonoObject* self);
void AudioSource_Set_PanLevel(MonoObject* self, float value);
float AudioSource_Get_Spread(MonoObject* self);
void AudioSource_Set_Spread(MonoObject* self, float value);
float AudioSource_Get_DopplerLevel(MonoObject* self);
void AudioSource_Set_DopplerLevel(MonoObject* self, float value);
int AudioSource_Get_Priority(MonoObject* self);
void AudioSource_Set_Priority(MonoObject* self, int value);
MonoBoolean AudioSource_Get_Mute(MonoObject* self);
void AudioSource_Set_Mute(MonoObject* self, MonoBoolean value);
float AudioSource_Get_MinDistance(MonoObject* self);
void AudioSource_Set_MinDistance(MonoObject* self, float value);
float AudioSource_Get_MaxDistance(MonoObject* self);
void AudioSource_Set_MaxDistance(MonoObject* self, float value);
int AudioSource_Get_RolloffMode(MonoObject* self);
void AudioSource_Set_RolloffMode(MonoObject* self, int value);
MonoBoolean AudioSource_Get_BypassEffects(MonoObject* self);
void AudioSource_Set_BypassEffects(MonoObject* self, MonoBoolean value);
float AudioSource_Get_MinVolume(MonoObject* self);
void AudioSource_Set_MinVolume(MonoObject* self, float value);
float AudioSource_Get_MaxVolume(MonoObject* self);
void AudioSource_Set_MaxVolume(MonoObject* self, float value);
float AudioSource_Get_RolloffFactor(MonoObject* self);
void AudioSource_Set_RolloffFactor(MonoObject* self, float value);
void AudioSource_Play(MonoObject* self, uint64_t delay);
void AudioSource_INTERNAL_CALL_Stop(MonoObject* self);
void AudioSource_INTERNAL_CALL_Pause(MonoObject* self);
MonoBoolean AudioSource_Get_IsPlaying(MonoObject* self);
void AudioSource_PlayOneShot(MonoObject* self, MonoObject* clip, float volumeScale);
void AudioSource_GetOutputDataHelper(MonoObject* self, MonoArray* samples, int channel);
void AudioSource_GetSpectrumDataHelper(MonoObject* self, MonoArray* samples, int channel, int window);

float AudioListener_Get_Volume();
void AudioListener_Set_Volume(float value);
MonoBoolean AudioListener_Get_Pause();
void AudioListener_Set_Pause(MonoBoolean value);
int AudioListener_Get_VelocityUpdateMode(MonoObject* self);
void AudioListener_Set_VelocityUpdateMode(MonoObject* self, int value);
void AudioListener_GetOutputDataHelper(MonoArray* samples, int channel);
void AudioListener_GetSpectrumDataHelper(MonoArray* samples, int channel, int window);

MonoObject* AudioClip_Construct_Internal();
void AudioClip_Init_Internal(MonoObject* self, MonoString* name, int lengthSamples, int channels, int frequency,
                             MonoBoolean threeD, MonoBoolean stream);
float AudioClip_Get_Length(MonoObject* self);
int AudioClip_Get_Samples(MonoObject* self);
int AudioClip_Get_Channels(MonoObject* self);
int AudioClip_Get_Frequency(MonoObject* self);
MonoBoolean AudioClip_Get_IsReadyToPlay(MonoObject* self);
void AudioClip_GetData(MonoObject* self, MonoArray* data, int offsetSamples);
void AudioClip_SetData(MonoObject* self, MonoArray* data, int offsetSamples);

int AudioSettings_Get_OutputSampleRate();
void AudioSettings_Set_OutputSampleRate(int rate);
int AudioSettings_Get_SpeakerMode();
void AudioSettings_Set_SpeakerMode(int mode);
int AudioSettings_Get_DriverCaps();
void AudioSettings_GetDSPBufferSize(int* bufferLength, int* numBuffers);
void AudioSettings_SetDSPBufferSize(int bufferLength, int numBuffers);

MonoArray* Microphone_Get_Devices();
MonoObject* Microphone_Start(MonoString* deviceName, MonoBoolean loop, int lengthSec, int frequency);
void Microphone_End(MonoString* deviceName);
MonoBoolean Microphone_IsRecording(MonoString* deviceName);
int Microphone_GetPosition(MonoString* deviceName);
void Microphone_GetDeviceCaps(MonoString* deviceName, int* minFreq, int* maxFreq);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_AUDIO_CALLS(X) \
    X("ZorvoEngine.AudioSource::get_volume", AudioSource_Get_Volume) \
    X("ZorvoEngine.AudioSource::set_volume", AudioSource_Set_Volume) \
    X("ZorvoEngine.AudioSource::get_pitch", AudioSource_Get_Pitch) \
    X("ZorvoEngine.AudioSource::set_pitch", AudioSource_Set_Pitch) \
    X("ZorvoEngine.AudioSource::get_time", AudioSource_Get_Time) \
    X("ZorvoEngine.AudioSource::set_time", AudioSource_Set_Time) \
    X("ZorvoEngine.AudioSource::get_timeSamples", AudioSource_Get_TimeSamples) \
    X("ZorvoEngine.AudioSource::set_timeSamples", AudioSource_Set_TimeSamples) \
    X("ZorvoEngine.AudioSource::get_clip", AudioSource_Get_Clip) \
    X("ZorvoEngine.AudioSource::set_clip", AudioSource_Set_Clip) \
    X("ZorvoEngine.AudioSource::get_loop", AudioSource_Get_Loop) \
    X("ZorvoEngine.AudioSource::set_loop", AudioSource_Set_Loop) \
    X("ZorvoEngine.AudioSource::get_ignoreListenerVolume", AudioSource_Get_IgnoreListenerVolume) \
    X("ZorvoEngine.AudioSource::set_ignoreListenerVolume", AudioSource_Set_IgnoreListenerVolume) \
    X("ZorvoEngine.AudioSource::get_playOnAwake", AudioSource_Get_PlayOnAwake) \
    X("ZorvoEngine.AudioSource::set_playOnAwake", AudioSource_Set_PlayOnAwake) \
    X("ZorvoEngine.AudioSource::get_velocityUpdateMode", AudioSource_Get_VelocityUpdateMode) \
    X("ZorvoEngine.AudioSource::set_velocityUpdateMode", AudioSource_Set_VelocityUpdateMode) \
    X("ZorvoEngine.AudioSource::get_pan", AudioSource_Get_Pan) \
    X("ZorvoEngine.AudioSource::set_pan", AudioSource_Set_Pan) \
    X("ZorvoEngine.AudioSource::get_panLevel", AudioSource_Get_PanLevel) \
    X("ZorvoEngine.AudioSource::set_panLevel", AudioSource_Set_PanLevel) \
    X("ZorvoEngine.AudioSource::get_spread", AudioSource_Get_Spread) \
    X("ZorvoEngine.AudioSource::set_spread", AudioSource_Set_Spread) \
    X("ZorvoEngine.AudioSource::get_dopplerLevel", AudioSource_Get_DopplerLevel) \
    X("ZorvoEngine.AudioSource::set_dopplerLevel", AudioSource_Set_DopplerLevel) \
    X("ZorvoEngine.AudioSource::get_priority", AudioSource_Get_Priority) \
    X("ZorvoEngine.AudioSource::set_priority", AudioSource_Set_Priority) \
    X("ZorvoEngine.AudioSource::get_mute", AudioSource_Get_Mute) \
    X("ZorvoEngine.AudioSource::set_mute", AudioSource_Set_Mute) \
    X("ZorvoEngine.AudioSource::get_minDistance", AudioSource_Get_MinDistance) \
    X("ZorvoEngine.AudioSource::set_minDistance", AudioSource_Set_MinDistance) \
    X("ZorvoEngine.AudioSource::get_maxDistance", AudioSource_Get_MaxDistance) \
    X("ZorvoEngine.AudioSource::set_maxDistance", AudioSource_Set_MaxDistance) \
    X("ZorvoEngine.AudioSource::get_rolloffMode", AudioSource_Get_RolloffMode) \
    X("ZorvoEngine.AudioSource::set_rolloffMode", AudioSource_Set_RolloffMode) \
    X("ZorvoEngine.AudioSource::get_bypassEffects", AudioSource_Get_BypassEffects) \
    X("ZorvoEngine.AudioSource::set_bypassEffects", AudioSource_Set_BypassEffects) \
    X("ZorvoEngine.AudioSource::get_minVolume", AudioSource_Get_MinVolume) \
    X("ZorvoEngine.AudioSource::set_minVolume", AudioSource_Set_MinVolume) \
    X("ZorvoEngine.AudioSource::get_maxVolume", AudioSource_Get_MaxVolume) \
    X("ZorvoEngine.AudioSource::set_maxVolume", AudioSource_Set_MaxVolume) \
    X("ZorvoEngine.AudioSource::get_rolloffFactor", AudioSource_Get_RolloffFactor) \
    X("ZorvoEngine.AudioSource::set_rolloffFactor", AudioSource_Set_RolloffFactor) \
    X("ZorvoEngine.AudioSource::Play", AudioSource_Play) \
    X("ZorvoEngine.AudioSource::INTERNAL_CALL_Stop", AudioSource_INTERNAL_CALL_Stop) \
    X("ZorvoEngine.AudioSource::INTERNAL_CALL_Pause", AudioSource_INTERNAL_CALL_Pause) \
    X("ZorvoEngine.AudioSource::get_isPlaying", AudioSource_Get_IsPlaying) \
    X("ZorvoEngine.AudioSource::PlayOneShot", AudioSource_PlayOneShot) \
    X("ZorvoEngine.AudioSource::GetOutputDataHelper", AudioSource_GetOutputDataHelper) \
    X("ZorvoEngine.AudioSource::GetSpectrumDataHelper", AudioSource_GetSpectrumDataHelper) \
    X("ZorvoEngine.AudioListener::get_volume", AudioListener_Get_Volume) \
    X("ZorvoEngine.AudioListener::set_volume", AudioListener_Set_Volume) \
    X("ZorvoEngine.AudioListener::get_pause", AudioListener_Get_Pause) \
    X("ZorvoEngine.AudioListener::set_pause", AudioListener_Set_Pause) \
    X("ZorvoEngine.AudioListener::get_velocityUpdateMode", AudioListener_Get_VelocityUpdateMode) \
    X("ZorvoEngine.AudioListener::set_velocityUpdateMode", AudioListener_Set_VelocityUpdateMode) \
    X("ZorvoEngine.AudioListener::GetOutputDataHelper", AudioListener_GetOutputDataHelper) \
    X("ZorvoEngine.AudioListener::GetSpectrumDataHelper", AudioListener_GetSpectrumDataHelper) \
    X("ZorvoEngine.AudioClip::Construct_Internal", AudioClip_Construct_Internal) \
    X("ZorvoEngine.AudioClip::Init_Internal", AudioClip_Init_Internal) \
    X("ZorvoEngine.AudioClip::get_length", AudioClip_Get_Length) \
    X("ZorvoEngine.AudioClip::get_samples", AudioClip_Get_Samples) \
    X("ZorvoEngine.AudioClip::get_channels", AudioClip_Get_Channels) \
    X("ZorvoEngine.AudioClip::get_frequency", AudioClip_Get_Frequency) \
    X("ZorvoEngine.AudioClip::get_isReadyToPlay", AudioClip_Get_IsReadyToPlay) \
    X("ZorvoEngine.AudioClip::GetData", AudioClip_GetData) \
    X("ZorvoEngine.AudioClip::SetData", AudioClip_SetData) \
    X("ZorvoEngine.AudioSettings::get_outputSampleRate", AudioSettings_Get_OutputSampleRate) \
    X("ZorvoEngine.AudioSettings::set_outputSampleRate", AudioSettings_Set_OutputSampleRate) \
    X("ZorvoEngine.AudioSettings::get_speakerMode", AudioSettings_Get_SpeakerMode) \
    X("ZorvoEngine.AudioSettings::set_speakerMode", AudioSettings_Set_SpeakerMode) \
    X("ZorvoEngine.AudioSettings::get_driverCaps", AudioSettings_Get_DriverCaps) \
    X("ZorvoEngine.AudioSettings::GetDSPBufferSize", AudioSettings_GetDSPBufferSize) \
    X("ZorvoEngine.AudioSettings::SetDSPBufferSize", AudioSettings_SetDSPBufferSize) \
    X("ZorvoEngine.Microphone::get_devices", Microphone_Get_Devices) \
    X("ZorvoEngine.Microphone::Start", Microphone_Start) \
    X("ZorvoEngine.Microphone::End", Microphone_End) \
    X("ZorvoEngine.Microphone::IsRecording", Microphone_IsRecording) \
    X("ZorvoEngine.Microphone::GetPosition", Microphone_GetPosition) \
    X("ZorvoEngine.Microphone::GetDeviceCaps", Microphone_GetDeviceCaps)
