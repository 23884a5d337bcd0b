#include "Tests/Runtime/Audio/AudioFixture.h"

#include <filesystem>
#include <numeric>

namespace
{
using ToneAnalysis::Frequency;
using ToneAnalysis::Onset;
using ToneAnalysis::Rms;

class AudioPlaybackTest : public AudioFixture
{
};

TEST_F(AudioPlaybackTest, PlayedClipSoundsFromTheNextUpdateAtItsOwnFrequency)
{
    AudioSource& source = SourceWith(ToneClip(440.0f, 1.0f));
    Frames(2);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    Frames(20);
    const std::vector<float> left = Left();
    // Nothing before the update that started it, the tone from the block that update mixed.
    EXPECT_EQ(Onset(left), 2 * kBlock);
    EXPECT_NEAR(Frequency(left, kRate, 3 * kBlock, 16 * kBlock), 440.0, 1.0);
    EXPECT_GT(Rms(Right(), 3 * kBlock), 0.1);
}

TEST_F(AudioPlaybackTest, PitchScalesTheFrequency)
{
    AudioSource& source = SourceWith(ToneClip(300.0f, 1.0f));
    source.SetPitch(2.0f);
    source.Play();
    Frames(20);
    EXPECT_NEAR(Frequency(Left(), kRate, 2 * kBlock, 16 * kBlock), 600.0, 2.0);
}

TEST_F(AudioPlaybackTest, DelayedPlayStartsThatManySamplesAfterTheClockOfTheUpdate)
{
    AudioSource& early = SourceWith(ToneClip(440.0f, 1.0f));
    AudioSource& late = SourceWith(ToneClip(440.0f, 1.0f));
    late.SetPan(1.0f);
    early.SetPan(-1.0f);
    Frames(1);
    const uint64_t clock = m_Audio->GetDSPClock();
    early.Play(3000);
    late.Play(3000);
    Frames(10);
    // Both scheduled in one update from one clock reading: the same output sample.
    EXPECT_EQ(Onset(Left()), clock + 3000);
    EXPECT_EQ(Onset(Right()), clock + 3000);
}

TEST_F(AudioPlaybackTest, NonLoopingClipEndsAndLoopingClipGoesOn)
{
    AudioSource& once = SourceWith(ToneClip(440.0f, 0.1f));
    once.SetPan(-1.0f);
    AudioSource& looped = SourceWith(ToneClip(440.0f, 0.1f));
    looped.SetPan(1.0f);
    looped.SetLoop(true);
    once.Play();
    looped.Play();
    Frames(20);
    const size_t last = 15 * kBlock;
    EXPECT_LT(Rms(Left(), last), 1e-4);
    EXPECT_GT(Rms(Right(), last), 0.1);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(looped.IsPlaying());
}

TEST_F(AudioPlaybackTest, PauseHoldsThePositionPlayResumesAndStopEnds)
{
    AudioSource& source = SourceWith(ToneClip(440.0f, 2.0f));
    source.Play();
    Frames(6);
    const uint32_t heldAt = source.GetTimeSamples();
    EXPECT_GT(heldAt, 0u);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    Frames(5);
    EXPECT_EQ(source.GetTimeSamples(), heldAt);
    const size_t pausedFrom = m_Mixed.size() / 2;
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    Frames(5);
    EXPECT_GT(source.GetTimeSamples(), heldAt);
    EXPECT_LT(Rms(Left(), pausedFrom - 4 * kBlock, 3 * kBlock), 1e-4);
    EXPECT_GT(Rms(Left(), pausedFrom + kBlock), 0.1);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    const size_t stoppedFrom = m_Mixed.size() / 2;
    Frames(3);
    EXPECT_LT(Rms(Left(), stoppedFrom + kBlock), 1e-4);
}

TEST_F(AudioPlaybackTest, TimeSamplesFollowTheMixerClock)
{
    AudioSource& source = SourceWith(ToneClip(440.0f, 2.0f));
    source.Play();
    Frames(1);
    const uint64_t started = m_Audio->GetDSPClock();
    Frames(9);
    EXPECT_EQ(uint64_t(source.GetTimeSamples()), m_Audio->GetDSPClock() - started + kBlock);
    EXPECT_NEAR(source.GetTime(), float(source.GetTimeSamples()) / float(kRate), 0.002f);
}

TEST_F(AudioPlaybackTest, TimeSetWhileIdleDecidesWhereEveryPlayStarts)
{
    AudioClip& clip = ToneClip(440.0f, 2.0f);
    AudioSource& source = SourceWith(clip);
    source.SetTimeSamples(24000);
    EXPECT_FLOAT_EQ(source.GetTime(), 0.5f);
    source.Play();
    Frames(1);
    EXPECT_GE(source.GetTimeSamples(), 24000u);
    source.Stop();
    EXPECT_EQ(source.GetTimeSamples(), 24000u);
}

// Times before the start, past the clip's end or not numbers at all land on
// the nearest position of the clip instead of wrapping around.
TEST_F(AudioPlaybackTest, TimeOutsideTheClipIsHeldAtItsEnds)
{
    AudioClip& clip = ToneClip(440.0f, 2.0f);
    AudioSource& source = SourceWith(clip);
    const uint32_t end = clip.GetSampleCount();
    ASSERT_EQ(end, 2u * kRate);
    for (const uint32_t samples : {end + 1, UINT32_MAX})
    {
        source.SetTimeSamples(samples);
        EXPECT_EQ(source.GetTimeSamples(), end) << samples;
    }
    struct Case
    {
        float seconds;
        uint32_t samples;
    };
    for (const Case& c : {Case{-5.0f, 0u}, Case{1e30f, end}, Case{2.5f, end}, Case{std::nanf(""), 0u},
                          Case{-INFINITY, 0u}, Case{0.25f, 12000u}})
    {
        SCOPED_TRACE(c.seconds);
        source.SetTime(c.seconds);
        EXPECT_EQ(source.GetTimeSamples(), c.samples);
        EXPECT_LE(source.GetTime(), 2.0f);
    }
    source.Play();
    Frames(10);
    const uint32_t playedTo = source.GetTimeSamples();
    ASSERT_GT(playedTo, 12000u + 4 * kBlock);
    source.SetTime(-5.0f);
    EXPECT_LT(source.GetTimeSamples(), kBlock);
    Frames(2);
    source.SetTime(1e30f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_LT(source.GetTimeSamples(), 4 * kBlock);
}

TEST_F(AudioPlaybackTest, VolumeScalesTheLevel)
{
    AudioSource& full = SourceWith(ToneClip(440.0f, 1.0f));
    full.SetPan(-1.0f);
    AudioSource& half = SourceWith(ToneClip(440.0f, 1.0f));
    half.SetPan(1.0f);
    half.SetVolume(0.5f);
    full.Play();
    half.Play();
    Frames(10);
    EXPECT_NEAR(Rms(Right(), 2 * kBlock) / Rms(Left(), 2 * kBlock), 0.5, 0.02);
}

TEST_F(AudioPlaybackTest, OneShotsPlayBesideTheMainChannelAndEndWithStop)
{
    AudioSource& source = SourceWith(ToneClip(440.0f, 2.0f));
    source.PlayOneShot(ToneClip(880.0f, 2.0f), 1.0f);
    EXPECT_TRUE(m_Audio->IsSourceListed(source));
    Frames(5);
    EXPECT_NEAR(Frequency(Left(), kRate, kBlock, 4 * kBlock), 880.0, 2.0);
    source.Stop();
    const size_t stoppedFrom = m_Mixed.size() / 2;
    Frames(3);
    EXPECT_LT(Rms(Left(), stoppedFrom), 1e-4);
    EXPECT_FALSE(m_Audio->IsSourceListed(source));
}

TEST_F(AudioPlaybackTest, PausingAllAudioSilencesAndResumesEachSourceOnce)
{
    AudioSource& source = SourceWith(ToneClip(440.0f, 3.0f));
    source.Play();
    Frames(3);
    m_Audio->SetPause(true);
    m_Audio->SetPause(true);
    EXPECT_TRUE(m_Audio->GetPause());
    EXPECT_FALSE(source.IsPlaying());
    const uint32_t heldAt = source.GetTimeSamples();
    const size_t pausedFrom = m_Mixed.size() / 2;
    Frames(4);
    EXPECT_LT(Rms(Left(), pausedFrom + kBlock), 1e-4);
    m_Audio->SetPause(false);
    EXPECT_TRUE(source.IsPlaying());
    // A paused channel is resumed where it stood, not scheduled again.
    EXPECT_TRUE(m_Audio->IsSourceListed(source));
    EXPECT_FALSE(m_Audio->IsSourceScheduled(source));
    Frames(3);
    EXPECT_GT(source.GetTimeSamples(), heldAt);
    EXPECT_GT(Rms(Left(), m_Mixed.size() / 2 - kBlock), 0.1);
}

TEST_F(AudioPlaybackTest, ListenerVolumeScalesTheMasterOnlyAndAfterLoadRestoresIt)
{
    AudioSource& source = SourceWith(ToneClip(440.0f, 2.0f));
    source.Play();
    Frames(3);
    const double full = Rms(Left(), kBlock, kBlock);
    m_Audio->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(m_Audio->GetVolume(), 0.25f);
    EXPECT_FLOAT_EQ(m_Audio->GetProjectVolume(), 1.0f);
    const size_t from = m_Mixed.size() / 2;
    Frames(3);
    EXPECT_NEAR(Rms(Left(), from + kBlock, kBlock) / full, 0.25, 0.02);
    m_Audio->AfterLoad(0);
    EXPECT_FLOAT_EQ(m_Audio->GetVolume(), 1.0f);
}

// The listener faces +z with +y up, so -x is on its left.
TEST_F(AudioPlaybackTest, SourceOnTheListenersLeftIsLouderOnTheLeft)
{
    MakeObject("ears", Vector3f::zero, {AudioListener::kClassID});
    AudioSource& source = SourceWith(ToneClip(440.0f, 1.0f, true), Vector3f(-2.0f, 0.0f, 0.0f));
    source.Play();
    Frames(10);
    EXPECT_GT(Rms(Left(), 3 * kBlock), 2.0 * Rms(Right(), 3 * kBlock));
}

struct FadeCase
{
    int mode;
    float near;
    float far;
    // The gain at far over the gain at near.
    double ratio;
};

class AudioDistanceFadeTest : public AudioFixture, public ::testing::WithParamInterface<FadeCase>
{
};

TEST_P(AudioDistanceFadeTest, LevelFollowsTheRolloffMode)
{
    const FadeCase& fade = GetParam();
    MakeObject("ears", Vector3f::zero, {AudioListener::kClassID});
    double level[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        AudioSource& source = SourceWith(ToneClip(440.0f, 1.0f, true), Vector3f(0, 0, i == 0 ? fade.near : fade.far));
        source.SetRolloffMode(fade.mode);
        source.SetMinDistance(1.0f);
        source.SetMaxDistance(10.0f);
        const size_t from = m_Mixed.size() / 2;
        source.Play();
        Frames(8);
        level[i] = Rms(Left(), from + 3 * kBlock, 4 * kBlock);
        source.Stop();
        Frames(2);
    }
    EXPECT_GT(level[0], 0.05);
    EXPECT_NEAR(level[1] / level[0], fade.ratio, 0.02);
}

INSTANTIATE_TEST_SUITE_P(RolloffModes, AudioDistanceFadeTest,
                         ::testing::Values(FadeCase{kRolloffInverseDistance, 1.0f, 4.0f, 0.25},
                                           FadeCase{kRolloffLinear, 1.0f, 5.5f, 0.5},
                                           FadeCase{kRolloffCustomCurve, 0.0f, 5.0f, 0.5}));
} // namespace

namespace
{
TEST_F(AudioPlaybackTest, TwoDimensionalClipIgnoresTheListener)
{
    MakeObject("ears", Vector3f(0.0f, 0.0f, 50.0f), {AudioListener::kClassID});
    AudioSource& source = SourceWith(ToneClip(440.0f, 1.0f, false), Vector3f(-20.0f, 0.0f, 0.0f));
    source.Play();
    Frames(10);
    EXPECT_NEAR(Rms(Left(), 3 * kBlock), Rms(Right(), 3 * kBlock), 1e-4);
    EXPECT_NEAR(Rms(Left(), 3 * kBlock), 0.5 / std::sqrt(2.0), 0.01);
}

// The run's mix file stays one WAV across a restart of the kit in another
// speaker mode: the mono blocks after it sound on both sides of the file's
// stereo layout, and the header counts every frame the file holds.
TEST_F(AudioPlaybackTest, MixFileStaysOneWavAcrossAKitRestartInMono)
{
    const std::string path = ::testing::TempDir() + "restarted-mix.wav";
    SetAudioOutputOptions(AudioOutputOptions{false, path, ""});
    m_Audio->ReloadFMODSounds();
    SourceWith(ToneClip(440.0f, 3.0f)).Play();
    Frames(10);
    m_Audio->SetSpeakerMode(AudioKit::kSpeakerModeMono);
    ASSERT_EQ(m_Audio->GetActiveSpeakerMode(), AudioKit::kSpeakerModeMono);
    SourceWith(ToneClip(880.0f, 3.0f)).Play();
    Frames(10);

    const ToneAnalysis::Wav mix = ToneAnalysis::ReadFloatWav(path);
    ASSERT_EQ(mix.channels, 2);
    EXPECT_EQ(mix.rate, kRate);
    EXPECT_EQ(mix.frames.size(), 2 * 20 * kBlock);
    EXPECT_EQ(std::filesystem::file_size(path), 44 + mix.frames.size() * 4);
    const std::vector<float> left = ToneAnalysis::Side(mix.frames, 2, 0);
    const std::vector<float> right = ToneAnalysis::Side(mix.frames, 2, 1);
    EXPECT_NEAR(Frequency(left, kRate, 2 * kBlock, 6 * kBlock), 440.0, 2.0);
    EXPECT_NEAR(Frequency(left, kRate, 12 * kBlock, 6 * kBlock), 880.0, 2.0);
    EXPECT_GT(Rms(left, 12 * kBlock, 6 * kBlock), 0.2);
    EXPECT_EQ(std::vector<float>(left.begin() + 10 * kBlock, left.end()),
              std::vector<float>(right.begin() + 10 * kBlock, right.end()));
    SetAudioOutputOptions(AudioOutputOptions{});
    std::filesystem::remove(path);
}
} // namespace

// A player's headless mix follows its frames' time: each update mixes the
// real time the frame stands for, whatever the time scale, with the
// fractions of a sample carried to the next frame.
class AudioFrameTimeTest : public AudioFixture
{
protected:
    void SetUp() override
    {
        AudioOutputOptions options;
        options.mixFollowsFrameTime = true;
        StartAudio(options);
    }

