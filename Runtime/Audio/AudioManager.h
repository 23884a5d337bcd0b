#pragma once

// AudioManager: the global manager that owns the audio kit's system for the
// life of the player. It holds the project's audio settings, brings the kit
// up with its fallbacks, keeps the live sources and listeners, starts delayed
// plays on the mixer clock, pauses all audio and makes the clips' kit sounds.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Platform/AudioKit/AudioKit.h"
#include "Platform/AudioKit/WavWriter.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/LinkedList.h"

class AudioClip;
class AudioSource;
class AudioListener;
class AudioReverbZone;
class WWW;

namespace Zorvo
{
class GameObject;
}

enum AudioVelocityUpdateMode
{
    kVelocityUpdateAutomatic = 0,
    kVelocityUpdateFixedStep = 1,
    kVelocityUpdateEveryFrame = 2
};

// How the player wants its sound: a real device, or the loopback device mixed
// one block per frame (tests) or, with mixFollowsFrameTime, the real time
// each frame stands for (the player's headless runs), so that the sound keeps
// pace with the frames; a file that receives everything mixed; and a WAV file
// heard as the only microphone. Set before the manager brings the kit up.
struct AudioOutputOptions
{
    bool realDevice = false;
    std::string mixFile;
    std::string microphoneFile;
    bool mixFollowsFrameTime = false;
};
void SetAudioOutputOptions(const AudioOutputOptions& options);

class AudioManager : public GlobalGameManager
{
    ZORVO_DECLARE_OBJECT_CLASS(AudioManager, GlobalGameManager, 11, false)
    ZORVO_DECLARE_SERIALIZE(AudioManager)
public:
    explicit AudioManager(MemoryLabel label);
    ~AudioManager() override;

    static void InitializeClass() {}
    static void CleanupClass() {}

    void AfterLoad(int mode) override;

    bool InitFMOD();
    void CloseFMOD();
    void ReloadFMODSounds();

    int GetSpeakerMode() const { return m_SpeakerMode; }
    void SetSpeakerMode(int mode);
    // The project's speaker mode as stored, without touching the kit.
    void SetStoredSpeakerMode(int mode) { m_SpeakerMode = mode; }
    int GetDriverSpeakerMode() const { return m_DriverSpeakerMode; }
    int GetActiveSpeakerMode() const { return m_ActiveSpeakerMode; }
    void SetVolume(float volume);
    float GetVolume() const { return m_ListenerVolume; }
    void SetPause(bool pause);
    bool GetPause() const { return m_IsPaused; }
    float GetRolloffScale() const { return m_RolloffScale; }
    void SetRolloffScale(float scale) { m_RolloffScale = scale; }
    float GetDopplerFactor() const { return m_DopplerFactor; }
    void SetDopplerFactor(float factor) { m_DopplerFactor = factor; }
    float GetSpeedOfSound() const { return m_SpeedOfSound; }
    void SetSpeedOfSound(float speed) { m_SpeedOfSound = speed; }
    float GetProjectVolume() const { return m_Volume; }
    void SetProjectVolume(float volume) { m_Volume = volume; }
    int GetDSPBufferSize() const { return m_DSPBufferSize; }
    void SetDSPBufferSize(int size) { m_DSPBufferSize = size; }
    // Restart the kit with a new output rate or mixer buffer; a refused value is
    // reported and the kit starts again with what it had.
    void ChangeOutputSampleRate(int rate);
    void ChangeDSPBufferSize(int length, int count);
    // The kit's mixer buffer length and count; false, with the kit's text logged, on failure.
    bool GetKitDSPBufferSize(int& length, int& count) const;
    // The mixer's output rate in Hz; 0 without a system.
    int GetOutputSampleRate() const;
    // The mixer clock in output samples; 0 without a system.
    uint64_t GetDSPClock() const;

    void AddSource(AudioSource& source);
    void RemoveSource(AudioSource& source);
    void ScheduleSource(AudioSource& source, uint64_t delay);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    AudioListener* GetListener();
    void AddReverbZone(AudioReverbZone& zone);
    void RemoveReverbZone(AudioReverbZone& zone);
    void UpdateListener(const Vector3f& position, const Vector3f& velocity, const Vector3f& up, const Vector3f& forward);
    static AudioVelocityUpdateMode GetAutomaticUpdateMode(Zorvo::GameObject& gameObject);

