#include "Runtime/Audio/AudioManager.h"

#include <cmath>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/WebStreamFile.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(AudioManager, "Runtime/Audio/AudioManager")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(AudioManager)

namespace
{
constexpr int kRigidbodyClassID = 54;
constexpr int kMaxChannels = 100;

AudioOutputOptions& OutputOptions()
{
    static AudioOutputOptions options;
    return options;
}

AudioKit::Vector KitVector(const Vector3f& v)
{
    return AudioKit::Vector{v.x, v.y, v.z};
}

// The kit's notice that the list of output devices changed falls back to the first device.
AudioKit::Result SystemCallback(AudioKit::System* system, int32_t type, void*, void*)
{
    if (type != AudioKit::kSystemCallbackDeviceListChanged)
        return AudioKit::kOk;
    int32_t count = 0;
    AudioKit::Result result = system->getNumDrivers(&count);
    if (result != AudioKit::kOk || count == 0)
        return result;
    result = system->setDriver(0);
    if (result != AudioKit::kOk)
        ErrorStringMsg("FMOD failed to initialize default device...(%s)", AudioKit::ResultText(result));
    return result;
}

// Members may leave the list, or move to another, while they are visited.
template<class T, class Call>
void ForEachListed(List<T>& list, Call call)
{
    SafeListIteration<T> iteration(list);
    iteration.Begin();
    while (iteration.Next())
        call(*iteration.GetCurrent());
}

template<class T, class Call>
void ForEachObject(Call call)
{
    std::vector<int> ids;
    Object::FindAllDerivedObjects(T::kClassID, &ids, false);
    for (int id : ids)
        if (T* object = CastObject<T>(Object::IDToPointer(id)))
            call(*object);
}
} // namespace

void SetAudioOutputOptions(const AudioOutputOptions& options)
{
    OutputOptions() = options;
}

AudioManager* GetAudioManagerPtr()
{
    return CastObject<AudioManager>(GetManagerFromContext(ManagerContext::kAudioManager));
}

AudioManager& GetAudioManager()
{
    return *GetAudioManagerPtr();
}

AudioManager::AudioManager(MemoryLabel label) : GlobalGameManager(label) {}

AudioManager::~AudioManager()
{
    CloseFMOD();
    if (m_FMODSystem != nullptr)
        m_FMODSystem->release();
    m_FMODSystem = nullptr;
    m_MixWriter.close();
    for (List<AudioSource>* list : {&m_Sources, &m_PausedSources, &m_ScheduledSources})
        list->clear();
    m_Listeners.clear();
    m_ReverbZones.clear();
    m_MicrophoneDeviceIDs.clear();
}

bool AudioManager::CheckKit(AudioKit::Result result, const char* message, bool warning)
{
    if (result == AudioKit::kOk)
        return true;
    const std::string text = std::string(message) + AudioKit::ResultText(result);
    if (warning)
        WarningString(text);
    else
        ErrorString(text);
    return false;
}

