// A script filter's unit on a source's game object: the mixer hands it every
// block, it is bypassed while its component is disabled, and a destroyed
// component is never called again. The script side is a probe component that
// halves what it is given and counts its calls.

#include <atomic>
#include <memory>

#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Tests/Runtime/Audio/AudioFixture.h"

class HalvingScriptProbe : public Behaviour
{
    ZORVO_DECLARE_OBJECT_CLASS(HalvingScriptProbe, Behaviour, 210, false)
public:
    explicit HalvingScriptProbe(MemoryLabel label) : Behaviour(label) {}
    ~HalvingScriptProbe() override { m_Filter.reset(); }

    bool IsScriptComponent() const override { return true; }
    void RegisterWithManager() override
    {
        if (AudioCustomFilter* filter = FilterOf(*this, true))
            filter->SetBypass(false);
    }
    void UnregisterFromManager() override
    {
        if (m_Filter != nullptr)
            m_Filter->SetBypass(true);
    }

    static AudioCustomFilter* FilterOf(Zorvo::Component& component, bool create)
    {
        auto& probe = static_cast<HalvingScriptProbe&>(component);
        if (probe.m_Filter == nullptr && create)
            probe.m_Filter = std::make_unique<AudioCustomFilter>(probe);
        return probe.m_Filter.get();
    }
    // A script that makes its own signal: a quarter on every sample, whatever came in.
    static void MakeQuarter(Behaviour& behaviour, float* samples, uint32_t count, int32_t)
    {
        for (uint32_t i = 0; i < count; ++i)
            samples[i] = 0.25f;
        ++static_cast<HalvingScriptProbe&>(behaviour).calls;
    }
    static void Halve(Behaviour& behaviour, float* samples, uint32_t count, int32_t channels)
    {
        auto& probe = static_cast<HalvingScriptProbe&>(behaviour);
        for (uint32_t i = 0; i < count; ++i)
            samples[i] *= 0.5f;
        probe.lastCount = count;
        probe.lastChannels = channels;
        ++probe.calls;
    }

    std::atomic<int> calls = 0;
    std::atomic<uint32_t> lastCount = 0;
    std::atomic<int32_t> lastChannels = 0;

private:
    std::unique_ptr<AudioCustomFilter> m_Filter;
};

ZORVO_DECLARE_CLASS_REGISTRATION(HalvingScriptProbe);
ZORVO_IMPLEMENT_OBJECT_CLASS(HalvingScriptProbe, "Tests/Runtime/Audio/AudioCustomFilterTests.cpp")

namespace
{
using ToneAnalysis::Rms;

class AudioCustomFilterTest : public AudioFixture
{
protected:
    void SetUp() override
    {
        RegisterClass_HalvingScriptProbe();
        AudioFixture::SetUp();
        AudioCustomFilter::SetScriptHooks(&HalvingScriptProbe::FilterOf, &HalvingScriptProbe::Halve);
    }
    void TearDown() override
    {
        AudioCustomFilter::SetScriptHooks(nullptr, nullptr);
        AudioFixture::TearDown();
    }

    HalvingScriptProbe* AddProbe(AudioSource& source)
    {
        auto* probe = Make<HalvingScriptProbe>();
        source.GetGameObject().AddComponentInternal(probe);
        probe->AfterLoad(Zorvo::kActivateAfterLoad);
        return probe;
    }

    // The left level over six blocks from now, two blocks in.
    double LevelOfNextBlocks()
    {
        const size_t from = m_Mixed.size() / 2;
        Frames(8);
        return Rms(Left(), from + 2 * kBlock, 6 * kBlock);
    }
};

TEST_F(AudioCustomFilterTest, ScriptThatHalvesTheBlocksHalvesTheMixUntilItIsDisabled)
{
    AudioSource& source = SourceWith(ToneClip(440.0f, 3.0f));
    source.Play();
    const double open = LevelOfNextBlocks();
    ASSERT_GT(open, 0.3);
    source.Stop();

    HalvingScriptProbe* probe = AddProbe(source);
    source.Play();
    EXPECT_NEAR(LevelOfNextBlocks() / open, 0.5, 0.02);
    EXPECT_GT(probe->calls.load(), 0);
    // One block of interleaved frames of the source's group.
    EXPECT_EQ(probe->lastCount.load(), kBlock * uint32_t(probe->lastChannels.load()));

    probe->SetEnabled(false);
    const int callsWhenDisabled = probe->calls.load();
    EXPECT_NEAR(LevelOfNextBlocks() / open, 1.0, 0.02);
    EXPECT_EQ(probe->calls.load(), callsWhenDisabled);

    probe->SetEnabled(true);
    EXPECT_NEAR(LevelOfNextBlocks() / open, 0.5, 0.02);
}

TEST_F(AudioCustomFilterTest, DestroyedScriptLeavesTheChainAndTheSoundGoesOnWhole)
{
    AudioSource& source = SourceWith(ToneClip(440.0f, 3.0f));
    source.Play();
    const double open = LevelOfNextBlocks();
    source.Stop();
    HalvingScriptProbe* probe = AddProbe(source);
    source.Play();
    ASSERT_NEAR(LevelOfNextBlocks() / open, 0.5, 0.02);

    DestroyObjectImmediate(probe, false);
    EXPECT_NEAR(LevelOfNextBlocks() / open, 1.0, 0.02);
    EXPECT_TRUE(source.IsPlaying());
}
// Without a clip a source plays its first script filter: the script's signal is the sound, until the
// script goes and takes the source's sound with it.
TEST_F(AudioCustomFilterTest, ASourceWithoutAClipPlaysItsScriptFilterUntilTheScriptGoes)
{
    AudioCustomFilter::SetScriptHooks(&HalvingScriptProbe::FilterOf, &HalvingScriptProbe::MakeQuarter);
    Transform& object = MakeObject("generator", Vector3f::zero, {AudioSource::kClassID});
    AudioSource& source = Get<AudioSource>(object);
    HalvingScriptProbe* probe = AddProbe(source);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(HalvingScriptProbe::FilterOf(*probe, false)->GetPlayingSource(), &source);
    EXPECT_GT(LevelOfNextBlocks(), 0.1);
    EXPECT_GT(probe->calls.load(), 0);

    source.Stop();
    EXPECT_EQ(HalvingScriptProbe::FilterOf(*probe, false)->GetPlayingSource(), nullptr);
    EXPECT_LT(LevelOfNextBlocks(), 1e-6);

    source.Play();
    ASSERT_GT(LevelOfNextBlocks(), 0.1);
    DestroyObjectImmediate(probe, false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_LT(LevelOfNextBlocks(), 1e-6);
}

TEST_F(AudioCustomFilterTest, ASourceWithoutAClipWhoseFirstFilterIsBuiltInPlaysNothing)
{
    AudioCustomFilter::SetScriptHooks(&HalvingScriptProbe::FilterOf, &HalvingScriptProbe::MakeQuarter);
    Transform& object = MakeObject("muffled", Vector3f::zero, {AudioLowPassFilter::kClassID, AudioSource::kClassID});
    AudioSource& source = Get<AudioSource>(object);
    AddProbe(source);
    const char* const warning =
        "Only custom filters can be played. Please add a custom filter or an audioclip to the audiosource (muffled).";
    const size_t before = m_Log->Count(warning);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(m_Log->Count(warning), before + 1);
    EXPECT_LT(LevelOfNextBlocks(), 1e-6);
}
} // namespace
