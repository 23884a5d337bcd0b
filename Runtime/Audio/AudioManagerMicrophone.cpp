// The audio manager's microphones: recording drivers by unique name, and
// recordings into clips.

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Misc/PlayerLevelState.h"
#include "Runtime/Misc/UserAuthorizationManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
struct RecordFormat
{
    AudioKit::SoundFormat format;
    int bytesPerSample;
};

// The first format the driver offers, in this order of preference.
RecordFormat GetRecordFormatFromCaps(uint32_t caps)
{
    static constexpr struct
    {
        uint32_t bit;
        RecordFormat format;
    } kFormats[] = {
        {AudioKit::kRecordCapsPcm16, {AudioKit::kFormatPcm16, 2}},
        {AudioKit::kRecordCapsPcm8, {AudioKit::kFormatPcm8, 1}},
        {AudioKit::kRecordCapsPcm24, {AudioKit::kFormatPcm24, 3}},
        {AudioKit::kRecordCapsPcm32, {AudioKit::kFormatPcm32, 4}},
        {AudioKit::kRecordCapsPcmFloat, {AudioKit::kFormatPcmFloat, 4}},
    };
    for (const auto& entry : kFormats)
        if ((caps & entry.bit) != 0)
            return entry.format;
    return {AudioKit::kFormatPcm16, 2};
}
} // namespace

bool AudioManager::IsMicrophoneAuthorized()
{
    return GetUserAuthorizationManager().HasUserAuthorization(kUserAuthorizationMicrophone);
}

void AudioManager::LogFMODError(const char* message, AudioKit::Result result)
{
    ErrorStringMsg("%s. result=%d (%s)", message, int(result), AudioKit::ResultText(result));
}

std::vector<std::string> AudioManager::GetRecordDevices()
{
    m_MicrophoneDeviceIDs.clear();
    std::vector<std::string> names;
    if (m_FMODSystem == nullptr || !IsMicrophoneAuthorized())
        return names;
    int32_t count = 0;
    if (m_FMODSystem->getRecordNumDrivers(&count) != AudioKit::kOk || count <= 0)
        return names;
    for (int32_t index = 0; index < count; ++index)
    {
        char name[256] = {};
        m_FMODSystem->getRecordDriverInfo(index, name, 255);
        std::string candidate = name;
        for (int counter = 0; m_MicrophoneDeviceIDs.contains(candidate);)
            candidate = std::string(name) + " " + std::to_string(++counter);
        names.push_back(candidate);
        m_MicrophoneDeviceIDs[candidate] = index;
    }
    return names;
}

int AudioManager::GetMicrophoneDeviceIDFromName(const std::string& name)
{
    if (m_MicrophoneDeviceIDs.empty())
        GetRecordDevices();
    const auto found = m_MicrophoneDeviceIDs.find(name);
    return found != m_MicrophoneDeviceIDs.end() ? found->second : 0;
}

AudioKit::Sound* AudioManager::StartRecordingSound(int deviceID, int lengthSec, int frequency)
{
    uint32_t caps = 0;
    AudioKit::Result result = m_FMODSystem->getRecordDriverCaps(deviceID, &caps, nullptr, nullptr);
    if (result != AudioKit::kOk)
    {
        LogFMODError("Failed to get record driver caps", result);
        return nullptr;
    }
    const RecordFormat format = GetRecordFormatFromCaps(caps);
    AudioKit::CreateSoundExInfo info{};
    info.numChannels = 1;
    info.format = format.format;
    info.defaultFrequency = frequency;
    info.length = uint32_t(format.bytesPerSample) * uint32_t(lengthSec) * uint32_t(frequency);
    AudioKit::Sound* sound = nullptr;
    result = m_FMODSystem->createSound(nullptr, AudioKit::kModeOpenUser | AudioKit::kModeSoftware | AudioKit::kMode2D,
                                       &info, &sound);
    if (result != AudioKit::kOk)
    {
        LogFMODError("Failed to create sound clip for recording", result);
        return nullptr;
    }
    return sound;
}

AudioClip* AudioManager::StartRecording(int deviceID, bool loop, int lengthSec, int frequency)
{
    // Arguments that can never record are the caller's fault, said with or without a microphone.
    if (lengthSec <= 0)
    {
        ErrorString("Length of the recording must be greater than zero (0)");
        return nullptr;
    }
    if (frequency <= 0)
    {
        ErrorString("Frequency must be greater than zero (0)");
        return nullptr;
    }
    if (uint64_t(lengthSec) * uint64_t(frequency) > AudioKit::kMaxDecodedSamples)
    {
        ErrorStringMsg("Microphone.Start: %d s at %d Hz is more than the %zu samples a clip holds; nothing is recorded.",
                       lengthSec, frequency, AudioKit::kMaxDecodedSamples);
        return nullptr;
    }
    if (m_FMODSystem == nullptr || !IsMicrophoneAuthorized())
        return nullptr;
    AudioKit::Sound* sound = StartRecordingSound(deviceID, lengthSec, frequency);
    if (sound == nullptr)
        return nullptr;
    const AudioKit::Result result = m_FMODSystem->recordStart(deviceID, sound, loop);
    if (result != AudioKit::kOk)
    {
        LogFMODError("Starting Microphone failed", result);
        sound->release();
        return nullptr;
    }
    auto* clip = static_cast<AudioClip*>(ProduceObject<AudioClip>(kMemAudio, "Runtime/Audio/AudioManagerMicrophone", __LINE__));
    Object::AllocateAndAssignInstanceID(clip);
    clip->Reset();
    clip->InitFromSound(sound);
    clip->SetName("Microphone");
    DontDestroyOnLoadIfPlaying(clip);
    return clip;
}

void AudioManager::GetRecordDeviceCaps(int deviceID, int& minFrequency, int& maxFrequency) const
{
    int32_t minimum = minFrequency;
    int32_t maximum = maxFrequency;
    const AudioKit::Result result = m_FMODSystem != nullptr
                                        ? m_FMODSystem->getRecordDriverCaps(deviceID, nullptr, &minimum, &maximum)
                                        : AudioKit::kErrInvalidHandle;
    if (result != AudioKit::kOk)
        LogFMODError("Failed to get record driver caps", result);
    minFrequency = minimum;
    maxFrequency = maximum;
}

bool AudioManager::EndRecording(int deviceID)
{
    if (m_FMODSystem == nullptr)
        return false;
    m_FMODSystem->recordStop(deviceID);
    return true;
}

bool AudioManager::IsRecording(int deviceID) const
{
    bool recording = false;
    if (m_FMODSystem != nullptr)
        m_FMODSystem->isRecording(deviceID, &recording);
    return recording;
}

int AudioManager::GetRecordPosition(int deviceID) const
{
    uint32_t position = 0;
    if (m_FMODSystem != nullptr)
        m_FMODSystem->getRecordPosition(deviceID, &position);
    return int(position);
}