bool AudioManager::InitFMOD()
{
    if (m_FMODSystem == nullptr && !CheckKit(AudioKit::System_Create(&m_FMODSystem), "FMOD failed to initialize ... "))
        return false;
    const AudioOutputOptions& options = OutputOptions();
    if (!options.microphoneFile.empty() && m_FMODSystem->setRecordFile(options.microphoneFile.c_str()) != AudioKit::kOk)
        ErrorStringMsg("Cannot hear the microphone file '%s'", options.microphoneFile.c_str());
    if (!InitDevice())
        return false;
    if (!CheckKit(m_FMODSystem->setStreamBufferSize(64000, AudioKit::kTimeUnitRawBytes),
                  "FMOD failed to initialize ... ") ||
        !CheckKit(m_FMODSystem->setCallback(&SystemCallback), "FMOD failed to setup system callbacks ... ") ||
        !CheckKit(m_FMODSystem->set3DRolloffCallback(&AudioSource::RolloffCallback),
                  "FMOD failed to setup channel callbacks ... ") ||
        !CheckKit(m_FMODSystem->getMasterChannelGroup(&m_MasterGroup), "FMOD failed to setup channel groups ... ") ||
        !CheckKit(m_FMODSystem->createChannelGroup(nullptr, &m_IgnoreListenerVolumeGroup),
                  "FMOD failed to setup channel groups ... "))
        return false;
    m_IgnoreListenerVolumeGroup->setVolume(1.0f);
    m_ActiveSpeakerMode = m_SpeakerMode;
    // One file for the whole run: a restart of the kit goes on writing it in the layout it was opened
    // with, unless the output rate changed, which no header of one file could tell.
    if (!options.mixFile.empty())
    {
        int32_t rate = 0;
        int32_t channels = 0;
        m_FMODSystem->getSoftwareFormat(&rate, nullptr, &channels, nullptr);
        if (m_MixWriter.isOpen() && m_MixWriter.sampleRate() != rate)
        {
            WarningStringMsg("The mixed sound in '%s' starts again: the output rate is now %d Hz",
                             options.mixFile.c_str(), rate);
            m_MixWriter.close();
        }
        if (!m_MixWriter.isOpen() && !m_MixWriter.open(options.mixFile, rate, channels))
            ErrorStringMsg("Cannot write the mixed sound to '%s'", options.mixFile.c_str());
    }
    if (m_MixWriter.isOpen())
        m_FMODSystem->setMixTap(m_MixWriter.tap());
    return true;
}

bool AudioManager::InitDevice()
{
    const AudioOutputOptions& options = OutputOptions();
    // Headless runs mix on the loopback device as the frames ask, so a run sounds the same every time.
    if (!options.realDevice)
        m_FMODSystem->setOutput(AudioKit::kOutputLoopbackNRT);
    int32_t count = 0;
    if (!CheckKit(m_FMODSystem->getNumDrivers(&count), "FMOD failed to getting number of drivers fails ... "))
        return false;
    if (count == 0 &&
        !CheckKit(m_FMODSystem->setOutput(AudioKit::kOutputNoSound), "FMOD failed to initialize nosound device... "))
        return false;
    char name[256] = {};
    m_FMODSystem->getDriver(0, name, sizeof name);
    AudioKit::SpeakerMode driverMode = AudioKit::kSpeakerModeStereo;
    if (!CheckKit(m_FMODSystem->getDriverCaps(0, nullptr, nullptr, &driverMode),
                  "FMOD failed to get driver capabilities ... "))
        return false;
    m_DriverSpeakerMode = driverMode;
    m_ActiveSpeakerMode = m_SpeakerMode;
    if (m_DriverSpeakerMode < m_SpeakerMode && m_SpeakerMode != 7)
        m_ActiveSpeakerMode = m_DriverSpeakerMode;
    CheckKit(m_FMODSystem->setSpeakerMode(static_cast<AudioKit::SpeakerMode>(m_ActiveSpeakerMode)),
             "FMOD failed to set speaker mode ... ", true);
    if (m_DSPBufferSize != 0 && !CheckKit(m_FMODSystem->setDSPBufferSize(uint32_t(m_DSPBufferSize), 4),
                                          "FMOD failed to set DSP Buffer size ... "))
        return false;
    return CheckKit(m_FMODSystem->init(kMaxChannels, 0, nullptr), "FMOD failed to initialize ... ");
}

void AudioManager::CloseFMOD()
{
    if (m_FMODSystem == nullptr)
        return;
    ForEachObject<AudioSource>([](AudioSource& source) { source.Cleanup(); });
    ForEachObject<AudioListener>([](AudioListener& listener) { listener.ReleaseFilterDSPs(); });
    // A filter makes its unit on activation even where no source or listener chains it, and the kit owns the units.
    ForEachObject<AudioFilter>([](AudioFilter& filter) { filter.ReleaseDSP(); });
    AudioCustomFilter::ReleaseAllDSPs();
    ForEachObject<AudioReverbZone>([](AudioReverbZone& zone) { zone.ReleaseReverb(); });
    for (AudioKit::ChannelGroup** group : {&m_IgnoreListenerVolumeGroup, &m_MasterGroup})
    {
        if (*group != nullptr)
            (*group)->release();
        *group = nullptr;
    }
    ForEachObject<AudioClip>([](AudioClip& clip) { clip.Cleanup(); });
    m_FMODSystem->setMixTap(nullptr);
    m_FMODSystem->close();
}

