#include "Runtime/Audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/Foundation/RedactedURL.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Export/WWW.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(AudioClip, "Runtime/Audio/AudioClip")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(AudioClip)

namespace
{
AudioClip::ScriptReader s_ScriptReader = nullptr;
AudioClip::ScriptPositionSetter s_ScriptPositionSetter = nullptr;

int BytesPerSample(int format)
{
    switch (format)
    {
    case AudioKit::kFormatPcm8: return 1;
    case AudioKit::kFormatPcm16: return 2;
    case AudioKit::kFormatPcm24: return 3;
    case AudioKit::kFormatPcm32:
    case AudioKit::kFormatPcmFloat: return 4;
    default: return 0;
    }
}

// Types a compressed-in-memory clip keeps as a compressed sample; others stream from memory.
bool KeepsCompressedSample(int type)
{
    for (int compressed : {22, 13, 9, 20, 2, 10, 21, 17, 12})
        if (type == compressed)
            return true;
    return false;
}

AudioClip* ClipOfSound(AudioKit::Sound* sound)
{
    void* data = nullptr;
    sound->getUserData(&data);
    return static_cast<AudioClip*>(data);
}

// Why no sound can have a script clip's layout; empty when one can.
// A streamed clip reads its samples as it plays; any other holds them all.
std::string UserClipRefusal(int lengthFrames, int channels, int frequency, bool stream)
{
    if (lengthFrames < 0)
        return FormatString("lengthSamples must not be negative (%d)", lengthFrames);
    if (channels <= 0)
        return FormatString("channels must be greater than zero (%d)", channels);
    if (channels > AudioKit::kMaxSoundChannels)
        return FormatString("channels must be at most %d (%d)", AudioKit::kMaxSoundChannels, channels);
    if (frequency <= 0)
        return FormatString("frequency must be greater than zero (%d)", frequency);
    if (!stream && uint64_t(lengthFrames) * uint64_t(channels) > AudioKit::kMaxDecodedSamples)
        return FormatString("lengthSamples of %d in %d channels is more than the %zu samples a clip holds", lengthFrames,
                            channels, AudioKit::kMaxDecodedSamples);
    return {};
}
} // namespace

bool ConvertToFloat(int format, const uint8_t* first, const uint8_t* end, float* out)
{
    const int width = BytesPerSample(format);
    if (width == 0)
        return false;
    for (const uint8_t* at = first; at + width <= end; at += width)
    {
        switch (format)
        {
        case AudioKit::kFormatPcm8: *out++ = float(int8_t(*at)) * (1.0f / 128.0f); break;
        case AudioKit::kFormatPcm16:
        {
            int16_t value;
            std::memcpy(&value, at, 2);
            *out++ = float(value) * (1.0f / 32768.0f);
            break;
        }
        case AudioKit::kFormatPcm24:
        {
            const int32_t value = int32_t(uint32_t(at[0]) << 8 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 24) >> 8;
            *out++ = float(value) * (1.0f / 8388608.0f);
            break;
        }
        case AudioKit::kFormatPcm32:
        {
            int32_t value;
            std::memcpy(&value, at, 4);
            *out++ = float(double(value) * (1.0 / 2147483648.0));
            break;
        }
        default: std::memcpy(out++, at, 4); break;
        }
    }
    return true;
}

bool ConvertFromFloat(int format, const float* first, const float* end, uint8_t* out)
{
    const int width = BytesPerSample(format);
    if (width == 0)
        return false;
    // Values at the range's ends are held at the largest code instead of wrapping.
    const auto scaled = [](float value, double scale) {
        const double code = std::trunc(double(value) * scale);
        return int64_t(std::clamp(code, -scale, scale - 1.0));
    };
    for (const float* at = first; at != end; ++at, out += width)
    {
        switch (format)
        {
        case AudioKit::kFormatPcm8: *out = uint8_t(int8_t(scaled(*at, 128.0))); break;
        case AudioKit::kFormatPcm16:
        {
            const int16_t value = int16_t(scaled(*at, 32768.0));
            std::memcpy(out, &value, 2);
            break;
        }
        case AudioKit::kFormatPcm24:
        {
            const uint32_t value = uint32_t(int32_t(scaled(*at, 8388608.0)));
            out[0] = uint8_t(value);
            out[1] = uint8_t(value >> 8);
            out[2] = uint8_t(value >> 16);
            break;
        }
        case AudioKit::kFormatPcm32:
        {
            const int32_t value = int32_t(scaled(*at, 2147483648.0));
            std::memcpy(out, &value, 4);
            break;
        }
        default: std::memcpy(out, at, 4); break;
        }
    }
    return true;
}

