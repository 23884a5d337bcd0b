#include "Runtime/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/SaturatedCount.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/SettingValueCheck.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(AudioSource, "Runtime/Audio/AudioSource")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(AudioSource)

namespace
{
constexpr uintptr_t kOneShotTag = 1;

AudioKit::Vector KitVector(const Vector3f& v)
{
    return AudioKit::Vector{v.x, v.y, v.z};
}

void SetSingleKey(AnimationCurve<float>& curve, float value)
{
    const Keyframe<float> key(0.0f, value, 0.0f, 0.0f);
    curve.AssignKeys(&key, &key + 1);
    curve.ResetEvaluationCache();
}

// A curve read at x held inside its keys' time range; a single key is read directly.
float EvaluateHeld(AnimationCurve<float>& curve, float x)
{
    if (curve.GetKeyCount() == 1)
        return curve.GetKey(0).value;
    const auto [first, last] = curve.GetRange();
    return curve.Evaluate(std::clamp(x, first, last));
}

void DefaultCurve(AnimationCurve<float>& curve, std::initializer_list<Keyframe<float>> keys)
{
    if (curve.GetKeyCount() == 0)
        curve.AssignKeys(keys.begin(), keys.end());
    if (curve.GetKeyCount() == 1)
    {
        Keyframe<float> key = curve.GetKey(0);
        key.value = std::clamp(key.value, 0.0f, 1.0f);
        curve.SetKey(0, key);
    }
    curve.ResetEvaluationCache();
}
} // namespace

void AudioSource::InitializeClass()
{
    // A filter added to the game object joins the chain at once.
    Zorvo::GameObject::RegisterMessageHandler(
        kClassID, kOnDidAddComponent,
        [](Zorvo::Component* receiver, int, MessageData&) { static_cast<AudioSource*>(receiver)->ApplyFilters(); },
        Zorvo::Component::kClassID);
}

void AudioSource::ApplyFilters()
{
    if (m_WetGroup != nullptr)
        AttachFilters(*m_WetGroup, m_PlayingDSP);
}

AudioSource::AudioSource(MemoryLabel label) : AudioBehaviour(label), m_Node(this), m_ScheduledNode(this)
{
    SetSingleKey(m_PanLevelCustomCurve, 1.0f);
    SetSingleKey(m_SpreadCustomCurve, 0.0f);
    ApplyParameters();
}

AudioSource::~AudioSource()
{
    ForgetPlayingDSP();
    ReleaseGroups();
    m_Node.Unlink();
    m_ScheduledNode.Unlink();
    for (OneShot* shot : m_OneShots)
        delete shot;
}

void AudioSource::Report(AudioKit::Result result)
{
    if (result != AudioKit::kOk)
        ErrorString(AudioKit::ResultText(result));
}

template<class Call>
void AudioSource::ForEachChannel(Call call)
{
    if (m_Channel)
        call(m_Channel, static_cast<const OneShot*>(nullptr));
    for (const OneShot* shot : m_OneShots)
        if (shot->channel)
            call(shot->channel, shot);
}

bool AudioSource::IsActiveAndEnabled() const
{
    const Zorvo::GameObject* gameObject = GetGameObjectPtr();
    return GetEnabled() && gameObject != nullptr && gameObject->IsActive();
}

Vector3f AudioSource::CurrentVelocity(const Vector3f& position) const
{
    if (const Zorvo::GameObject* gameObject = GetGameObjectPtr())
        if (auto* body = static_cast<Rigidbody*>(gameObject->FindComponent(Rigidbody::kClassID)))
            return body->GetVelocity();
    const TimeManager* time = GetTimeManagerPtr();
    return (position - m_LastPosition) * (time != nullptr ? time->GetInvDeltaTime() : 1.0f);
}