void AudioManager::ReloadFMODSounds()
{
    CloseFMOD();
    InitFMOD();
    ForEachObject<AudioClip>([](AudioClip& clip) { clip.ReloadAfterSystemRestart(); });
    ForEachObject<AudioSource>([](AudioSource& source) { source.AfterLoad(0); });
    ForEachListed(m_Listeners, [](AudioListener& listener) { listener.ApplyFilters(); });
    ForEachListed(m_ReverbZones, [](AudioReverbZone& zone) { zone.Init(); });
}

void AudioManager::ChangeOutputSampleRate(int rate)
{
    if (m_FMODSystem == nullptr || rate == GetOutputSampleRate())
        return;
    CloseFMOD();
    if (m_FMODSystem->setSoftwareFormat(rate, AudioKit::kFormatPcm16, 0, 6) != AudioKit::kOk)
        ErrorStringMsg("%dHz is an invalid output samplerate for this platform", rate);
    ReloadFMODSounds();
}

void AudioManager::ChangeDSPBufferSize(int length, int count)
{
    if (m_FMODSystem == nullptr)
        return;
    CloseFMOD();
    if (m_FMODSystem->setDSPBufferSize(uint32_t(length), count) != AudioKit::kOk)
        ErrorStringMsg("DSP ringbuffer of %d samples (x %d) is invalid for this platform", length, count);
    ReloadFMODSounds();
}

bool AudioManager::GetKitDSPBufferSize(int& length, int& count) const
{
    uint32_t kitLength = 0;
    int32_t kitCount = 0;
    const AudioKit::Result result =
        m_FMODSystem != nullptr ? m_FMODSystem->getDSPBufferSize(&kitLength, &kitCount) : AudioKit::kErrUninitialized;
    if (result != AudioKit::kOk)
    {
        ErrorString(AudioKit::ResultText(result));
        return false;
    }
    length = int(kitLength);
    count = kitCount;
    return true;
}

void AudioManager::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    if (m_FMODSystem == nullptr)
    {
        InitFMOD();
        m_IsPaused = false;
        if (m_FMODSystem == nullptr)
            return;
        // Clips loaded before the kit was up get their sounds now.
        ForEachObject<AudioClip>([](AudioClip& clip) {
            if (clip.GetSound() == nullptr)
                clip.Reload();
        });
    }
    if (m_ActiveSpeakerMode != m_SpeakerMode)
    {
        ReloadFMODSounds();
        if (m_FMODSystem == nullptr)
            return;
    }
    m_ListenerVolume = m_Volume;
    if (m_FMODSystem->getMasterChannelGroup(&m_MasterGroup) == AudioKit::kOk)
        m_MasterGroup->setVolume(m_ListenerVolume);
    m_FMODSystem->set3DSettings(m_DopplerFactor, 1.0f, m_RolloffScale);
}

void AudioManager::SetSpeakerMode(int mode)
{
    m_SpeakerMode = mode;
    if (m_SpeakerMode != m_ActiveSpeakerMode)
        ReloadFMODSounds();
}

void AudioManager::SetVolume(float volume)
{
    if (std::isnan(volume))
    {
        ErrorString("AudioListener.volume must be a number, not NaN; it keeps its value.");
        return;
    }
    if (m_FMODSystem == nullptr || m_MasterGroup == nullptr)
        return;
    m_MasterGroup->setVolume(volume);
    m_ListenerVolume = volume;
}

void AudioManager::SetPause(bool pause)
{
    m_IsPaused = pause;
    if (pause)
    {
        ForEachListed(m_Sources, [this](AudioSource& source) {
            if (source.IsPlaying())
            {
                source.Pause();
                m_PausedSources.push_back(source.GetNode());
            }
            source.PauseOneShots();
        });
        return;
    }
    while (!m_PausedSources.empty())
        (*m_PausedSources.front()).Play(0);
    ForEachListed(m_Sources, [](AudioSource& source) { source.UnpauseOneShots(); });
}