int GetAudioTypeFromExtension(const std::string& extension)
{
    if (extension == "mp2" || extension == "mp3")
        return AudioKit::kSoundTypeMpeg;
    if (extension == "wav")
        return AudioKit::kSoundTypeWav;
    if (extension == "ogg")
        return AudioKit::kSoundTypeOggVorbis;
    if (extension == "it")
        return AudioKit::kSoundTypeIt;
    if (extension == "xm")
        return AudioKit::kSoundTypeXm;
    if (extension == "s3m")
        return AudioKit::kSoundTypeS3m;
    if (extension == "mod")
        return AudioKit::kSoundTypeMod;
    return 0;
}

void AudioClip::SetScriptCallbacks(ScriptReader reader, ScriptPositionSetter positionSetter)
{
    s_ScriptReader = reader;
    s_ScriptPositionSetter = positionSetter;
}

AudioClip::AudioClip(MemoryLabel label) : NamedObject(label), m_AudioData(kMemAudioData) {}

AudioClip::~AudioClip()
{
    Cleanup();
    if (m_WWW != nullptr)
    {
        m_WWW->SetAudioClip(nullptr);
        m_WWW->Release();
    }
}

void AudioClip::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    if ((mode & 2) == 0)
        Reload();
}

// A clip read on the loading thread makes its sound there; AfterLoad then leaves it.
void AudioClip::AfterLoadPrepare()
{
    Super::AfterLoadPrepare();
    Reload();
}

void AudioClip::SetAudioData(std::vector<uint8_t> bytes, int type, int loadKind)
{
    m_AudioData.assign(bytes.data(), bytes.data() + bytes.size());
    m_Type = type;
    m_Stream = loadKind;
}

uint32_t AudioClip::GetMode() const
{
    const uint32_t base = m_3D ? 0x4008012u : 0x400800Au;
    if (m_CreatedAtRuntime)
        return base | 0xC0u;
    if (m_IsUserClip)
        return base | 0x440u | (m_UserStream ? uint32_t(AudioKit::kModeCreateStream) : 0u);
    if (!m_Resource.path.empty())
        return base | 0xC0u;
    if (m_Stream != kCompressedInMemory)
        return base | 0x840u;
    return base | (KeepsCompressedSample(m_Type) ? 0xA40u : 0x8C0u);
}

AudioKit::CreateSoundExInfo AudioClip::FillCreateInfo() const
{
    AudioKit::CreateSoundExInfo info;
    info.length = uint32_t(m_AudioData.size());
    info.numChannels = m_Channels;
    info.defaultFrequency = m_Frequency;
    info.format = static_cast<AudioKit::SoundFormat>(m_Format);
    info.suggestedSoundType = static_cast<AudioKit::SoundType>(m_Type);
    info.userData = const_cast<AudioClip*>(this);
    if (m_IsUserClip)
    {
        // Saturated, so that a length the kit cannot hold is refused there instead of wrapping to a short one.
        info.length = uint32_t(std::min<uint64_t>(uint64_t(m_Channels) * uint64_t(m_UserLength) * 4u, UINT32_MAX));
        info.pcmReadCallback = &ScriptPCMReadCallback;
        info.pcmSetPosCallback = &ScriptPCMSetPositionCallback;
    }
    else if (!m_Resource.path.empty())
    {
        info.length = m_Resource.size;
        info.fileOffset = m_Resource.offset;
    }
    return info;
}

