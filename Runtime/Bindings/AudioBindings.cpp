#include "Runtime/Bindings/AudioBindings.h"

#include <algorithm>
#include <cstring>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/debug-helpers.h>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptSampleArrays.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr double kScriptDelayRate = 44100.0;

MonoDomain*& ScriptClipDomain()
{
    static MonoDomain* domain = nullptr;
    return domain;
}

// Calls the clip's one-parameter managed method; false, with the exception logged, when it threw.
bool InvokeClipMethod(AudioClip& clip, const char* name, void* argument)
{
    MonoObject* wrapper = clip.GetCachedScriptingObject();
    MonoMethod* method =
        wrapper != nullptr ? mono_class_get_method_from_name(mono_object_get_class(wrapper), name, 1) : nullptr;
    if (method == nullptr)
        return false;
    MonoObject* exception = nullptr;
    void* arguments[1] = {argument};
    mono_runtime_invoke(method, wrapper, arguments, &exception);
    if (exception != nullptr)
        LogException(exception, clip.GetInstanceID(), "");
    return exception == nullptr;
}

void ReadScriptClip(AudioClip& clip, float* samples, uint32_t count)
{
    WithScriptingThread(ScriptClipDomain(), [&] {
        MonoArray* block = ScriptSampleArray(ScriptSampleUse::kClipReader, count);
        if (InvokeClipMethod(clip, "InvokePCMReaderCallback_Internal", block))
            std::memcpy(samples, ScriptSampleData(block), size_t(count) * sizeof(float));
    });
}

void SetScriptClipPosition(AudioClip& clip, int32_t position)
{
    WithScriptingThread(ScriptClipDomain(), [&] { InvokeClipMethod(clip, "InvokePCMSetPositionCallback_Internal", &position); });
}

AudioKit::ChannelGroup* MasterGroup()
{
    AudioManager* manager = GetAudioManagerPtr();
    AudioKit::System* system = manager != nullptr ? manager->GetSystem() : nullptr;
    AudioKit::ChannelGroup* master = nullptr;
    if (system == nullptr || system->getMasterChannelGroup(&master) != AudioKit::kOk)
        return nullptr;
    return master;
}

void ReportRetired(const char* property)
{
    ErrorStringMsg("%s is not supported anymore. Use min-, maxDistance and rolloffMode instead.", property);
}
} // namespace

#define ZORVO_AUDIO_SOURCE_PROPERTY(Name, Type, Getter, Setter, ToNative)                           \
    Type AudioSource_Get_##Name(MonoObject* self)                                                    \
    {                                                                                                \
        return ReadSelf<AudioSource>(self, [](const AudioSource& source) { return Type(source.Getter()); }); \
    }                                                                                                \
    void AudioSource_Set_##Name(MonoObject* self, Type value)                                        \
    {                                                                                                \
        WriteSelf<AudioSource>(self, [value](AudioSource& source) { source.Setter(ToNative(value)); }); \
    }

namespace
{
float AsFloat(float value)
{
    return value;
}
int AsInt(int value)
{
    return value;
}
bool AsBool(MonoBoolean value)
{
    return value != 0;
}
// Before the start is the start, not a huge unsigned position.
uint32_t AsSamples(int value)
{
    return uint32_t(std::max(value, 0));
}
} // namespace

ZORVO_AUDIO_SOURCE_PROPERTY(Volume, float, GetVolume, SetVolume, AsFloat)
ZORVO_AUDIO_SOURCE_PROPERTY(Pitch, float, GetPitch, SetPitch, AsFloat)
ZORVO_AUDIO_SOURCE_PROPERTY(Time, float, GetTime, SetTime, AsFloat)
ZORVO_AUDIO_SOURCE_PROPERTY(TimeSamples, int, GetTimeSamples, SetTimeSamples, AsSamples)
ZORVO_AUDIO_SOURCE_PROPERTY(Loop, MonoBoolean, GetLoop, SetLoop, AsBool)
ZORVO_AUDIO_SOURCE_PROPERTY(IgnoreListenerVolume, MonoBoolean, GetIgnoreListenerVolume, SetIgnoreListenerVolume, AsBool)
ZORVO_AUDIO_SOURCE_PROPERTY(PlayOnAwake, MonoBoolean, GetPlayOnAwake, SetPlayOnAwake, AsBool)
ZORVO_AUDIO_SOURCE_PROPERTY(VelocityUpdateMode, int, GetVelocityUpdateMode, SetVelocityUpdateMode, AsInt)
ZORVO_AUDIO_SOURCE_PROPERTY(Pan, float, GetPan, SetPan, AsFloat)
ZORVO_AUDIO_SOURCE_PROPERTY(PanLevel, float, GetPanLevel, SetPanLevel, AsFloat)
ZORVO_AUDIO_SOURCE_PROPERTY(Spread, float, GetSpread, SetSpread, AsFloat)
ZORVO_AUDIO_SOURCE_PROPERTY(DopplerLevel, float, GetDopplerLevel, SetDopplerLevel, AsFloat)
ZORVO_AUDIO_SOURCE_PROPERTY(Priority, int, GetPriority, SetPriority, AsInt)
ZORVO_AUDIO_SOURCE_PROPERTY(Mute, MonoBoolean, GetMute, SetMute, AsBool)
ZORVO_AUDIO_SOURCE_PROPERTY(MinDistance, float, GetMinDistance, SetMinDistance, AsFloat)
ZORVO_AUDIO_SOURCE_PROPERTY(MaxDistance, float, GetMaxDistance, SetMaxDistance, AsFloat)
ZORVO_AUDIO_SOURCE_PROPERTY(RolloffMode, int, GetRolloffMode, SetRolloffMode, AsInt)
ZORVO_AUDIO_SOURCE_PROPERTY(BypassEffects, MonoBoolean, GetBypassEffects, SetBypassEffects, AsBool)