void AudioSource::SetupGroups()
{
    AudioManager* manager = GetAudioManagerPtr();
    AudioKit::System* system = manager != nullptr ? manager->GetSystem() : nullptr;
    if (system == nullptr)
        return;
    if (m_DryGroup == nullptr)
        Report(system->createChannelGroup("Dry Group", &m_DryGroup));
    if (m_WetGroup == nullptr)
        Report(system->createChannelGroup("Wet Group", &m_WetGroup));
    AudioKit::ChannelGroup* target =
        m_IgnoreListenerVolume ? manager->GetIgnoreListenerVolumeGroup() : manager->GetMasterGroup();
    if (target == nullptr || m_DryGroup == nullptr || m_WetGroup == nullptr)
        return;
    AudioKit::ChannelGroup* parent = nullptr;
    m_DryGroup->getParentGroup(&parent);
    if (parent == target)
        return;
    Report(target->addGroup(m_DryGroup));
    Report(target->addGroup(m_WetGroup));
}

void AudioSource::ReleaseGroups()
{
    for (AudioKit::ChannelGroup** group : {&m_DryGroup, &m_WetGroup})
    {
        if (*group != nullptr)
            Report((*group)->release());
        *group = nullptr;
    }
}

void AudioSource::AssignChannelGroup(AudioKit::Channel channel)
{
    AudioKit::ChannelGroup* wanted = m_BypassEffects ? m_DryGroup : m_WetGroup;
    AudioKit::ChannelGroup* current = nullptr;
    if (channel.getChannelGroup(&current) != AudioKit::kOk || current == wanted)
        return;
    Report(channel.setChannelGroup(wanted));
}

bool AudioSource::AcceptNumber(float value, const char* property, bool finiteOnly) const
{
    return AcceptSettingValue(value, finiteOnly, "AudioSource", property, GetInstanceID());
}

void AudioSource::SetVolume(float volume)
{
    if (!AcceptNumber(volume, "volume", false))
        return;
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    ForEachChannel([this](AudioKit::Channel channel, const OneShot* shot) {
        channel.setVolume(shot != nullptr ? m_Volume * shot->volumeScale : m_Volume);
    });
}

void AudioSource::SetPitch(float pitch)
{
    if (!AcceptNumber(pitch, "pitch", true))
        return;
    m_Pitch = pitch;
    AudioClip* own = m_AudioClip;
    ForEachChannel([this, own](AudioKit::Channel channel, const OneShot* shot) {
        const AudioClip* clip = shot != nullptr ? shot->clip : own;
        if (clip != nullptr)
            channel.setFrequency(m_Pitch * float(clip->GetFrequency()));
    });
}

void AudioSource::SetPan(float pan)
{
    if (!AcceptNumber(pan, "pan", false))
        return;
    m_Pan2D = std::clamp(pan, -1.0f, 1.0f);
    ForEachChannel([this](AudioKit::Channel channel, const OneShot*) { channel.setPan(m_Pan2D); });
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    ForEachChannel([this](AudioKit::Channel channel, const OneShot*) { channel.setMute(m_Mute); });
}

void AudioSource::SetPriority(int priority)
{
    m_Priority = std::clamp(priority, 0, 255);
    ForEachChannel([this](AudioKit::Channel channel, const OneShot*) { channel.setPriority(m_Priority); });
}

void AudioSource::SetDopplerLevel(float level)
{
    if (!AcceptNumber(level, "dopplerLevel", false))
        return;
    m_DopplerLevel = std::clamp(level, 0.0f, 5.0f);
    ForEachChannel([this](AudioKit::Channel channel, const OneShot*) { channel.set3DDopplerLevel(m_DopplerLevel); });
}

void AudioSource::SetLoop(bool loop)
{
    m_Loop = loop;
    ForEachChannel([this](AudioKit::Channel channel, const OneShot* shot) {
        channel.setMode(shot == nullptr && m_Loop ? AudioKit::kModeLoopNormal : AudioKit::kModeLoopOff);
    });
}

void AudioSource::SetMinDistance(float distance)
{
    if (!AcceptNumber(distance, "minDistance", false))
        return;
    m_MinDistance = std::max(distance, 0.0f);
    ForEachChannel([this](AudioKit::Channel channel, const OneShot*) {
        channel.set3DMinMaxDistance(m_MinDistance, m_MaxDistance);
    });
}

void AudioSource::SetMaxDistance(float distance)
{
    if (!AcceptNumber(distance, "maxDistance", false))
        return;
    m_MaxDistance = std::max(distance, m_MinDistance);
    ForEachChannel([this](AudioKit::Channel channel, const OneShot*) {
        channel.set3DMinMaxDistance(m_MinDistance, m_MaxDistance);
    });
}