AudioKit::Sound* AudioClip::CreateSound()
{
    // Without a running kit the clip waits: the manager makes its sound once the kit is up.
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || manager->GetSystem() == nullptr)
        return nullptr;
    if (m_CreatedAtRuntime)
    {
        if (m_WWW == nullptr || (!m_StreamWhileDownloading && m_WWW->GetProgress() != 1.0f))
            return nullptr;
        return manager->CreateFMODSoundFromWWW(m_WWW, m_3D, m_Type, m_Format, m_Frequency, m_Channels,
                                               m_StreamWhileDownloading);
    }
    if (m_IsUserClip)
        return manager->CreateFMODSound(GetName().c_str(), FillCreateInfo(), GetMode(), m_UseHardware);
    if (!m_Resource.path.empty())
    {
        AudioKit::Sound* sound =
            manager->CreateFMODSound(m_Resource.path.c_str(), FillCreateInfo(), GetMode(), m_UseHardware);
        if (sound == nullptr)
            ErrorStringObject("The audio clip '" + GetName() + "' could not be read from '" + m_Resource.path + "'",
                              GetInstanceID());
        return sound;
    }
    if (m_AudioData.empty())
        return nullptr;
    const uint32_t mode = GetMode();
    AudioKit::Sound* sound = manager->CreateFMODSound(reinterpret_cast<const char*>(m_AudioData.data()),
                                                      FillCreateInfo(), mode, m_UseHardware);
    if (sound == nullptr)
        ErrorStringObject("The audio clip '" + GetName() + "' could not be read: its data is not a sound the player plays",
                          GetInstanceID());
    // The kit holds the decoded copy; only a sound streamed from memory keeps reading the bytes.
    if (sound != nullptr && (mode & AudioKit::kModeCreateStream) == 0)
        m_AudioData.clear();
    return sound;
}

void AudioClip::ReadSoundInfo()
{
    AudioKit::SoundType type = AudioKit::kSoundTypeUnknown;
    AudioKit::SoundFormat format = AudioKit::kFormatNone;
    int32_t channels = 0;
    int32_t bits = 0;
    m_Sound->getFormat(&type, &format, &channels, &bits);
    m_Channels = channels;
    m_BitsPerSample = bits;
    if (m_Type == 0)
        m_Type = type;
    if (m_Format == 0)
        m_Format = format;
    float frequency = 0.0f;
    m_Sound->getDefaults(&frequency, nullptr, nullptr, nullptr);
    m_Frequency = int(frequency);
    uint32_t mode = 0;
    m_Sound->getMode(&mode);
    m_3D = (mode & AudioKit::kMode3D) != 0;
}

void AudioClip::ReportEmptyStoredData() const
{
    if (m_Resource.path.empty() ? m_AudioData.empty() : m_Resource.size == 0)
        ErrorStringObject("The audio clip '" + GetName() + "' is empty (its sound data is 0 bytes); it plays nothing.",
                          GetInstanceID());
}

bool AudioClip::Reload()
{
    Cleanup();
    m_Sound = CreateSound();
    if (m_Sound == nullptr)
        return false;
    m_Pending = false;
    bool cutShort = false;
    if (m_Sound->getCutShort(&cutShort) == AudioKit::kOk && cutShort)
    {
        uint32_t milliseconds = 0;
        m_Sound->getLength(&milliseconds, AudioKit::kTimeUnitMs);
        WarningStringObject("The audio clip '" + GetName() + "' has less sound data than its header gives; it plays the " +
                                std::to_string(milliseconds) + " ms there are.",
                            GetInstanceID());
    }
    if (IsStreaming() && !m_UseHardware && !m_StreamWhileDownloading)
        m_StreamInstances.emplace_back(m_Sound, AudioKit::Channel());
    ReadSoundInfo();
    // Such a clip opens a fresh sound for every play.
    if (m_UseHardware && IsStreaming())
    {
        m_Sound->release();
        m_Sound = nullptr;
    }
    return true;
}