#undef ZORVO_AUDIO_SOURCE_PROPERTY

MonoObject* AudioSource_Get_Clip(MonoObject* self)
{
    AudioSource* source = ResolveSelf<AudioSource>(self);
    return source != nullptr ? ObjectToScriptingObject(source->GetAudioClip()) : nullptr;
}

void AudioSource_Set_Clip(MonoObject* self, MonoObject* clip)
{
    if (AudioSource* source = ResolveSelf<AudioSource>(self))
        source->SetAudioClip(ScriptingObjectToNative<AudioClip>(clip));
}

float AudioSource_Get_MinVolume(MonoObject*)
{
    ReportRetired("minVolume");
    return 0.0f;
}

void AudioSource_Set_MinVolume(MonoObject*, float)
{
    ReportRetired("minVolume");
}

float AudioSource_Get_MaxVolume(MonoObject*)
{
    ReportRetired("maxVolume");
    return 0.0f;
}

void AudioSource_Set_MaxVolume(MonoObject*, float)
{
    ReportRetired("maxVolume");
}

float AudioSource_Get_RolloffFactor(MonoObject*)
{
    ReportRetired("rolloffFactor");
    return 0.0f;
}

void AudioSource_Set_RolloffFactor(MonoObject*, float)
{
    ReportRetired("rolloffFactor");
}

void AudioSource_Play(MonoObject* self, uint64_t delay)
{
    // Scripts count the delay at 44.1 kHz; the mixer counts output samples.
    if (delay != 0)
    {
        const AudioManager* manager = GetAudioManagerPtr();
        const double rate = manager != nullptr ? double(manager->GetOutputSampleRate()) : 0.0;
        delay = uint64_t(double(delay) * (rate / kScriptDelayRate));
    }
    WriteSelf<AudioSource>(self, [delay](AudioSource& source) { source.Play(delay); });
}

void AudioSource_INTERNAL_CALL_Stop(MonoObject* self)
{
    WriteSelf<AudioSource>(self, [](AudioSource& source) { source.Stop(); });
}

void AudioSource_INTERNAL_CALL_Pause(MonoObject* self)
{
    WriteSelf<AudioSource>(self, [](AudioSource& source) { source.Pause(); });
}

MonoBoolean AudioSource_Get_IsPlaying(MonoObject* self)
{
    return ReadSelf<AudioSource>(self, [](const AudioSource& source) { return MonoBoolean(source.IsPlaying()); });
}

void AudioSource_PlayOneShot(MonoObject* self, MonoObject* clip, float volumeScale)
{
    AudioClip* native = ScriptingObjectToNative<AudioClip>(clip);
    if (native == nullptr)
    {
        ErrorString("AudioSource.PlayOneShot was given no clip; nothing is played.");
        return;
    }
    WriteSelf<AudioSource>(self, [native, volumeScale](AudioSource& source) { source.PlayOneShot(*native, volumeScale); });
}

namespace
{
// A request the kit cannot answer leaves the array as it was: said with the
// member, the request and the kit's reason. A source that plays nothing has no data.
void ReportSampleRequest(AudioKit::Result result, const char* member, MonoArray* samples, int channel)
{
    if (result != AudioKit::kOk && result != AudioKit::kErrInvalidHandle)
        ErrorStringMsg("%s of %d samples of channel %d: %s", member, int(GetScriptingArrayLength(samples)), channel,
                       AudioKit::ResultText(result));
}
} // namespace

