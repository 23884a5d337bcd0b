#pragma once

// AudioSource: the component that plays sound at its game object's position.
// It plays its clip on one main kit channel, started on the mixer clock after
// an optional delay, and further clips once each on extra channels; every
// channel gets its position, velocity and distance curves as the object moves.

#include <cstdint>
#include <vector>

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Utilities/LinkedList.h"

enum AudioRolloffMode
{
    kRolloffInverseDistance = 0,
    kRolloffLinear = 1,
    kRolloffCustomCurve = 2
};

class AudioSource : public AudioBehaviour
{
    ZORVO_DECLARE_OBJECT_CLASS(AudioSource, AudioBehaviour, 82, false)
    ZORVO_DECLARE_SERIALIZE(AudioSource)
public:
    explicit AudioSource(MemoryLabel label);
    ~AudioSource() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(int operation) override;
    void Update() override;
    void FixedUpdate() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

    // delay in mixer samples.
    void Play(uint64_t delay = 0);
    void Stop();
    void Pause();
    void PlayOneShot(AudioClip& clip, float volumeScale);
    bool IsPlaying() const;
    void PauseOneShots();
    void UnpauseOneShots();
    void Cleanup();
    // Puts the filter units of the game object at the head of the wet group's chain.
    void ApplyFilters();

    AudioClip* GetAudioClip() const { return m_AudioClip; }
    void SetAudioClip(AudioClip* clip);
    float GetTime() const;
    void SetTime(float seconds);
    uint32_t GetTimeSamples() const;
    void SetTimeSamples(uint32_t samples);
    AudioKit::Result GetOutputData(float* values, int32_t count, int32_t channelOffset) const;
    AudioKit::Result GetSpectrumData(float* values, int32_t count, int32_t channelOffset, int32_t window) const;

    float GetVolume() const { return m_Volume; }
    void SetVolume(float volume);
    float GetPitch() const { return m_Pitch; }
    void SetPitch(float pitch);
    float GetPan() const { return m_Pan2D; }
    void SetPan(float pan);
    bool GetMute() const { return m_Mute; }
    void SetMute(bool mute);
    int GetPriority() const { return m_Priority; }
    void SetPriority(int priority);
    float GetDopplerLevel() const { return m_DopplerLevel; }
    void SetDopplerLevel(float level);
    bool GetLoop() const { return m_Loop; }
    void SetLoop(bool loop);
    float GetMinDistance() const { return m_MinDistance; }
    void SetMinDistance(float distance);
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetMaxDistance(float distance);
    bool GetBypassEffects() const { return m_BypassEffects; }
    void SetBypassEffects(bool bypass);
    bool GetIgnoreListenerVolume() const { return m_IgnoreListenerVolume; }
    void SetIgnoreListenerVolume(bool ignore);
    float GetPanLevel() const;
    void SetPanLevel(float level);
    float GetSpread() const;
    void SetSpread(float spread);
    int GetRolloffMode() const { return m_RolloffMode; }
    void SetRolloffMode(int mode);
    bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    int GetVelocityUpdateMode() const { return m_VelocityUpdateMode; }
    void SetVelocityUpdateMode(int mode) { m_VelocityUpdateMode = mode; }
    void SetConeInsideAngle(float angle);
    void SetConeOutsideAngle(float angle);
    void SetConeOutsideVolume(float volume);
    AnimationCurve<float>& GetRolloffCustomCurve() { return m_RolloffCustomCurve; }

    // The gain of distance d under the source's rolloff mode.
    float EvaluateRolloff(float distance);
    // The source a kit channel plays for (a main or a one-shot channel), or null.
    static AudioSource* FromChannel(AudioKit::Channel channel);
    // The kit's 3D rolloff callback.
    static float RolloffCallback(AudioKit::Channel channel, float distance);

    ListNode<AudioSource>& GetNode() { return m_Node; }
    ListNode<AudioSource>& GetScheduledNode() { return m_ScheduledNode; }
    AudioKit::Channel GetChannel() const { return m_Channel; }
    bool GetPausedFlag() const { return m_Paused; }
    void SetScheduledDelay(uint64_t delay) { m_ScheduledDelay = delay; }
    uint64_t GetScheduledDelay() const { return m_ScheduledDelay; }

private:
    // The record's address is tagged in bit 0 as a channel's user data, so it must be even.
    struct alignas(8) OneShot
    {
        AudioKit::Channel channel;
        AudioClip* clip = nullptr;
        float volumeScale = 1.0f;
        AudioSource* source = nullptr;
    };