bool AudioClip::ReloadAfterSystemRestart()
{
    // Only a clip with a file can be read again, and reading it reloads it as every load does (a
    // second reload would find its bytes gone again); a script's clip is made anew from its callbacks.
    if (m_AudioData.empty() && IsPersistent() && GetPersistentManager().ReloadFromDisk(*this))
        return m_Sound != nullptr || (m_UseHardware && IsStreaming());
    return Reload();
}

int AudioClip::GetRuntimeMemorySize() const
{
    uint32_t kitBytes = 0;
    if (m_Sound != nullptr)
        m_Sound->getMemoryInfo(&kitBytes);
    switch (m_Stream)
    {
    case kDecompressOnLoad: return int(kitBytes);
    case kCompressedInMemory:
        if (m_Type == AudioKit::kSoundTypeOggVorbis)
            return int(m_AudioData.capacity() + kitBytes);
        if (m_Type == 22 || m_Type == 9)
            return int(m_AudioData.capacity());
        return int(kitBytes);
    case kStreamFromFile:
    {
        uint32_t streamBuffer = 0;
        const AudioManager* manager = GetAudioManagerPtr();
        if (manager != nullptr && manager->GetSystem() != nullptr)
            manager->GetSystem()->getStreamBufferSize(&streamBuffer, nullptr);
        return int(streamBuffer);
    }
    default: return 0;
    }
}

AudioKit::Sound* AudioClip::CreateStreamedSound()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return nullptr;
    const char* nameOrData = !m_Resource.path.empty() ? m_Resource.path.c_str()
                                                      : reinterpret_cast<const char*>(m_AudioData.data());
    return manager->CreateFMODSound(nameOrData, FillCreateInfo(), GetMode(), m_UseHardware);
}

void AudioClip::Cleanup()
{
    if (m_StreamInstances.empty())
    {
        if (m_Sound != nullptr)
            m_Sound->release();
    }
    for (auto& [sound, channel] : m_StreamInstances)
    {
        if (channel)
            channel.stop();
        if (sound != nullptr)
            sound->release();
    }
    m_StreamInstances.clear();
    m_Sound = nullptr;
}

AudioKit::Channel AudioClip::CreateChannel()
{
    AudioManager* manager = GetAudioManagerPtr();
    const bool opensPerPlay = m_UseHardware && IsStreaming() && !m_StreamWhileDownloading;
    if (manager == nullptr || (m_Sound == nullptr && !opensPerPlay))
        return AudioKit::Channel();
    AudioKit::Channel channel;
    if (!IsStreaming())
        channel = manager->StartFMODSound(m_Sound, true);
    else if (opensPerPlay)
    {
        if (m_Sound != nullptr)
            m_Sound->release();
        m_Sound = CreateStreamedSound();
        if (m_Sound == nullptr)
            return AudioKit::Channel();
        channel = manager->StartFMODSound(m_Sound, true);
    }
    else if (m_StreamWhileDownloading)
    {
        // Each play reads the download from its start, as far as it has come.
        m_Sound->release();
        m_Sound = CreateSound();
        if (m_Sound == nullptr)
            return AudioKit::Channel();
        channel = manager->StartFMODSound(m_Sound, true);
    }
    else
    {
        // A streamed sound plays once at a time: a finished instance is reused before another opens.
        for (auto& [sound, instanceChannel] : m_StreamInstances)
        {
            m_Sound = sound;
            bool playing = false;
            bool paused = false;
            instanceChannel.isPlaying(&playing);
            if (instanceChannel.getPaused(&paused) == AudioKit::kOk && (playing || paused))
                continue;
            if (instanceChannel)
                if (AudioSource* source = AudioSource::FromChannel(instanceChannel))
                    source->Stop();
            instanceChannel = manager->StartFMODSound(sound, true);
            if (instanceChannel)
            {
                channel = instanceChannel;
                break;
            }
        }
        if (!channel)
        {
            m_Sound = CreateSound();
            if (m_Sound == nullptr)
                return AudioKit::Channel();
            channel = manager->StartFMODSound(m_Sound, true);
            if (channel)
                m_StreamInstances.emplace_back(m_Sound, channel);
        }
    }
    if (channel)
        channel.setMode(m_3D ? AudioKit::kMode3D : AudioKit::kMode2D);
    return channel;
}

