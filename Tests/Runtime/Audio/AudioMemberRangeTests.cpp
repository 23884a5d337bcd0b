#include <limits>

#include "Runtime/GameCode/GameObjectUtility.h"
#include "Tests/Runtime/Audio/AudioFixture.h"
#include "Tests/Support/MemberValueWalk.h"

namespace
{
constexpr float kNoOutside = std::numeric_limits<float>::quiet_NaN();

// The numbers of audio sources, filters and reverb zones, stored or set by a script, refused by the same row:
// not a number, an infinity (which a load's clamp took to an end of its range without a word), and a script's
// finite number past the range a load clamps to.
class AudioMemberRangeTest : public AudioFixture
{
protected:
    template<class T>
    MemberWalk<T> Walk(const char* className)
    {
        return SettingWalk<T>(className, [this]() -> T& {
            Transform& object = MakeObject("Speaker", Vector3f::zero, {T::kClassID});
            m_Made.push_back(&object.GetGameObject());
            return Get<T>(object);
        });
    }

    // A filter's unit goes before the audio system it belongs to.
    void TearDown() override
    {
        for (Zorvo::GameObject* object : m_Made)
            DestroyObjectImmediate(object, true);
        AudioFixture::TearDown();
    }

    std::vector<Zorvo::GameObject*> m_Made;
};
} // namespace

TEST_F(AudioMemberRangeTest, AStoredSourceRefusesAnInfinityItsLoadWouldClamp)
{
    using S = AudioSource;
    WalkMembers<S>(*m_Log, Walk<S>("AudioSource"),
                   {{"m_Volume", "volume", [](S& s, float v) { s.SetVolume(v); },
                     [](const S& s) { return s.GetVolume(); }, kNoOutside, false, kMemberWalkMarker, true},
                    {"m_Pitch", "pitch", [](S& s, float v) { s.SetPitch(v); }, [](const S& s) { return s.GetPitch(); }},
                    {"Pan2D", "pan", [](S& s, float v) { s.SetPan(v); }, [](const S& s) { return s.GetPan(); },
                     kNoOutside, false, kMemberWalkMarker, true},
                    {"DopplerLevel", "dopplerLevel", [](S& s, float v) { s.SetDopplerLevel(v); },
                     [](const S& s) { return s.GetDopplerLevel(); }, kNoOutside, false, kMemberWalkMarker, true},
                    {"MinDistance", "minDistance", [](S& s, float v) { s.SetMinDistance(v); },
                     [](const S& s) { return s.GetMinDistance(); }, kNoOutside, false, kMemberWalkMarker, true},
                    {"MaxDistance", "maxDistance", [](S& s, float v) { s.SetMaxDistance(v); },
                     [](const S& s) { return s.GetMaxDistance(); }, kNoOutside, false, 2.5f, true}});
}

TEST_F(AudioMemberRangeTest, ASourceRefusesARolloffModeOutsideItsEnumEitherWay)
{
    using S = AudioSource;
    WalkChoices<S>(*m_Log, Walk<S>("AudioSource"),
                   {{"rolloffMode", "rolloffMode", [](S& s, int v) { s.SetRolloffMode(v); },
                     [](const S& s) { return s.GetRolloffMode(); }, kRolloffInverseDistance, kRolloffCustomCurve,
                     {3, 77}}});
}