void AudioSource_GetOutputDataHelper(MonoObject* self, MonoArray* samples, int channel)
{
    WriteSelf<AudioSource>(self, [samples, channel](AudioSource& source) {
        ReportSampleRequest(source.GetOutputData(ScriptSampleData(samples), GetScriptingArrayLength(samples), channel),
                            "AudioSource.GetOutputData", samples, channel);
    });
}

void AudioSource_GetSpectrumDataHelper(MonoObject* self, MonoArray* samples, int channel, int window)
{
    WriteSelf<AudioSource>(self, [samples, channel, window](AudioSource& source) {
        ReportSampleRequest(
            source.GetSpectrumData(ScriptSampleData(samples), GetScriptingArrayLength(samples), channel, window),
            "AudioSource.GetSpectrumData", samples, channel);
    });
}

float AudioListener_Get_Volume()
{
    const AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr ? manager->GetVolume() : 0.0f;
}

void AudioListener_Set_Volume(float value)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetVolume(value);
}

MonoBoolean AudioListener_Get_Pause()
{
    const AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr && manager->GetPause();
}

void AudioListener_Set_Pause(MonoBoolean value)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetPause(value != 0);
}

int AudioListener_Get_VelocityUpdateMode(MonoObject* self)
{
    return ReadSelf<AudioListener>(self, [](const AudioListener& listener) { return listener.GetVelocityUpdateMode(); });
}

void AudioListener_Set_VelocityUpdateMode(MonoObject* self, int value)
{
    CallOnSelf(self, &AudioListener::SetVelocityUpdateMode, value);
}

void AudioListener_GetOutputDataHelper(MonoArray* samples, int channel)
{
    if (AudioKit::ChannelGroup* master = MasterGroup())
        ReportSampleRequest(master->getWaveData(ScriptSampleData(samples), GetScriptingArrayLength(samples), channel),
                            "AudioListener.GetOutputData", samples, channel);
}

void AudioListener_GetSpectrumDataHelper(MonoArray* samples, int channel, int window)
{
    if (AudioKit::ChannelGroup* master = MasterGroup())
        ReportSampleRequest(master->getSpectrum(ScriptSampleData(samples), GetScriptingArrayLength(samples), channel,
                                                static_cast<AudioKit::DSPWindow>(window)),
                            "AudioListener.GetSpectrumData", samples, channel);
}

MonoObject* AudioClip_Construct_Internal()
{
    auto* clip = static_cast<AudioClip*>(ProduceObject<AudioClip>(kMemAudio, "Runtime/Bindings/AudioBindings", __LINE__));
    Object::AllocateAndAssignInstanceID(clip);
    return ObjectToScriptingObject(clip);
}

void AudioClip_Init_Internal(MonoObject* self, MonoString* name, int lengthSamples, int channels, int frequency,
                             MonoBoolean threeD, MonoBoolean stream)
{
    AudioClip* clip = ResolveSelf<AudioClip>(self);
    if (clip == nullptr)
        return;
    ScriptClipDomain() = mono_domain_get();
    AudioClip::SetScriptCallbacks(&ReadScriptClip, &SetScriptClipPosition);
    clip->Reset();
    clip->InitUserClip(ScriptingStringToCpp(name), lengthSamples, int16_t(channels), frequency, threeD != 0,
                       stream != 0);
}

float AudioClip_Get_Length(MonoObject* self)
{
    return ReadSelf<AudioClip>(self, [](const AudioClip& clip) { return clip.GetLengthSec(); });
}

int AudioClip_Get_Samples(MonoObject* self)
{
    return ReadSelf<AudioClip>(self, [](const AudioClip& clip) { return int(clip.GetSampleCount()); });
}

int AudioClip_Get_Channels(MonoObject* self)
{
    return ReadSelf<AudioClip>(self, [](const AudioClip& clip) { return clip.GetChannelCount(); });
}

int AudioClip_Get_Frequency(MonoObject* self)
{
    return ReadSelf<AudioClip>(self, [](const AudioClip& clip) { return clip.GetFrequency(); });
}

MonoBoolean AudioClip_Get_IsReadyToPlay(MonoObject* self)
{
    AudioClip* clip = ResolveSelf<AudioClip>(self);
    return clip != nullptr && clip->IsReadyToPlay();
}

namespace
{
// A negative offset would reach the clip as a huge unsigned one.
bool IsSampleOffset(const char* member, int offsetSamples)
{
    if (offsetSamples >= 0)
        return true;
    ErrorStringMsg("AudioClip.%s: offsetSamples must not be negative (%d)", member, offsetSamples);
    return false;
}
}