void AudioSource::SetBypassEffects(bool bypass)
{
    m_BypassEffects = bypass;
    ForEachChannel([this](AudioKit::Channel channel, const OneShot*) { AssignChannelGroup(channel); });
}

void AudioSource::SetIgnoreListenerVolume(bool ignore)
{
    if (ignore == m_IgnoreListenerVolume)
        return;
    m_IgnoreListenerVolume = ignore;
    SetupGroups();
    ForEachChannel([this](AudioKit::Channel channel, const OneShot*) { AssignChannelGroup(channel); });
}

float AudioSource::GetPanLevel() const
{
    return m_PanLevelCustomCurve.GetKeyCount() > 0 ? m_PanLevelCustomCurve.GetKey(0).value : 0.0f;
}

void AudioSource::SetPanLevel(float level)
{
    if (!AcceptNumber(level, "panLevel", false))
        return;
    SetSingleKey(m_PanLevelCustomCurve, std::clamp(level, 0.0f, 1.0f));
}

float AudioSource::GetSpread() const
{
    return m_SpreadCustomCurve.GetKeyCount() > 0 ? m_SpreadCustomCurve.GetKey(0).value * 360.0f : 0.0f;
}

void AudioSource::SetSpread(float spread)
{
    if (!AcceptNumber(spread, "spread", false))
        return;
    SetSingleKey(m_SpreadCustomCurve, std::clamp(spread, 0.0f, 360.0f) / 360.0f);
}

void AudioSource::SetConeInsideAngle(float angle)
{
    if (!AcceptNumber(angle, "coneInsideAngle", true))
        return;
    m_ConeInsideAngle = angle;
    ForEachChannel([this](AudioKit::Channel channel, const OneShot*) {
        channel.set3DConeSettings(m_ConeInsideAngle, m_ConeOutsideAngle, m_ConeOutsideVolume);
    });
}

void AudioSource::SetConeOutsideAngle(float angle)
{
    if (!AcceptNumber(angle, "coneOutsideAngle", true))
        return;
    m_ConeOutsideAngle = angle;
    SetConeInsideAngle(m_ConeInsideAngle);
}

void AudioSource::SetConeOutsideVolume(float volume)
{
    if (!AcceptNumber(volume, "coneOutsideVolume", false))
        return;
    m_ConeOutsideVolume = std::clamp(volume, 0.0f, 1.0f);
    SetConeInsideAngle(m_ConeInsideAngle);
}

void AudioSource::ApplyParameters()
{
    SetConeOutsideAngle(m_ConeOutsideAngle);
    SetConeInsideAngle(m_ConeInsideAngle);
    SetConeOutsideVolume(m_ConeOutsideVolume);
    SetBypassEffects(m_BypassEffects);
    SetDopplerLevel(m_DopplerLevel);
    SetPitch(m_Pitch);
    SetPriority(m_Priority);
    SetMinDistance(m_MinDistance);
    SetMaxDistance(m_MaxDistance);
    SetPan(m_Pan2D);
    SetVolume(m_Volume);
    SetLoop(m_Loop);
    SetMute(m_Mute);
    AudioClip* clip = m_AudioClip;
    if (clip != nullptr && m_Channel)
        m_Channel.setMode(clip->Is3D() ? AudioKit::kMode3D : AudioKit::kMode2D);
}

void AudioSource::SetAudioClip(AudioClip* clip)
{
    if (m_AudioClip == PPtr<AudioClip>(clip))
        return;
    Stop();
    m_AudioClip = clip;
}