int AudioManager::GetOutputSampleRate() const
{
    int32_t rate = 0;
    if (m_FMODSystem != nullptr)
        m_FMODSystem->getSoftwareFormat(&rate, nullptr, nullptr, nullptr);
    return rate;
}

uint64_t AudioManager::GetDSPClock() const
{
    uint32_t hi = 0;
    uint32_t lo = 0;
    if (m_FMODSystem != nullptr)
        m_FMODSystem->getDSPClock(&hi, &lo);
    return (uint64_t(hi) << 32) | lo;
}

void AudioManager::AddSource(AudioSource& source)
{
    m_Sources.push_back(source.GetNode());
}

void AudioManager::RemoveSource(AudioSource& source)
{
    source.GetNode().Unlink();
    source.GetScheduledNode().Unlink();
}

void AudioManager::ScheduleSource(AudioSource& source, uint64_t delay)
{
    source.GetNode().Unlink();
    source.SetScheduledDelay(delay);
    m_ScheduledSources.push_back(source.GetScheduledNode());
}

bool AudioManager::IsSourceListed(const AudioSource& source) const
{
    return const_cast<AudioSource&>(source).GetNode().IsInList();
}

bool AudioManager::IsSourceScheduled(const AudioSource& source) const
{
    return const_cast<AudioSource&>(source).GetScheduledNode().IsInList();
}

void AudioManager::AddListener(AudioListener& listener)
{
    m_Listeners.push_back(listener.GetNode());
}

void AudioManager::RemoveListener(AudioListener& listener)
{
    listener.GetNode().Unlink();
}

void AudioManager::AddReverbZone(AudioReverbZone& zone)
{
    m_ReverbZones.push_back(zone.GetNode());
}

void AudioManager::RemoveReverbZone(AudioReverbZone& zone)
{
    zone.GetNode().Unlink();
}

AudioListener* AudioManager::GetListener()
{
    return m_Listeners.empty() ? nullptr : m_Listeners.back().GetData();
}

void AudioManager::UpdateListener(const Vector3f& position, const Vector3f& velocity, const Vector3f& up,
                                  const Vector3f& forward)
{
    if (m_FMODSystem == nullptr)
        return;
    const AudioKit::Vector kitPosition = KitVector(position);
    const AudioKit::Vector kitVelocity = KitVector(velocity);
    const AudioKit::Vector kitForward = KitVector(forward);
    const AudioKit::Vector kitUp = KitVector(up);
    m_FMODSystem->set3DListenerAttributes(0, &kitPosition, &kitVelocity, &kitForward, &kitUp);
}

AudioVelocityUpdateMode AudioManager::GetAutomaticUpdateMode(Zorvo::GameObject& gameObject)
{
    for (Transform* transform = static_cast<Transform*>(gameObject.FindComponent(Transform::kClassID)); transform != nullptr;
         transform = transform->GetParent())
        if (transform->GetGameObject().FindComponent(kRigidbodyClassID) != nullptr)
            return kVelocityUpdateFixedStep;
    return kVelocityUpdateEveryFrame;
}

void AudioManager::ProcessScheduledSources()
{
    m_FMODSystem->lockDSP();
    const uint64_t clock = GetDSPClock();
    while (!m_ScheduledSources.empty())
    {
        AudioSource& source = *m_ScheduledSources.front();
        AudioKit::Channel channel = source.GetChannel();
        if (source.GetScheduledDelay() != 0)
        {
            const uint64_t start = clock + source.GetScheduledDelay();
            channel.setDelay(AudioKit::kDelayDspClockStart, uint32_t(start >> 32), uint32_t(start));
        }
        channel.setPaused(source.GetPausedFlag());
        source.GetScheduledNode().Unlink();
        m_Sources.push_back(source.GetNode());
    }
    m_FMODSystem->unlockDSP();
}