bool AudioClip::InitUserClip(const std::string& name, int lengthFrames, int channels, int frequency, bool is3D,
                             bool stream)
{
    // Refused before anything changes, so the clip stays as it was.
    const std::string refusal = UserClipRefusal(lengthFrames, channels, frequency, stream);
    if (!refusal.empty())
    {
        ErrorStringObject("AudioClip.Create: " + refusal, GetInstanceID());
        return false;
    }
    Cleanup();
    m_IsUserClip = true;
    m_UserLength = lengthFrames;
    m_UserStream = stream;
    m_Channels = channels;
    m_Frequency = frequency;
    m_Format = AudioKit::kFormatPcmFloat;
    m_BitsPerSample = 32;
    m_3D = is3D;
    SetName(name);
    m_Sound = CreateSound();
    if (m_Sound != nullptr && IsStreaming())
        m_StreamInstances.emplace_back(m_Sound, AudioKit::Channel());
    return true;
}

bool AudioClip::IsReadyToPlay()
{
    if (!m_CreatedAtRuntime)
        return true;
    if (m_Pending)
        Reload();
    return m_Sound != nullptr;
}

bool AudioClip::InitWWW(WWW* download, bool streamWhileDownloading, int type)
{
    if (download == nullptr)
        return true;
    const std::string url = download->GetUrl();
    if (type == 0)
    {
        type = GetAudioTypeFromExtension(ToLower(PathExtension(url.substr(0, url.find_first_of("?#")))));
        if (type == 0)
        {
            ErrorStringMsg("Unable to determine the audio type from the URL (%s) . Please specify the type.",
                           RedactedURL(url).c_str());
            return false;
        }
    }
    m_Type = type;
    m_WWW = download;
    download->SetAudioClip(this);
    download->Retain();
    m_StreamWhileDownloading = streamWhileDownloading;
    m_CreatedAtRuntime = true;
    Reload();
    return true;
}

bool AudioClip::InitFromSound(AudioKit::Sound* sound)
{
    Cleanup();
    m_Pending = false;
    m_Sound = sound;
    ReadSoundInfo();
    m_Sound->setUserData(this);
    return true;
}

AudioClip::LockedRange AudioClip::LockFrames(uint32_t frames, uint32_t offset) const
{
    LockedRange range;
    AudioKit::SoundFormat format = AudioKit::kFormatNone;
    m_Sound->getFormat(nullptr, &format, nullptr, nullptr);
    range.format = format;
    range.width = uint32_t(BytesPerSample(format));
    if (range.width == 0)
        return range;
    const uint32_t frameBytes = uint32_t(m_Channels) * range.width;
    const AudioKit::Result result = m_Sound->lock(offset * frameBytes, frames * frameBytes, &range.first, &range.second,
                                                  &range.firstBytes, &range.secondBytes);
    if (result != AudioKit::kOk)
        ErrorString(AudioKit::ResultText(result));
    const uint32_t values = frames * uint32_t(m_Channels);
    range.firstValues = std::min(range.firstBytes / range.width, values);
    range.secondValues = std::min(range.secondBytes / range.width, values - range.firstValues);
    return range;
}