void AudioSource::Play(uint64_t delay)
{
    if (!IsActiveAndEnabled())
        WarningStringObject("Can not play a disabled audio source", GetInstanceID());
    SetupGroups();
    AudioClip* clip = m_AudioClip;
    if (clip != nullptr && !clip->IsReadyToPlay())
        return;
    bool paused = false;
    if (m_Channel && m_Channel.getPaused(&paused) == AudioKit::kOk && paused)
    {
        // A resume keeps the position, the one-shots and the paused flag.
        ApplyParameters();
        m_Channel.setPaused(false);
        GetAudioManager().AddSource(*this);
        return;
    }
    Stop();
    if (clip != nullptr)
        m_Channel = clip->CreateChannel();
    else if (AudioKit::System* system = GetAudioManager().GetSystem())
        PlayFirstScriptFilter(*system);
    if (!m_Channel)
        return;
    ApplyFilters();
    m_Channel.setUserData(this);
    AssignChannelGroup(m_Channel);
    ApplyParameters();
    const Vector3f position = WorldPosition();
    if (Update3D(m_Channel, position, CurrentVelocity(position)))
        m_LastPosition = position;
    m_Channel.setPosition(m_PendingSamples, AudioKit::kTimeUnitPcm);
    GetAudioManager().ScheduleSource(*this, delay);
    m_Paused = false;
}

void AudioSource::PlayFirstScriptFilter(AudioKit::System& system)
{
    const std::vector<AudioKit::DSP*> units = GetFilterDSPs(true);
    if (units.empty())
        return;
    void* data = nullptr;
    units.front()->getUserData(&data);
    if (data == nullptr)
    {
        const Zorvo::GameObject* gameObject = GetGameObjectPtr();
        WarningStringMsg("Only custom filters can be played. Please add a custom filter or an audioclip to the "
                         "audiosource (%s).",
                         gameObject != nullptr ? gameObject->GetName().c_str() : "");
        return;
    }
    static_cast<AudioCustomFilter*>(data)->SetPlayingSource(this);
    m_PlayingDSP = units.front();
    m_PlayingDSP->remove();
    Report(system.playDSP(AudioKit::kChannelFree, m_PlayingDSP, true, &m_Channel));
    Report(m_Channel.setMode(AudioKit::kMode3D));
}

void AudioSource::ForgetPlayingDSP()
{
    if (m_PlayingDSP == nullptr)
        return;
    m_PlayingDSP->remove();
    void* data = nullptr;
    if (m_PlayingDSP->getUserData(&data) == AudioKit::kOk && data != nullptr)
        static_cast<AudioCustomFilter*>(data)->SetPlayingSource(nullptr);
    m_PlayingDSP = nullptr;
}

void AudioSource::PlayOneShot(AudioClip& clip, float volumeScale)
{
    if (!IsActiveAndEnabled())
        WarningStringObject("Can not play a disabled audio source", GetInstanceID());
    SetupGroups();
    auto* shot = new OneShot{clip.CreateChannel(), &clip, volumeScale, this};
    ApplyFilters();
    shot->channel.setUserData(reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(shot) | kOneShotTag));
    if (!shot->channel)
    {
        delete shot;
        return;
    }
    const AudioKit::Vector position = KitVector(WorldPosition());
    shot->channel.set3DAttributes(&position, nullptr);
    m_OneShots.push_back(shot);
    ApplyParameters();
    shot->channel.setPaused(false);
    GetAudioManager().AddSource(*this);
}

void AudioSource::Stop()
{
    if (m_Channel)
        m_Channel.stop();
    for (OneShot* shot : m_OneShots)
    {
        shot->channel.stop();
        delete shot;
    }
    m_OneShots.clear();
    m_Channel = AudioKit::Channel();
    ForgetPlayingDSP();
    for (AudioKit::DSP* unit : GetFilterDSPs(false))
        Report(unit->remove());
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveSource(*this);
}

void AudioSource::Pause()
{
    m_Paused = true;
    if (m_Channel)
        m_Channel.setPaused(true);
}

bool AudioSource::IsPlaying() const
{
    if (!m_Channel)
        return false;
    bool playing = false;
    bool paused = false;
    if (m_Channel.isPlaying(&playing) != AudioKit::kOk)
        playing = false;
    if (m_Channel.getPaused(&paused) != AudioKit::kOk)
        return false;
    return !m_Paused || (playing && !paused);
}

void AudioSource::PauseOneShots()
{
    for (OneShot* shot : m_OneShots)
        shot->channel.setPaused(true);
}