    void Update();
    void FixedUpdate();

    AudioKit::Sound* CreateFMODSound(const char* nameOrData, AudioKit::CreateSoundExInfo info, uint32_t mode,
                                     bool useHardware);
    // A sound reading a download's bytes as they arrive; null without a system or when the kit refuses it.
    AudioKit::Sound* CreateFMODSoundFromWWW(WWW* download, bool is3D, int type, int format, int frequency, int channels,
                                            bool isStream);
    AudioKit::Channel StartFMODSound(AudioKit::Sound* sound, bool paused);

    AudioKit::System* GetSystem() const { return m_FMODSystem; }
    AudioKit::ChannelGroup* GetMasterGroup() const { return m_MasterGroup; }
    AudioKit::ChannelGroup* GetIgnoreListenerVolumeGroup() const { return m_IgnoreListenerVolumeGroup; }

    // Microphones: unique device names mapped to the kit's recording drivers,
    // each call but the device list taking a driver index. The list and the
    // start of a recording need the user's consent to microphone use.
    std::vector<std::string> GetRecordDevices();
    int GetMicrophoneDeviceIDFromName(const std::string& name);
    // A new clip named "Microphone" that the driver records into; null when it cannot start.
    AudioClip* StartRecording(int deviceID, bool loop, int lengthSec, int frequency);
    bool EndRecording(int deviceID);
    bool IsRecording(int deviceID) const;
    int GetRecordPosition(int deviceID) const;
    void GetRecordDeviceCaps(int deviceID, int& minFrequency, int& maxFrequency) const;
    static bool IsMicrophoneAuthorized();

    // Whether a source's nodes sit in the started or the scheduled list; for tests.
    bool IsSourceListed(const AudioSource& source) const;
    bool IsSourceScheduled(const AudioSource& source) const;

private:
    bool InitDevice();
    void ProcessScheduledSources();
    // Logs message followed by the kit's text when result is a failure; true on success.
    static bool CheckKit(AudioKit::Result result, const char* message, bool warning = false);
    // Reports "message. result=code (kit's text)" as an error.
    static void LogFMODError(const char* message, AudioKit::Result result);
    AudioKit::Sound* StartRecordingSound(int deviceID, int lengthSec, int frequency);

    float m_Volume = 1.0f;
    float m_ListenerVolume = 1.0f;
    float m_RolloffScale = 1.0f;
    bool m_IsPaused = false;
    List<AudioSource> m_Sources;
    List<AudioSource> m_PausedSources;
    List<AudioListener> m_Listeners;
    List<AudioReverbZone> m_ReverbZones;
    List<AudioSource> m_ScheduledSources;
    float m_SpeedOfSound = 347.0f;
    float m_DopplerFactor = 1.0f;
    AudioKit::System* m_FMODSystem = nullptr;
    AudioKit::ChannelGroup* m_MasterGroup = nullptr;
    AudioKit::ChannelGroup* m_IgnoreListenerVolumeGroup = nullptr;
    int m_SpeakerMode = AudioKit::kSpeakerModeStereo;
    int m_ActiveSpeakerMode = AudioKit::kSpeakerModeStereo;
    int m_DriverSpeakerMode = AudioKit::kSpeakerModeStereo;
    int m_DSPBufferSize = 0;
    AudioKit::WavWriter m_MixWriter;
    // The frames' real time that the headless mix has followed, and the sample frames mixed for it at the rate.
    double m_MixedSeconds = 0.0;
    uint64_t m_MixedFrames = 0;
    int m_MixedRate = 0;
    std::map<std::string, int32_t> m_MicrophoneDeviceIDs;
};

AudioManager& GetAudioManager();
AudioManager* GetAudioManagerPtr();

template<class TransferFunction>
void AudioManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Volume, "m_Volume", 2048);
    transfer.Transfer(m_RolloffScale, "Rolloff Scale");
    transfer.Transfer(m_SpeedOfSound, "m_SpeedOfSound");
    transfer.Transfer(m_DopplerFactor, "Doppler Factor");
    transfer.TransferWithTypeString(m_SpeakerMode, "Default Speaker Mode", "SInt32", 0);
    transfer.Transfer(m_DSPBufferSize, "m_DSPBufferSize");
}

ZORVO_DECLARE_CLASS_REGISTRATION(AudioManager);