    // False, with an error naming the property, for NaN, and for infinities when only finite values will do.
    bool AcceptNumber(float value, const char* property, bool finiteOnly) const;
    // A position of the clip: past its end is its end.
    uint32_t WithinClip(uint32_t samples) const;
    void SetupGroups();
    void ReleaseGroups();
    // Without a clip, the script filter first on the game object is played as the source's sound.
    void PlayFirstScriptFilter(AudioKit::System& system);
    // Takes the played script filter's unit out and tells its filter it is no longer played.
    void ForgetPlayingDSP();
    void AssignChannelGroup(AudioKit::Channel channel);
    void ApplyParameters();
    void UpdateChannels();
    bool Update3D(AudioKit::Channel channel, const Vector3f& position, const Vector3f& velocity);
    // A low-pass filter's level curve of more than one key sets its cutoff from the distance x (over the maximum).
    void DriveLowPass(float x);
    // Runs the channel update when the resolved update mode is the step's mode.
    void UpdateAtStep(int stepMode);
    Vector3f CurrentVelocity(const Vector3f& position) const;
    bool IsActiveAndEnabled() const;
    template<class Call>
    void ForEachChannel(Call call);
    static void Report(AudioKit::Result result);

    AnimationCurve<float> m_PanLevelCustomCurve;
    AnimationCurve<float> m_SpreadCustomCurve;
    AnimationCurve<float> m_RolloffCustomCurve;
    float m_ConeInsideAngle = 360.0f;
    float m_ConeOutsideAngle = 360.0f;
    float m_ConeOutsideVolume = 1.0f;
    int m_Priority = 128;
    float m_DopplerLevel = 1.0f;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 500.0f;
    float m_Pan2D = 0.0f;
    float m_Pitch = 1.0f;
    float m_Volume = 1.0f;
    int m_RolloffMode = kRolloffInverseDistance;
    bool m_Loop = false;
    bool m_Mute = false;
    bool m_BypassEffects = false;
    std::vector<OneShot*> m_OneShots;
    PPtr<AudioClip> m_AudioClip;
    ListNode<AudioSource> m_Node;
    AudioKit::Channel m_Channel;
    ListNode<AudioSource> m_ScheduledNode;
    uint64_t m_ScheduledDelay = 0;
    AudioKit::ChannelGroup* m_DryGroup = nullptr;
    AudioKit::ChannelGroup* m_WetGroup = nullptr;
    bool m_IgnoreListenerVolume = false;
    bool m_PlayOnAwake = true;
    int m_VelocityUpdateMode = 0;
    Vector3f m_LastPosition = Vector3f::zero;
    uint32_t m_PendingSamples = 0;
    bool m_Paused = true;
    AudioKit::DSP* m_PlayingDSP = nullptr;
};

template<class TransferFunction>
void AudioSource::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_AudioClip, "m_audioClip");
    transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake", 2048);
    transfer.Align();
    transfer.Transfer(m_Volume, "m_Volume");
    transfer.Transfer(m_Pitch, "m_Pitch");
    transfer.Transfer(m_Loop, "Loop");
    transfer.Transfer(m_Mute, "Mute");
    transfer.Align();
    transfer.Transfer(m_Priority, "Priority");
    transfer.Transfer(m_DopplerLevel, "DopplerLevel");
    transfer.Transfer(m_MinDistance, "MinDistance");
    transfer.Transfer(m_MaxDistance, "MaxDistance");
    transfer.Transfer(m_Pan2D, "Pan2D");
    transfer.TransferWithTypeString(m_RolloffMode, "rolloffMode", "SInt32", 0);
    transfer.Transfer(m_BypassEffects, "BypassEffects");
    transfer.Align();
    transfer.Transfer(m_RolloffCustomCurve, "rolloffCustomCurve");
    transfer.Transfer(m_PanLevelCustomCurve, "panLevelCustomCurve");
    transfer.Transfer(m_SpreadCustomCurve, "spreadCustomCurve");
}

ZORVO_DECLARE_CLASS_REGISTRATION(AudioSource);