void AudioSource::UnpauseOneShots()
{
    for (OneShot* shot : m_OneShots)
        shot->channel.setPaused(false);
}

void AudioSource::Cleanup()
{
    Stop();
    ReleaseFilterDSPs();
    ReleaseGroups();
}

float AudioSource::GetTime() const
{
    if (m_Channel)
    {
        uint32_t milliseconds = 0;
        return m_Channel.getPosition(&milliseconds, AudioKit::kTimeUnitMs) == AudioKit::kOk ? float(milliseconds) / 1000.0f
                                                                                             : 0.0f;
    }
    const AudioClip* clip = m_AudioClip;
    return clip != nullptr && clip->GetFrequency() != 0 ? float(m_PendingSamples) / float(clip->GetFrequency()) : 0.0f;
}

void AudioSource::SetTime(float seconds)
{
    if (m_Channel)
    {
        m_Channel.setPosition(SaturatedCount(seconds * 1000.0f), AudioKit::kTimeUnitMs);
        return;
    }
    const AudioClip* clip = m_AudioClip;
    m_PendingSamples = clip != nullptr ? WithinClip(SaturatedCount(seconds * float(clip->GetFrequency()))) : 0;
}

uint32_t AudioSource::GetTimeSamples() const
{
    uint32_t samples = 0;
    if (!m_Channel)
        return m_PendingSamples;
    return m_Channel.getPosition(&samples, AudioKit::kTimeUnitPcm) == AudioKit::kOk ? samples : 0;
}

void AudioSource::SetTimeSamples(uint32_t samples)
{
    if (m_Channel)
        m_Channel.setPosition(samples, AudioKit::kTimeUnitPcm);
    else
        m_PendingSamples = WithinClip(samples);
}

uint32_t AudioSource::WithinClip(uint32_t samples) const
{
    const AudioClip* clip = m_AudioClip;
    return clip != nullptr ? std::min(samples, clip->GetSampleCount()) : samples;
}

AudioKit::Result AudioSource::GetOutputData(float* values, int32_t count, int32_t channelOffset) const
{
    return m_Channel ? m_Channel.getWaveData(values, count, channelOffset) : AudioKit::kErrInvalidHandle;
}

AudioKit::Result AudioSource::GetSpectrumData(float* values, int32_t count, int32_t channelOffset, int32_t window) const
{
    return m_Channel ? m_Channel.getSpectrum(values, count, channelOffset, static_cast<AudioKit::DSPWindow>(window))
                     : AudioKit::kErrInvalidHandle;
}

bool AudioSource::Update3D(AudioKit::Channel channel, const Vector3f& position, const Vector3f& velocity)
{
    bool playing = false;
    if (channel.isPlaying(&playing) == AudioKit::kErrInvalidHandle)
        return false;
    const Transform* transform = GetTransformPtr();
    const AudioKit::Vector forward =
        KitVector(NormalizeWithFallback(transform != nullptr ? transform->TransformDirection(Vector3f(0, 0, 1)) : Vector3f::zero));
    channel.set3DConeOrientation(&forward);
    const AudioKit::Vector kitPosition = KitVector(position);
    const AudioKit::Vector kitVelocity = KitVector(velocity);
    channel.set3DAttributes(&kitPosition, &kitVelocity);
    AudioManager* manager = GetAudioManagerPtr();
    if (AudioListener* listener = manager != nullptr ? manager->GetListener() : nullptr)
    {
        const float x = Magnitude(position - listener->GetLastPosition()) / m_MaxDistance;
        channel.set3DPanLevel(EvaluateHeld(m_PanLevelCustomCurve, x));
        if (!m_AudioClip.IsNull())
            channel.set3DSpread(EvaluateHeld(m_SpreadCustomCurve, x) * 360.0f);
        DriveLowPass(x);
    }
    return true;
}

void AudioSource::DriveLowPass(float x)
{
    const Zorvo::GameObject* gameObject = GetGameObjectPtr();
    auto* lowPass = gameObject != nullptr ? static_cast<AudioLowPassFilter*>(
                                                gameObject->FindComponent(AudioLowPassFilter::kClassID))
                                          : nullptr;
    if (lowPass == nullptr || lowPass->GetLowpassLevelCustomCurve().GetKeyCount() <= 1)
        return;
    lowPass->SetCutoffFrequency(22000.0f - 21990.0f * EvaluateHeld(lowPass->GetLowpassLevelCustomCurve(), x));
    lowPass->Update();
}

