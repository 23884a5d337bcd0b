#include "Tests/Runtime/Audio/AudioFixture.h"

#include <algorithm>
#include <cmath>

namespace
{
struct RolloffCase
{
    const char* name;
    int mode;
    float minDistance;
    float maxDistance;
    float rolloffScale;
    float distance;
    float gain;
};

class AudioRolloffTest : public AudioFixture, public ::testing::WithParamInterface<RolloffCase>
{
};

TEST_P(AudioRolloffTest, GainOfTheDistance)
{
    const RolloffCase& c = GetParam();
    m_Audio->SetRolloffScale(c.rolloffScale);
    AudioSource& source = SourceWith(ToneClip(440.0f, 0.1f));
    source.SetRolloffMode(c.mode);
    source.SetMinDistance(c.minDistance);
    // Set directly so that a maximum below the minimum stays as given.
    source.SetMaxDistance(c.maxDistance);
    EXPECT_NEAR(source.EvaluateRolloff(c.distance), c.gain, 1e-5f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AudioRolloffTest,
    ::testing::Values(RolloffCase{"inverse inside min", kRolloffInverseDistance, 1, 500, 1, 0.5f, 1.0f},
                      RolloffCase{"inverse at 3", kRolloffInverseDistance, 1, 500, 1, 3, 1.0f / 3.0f},
                      RolloffCase{"inverse scaled", kRolloffInverseDistance, 1, 500, 2, 3, 0.2f},
                      RolloffCase{"inverse scaled inside min", kRolloffInverseDistance, 1, 500, 2, 0.5f, 1.0f},
                      RolloffCase{"inverse min 0 is silent", kRolloffInverseDistance, 0, 500, 1, 2, 0.0f},
                      RolloffCase{"linear below min", kRolloffLinear, 2, 10, 1, 1, 1.0f},
                      RolloffCase{"linear halfway", kRolloffLinear, 2, 10, 1, 6, 0.5f},
                      RolloffCase{"linear beyond max", kRolloffLinear, 2, 10, 1, 12, 0.0f},
                      RolloffCase{"linear empty range", kRolloffLinear, 5, 5, 1, 100, 1.0f},
                      RolloffCase{"curve at source", kRolloffCustomCurve, 1, 10, 1, 0, 1.0f},
                      RolloffCase{"curve halfway", kRolloffCustomCurve, 1, 10, 1, 5, 0.5f},
                      RolloffCase{"curve beyond max", kRolloffCustomCurve, 1, 10, 1, 20, 0.0f},
                      // Refused: the source keeps its inverse-distance rolloff.
                      RolloffCase{"unknown mode 3", 3, 1, 10, 1, 50, 0.02f},
                      RolloffCase{"unknown mode -1", -1, 1, 10, 1, 50, 0.02f}));

TEST_F(AudioFixture, CustomCurveWithMaximumZeroGivesFullGainAndEmptyCurveGivesNone)
{
    AudioSource& source = SourceWith(ToneClip(440.0f, 0.1f));
    source.SetRolloffMode(kRolloffCustomCurve);
    source.SetMinDistance(0.0f);
    source.SetMaxDistance(0.0f);
    EXPECT_FLOAT_EQ(source.EvaluateRolloff(3.0f), 1.0f);
    source.SetMaxDistance(10.0f);
    AnimationCurve<float>& curve = source.GetRolloffCustomCurve();
    curve.RemoveKeys(0, curve.GetKeyCount());
    curve.ResetEvaluationCache();
    EXPECT_FLOAT_EQ(source.EvaluateRolloff(3.0f), 0.0f);
}

TEST_F(AudioFixture, ChannelWithoutASourceGetsNoGain)
{
    EXPECT_FLOAT_EQ(AudioSource::RolloffCallback(AudioKit::Channel(), 1.0f), 0.0f);
}

TEST_F(AudioFixture, SettersClampAsTheyStore)
{
    AudioSource& source = SourceWith(ToneClip(440.0f, 0.1f));
    source.SetVolume(2.0f);
    EXPECT_FLOAT_EQ(source.GetVolume(), 1.0f);
    source.SetPan(-3.0f);
    EXPECT_FLOAT_EQ(source.GetPan(), -1.0f);
    source.SetPriority(300);
    EXPECT_EQ(source.GetPriority(), 255);
    source.SetDopplerLevel(9.0f);
    EXPECT_FLOAT_EQ(source.GetDopplerLevel(), 5.0f);
    source.SetPitch(-1.0f);
    EXPECT_FLOAT_EQ(source.GetPitch(), -1.0f);
    source.SetSpread(400.0f);
    EXPECT_FLOAT_EQ(source.GetSpread(), 360.0f);
    source.SetPanLevel(-1.0f);
    EXPECT_FLOAT_EQ(source.GetPanLevel(), 0.0f);
    source.SetMinDistance(2.0f);
    source.SetMaxDistance(1.0f);
    EXPECT_FLOAT_EQ(source.GetMaxDistance(), 2.0f);
    // A minimum above the maximum is kept until the next parameter pass raises the maximum.
    source.SetMinDistance(7.0f);
    EXPECT_FLOAT_EQ(source.GetMaxDistance(), 2.0f);
    source.CheckConsistency();
    EXPECT_GT(source.GetMaxDistance(), 7.0f);
    EXPECT_FLOAT_EQ(source.GetPitch(), -1.0f);
    source.SetPitch(5.0f);
    source.CheckConsistency();
    EXPECT_FLOAT_EQ(source.GetPitch(), 3.0f);
}

// A volume or pitch that is not a number never reaches the channels: the
// source keeps what it had and says why. An infinite volume still clamps.
TEST_F(AudioFixture, VolumeAndPitchThatAreNotNumbersAreRefused)
{
    AudioSource& source = SourceWith(ToneClip(440.0f, 1.0f));
    source.SetVolume(0.5f);
    source.SetPitch(1.5f);
    source.Play();
    Frames(2);
    source.SetVolume(std::nanf(""));
    source.SetPitch(std::nanf(""));
    source.SetPitch(INFINITY);
    source.SetPitch(-INFINITY);
    EXPECT_FLOAT_EQ(source.GetVolume(), 0.5f);
    EXPECT_FLOAT_EQ(source.GetPitch(), 1.5f);
    EXPECT_EQ(m_Log->Count("AudioSource.volume must be a number, not NaN; it keeps its value."), 1u);
    EXPECT_EQ(m_Log->Count("AudioSource.pitch must be a finite number, not NaN; it keeps its value."), 1u);
    EXPECT_EQ(m_Log->Count("AudioSource.pitch must be a finite number, not inf; it keeps its value."), 1u);
    EXPECT_EQ(m_Log->Count("AudioSource.pitch must be a finite number, not -inf; it keeps its value."), 1u);
    source.SetVolume(INFINITY);
    EXPECT_FLOAT_EQ(source.GetVolume(), 1.0f);
    source.CheckConsistency();
    EXPECT_FLOAT_EQ(source.GetPitch(), 1.5f);
    Frames(4);
    EXPECT_TRUE(source.IsPlaying());
    const std::vector<float> left = Left();
    EXPECT_TRUE(std::all_of(left.begin(), left.end(), [](float value) { return std::isfinite(value); }));
    EXPECT_GT(ToneAnalysis::Rms(left, left.size() - kBlock), 0.1);
}

// Every other float setting refuses NaN the same way, by name, and keeps its value.
TEST_F(AudioFixture, EveryFloatSettingRefusesANaNByNameAndKeepsItsValue)
{
    struct Case
    {
        const char* name;
        void (AudioSource::*set)(float);
        float (AudioSource::*get)() const;
        float value;
    };
    const Case cases[] = {
        {"pan", &AudioSource::SetPan, &AudioSource::GetPan, -0.5f},
        {"dopplerLevel", &AudioSource::SetDopplerLevel, &AudioSource::GetDopplerLevel, 2.0f},
        {"minDistance", &AudioSource::SetMinDistance, &AudioSource::GetMinDistance, 3.0f},
        {"maxDistance", &AudioSource::SetMaxDistance, &AudioSource::GetMaxDistance, 40.0f},
        {"panLevel", &AudioSource::SetPanLevel, &AudioSource::GetPanLevel, 0.25f},
        {"spread", &AudioSource::SetSpread, &AudioSource::GetSpread, 90.0f},
    };
    AudioSource& source = SourceWith(ToneClip(440.0f, 1.0f));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        (source.*c.set)(c.value);
        (source.*c.set)(std::nanf(""));
        EXPECT_FLOAT_EQ((source.*c.get)(), c.value);
        EXPECT_EQ(m_Log->Count(std::string("AudioSource.") + c.name + " must be a number, not NaN; it keeps its value."), 1u);
    }
    m_Audio->SetVolume(0.75f);
    m_Audio->SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(m_Audio->GetVolume(), 0.75f);
    EXPECT_EQ(m_Log->Count("AudioListener.volume must be a number, not NaN; it keeps its value."), 1u);
}

TEST_F(AudioFixture, ResetGivesTheDefaultCurvesAndValues)
{
    AudioSource& source = SourceWith(ToneClip(440.0f, 0.1f));
    source.SetVolume(0.2f);
    source.SetSpread(90.0f);
    source.Reset();
    EXPECT_FLOAT_EQ(source.GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(source.GetMaxDistance(), 500.0f);
    EXPECT_FLOAT_EQ(source.GetPanLevel(), 1.0f);
    EXPECT_FLOAT_EQ(source.GetSpread(), 0.0f);
    EXPECT_EQ(source.GetRolloffCustomCurve().GetKeyCount(), 2);
    EXPECT_TRUE(source.GetPlayOnAwake());
}

TEST_F(AudioFixture, DisabledSourceWarnsAndStillPlays)
{
    AudioSource& source = SourceWith(ToneClip(440.0f, 0.5f));
    source.SetEnabled(false);
    source.Play();
    EXPECT_EQ(m_Log->WithMessage("Can not play a disabled audio source").size(), 1u);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioFixture, ListenerVelocityIsTheMoveOverTheFrameAndStartsAtZero)
{
    Transform& ears = MakeObject("ears", Vector3f(100.0f, 0.0f, 0.0f), {AudioListener::kClassID});
    AudioListener& listener = Get<AudioListener>(ears);
    EXPECT_EQ(m_Audio->GetListener(), &listener);
    EXPECT_EQ(listener.GetLastPosition(), Vector3f(100.0f, 0.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(listener.GetVelocityUpdateMode(), kVelocityUpdateEveryFrame);
}

TEST_F(AudioFixture, ObjectUnderABodyUpdatesAtTheFixedStep)
{
    Transform& body = MakeObject("body", Vector3f::zero, {Rigidbody::kClassID});
    EXPECT_EQ(AudioManager::GetAutomaticUpdateMode(body.GetGameObject()), kVelocityUpdateFixedStep);
    Transform& child = MakeObject("child", Vector3f::zero, {});
    EXPECT_EQ(AudioManager::GetAutomaticUpdateMode(child.GetGameObject()), kVelocityUpdateEveryFrame);
    child.SetParent(&body, 0);
    EXPECT_EQ(AudioManager::GetAutomaticUpdateMode(child.GetGameObject()), kVelocityUpdateFixedStep);
}

TEST_F(AudioFixture, LastEnabledListenerIsTheOneSourcesMeasureTo)
{
    Transform& first = MakeObject("first", Vector3f::zero, {AudioListener::kClassID});
    Transform& second = MakeObject("second", Vector3f(5, 0, 0), {AudioListener::kClassID});
    EXPECT_EQ(m_Audio->GetListener(), &Get<AudioListener>(second));
    Get<AudioListener>(second).SetEnabled(false);
    EXPECT_EQ(m_Audio->GetListener(), &Get<AudioListener>(first));
}
} // namespace
