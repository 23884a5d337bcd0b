// Reverb zones and the reverb filter: presets, clamps, the kit reverb's life
// and the tail a reverb adds to a short tone.

#include "Runtime/Audio/ReverbPresets.h"
#include "Tests/Runtime/Audio/AudioFixture.h"

namespace
{
using ToneAnalysis::Rms;

class AudioReverbTest : public AudioFixture
{
protected:
    AudioReverbZone& Zone(const Vector3f& position = Vector3f::zero)
    {
        return Get<AudioReverbZone>(MakeObject("zone", position, {AudioReverbZone::kClassID}));
    }

    static AudioKit::ReverbProperties KitProperties(const AudioReverbZone& zone)
    {
        AudioKit::ReverbProperties properties;
        EXPECT_EQ(zone.GetReverb()->getProperties(&properties), AudioKit::kOk);
        return properties;
    }

    // The level of the mix over the four blocks that start six blocks after a 0.1 s tone began.
    double TailLevel()
    {
        MakeObject("ears", Vector3f::zero, {AudioListener::kClassID});
        AudioSource& source = SourceWith(ToneClip(440.0f, 0.1f));
        const size_t from = m_Mixed.size() / 2;
        source.Play();
        Frames(12);
        return Rms(Left(), from + 6 * kBlock, 4 * kBlock);
    }
};
} // namespace

TEST_F(AudioReverbTest, AResetZoneHoldsTheGenericPreset)
{
    AudioReverbZone& zone = Zone();
    const AudioReverbZone::Settings& s = zone.GetSettings();
    EXPECT_EQ(s.reverbPreset, 1);
    EXPECT_EQ(s.room, -1000);
    EXPECT_FLOAT_EQ(s.decayTime, 1.49f);
    EXPECT_FLOAT_EQ(s.diffusion, 100.0f);
    EXPECT_FLOAT_EQ(s.roomRolloffFactor, 0.0f);
    EXPECT_FLOAT_EQ(s.minDistance, 10.0f);
    EXPECT_FLOAT_EQ(s.maxDistance, 15.0f);
    ASSERT_NE(zone.GetReverb(), nullptr);
    EXPECT_EQ(KitProperties(zone).environment, 0);
}

TEST_F(AudioReverbTest, ZoneSettersClampAndReachTheKit)
{
    AudioReverbZone& zone = Zone(Vector3f(1, 2, 3));
    zone.ChangeSettings([](AudioReverbZone::Settings& s) { s.minDistance = 20.0f; });
    EXPECT_FLOAT_EQ(zone.GetSettings().maxDistance, 20.0f);
    AudioKit::Vector position;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    zone.GetReverb()->get3DAttributes(&position, &minDistance, &maxDistance);
    EXPECT_FLOAT_EQ(position.y, 2.0f);
    EXPECT_FLOAT_EQ(minDistance, 20.0f);
    EXPECT_FLOAT_EQ(maxDistance, 20.0f);

    zone.ChangeSettings([](AudioReverbZone::Settings& s) {
        s.roomRolloffFactor = 12.0f;
        s.room = 5;
        s.decayTime = 30.0f;
        s.reflectionsDelay = 1.0f;
        s.lfReference = 5.0f;
        s.density = -3.0f;
    });
    const AudioReverbZone::Settings& s = zone.GetSettings();
    EXPECT_FLOAT_EQ(s.roomRolloffFactor, 10.0f);
    EXPECT_EQ(s.room, 0);
    EXPECT_FLOAT_EQ(s.decayTime, 20.0f);
    EXPECT_FLOAT_EQ(s.reflectionsDelay, 0.3f);
    EXPECT_FLOAT_EQ(s.lfReference, 20.0f);
    EXPECT_FLOAT_EQ(s.density, 0.0f);
}

TEST_F(AudioReverbTest, APresetCopiesItsRowAndTheUserSettingSendsTheZonesLevels)
{
    AudioReverbZone& zone = Zone();
    zone.ChangeSettings([](AudioReverbZone::Settings& s) { s.room = -500; });
    zone.SetReverbPreset(1);
    EXPECT_EQ(zone.GetSettings().room, -500) << "the same preset changes nothing";

    zone.SetReverbPreset(4);
    EXPECT_FLOAT_EQ(zone.GetSettings().density, 60.0f);
    EXPECT_EQ(zone.GetSettings().reverb, 1030);
    EXPECT_FLOAT_EQ(KitProperties(zone).density, 60.0f);
    EXPECT_EQ(KitProperties(zone).environment, 3);

    zone.SetReverbPreset(kReverbPresetUser);
    zone.ChangeSettings([](AudioReverbZone::Settings& s) {
        s.room = -200;
        s.decayTime = 3.0f;
        s.roomRolloffFactor = 4.0f;
    });
    const AudioKit::ReverbProperties user = KitProperties(zone);
    EXPECT_EQ(user.environment, -1);
    EXPECT_EQ(user.flags, 0x33Fu);
    EXPECT_EQ(user.room, -200);
    EXPECT_FLOAT_EQ(user.decayTime, 3.0f);
    EXPECT_FLOAT_EQ(user.density, 60.0f) << "kept from the last preset copied";
    EXPECT_FLOAT_EQ(zone.GetSettings().roomRolloffFactor, 4.0f);
}