void AudioSource::UpdateChannels()
{
    if (!IsActiveAndEnabled())
        return;
    const Vector3f position = WorldPosition();
    const Vector3f velocity = CurrentVelocity(position);
    bool updated = false;
    for (auto it = m_OneShots.begin(); it != m_OneShots.end();)
    {
        OneShot* shot = *it;
        bool playing = false;
        if (shot->channel.isPlaying(&playing) == AudioKit::kOk && playing && Update3D(shot->channel, position, velocity))
        {
            updated = true;
            ++it;
            continue;
        }
        shot->channel.stop();
        delete shot;
        it = m_OneShots.erase(it);
    }
    if (m_Channel)
    {
        bool paused = false;
        const AudioKit::Result result = m_Channel.getPaused(&paused);
        if (result == AudioKit::kErrInvalidHandle)
            m_Channel = AudioKit::Channel();
        else if (!(result == AudioKit::kOk && paused))
            updated = Update3D(m_Channel, position, velocity) || updated;
    }
    if (updated)
        m_LastPosition = position;
}

void AudioSource::UpdateAtStep(int stepMode)
{
    if (m_VelocityUpdateMode == kVelocityUpdateAutomatic)
        if (Zorvo::GameObject* gameObject = GetGameObjectPtr())
            m_VelocityUpdateMode = AudioManager::GetAutomaticUpdateMode(*gameObject);
    if (m_VelocityUpdateMode == stepMode)
        UpdateChannels();
}

void AudioSource::Update()
{
    UpdateAtStep(kVelocityUpdateEveryFrame);
}

void AudioSource::FixedUpdate()
{
    UpdateAtStep(kVelocityUpdateFixedStep);
}

float AudioSource::EvaluateRolloff(float distance)
{
    const float scale = GetAudioManagerPtr() != nullptr ? GetAudioManager().GetRolloffScale() : 1.0f;
    float gain = 1.0f;
    switch (m_RolloffMode)
    {
    case kRolloffLinear:
    {
        const float range = m_MaxDistance - m_MinDistance;
        gain = range <= 0.0f ? 1.0f : (m_MaxDistance - distance) / range;
        break;
    }
    case kRolloffCustomCurve:
        gain = m_MaxDistance <= 0.0f ? 1.0f : m_RolloffCustomCurve.Evaluate(distance / m_MaxDistance);
        break;
    case kRolloffInverseDistance:
        if (distance > m_MinDistance && scale != 1.0f)
            distance = m_MinDistance + scale * (distance - m_MinDistance);
        gain = m_MinDistance / std::max(distance, 0.000001f);
        break;
    default: break;
    }
    return std::clamp(gain, 0.0f, 1.0f);
}

AudioSource* AudioSource::FromChannel(AudioKit::Channel channel)
{
    void* data = nullptr;
    if (channel.getUserData(&data) != AudioKit::kOk)
        return nullptr;
    const auto value = reinterpret_cast<uintptr_t>(data);
    if ((value & kOneShotTag) != 0)
        return reinterpret_cast<OneShot*>(value & ~kOneShotTag)->source;
    return static_cast<AudioSource*>(data);
}

float AudioSource::RolloffCallback(AudioKit::Channel channel, float distance)
{
    AudioSource* source = FromChannel(channel);
    return source != nullptr ? source->EvaluateRolloff(distance) : 0.0f;
}

namespace
{
// The stored numbers a load clamps: one that is not finite (an infinity would clamp to an end of its range
// without a word) is refused by name first and takes a new source's value.
constexpr SettingMember kStoredVolume{"m_Volume", "volume", {}, 1.0f};
constexpr SettingMember kStoredPitch{"m_Pitch", "pitch", {}, 1.0f};
constexpr SettingMember kStoredDopplerLevel{"DopplerLevel", "dopplerLevel", {}, 1.0f};
constexpr SettingMember kStoredMinDistance{"MinDistance", "minDistance", {}, 1.0f};
constexpr SettingMember kStoredMaxDistance{"MaxDistance", "maxDistance", {}, 500.0f};
constexpr SettingMember kStoredPan{"Pan2D", "pan", {}, 0.0f};
constexpr ChoiceMember kRolloffModeRow{"rolloffMode", "rolloffMode", kRolloffInverseDistance, kRolloffCustomCurve,
                                       kRolloffInverseDistance};
} // namespace