void AudioClip::GetData(float* buffer, uint32_t frames, uint32_t offset) const
{
    if (IsStreaming())
    {
        ErrorStringObject("Cannot get data from streamed sample", GetInstanceID());
        return;
    }
    if (m_Sound == nullptr)
        return;
    const LockedRange range = LockFrames(frames, offset);
    if (range.width == 0)
    {
        ErrorString("Conversion from this format NOT supported");
        return;
    }
    const uint32_t capacity = frames * uint32_t(m_Channels) * range.width;
    const auto* firstData = static_cast<const uint8_t*>(range.first);
    const auto* secondData = static_cast<const uint8_t*>(range.second);
    if (secondData != nullptr && range.firstBytes + range.secondBytes > capacity)
        WarningStringMsg("Array can not hold the number of samples (%d)",
                         int(range.firstBytes + range.secondBytes - capacity));
    else if (firstData != nullptr)
    {
        ConvertToFloat(range.format, firstData, firstData + range.firstValues * range.width, buffer);
        if (secondData != nullptr)
            ConvertToFloat(range.format, secondData, secondData + range.secondValues * range.width,
                           buffer + range.firstValues);
    }
    m_Sound->unlock(range.first, range.second, range.firstBytes, range.secondBytes);
}

void AudioClip::SetData(const float* buffer, uint32_t frames, uint32_t offset)
{
    if (IsStreaming())
    {
        ErrorStringObject("Cannot set data on streamed sample", GetInstanceID());
        return;
    }
    if (m_Sound == nullptr)
        return;
    // A NaN has no sample value; the conversion would be undefined.
    std::vector<float> numbers;
    const size_t count = size_t(frames) * size_t(std::max(m_Channels, 0));
    const size_t notNumbers = size_t(std::count_if(buffer, buffer + count, [](float v) { return std::isnan(v); }));
    if (notNumbers > 0)
    {
        WarningStringObject(FormatString("AudioClip.SetData of '%s': %zu of the samples are not numbers; they are written "
                                         "as 0.",
                                         GetName().c_str(), notNumbers),
                            GetInstanceID());
        numbers.assign(buffer, buffer + count);
        std::replace_if(numbers.begin(), numbers.end(), [](float v) { return std::isnan(v); }, 0.0f);
        buffer = numbers.data();
    }
    // A format without a float conversion is left unchanged, silently.
    const LockedRange range = LockFrames(frames, offset);
    if (range.width == 0)
        return;
    if (range.first != nullptr)
        ConvertFromFloat(range.format, buffer, buffer + range.firstValues, static_cast<uint8_t*>(range.first));
    if (range.second != nullptr)
        ConvertFromFloat(range.format, buffer + range.firstValues, buffer + range.firstValues + range.secondValues,
                         static_cast<uint8_t*>(range.second));
    const uint32_t values = frames * uint32_t(m_Channels);
    if (range.firstValues + range.secondValues < values)
        WarningStringMsg("Data too long to fit the audioclip. %i bytes discarded",
                         int((values - range.firstValues - range.secondValues) * range.width));
    m_Sound->unlock(range.first, range.second, range.firstBytes, range.secondBytes);
}

float AudioClip::GetLengthSec() const
{
    uint32_t milliseconds = 0;
    if (m_Sound != nullptr)
        m_Sound->getLength(&milliseconds, AudioKit::kTimeUnitMs);
    return float(milliseconds) / 1000.0f;
}

uint32_t AudioClip::GetSampleCount() const
{
    uint32_t frames = 0;
    if (m_Sound != nullptr)
        m_Sound->getLength(&frames, AudioKit::kTimeUnitPcm);
    return frames;
}

AudioKit::Result AudioClip::ScriptPCMReadCallback(AudioKit::Sound* sound, void* data, uint32_t length)
{
    AudioClip* clip = ClipOfSound(sound);
    if (clip != nullptr && s_ScriptReader != nullptr)
        s_ScriptReader(*clip, static_cast<float*>(data), length / 4);
    return AudioKit::kOk;
}

AudioKit::Result AudioClip::ScriptPCMSetPositionCallback(AudioKit::Sound* sound, int32_t, uint32_t position,
                                                         AudioKit::TimeUnit)
{
    AudioClip* clip = ClipOfSound(sound);
    if (clip != nullptr && s_ScriptPositionSetter != nullptr)
        s_ScriptPositionSetter(*clip, int32_t(position));
    return AudioKit::kOk;
}
