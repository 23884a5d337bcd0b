#include "Tests/Runtime/Audio/AudioFixture.h"

namespace
{
using ToneAnalysis::Rms;

class AudioFilterTest : public AudioFixture
{
protected:
    // The level after the filter over the level without, for a tone through a source with the filter.
    double PassedFraction(float frequency, float cutoff)
    {
        AudioSource& source = SourceWith(ToneClip(frequency, 1.0f));
        const size_t from = m_Mixed.size() / 2;
        source.Play();
        Frames(6);
        const double open = Rms(Left(), from + 2 * kBlock, 4 * kBlock);
        source.Stop();
        auto* filter = static_cast<AudioLowPassFilter*>(AddComponent(source, AudioLowPassFilter::kClassID));
        filter->SetCutoffFrequency(cutoff);
        filter->Update();
        const size_t filteredFrom = m_Mixed.size() / 2;
        source.Play();
        Frames(6);
        return Rms(Left(), filteredFrom + 2 * kBlock, 4 * kBlock) / open;
    }

    Zorvo::Component* AddComponent(Zorvo::Component& next, int classID)
    {
        auto* component = static_cast<Zorvo::Component*>(CreateObjectFromClassID(classID, 0, kMemBaseObject, CreateLocked));
        component->Reset();
        next.GetGameObject().AddComponentInternal(component);
        component->AfterLoad(Zorvo::kActivateAfterLoad);
        return component;
    }
};

TEST_F(AudioFilterTest, LowPassOnTheSourceRemovesAHighToneAndKeepsALowOne)
{
    EXPECT_LT(PassedFraction(6000.0f, 500.0f), 0.05);
}

TEST_F(AudioFilterTest, LowPassKeepsATwoHundredHertzTone)
{
    EXPECT_GT(PassedFraction(200.0f, 2000.0f), 0.9);
}

TEST_F(AudioFilterTest, DisabledFilterIsBypassedAndEnablingItBringsItBack)
{
    AudioSource& source = SourceWith(ToneClip(6000.0f, 2.0f));
    auto* filter = static_cast<AudioLowPassFilter*>(AddComponent(source, AudioLowPassFilter::kClassID));
    filter->SetCutoffFrequency(300.0f);
    filter->SetEnabled(false);
    source.Play();
    Frames(6);
    ASSERT_NE(filter->GetDSP(), nullptr);
    EXPECT_GT(Rms(Left(), 2 * kBlock, 4 * kBlock), 0.3);
    filter->SetEnabled(true);
    const size_t from = m_Mixed.size() / 2;
    Frames(6);
    EXPECT_LT(Rms(Left(), from + 2 * kBlock, 4 * kBlock), 0.02);
}

TEST_F(AudioFilterTest, FilterOnTheListenerProcessesTheWholeMix)
{
    Transform& ears = MakeObject("ears", Vector3f::zero, {AudioListener::kClassID, AudioLowPassFilter::kClassID});
    auto& filter = Get<AudioLowPassFilter>(ears);
    filter.SetCutoffFrequency(300.0f);
    filter.Update();
    SourceWith(ToneClip(6000.0f, 1.0f)).Play();
    SourceWith(ToneClip(5000.0f, 1.0f)).Play();
    Frames(6);
    EXPECT_LT(Rms(Left(), 2 * kBlock, 4 * kBlock), 0.03);
}

TEST_F(AudioFilterTest, LowPassLevelCurveSetsTheCutoffFromTheDistance)
{
    MakeObject("ears", Vector3f::zero, {AudioListener::kClassID});
    AudioSource& source = SourceWith(ToneClip(440.0f, 1.0f, true), Vector3f(0, 0, 10));
    source.SetMaxDistance(10.0f);
    auto* filter = static_cast<AudioLowPassFilter*>(AddComponent(source, AudioLowPassFilter::kClassID));
    const Keyframe<float> keys[] = {{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    filter->GetLowpassLevelCustomCurve().AssignKeys(keys, keys + 2);
    source.Play();
    EXPECT_FLOAT_EQ(filter->GetCutoffFrequency(), 10.0f);
    source.Stop();
    Transform& object = *static_cast<Transform*>(source.GetGameObject().FindComponent(Transform::kClassID));
    object.SetPosition(Vector3f::zero);
    source.Play();
    EXPECT_FLOAT_EQ(filter->GetCutoffFrequency(), 22000.0f);
}

TEST_F(AudioFilterTest, ResetLowPassHasOneKeyThatLeavesTheCutoff)
{
    AudioSource& source = SourceWith(ToneClip(440.0f, 0.5f));
    auto* filter = static_cast<AudioLowPassFilter*>(AddComponent(source, AudioLowPassFilter::kClassID));
    ASSERT_EQ(filter->GetLowpassLevelCustomCurve().GetKeyCount(), 1);
    EXPECT_NEAR(filter->GetLowpassLevelCustomCurve().GetKey(0).value, 1.0f - 5000.0f / 22000.0f, 1e-6f);
    source.Play();
    EXPECT_FLOAT_EQ(filter->GetCutoffFrequency(), 5000.0f);
}

TEST_F(AudioFilterTest, ConsistencyClampsEachFilterToItsRanges)
{
    AudioSource& source = SourceWith(ToneClip(440.0f, 0.5f));
    auto* echo = static_cast<AudioEchoFilter*>(AddComponent(source, AudioEchoFilter::kClassID));
    echo->SetDelay(3.0f);
    echo->CheckConsistency();
    EXPECT_FLOAT_EQ(echo->GetDelay(), 10.0f);
    echo->SetDelay(6000.7f);
    echo->CheckConsistency();
    EXPECT_FLOAT_EQ(echo->GetDelay(), 5000.0f);
    echo->SetDelay(500.7f);
    EXPECT_FLOAT_EQ(echo->GetDelay(), 500.0f);
    auto* chorus = static_cast<AudioChorusFilter*>(AddComponent(source, AudioChorusFilter::kClassID));
    chorus->Set(AudioChorusFilter::kDelay, 0.05f);
    chorus->Set(AudioChorusFilter::kRate, 25.0f);
    chorus->CheckConsistency();
    EXPECT_FLOAT_EQ(chorus->Get(AudioChorusFilter::kDelay), 0.1f);
    EXPECT_FLOAT_EQ(chorus->Get(AudioChorusFilter::kRate), 20.0f);
    auto* highPass = static_cast<AudioHighPassFilter*>(AddComponent(source, AudioHighPassFilter::kClassID));
    highPass->SetCutoffFrequency(1.0f);
    highPass->SetResonanceQ(20.0f);
    highPass->CheckConsistency();
    EXPECT_FLOAT_EQ(highPass->GetCutoffFrequency(), 10.0f);
    EXPECT_FLOAT_EQ(highPass->GetResonanceQ(), 10.0f);
    auto* distortion = static_cast<AudioDistortionFilter*>(AddComponent(source, AudioDistortionFilter::kClassID));
    distortion->SetDistortionLevel(-1.0f);
    distortion->CheckConsistency();
    EXPECT_FLOAT_EQ(distortion->GetDistortionLevel(), 0.0f);
}

TEST_F(AudioFilterTest, EveryFilterOfTheObjectJoinsTheChainAndShutdownReleasesTheUnits)
{
    AudioSource& source = SourceWith(ToneClip(440.0f, 0.5f));
    AudioFilter* filters[] = {
        static_cast<AudioFilter*>(AddComponent(source, AudioHighPassFilter::kClassID)),
        static_cast<AudioFilter*>(AddComponent(source, AudioEchoFilter::kClassID)),
        static_cast<AudioFilter*>(AddComponent(source, AudioDistortionFilter::kClassID)),
        static_cast<AudioFilter*>(AddComponent(source, AudioChorusFilter::kClassID)),
    };
    source.Play();
    for (AudioFilter* filter : filters)
        EXPECT_NE(filter->GetDSP(), nullptr);
    m_Audio->CloseFMOD();
    for (AudioFilter* filter : filters)
        EXPECT_EQ(filter->GetDSP(), nullptr);
    m_Audio->ReloadFMODSounds();
}

// A filter only chains into a source's or a listener's path, but it makes its unit on activation wherever it is;
// a unit left behind at shutdown outlives the kit that owns it.
TEST_F(AudioFilterTest, AFilterOnAnObjectWithoutSourceOrListenerGivesBackItsUnitAtShutdown)
{
    Transform& lone = MakeObject("lone filter", Vector3f::zero, {AudioLowPassFilter::kClassID});
    AudioFilter& filter = Get<AudioLowPassFilter>(lone);
    ASSERT_NE(filter.GetDSP(), nullptr);
    m_Audio->CloseFMOD();
    EXPECT_EQ(filter.GetDSP(), nullptr);
    m_Audio->ReloadFMODSounds();
}
} // namespace