TEST_F(AudioReverbTest, ADisabledZoneKeepsAnInactiveReverbThatStaysWhereItWas)
{
    AudioReverbZone& zone = Zone(Vector3f(5, 0, 0));
    AudioKit::Reverb* reverb = zone.GetReverb();
    ASSERT_NE(reverb, nullptr);
    zone.SetEnabled(false);
    bool active = true;
    reverb->getActive(&active);
    EXPECT_FALSE(active);
    EXPECT_EQ(zone.GetReverb(), reverb);
    static_cast<Transform*>(zone.GetGameObject().FindComponent(Transform::kClassID))->SetPosition(Vector3f(9, 0, 0));
    Frames(1);
    AudioKit::Vector position;
    reverb->get3DAttributes(&position, nullptr, nullptr);
    EXPECT_FLOAT_EQ(position.x, 5.0f);
    zone.SetEnabled(true);
    reverb->getActive(&active);
    EXPECT_TRUE(active);
    reverb->get3DAttributes(&position, nullptr, nullptr);
    EXPECT_FLOAT_EQ(position.x, 9.0f);
}

TEST_F(AudioReverbTest, AKitRestartGivesAnEnabledZoneANewReverb)
{
    AudioReverbZone& zone = Zone();
    zone.SetReverbPreset(4);
    m_Audio->CloseFMOD();
    EXPECT_EQ(zone.GetReverb(), nullptr);
    m_Audio->ReloadFMODSounds();
    ASSERT_NE(zone.GetReverb(), nullptr);
    EXPECT_FLOAT_EQ(KitProperties(zone).density, 60.0f);
}

TEST_F(AudioReverbTest, AZoneAroundTheListenerAddsATailAndAFarOneDoesNot)
{
    const double dry = TailLevel();
    EXPECT_LT(dry, 1e-5);
    m_Mixed.clear();
    Zone(Vector3f(100, 0, 0)).SetReverbPreset(11);
    EXPECT_LT(TailLevel(), 1e-5) << "beyond the maximum distance";
    m_Mixed.clear();
    Zone().SetReverbPreset(11);
    EXPECT_GT(TailLevel(), 1e-3);
}

TEST_F(AudioReverbTest, TheReverbFilterTakesItsPresetBeforeEveryPush)
{
    AudioSource& source = SourceWith(ToneClip(440.0f, 0.5f));
    auto* filter = static_cast<AudioReverbFilter*>(CreateObjectFromClassID(AudioReverbFilter::kClassID, 0, kMemBaseObject, CreateLocked));
    filter->Reset();
    EXPECT_EQ(filter->GetReverbPreset(), kReverbPresetUser);
    EXPECT_FLOAT_EQ(filter->Get(AudioReverbFilter::kReflectionsLevel), -10000.0f);
    source.GetGameObject().AddComponentInternal(filter);
    filter->AfterLoad(Zorvo::kActivateAfterLoad);
    source.Play();
    ASSERT_NE(filter->GetDSP(), nullptr);

    filter->Set(AudioReverbFilter::kDryLevel, -300.0f);
    filter->SetReverbPreset(2);
    filter->Set(AudioReverbFilter::kDecayTime, 9.0f);
    filter->Update();
    float sent = 0.0f;
    filter->GetDSP()->getParameter(AudioReverbFilter::kDecayTime, &sent);
    EXPECT_FLOAT_EQ(sent, 0.17f);
    filter->GetDSP()->getParameter(AudioReverbFilter::kDryLevel, &sent);
    EXPECT_FLOAT_EQ(sent, -300.0f) << "the dry level is the filter's own";
    filter->SetReverbPreset(kReverbPresetUser);
    EXPECT_FLOAT_EQ(filter->Get(AudioReverbFilter::kDecayTime), 0.17f);
    filter->Set(AudioReverbFilter::kDecayTime, 9.0f);
    filter->Update();
    filter->GetDSP()->getParameter(AudioReverbFilter::kDecayTime, &sent);
    EXPECT_FLOAT_EQ(sent, 9.0f);

    filter->SetRoomRolloff(12.0f);
    filter->Set(AudioReverbFilter::kReflectionsDelay, 5.0f);
    filter->Set(AudioReverbFilter::kHFReference, 5.0f);
    filter->CheckConsistency();
    EXPECT_FLOAT_EQ(filter->GetRoomRolloff(), 10.0f);
    EXPECT_FLOAT_EQ(filter->Get(AudioReverbFilter::kReflectionsDelay), 5.0f);
    EXPECT_FLOAT_EQ(filter->Get(AudioReverbFilter::kHFReference), 20.0f);
}