void AudioSource::SetRolloffMode(int mode)
{
    if (AcceptChoice(mode, kRolloffModeRow, "AudioSource", GetInstanceID()))
        m_RolloffMode = mode;
}

void AudioSource::CheckConsistency()
{
    Super::CheckConsistency();
    for (auto [value, member] : {std::pair{&m_Volume, &kStoredVolume}, std::pair{&m_Pitch, &kStoredPitch},
                                 std::pair{&m_DopplerLevel, &kStoredDopplerLevel},
                                 std::pair{&m_MinDistance, &kStoredMinDistance},
                                 std::pair{&m_MaxDistance, &kStoredMaxDistance}, std::pair{&m_Pan2D, &kStoredPan}})
        CheckStoredSetting(*value, *member, "AudioSource", GetName(), GetInstanceID());
    CheckStoredChoice(m_RolloffMode, kRolloffModeRow, "AudioSource", GetName(), GetInstanceID());
    m_Volume = std::clamp(m_Volume, 0.0f, 1.0f);
    m_Priority = std::clamp(m_Priority, 0, 255);
    m_Pitch = std::clamp(m_Pitch, -3.0f, 3.0f);
    m_DopplerLevel = std::clamp(m_DopplerLevel, 0.0f, 5.0f);
    m_MinDistance = std::max(m_MinDistance, 0.0f);
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance + 0.000001f);
    DefaultCurve(m_RolloffCustomCurve, {Keyframe<float>(0.0f, 1.0f, 0.0f, 0.0f), Keyframe<float>(1.0f, 0.0f, 0.0f, 0.0f)});
    DefaultCurve(m_PanLevelCustomCurve, {Keyframe<float>(0.0f, 1.0f, 0.0f, 0.0f)});
    DefaultCurve(m_SpreadCustomCurve, {Keyframe<float>(0.0f, 0.0f, 0.0f, 0.0f)});
}

void AudioSource::Reset()
{
    Super::Reset();
    m_Priority = 128;
    m_Pan2D = 0.0f;
    m_MaxDistance = 500.0f;
    m_Pitch = 1.0f;
    m_Volume = 1.0f;
    m_Loop = false;
    m_DopplerLevel = 1.0f;
    m_MinDistance = 1.0f;
    m_ConeInsideAngle = 360.0f;
    m_ConeOutsideAngle = 360.0f;
    m_ConeOutsideVolume = 1.0f;
    m_Mute = false;
    m_PlayOnAwake = true;
    m_RolloffMode = kRolloffInverseDistance;
    m_BypassEffects = false;
    for (AnimationCurve<float>* curve : {&m_RolloffCustomCurve, &m_PanLevelCustomCurve, &m_SpreadCustomCurve})
        curve->RemoveKeys(0, curve->GetKeyCount());
    CheckConsistency();
}

void AudioSource::AfterLoad(int mode)
{
    const Zorvo::GameObject* gameObject = GetGameObjectPtr();
    const bool active = gameObject != nullptr && gameObject->IsActive();
    if (active)
        SetupGroups();
    ApplyParameters();
    if (active && (mode & (1 | 4 | 8)) != 0)
        m_LastPosition = WorldPosition();
    Super::AfterLoad(mode);
}

void AudioSource::RegisterWithManager()
{
    if (m_PlayOnAwake && IsWorldPlaying() && !IsPlaying() && IsActiveAndEnabled())
        Play(0);
}

void AudioSource::UnregisterFromManager()
{
    Stop();
}

void AudioSource::Deactivate(int operation)
{
    // The object model's temporary deactivation while it reloads objects keeps the sound going.
    if (operation == 1)
        return;
    Super::Deactivate(operation);
    ReleaseGroups();
}