    // The frames mixed by each of count updates at the capture rate and scale.
    std::vector<size_t> MixedPerUpdate(int captureRate, float scale, int count)
    {
        m_Time->SetCaptureFrameRate(captureRate);
        m_Time->SetTimeScale(scale);
        std::vector<size_t> mixed;
        for (int i = 0; i < count; ++i)
        {
            const size_t before = m_Mixed.size() / 2;
            m_Time->Update();
            m_Audio->Update();
            mixed.push_back(m_Mixed.size() / 2 - before);
        }
        return mixed;
    }
};

TEST_F(AudioFrameTimeTest, EachUpdateMixesTheRealTimeOfItsFrame)
{
    EXPECT_EQ(MixedPerUpdate(30, 1.0f, 3), std::vector<size_t>(3, 1600));
    EXPECT_EQ(MixedPerUpdate(25, 0.5f, 2), std::vector<size_t>(2, 1920));
    EXPECT_EQ(MixedPerUpdate(30, 0.0f, 2), std::vector<size_t>(2, 1600));
    const std::vector<size_t> sevenths = MixedPerUpdate(7, 1.0f, 7);
    EXPECT_EQ(std::accumulate(sevenths.begin(), sevenths.end(), size_t(0)), size_t(kRate));
    for (size_t frames : sevenths)
        EXPECT_TRUE(frames == 6857 || frames == 6858) << frames;
}

// A sound played for a second of frames plays a second of itself.
TEST_F(AudioFrameTimeTest, ASourcePlaysAtTheRateOfTheFrames)
{
    AudioSource& source = SourceWith(ToneClip(440.0f, 3.0f));
    source.Play();
    MixedPerUpdate(30, 1.0f, 31);
    EXPECT_NEAR(source.GetTime(), 1.0, 1.0 / 30.0);
}
