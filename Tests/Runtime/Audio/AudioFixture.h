#pragma once
// An audio manager on the loopback device, one block mixed per Update, with
// every mixed frame kept; and makers of script clips and sounding objects.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/RegisterAudioClasses.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tests/Support/ClassStartUp.h"
#include "Tests/Support/LogRecorder.h"
#include "Tests/Support/ToneAnalysis.h"

class AudioFixture : public ::testing::Test
{
protected:
    static constexpr int kRate = 48000;
    static constexpr size_t kBlock = 1024;

    void SetUp() override { StartAudio(AudioOutputOptions{}); }

    // The classes, the managers and the kit on the output the options name.
    void StartAudio(const AudioOutputOptions& options)
    {
        ResetLogStateForTests();
        m_Log.emplace();
        RegisterGameObjectClasses();
        RegisterClass_Transform();
        RegisterClass_Behaviour();
        RegisterClass_TimeManager();
        RegisterClass_Rigidbody();
        RegisterAudioClasses();
        StartRegisteredClasses();
        InitializeManagerContext();
        SetAudioOutputOptions(options);
        m_Time = Make<TimeManager>();
        SetManagerInContext(ManagerContext::kTimeManager, m_Time);
        m_Audio = Make<AudioManager>();
        SetManagerInContext(ManagerContext::kAudioManager, m_Audio);
        m_Audio->AfterLoad(0);
        ASSERT_NE(m_Audio->GetSystem(), nullptr);
        if (options.realDevice)
            return;
        m_Audio->GetSystem()->setMixTap([this](const float* frames, uint32_t count, int32_t channels) {
            m_Mixed.insert(m_Mixed.end(), frames, frames + size_t(count) * size_t(channels));
        });
    }

    void TearDown() override
    {
        StopRegisteredClasses();
        m_Log.reset();
        ResetLogStateForTests();
    }

    template<class T>
    T* Make()
    {
        return MakeResetObject<T>();
    }

    // An active game object at the position with the components, each started as on activation.
    Transform& MakeObject(const std::string& name, const Vector3f& position, std::vector<int> classIDs)
    {
        return MakeActiveGameObject(name, position, classIDs);
    }

    template<class T>
    static T& Get(Transform& transform)
    {
        return *static_cast<T*>(transform.GetGameObject().FindComponent(T::kClassID));
    }

    // A mono script clip holding a tone at half amplitude; a cosine, so that its first sample already sounds.
    AudioClip& ToneClip(float frequency, float seconds, bool is3D = false, int rate = kRate)
    {
        auto* clip = Make<AudioClip>();
        const int frames = int(seconds * float(rate));
        clip->InitUserClip("tone", frames, 1, rate, is3D, false);
        std::vector<float> samples(static_cast<size_t>(frames));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.5f * std::cos(2.0f * float(M_PI) * frequency * float(i) / float(rate));
        clip->SetData(samples.data(), uint32_t(frames), 0);
        return *clip;
    }

    // A source object playing nothing yet, its clip set.
    AudioSource& SourceWith(AudioClip& clip, const Vector3f& position = Vector3f::zero)
    {
        Transform& object = MakeObject("speaker", position, {AudioSource::kClassID});
        AudioSource& source = Get<AudioSource>(object);
        source.SetAudioClip(&clip);
        return source;
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Audio->Update();
    }

    std::vector<float> Left() const { return ToneAnalysis::Side(m_Mixed, 2, 0); }
    std::vector<float> Right() const { return ToneAnalysis::Side(m_Mixed, 2, 1); }

    TimeManager* m_Time = nullptr;
    AudioManager* m_Audio = nullptr;
    std::vector<float> m_Mixed;
    std::optional<LogRecorder> m_Log;
};