TEST_F(AudioMemberRangeTest, FiltersRefuseWhatTheyCannotMeanEitherWay)
{
    using L = AudioLowPassFilter;
    WalkMembers<L>(*m_Log, Walk<L>("AudioLowPassFilter"),
                   {{"m_CutoffFrequency", "cutoffFrequency", [](L& f, float v) { f.SetCutoffFrequency(v); },
                     [](const L& f) { return f.GetCutoffFrequency(); }, -100.0f, false, 500.5f, false, true},
                    {"m_LowpassResonanceQ", "lowpassResonaceQ", [](L& f, float v) { f.SetResonanceQ(v); },
                     [](const L& f) { return f.GetResonanceQ(); }, 1e30f, false, 2.5f, false, true}});
    using H = AudioHighPassFilter;
    WalkMembers<H>(*m_Log, Walk<H>("AudioHighPassFilter"),
                   {{"m_CutoffFrequency", "cutoffFrequency", [](H& f, float v) { f.SetCutoffFrequency(v); },
                     [](const H& f) { return f.GetCutoffFrequency(); }, 1e30f, false, 500.5f, false, true}});
    using E = AudioEchoFilter;
    WalkMembers<E>(*m_Log, Walk<E>("AudioEchoFilter"),
                   {{"m_DecayRatio", "decayRatio", [](E& f, float v) { f.SetDecayRatio(v); },
                     [](const E& f) { return f.GetDecayRatio(); }, -5.0f, false, kMemberWalkMarker, false, true},
                    {"m_WetMix", "wetMix", [](E& f, float v) { f.SetWetMix(v); },
                     [](const E& f) { return f.GetWetMix(); }, 2.0f, false, kMemberWalkMarker, false, true},
                    {nullptr, "delay", [](E& f, float v) { f.SetDelay(v); }, [](const E& f) { return f.GetDelay(); },
                     1e9f}});
    using D = AudioDistortionFilter;
    WalkMembers<D>(*m_Log, Walk<D>("AudioDistortionFilter"),
                   {{"m_DistortionLevel", "distortionLevel", [](D& f, float v) { f.SetDistortionLevel(v); },
                     [](const D& f) { return f.GetDistortionLevel(); }, 2.0f, false, kMemberWalkMarker, false, true}});
    using C = AudioChorusFilter;
    WalkMembers<C>(*m_Log, Walk<C>("AudioChorusFilter"),
                   {{"m_Rate", "rate", [](C& f, float v) { f.Set(C::kRate, v); },
                     [](const C& f) { return f.Get(C::kRate); }, 100.0f, false, kMemberWalkMarker, false, true},
                    {"m_Depth", "depth", [](C& f, float v) { f.Set(C::kDepth, v); },
                     [](const C& f) { return f.Get(C::kDepth); }, -1.0f, false, kMemberWalkMarker, false, true}});
    using R = AudioReverbFilter;
    WalkMembers<R>(*m_Log, Walk<R>("AudioReverbFilter"),
                   {{"m_DecayTime", "decayTime", [](R& f, float v) { f.Set(R::kDecayTime, v); },
                     [](const R& f) { return f.Get(R::kDecayTime); }, 1e30f, false, 2.5f, false, true},
                    {"m_Room", "room", [](R& f, float v) { f.Set(R::kRoom, v); },
                     [](const R& f) { return f.Get(R::kRoom); }, 1e30f, false, -500.5f, false, true},
                    {"m_ReflectionsDelay", "reflectionsDelay", [](R& f, float v) { f.Set(R::kReflectionsDelay, v); },
                     [](const R& f) { return f.Get(R::kReflectionsDelay); }},
                    {"m_RoomRolloff", "roomRolloff", [](R& f, float v) { f.SetRoomRolloff(v); },
                     [](const R& f) { return f.GetRoomRolloff(); }, -1.0f, false, 2.5f, false, true}});

    AudioReverbFilter& reverb = Walk<R>("AudioReverbFilter").make();
    const int preset = reverb.GetReverbPreset();
    reverb.SetReverbPreset(77);
    EXPECT_EQ(reverb.GetReverbPreset(), preset);
    EXPECT_EQ(m_Log->Count("AudioReverbFilter.reverbPreset must be one of 0 to 27, not 77; it keeps its value."), 1u);
}

TEST_F(AudioMemberRangeTest, AReverbZoneRefusesWhatItCannotMeanEitherWay)
{
    using Z = AudioReverbZone;
    WalkMembers<Z>(*m_Log, Walk<Z>("AudioReverbZone"),
                   {{"m_MinDistance", "minDistance",
                     [](Z& z, float v) { z.ChangeSettings([v](Z::Settings& s) { s.minDistance = v; }); },
                     [](const Z& z) { return z.GetSettings().minDistance; }, 1e30f, false, 2.5f},
                    {"m_MaxDistance", "maxDistance",
                     [](Z& z, float v) { z.ChangeSettings([v](Z::Settings& s) { s.maxDistance = v; }); },
                     [](const Z& z) { return z.GetSettings().maxDistance; }, 1e30f, false, 20.5f},
                    {"m_DecayTime", "decayTime",
                     [](Z& z, float v) { z.ChangeSettings([v](Z::Settings& s) { s.decayTime = v; }); },
                     [](const Z& z) { return z.GetSettings().decayTime; }, kNoOutside, false, 2.5f},
                    {"m_Density", "density",
                     [](Z& z, float v) { z.ChangeSettings([v](Z::Settings& s) { s.density = v; }); },
                     [](const Z& z) { return z.GetSettings().density; }, kNoOutside, false, 50.5f}});
}