void AudioManager::Update()
{
    if (m_FMODSystem == nullptr)
        return;
    ProcessScheduledSources();
    ForEachListed(m_Listeners, [](AudioListener& listener) { listener.Update(); });
    ForEachListed(m_Sources, [](AudioSource& source) { source.Update(); });
    ForEachListed(m_ReverbZones, [](AudioReverbZone& zone) { zone.Update(); });
    const AudioOutputOptions& options = OutputOptions();
    const TimeManager* time = GetTimeManagerPtr();
    if (!options.mixFollowsFrameTime || options.realDevice || time == nullptr)
    {
        m_FMODSystem->update();
        return;
    }
    // The frames' time so far, rounded to sample frames at the rate: the mix
    // keeps pace with the frames however long they are, and never drifts.
    const int rate = GetOutputSampleRate();
    if (rate != m_MixedRate)
    {
        m_MixedRate = rate;
        m_MixedSeconds = 0.0;
        m_MixedFrames = 0;
    }
    m_MixedSeconds += time->GetUnscaledDeltaTime();
    const uint64_t target = static_cast<uint64_t>(std::llround(m_MixedSeconds * rate));
    m_FMODSystem->update(static_cast<uint32_t>(target - m_MixedFrames));
    m_MixedFrames = target;
}

void AudioManager::FixedUpdate()
{
    if (m_FMODSystem == nullptr)
        return;
    ForEachListed(m_Listeners, [](AudioListener& listener) { listener.FixedUpdate(); });
    ForEachListed(m_Sources, [](AudioSource& source) { source.FixedUpdate(); });
}

AudioKit::Sound* AudioManager::CreateFMODSound(const char* nameOrData, AudioKit::CreateSoundExInfo info, uint32_t mode,
                                               bool)
{
    if (m_FMODSystem == nullptr)
        return nullptr;
    if ((mode & AudioKit::kModeCreateStream) != 0 && info.suggestedSoundType == AudioKit::kSoundTypeMpeg)
        info.suggestedSoundType = AudioKit::kSoundTypeAudioQueue;
    AudioKit::Sound* sound = nullptr;
    AudioKit::Result result = m_FMODSystem->createSound(nameOrData, mode, &info, &sound);
    if (result == AudioKit::kErrFormat)
    {
        info.suggestedSoundType = AudioKit::kSoundTypeMpeg;
        result = m_FMODSystem->createSound(nameOrData, mode, &info, &sound);
    }
    if (result != AudioKit::kOk)
        return nullptr;
    sound->setMode(AudioKit::kModeLoopOff);
    return sound;
}

AudioKit::Sound* AudioManager::CreateFMODSoundFromWWW(WWW* download, bool is3D, int type, int format, int frequency,
                                                      int channels, bool isStream)
{
    if (m_FMODSystem == nullptr)
        return nullptr;
    AudioKit::CreateSoundExInfo info;
    info.suggestedSoundType = static_cast<AudioKit::SoundType>(type);
    info.format = static_cast<AudioKit::SoundFormat>(format);
    info.defaultFrequency = frequency;
    info.numChannels = channels;
    info.userData = download;
    info.fileOpen = &WebStreamFile::Open;
    info.fileClose = &WebStreamFile::Close;
    info.fileRead = &WebStreamFile::Read;
    info.fileSeek = &WebStreamFile::Seek;
    uint32_t mode = (isStream ? 0x80u : 0x100u) | (is3D ? 0x50u : 0x48u);
    mode |= type == AudioKit::kSoundTypeMpeg ? 0x4008002u : 0x6000002u;
    if (type == AudioKit::kSoundTypeRaw)
        mode |= 0x1000u;
    AudioKit::Sound* sound = nullptr;
    if (m_FMODSystem->createSound(reinterpret_cast<const char*>(download), mode, &info, &sound) != AudioKit::kOk)
        return nullptr;
    sound->setMode(AudioKit::kModeLoopOff);
    return sound;
}

AudioKit::Channel AudioManager::StartFMODSound(AudioKit::Sound* sound, bool paused)
{
    AudioKit::Channel channel;
    if (m_FMODSystem == nullptr || m_FMODSystem->playSound(-1, sound, paused, &channel) != AudioKit::kOk)
        return AudioKit::Channel();
    return channel;
}