void AudioClip_GetData(MonoObject* self, MonoArray* data, int offsetSamples)
{
    const AudioClip* clip = ResolveSelf<AudioClip>(self);
    if (clip != nullptr && data == nullptr)
    {
        ErrorStringObject("AudioClip.GetData was given no array; nothing is read.", clip->GetInstanceID());
        return;
    }
    if (clip != nullptr && clip->GetChannelCount() > 0 && IsSampleOffset("GetData", offsetSamples))
        clip->GetData(ScriptSampleData(data), uint32_t(GetScriptingArrayLength(data) / clip->GetChannelCount()),
                      uint32_t(offsetSamples));
}

void AudioClip_SetData(MonoObject* self, MonoArray* data, int offsetSamples)
{
    AudioClip* clip = ResolveSelf<AudioClip>(self);
    if (clip != nullptr && data == nullptr)
    {
        ErrorStringObject("AudioClip.SetData was given no array; nothing is written.", clip->GetInstanceID());
        return;
    }
    if (clip != nullptr && clip->GetChannelCount() > 0 && IsSampleOffset("SetData", offsetSamples))
        clip->SetData(ScriptSampleData(data), uint32_t(GetScriptingArrayLength(data) / clip->GetChannelCount()),
                      uint32_t(offsetSamples));
}

int AudioSettings_Get_OutputSampleRate()
{
    const AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr ? manager->GetOutputSampleRate() : 0;
}

void AudioSettings_Set_OutputSampleRate(int rate)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->ChangeOutputSampleRate(rate);
}

int AudioSettings_Get_SpeakerMode()
{
    const AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr ? manager->GetSpeakerMode() : AudioKit::kSpeakerModeStereo;
}

void AudioSettings_Set_SpeakerMode(int mode)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetSpeakerMode(mode);
}

int AudioSettings_Get_DriverCaps()
{
    const AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr ? manager->GetDriverSpeakerMode() : AudioKit::kSpeakerModeStereo;
}

void AudioSettings_GetDSPBufferSize(int* bufferLength, int* numBuffers)
{
    if (const AudioManager* manager = GetAudioManagerPtr())
        manager->GetKitDSPBufferSize(*bufferLength, *numBuffers);
}

void AudioSettings_SetDSPBufferSize(int bufferLength, int numBuffers)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->ChangeDSPBufferSize(bufferLength, numBuffers);
}

namespace
{
// The manager and the recording driver a script's device name selects (null is the empty name).
template<class Call>
auto WithMicrophone(MonoString* deviceName, Call call) -> decltype(call(std::declval<AudioManager&>(), 0))
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return {};
    const std::string name = deviceName != nullptr ? ScriptingStringToCpp(deviceName) : std::string();
    return call(*manager, manager->GetMicrophoneDeviceIDFromName(name));
}
} // namespace

MonoArray* Microphone_Get_Devices()
{
    AudioManager* manager = GetAudioManagerPtr();
    const std::vector<std::string> names = manager != nullptr ? manager->GetRecordDevices() : std::vector<std::string>();
    MonoClass* stringClass = GetMonoManager().GetCommonClasses().GetClass(kCommonSystemString);
    MonoArray* array = mono_array_new(mono_domain_get(), stringClass, names.size());
    for (size_t i = 0; i < names.size(); ++i)
        mono_array_setref(array, i, StdStringToScripting(names[i]));
    return array;
}

MonoObject* Microphone_Start(MonoString* deviceName, MonoBoolean loop, int lengthSec, int frequency)
{
    return WithMicrophone(deviceName, [&](AudioManager& manager, int device) {
        return ObjectToScriptingObject(manager.StartRecording(device, loop != 0, lengthSec, frequency));
    });
}

void Microphone_End(MonoString* deviceName)
{
    WithMicrophone(deviceName, [](AudioManager& manager, int device) { return manager.EndRecording(device); });
}

MonoBoolean Microphone_IsRecording(MonoString* deviceName)
{
    return WithMicrophone(deviceName, [](AudioManager& manager, int device) { return manager.IsRecording(device); });
}

int Microphone_GetPosition(MonoString* deviceName)
{
    return WithMicrophone(deviceName,
                          [](AudioManager& manager, int device) { return manager.GetRecordPosition(device); });
}

void Microphone_GetDeviceCaps(MonoString* deviceName, int* minFreq, int* maxFreq)
{
    WithMicrophone(deviceName, [&](AudioManager& manager, int device) {
        manager.GetRecordDeviceCaps(device, *minFreq, *maxFreq);
        return true;
    });
}
