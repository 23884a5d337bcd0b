// The mixer's output as OpenAL Soft's loopback device renders it: pitch,
// stereo placement, distance gain, scheduled starts, groups, units and taps.

#include "Tests/Platform/AudioKit/KitFixture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace AudioKitTest
{
using namespace AudioKit;

using MixingTest = KitFixture;

TEST_F(MixingTest, ToneKeepsItsPitchThroughRateAndFrequencyChanges)
{
    struct Case
    {
        const char* name;
        int32_t fileRate;
        float frequencyScale;
        double expected;
    };
    const Case cases[] = {
        {"native rate", kRate, 1.0f, 440.0},
        {"resampled from 22050 Hz", 22050, 1.0f, 440.0},
        {"played at twice its frequency", kRate, 2.0f, 880.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rendered.clear();
        Sound* sound = load(toneFile("tone.wav", 440.0f, 1.0f, c.fileRate));
        ASSERT_NE(sound, nullptr);
        Channel channel;
        ASSERT_EQ(system->playSound(kChannelFree, sound, true, &channel), kOk);
        float frequency = 0.0f;
        ASSERT_EQ(channel.getFrequency(&frequency), kOk);
        EXPECT_EQ(frequency, float(c.fileRate));
        ASSERT_EQ(channel.setFrequency(frequency * c.frequencyScale), kOk);
        ASSERT_EQ(channel.setPaused(false), kOk);
        render(20);
        EXPECT_NEAR(ToneFrequency(side(0), 0, kRate / 3), c.expected, 1.0);
        sound->release();
    }
}

TEST_F(MixingTest, PositionedSourceIsLouderOnItsSideAndFadesWithDistance)
{
    struct Case
    {
        const char* name;
        Vector position;
        double leftOverRight;
        double gain;
    };
    // Listener at the origin looking down +z, +x to its right; minimum distance 1.
    const Case cases[] = {
        {"right", {4.0f, 0.0f, 0.0f}, 0.0, 0.25},
        {"left", {-2.0f, 0.0f, 0.0f}, 1e9, 0.5},
        {"ahead", {0.0f, 0.0f, 1.0f}, 1.0, 1.0},
    };
    const Vector forward{0.0f, 0.0f, 1.0f};
    const Vector up{0.0f, 1.0f, 0.0f};
    ASSERT_EQ(system->set3DListenerAttributes(0, nullptr, nullptr, &forward, &up), kOk);
    Sound* sound = load(toneFile("dc.wav", 0.0f, 1.0f), kMode3D | kModeLoopOff);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rendered.clear();
        Channel channel;
        ASSERT_EQ(system->playSound(kChannelFree, sound, true, &channel), kOk);
        ASSERT_EQ(channel.set3DAttributes(&c.position, nullptr), kOk);
        ASSERT_EQ(channel.setPaused(false), kOk);
        render(2);
        const double left = Rms(side(0), 0, kBlock);
        const double right = Rms(side(1), 0, kBlock);
        if (c.leftOverRight == 0.0) {
            EXPECT_LT(left, 1e-4);
        } else if (c.leftOverRight > 1e6) {
            EXPECT_LT(right, 1e-4);
        } else {
            EXPECT_NEAR(left / right, c.leftOverRight, 1e-3);
        }
        // Constant power: the two sides together carry the distance gain of the 0.5 signal.
        EXPECT_NEAR(std::sqrt(left * left + right * right), 0.5 * c.gain, 2e-3);
        channel.stop();
    }
}

float HalfGain(Channel channel, float distance)
{
    void* data = nullptr;
    // The channel's own user data reaches the callback: the engine finds its source this way.
    if (channel.getUserData(&data) != kOk || data == nullptr) {
        return 0.0f;
    }
    return *static_cast<float*>(data) / distance;
}

TEST_F(MixingTest, CustomRolloffTakesTheGainFromTheCallback)
{
    ASSERT_EQ(system->set3DRolloffCallback(HalfGain), kOk);
    Sound* sound = load(toneFile("dc.wav", 0.0f, 1.0f), kMode3D | kMode3DCustomRolloff);
    float scale = 0.5f;
    Channel channel;
    ASSERT_EQ(system->playSound(kChannelFree, sound, true, &channel), kOk);
    ASSERT_EQ(channel.setUserData(&scale), kOk);
    const Vector ahead{0.0f, 0.0f, 2.0f};
    ASSERT_EQ(channel.set3DAttributes(&ahead, nullptr), kOk);
    ASSERT_EQ(channel.setPaused(false), kOk);
    render(1);
    // 0.5 / 2 of a 0.5 signal, split evenly at constant power.
    EXPECT_NEAR(side(0)[100], 0.5 * 0.25 * std::sqrt(0.5), 1e-4);
}

TEST_F(MixingTest, DopplerRaisesAnApproachingSource)
{
    Sound* sound = load(toneFile("tone.wav", 1000.0f, 1.0f), kMode3D);
    Channel channel;
    ASSERT_EQ(system->playSound(kChannelFree, sound, true, &channel), kOk);
    // 34 m/s towards the listener: 340 / (340 - 34) of the pitch.
    const Vector position{0.0f, 0.0f, 10.0f};
    const Vector velocity{0.0f, 0.0f, -34.0f};
    ASSERT_EQ(channel.set3DAttributes(&position, &velocity), kOk);
    ASSERT_EQ(channel.setPaused(false), kOk);
    render(12);
    EXPECT_NEAR(ToneFrequency(side(0), 0, kRate / 4), 1000.0 * 340.0 / 306.0, 3.0);
}

TEST_F(MixingTest, ScheduledStartLandsOnTheExactSample)
{
    Sound* sound = load(toneFile("dc.wav", 0.0f, 0.5f));
    render(3);
    const size_t before = rendered.size() / 2;
    ASSERT_EQ(system->lockDSP(), kOk);
    uint32_t hi = 0;
    uint32_t lo = 0;
    ASSERT_EQ(system->getDSPClock(&hi, &lo), kOk);
    const uint64_t clock = (uint64_t(hi) << 32) | lo;
    EXPECT_EQ(clock, 3u * kBlock);
    Channel channel;
    ASSERT_EQ(system->playSound(kChannelFree, sound, true, &channel), kOk);
    const uint64_t start = clock + 1537;
    ASSERT_EQ(channel.setDelay(kDelayDspClockStart, uint32_t(start >> 32), uint32_t(start)), kOk);
    ASSERT_EQ(channel.setPaused(false), kOk);
    ASSERT_EQ(system->unlockDSP(), kOk);
    render(4);
    const std::vector<float> left = side(0, before);
    const auto first = std::find_if(left.begin(), left.end(), [](float value) { return value > 0.01f; });
    ASSERT_NE(first, left.end());
    EXPECT_EQ(size_t(first - left.begin()), 1537u);
}

// An update of a given length mixes exactly that many frames, in blocks of
// at most the buffer length, and a tone runs on across the blocks' seams.
TEST_F(MixingTest, AnUpdateOfFramesMixesThatManyAndTheToneRunsAcrossItsBlocks)
{
    Sound* sound = load(toneFile("tone.wav", 375.0f, 1.0f));
    Channel channel;
    ASSERT_EQ(system->playSound(kChannelFree, sound, false, &channel), kOk);
    const uint32_t lengths[] = {1600, 0, 1, 2 * kBlock + 7, 800};
    uint64_t mixed = 0;
    for (uint32_t frames : lengths) {
        ASSERT_EQ(system->update(frames), kOk);
        mixed += frames;
        EXPECT_EQ(rendered.size() / 2, mixed) << frames;
        uint32_t hi = 0;
        uint32_t lo = 0;
        ASSERT_EQ(system->getDSPClock(&hi, &lo), kOk);
        EXPECT_EQ((uint64_t(hi) << 32) | lo, mixed) << frames;
    }
    // 375 Hz at 48 kHz is 128 frames a period: the mix is the file's sine, sample for sample.
    const std::vector<float> left = side(0);
    ASSERT_GT(left.size(), 32u);
    // The quarter period's sample is the peak, whatever the channel's gain.
    const double peak = left[32];
    EXPECT_GT(peak, 0.3);
    double worst = 0.0;
    for (size_t i = 0; i < left.size(); ++i) {
        const double expected = peak * std::sin(2.0 * M_PI * 375.0 * double(i) / double(kRate));
        worst = std::max(worst, std::fabs(double(left[i]) - expected));
    }
    EXPECT_LT(worst, 1e-3);
}

TEST_F(MixingTest, DelayedStartAcrossTheLowWordCarries)
{
    // A start beyond 2^32 samples never plays within this run: the high word counts.
    Sound* sound = load(toneFile("dc.wav", 0.0f, 0.5f));
    Channel channel;
    ASSERT_EQ(system->playSound(kChannelFree, sound, false, &channel), kOk);
    ASSERT_EQ(channel.setDelay(kDelayDspClockStart, 1, 0), kOk);
    render(3);
    EXPECT_LT(Rms(side(0), 0, 3 * kBlock), 1e-6);
}

TEST_F(MixingTest, EndedChannelAnswersInvalidHandleWhileALoopGoesOn)
{
    Sound* once = load(toneFile("short.wav", 0.0f, 0.01f));
    Sound* looped = load(toneFile("loop.wav", 0.0f, 0.01f), kMode2D | kModeLoopNormal);
    Channel ended;
    Channel looping;
    ASSERT_EQ(system->playSound(kChannelFree, once, false, &ended), kOk);
    ASSERT_EQ(system->playSound(kChannelFree, looped, false, &looping), kOk);
    render(3);
    bool paused = true;
    EXPECT_EQ(ended.getPaused(&paused), kErrInvalidHandle);
    bool playing = true;
    EXPECT_EQ(ended.isPlaying(&playing), kErrInvalidHandle);
    EXPECT_FALSE(playing);
    EXPECT_EQ(looping.isPlaying(&playing), kOk);
    EXPECT_TRUE(playing);
    // A new channel on the ended one's slot does not revive the old handle.
    Channel again;
    ASSERT_EQ(system->playSound(kChannelFree, once, false, &again), kOk);
    EXPECT_EQ(ended.setVolume(0.5f), kErrInvalidHandle);
    EXPECT_NEAR(side(0)[2 * kBlock + 10], 0.5f, 1e-4);
}

Result Double(DSPState*, float* in, float* out, uint32_t length, int32_t inChannels, int32_t)
{
    for (size_t i = 0; i < size_t(length) * size_t(inChannels); ++i) {
        out[i] = 2.0f * in[i];
    }
    return kOk;
}

Result AddQuarter(DSPState*, float* in, float* out, uint32_t length, int32_t inChannels, int32_t)
{
    for (size_t i = 0; i < size_t(length) * size_t(inChannels); ++i) {
        out[i] = in[i] + 0.25f;
    }
    return kOk;
}

TEST_F(MixingTest, GroupChainRunsUnitsInOrderAndSkipsBypassedOnes)
{
    Sound* sound = load(toneFile("dc.wav", 0.0f, 1.0f, kRate, 0.1f));
    ChannelGroup* group = nullptr;
    ASSERT_EQ(system->createChannelGroup("Wet Group", &group), kOk);
    ChannelGroup* parent = nullptr;
    ASSERT_EQ(group->getParentGroup(&parent), kOk);
    ChannelGroup* master = nullptr;
    ASSERT_EQ(system->getMasterChannelGroup(&master), kOk);
    EXPECT_EQ(parent, master);
    DSPDescription doubling;
    doubling.read = Double;
    DSPDescription adding;
    adding.read = AddQuarter;
    DSP* first = nullptr;
    DSP* second = nullptr;
    ASSERT_EQ(system->createDSP(&doubling, &first), kOk);
    ASSERT_EQ(system->createDSP(&adding, &second), kOk);
    ASSERT_EQ(group->addDSP(first), kOk);
    ASSERT_EQ(group->addDSP(second), kOk);
    ASSERT_EQ(group->setVolume(0.5f), kOk);
    Channel channel;
    ASSERT_EQ(system->playSound(kChannelFree, sound, true, &channel), kOk);
    ASSERT_EQ(channel.setChannelGroup(group), kOk);
    ASSERT_EQ(channel.setPaused(false), kOk);
    render(1);
    // Doubled first, then raised, then the group's volume.
    EXPECT_NEAR(side(0)[10], (0.1f * 2.0f + 0.25f) * 0.5f, 1e-5);
    ASSERT_EQ(first->setBypass(true), kOk);
    render(1);
    EXPECT_NEAR(side(0)[kBlock + 10], (0.1f + 0.25f) * 0.5f, 1e-5);
    ASSERT_EQ(second->remove(), kOk);
    render(1);
    EXPECT_NEAR(side(0)[2 * kBlock + 10], 0.1f * 0.5f, 1e-5);
}

TEST_F(MixingTest, NestedGroupsMultiplyTheirVolumes)
{
    Sound* sound = load(toneFile("dc.wav", 0.0f, 1.0f));
    ChannelGroup* outer = nullptr;
    ChannelGroup* inner = nullptr;
    ASSERT_EQ(system->createChannelGroup("outer", &outer), kOk);
    ASSERT_EQ(system->createChannelGroup("inner", &inner), kOk);
    ASSERT_EQ(outer->addGroup(inner), kOk);
    EXPECT_EQ(inner->addGroup(outer), kErrInvalidParam);
    ASSERT_EQ(outer->setVolume(0.5f), kOk);
    ASSERT_EQ(inner->setVolume(0.5f), kOk);
    Channel channel;
    ASSERT_EQ(system->playSound(kChannelFree, sound, true, &channel), kOk);
    ASSERT_EQ(channel.setChannelGroup(inner), kOk);
    ASSERT_EQ(channel.setPaused(false), kOk);
    render(1);
    EXPECT_NEAR(side(1)[10], 0.5f * 0.25f, 1e-5);
    // Releasing the inner group sends its channel to the master group.
    ASSERT_EQ(inner->release(), kOk);
    render(1);
    EXPECT_NEAR(side(1)[kBlock + 10], 0.5f, 1e-5);
}

struct Counter
{
    std::atomic<uint64_t> frames{0};
};

Result Ramp(DSPState* state, float*, float* out, uint32_t length, int32_t, int32_t outChannels)
{
    auto* counter = static_cast<Counter*>(state->userData);
    for (uint32_t i = 0; i < length; ++i) {
        for (int32_t c = 0; c < outChannels; ++c) {
            out[size_t(i) * size_t(outChannels) + size_t(c)] = float(counter->frames % 100) / 100.0f;
        }
        ++counter->frames;
    }
    return kOk;
}

TEST_F(MixingTest, PlayedUnitIsTheChannelsSignal)
{
    Counter counter;
    DSPDescription description;
    description.read = Ramp;
    description.userData = &counter;
    DSP* unit = nullptr;
    ASSERT_EQ(system->createDSP(&description, &unit), kOk);
    void* data = nullptr;
    ASSERT_EQ(unit->getUserData(&data), kOk);
    EXPECT_EQ(data, &counter);
    Channel channel;
    ASSERT_EQ(system->playDSP(kChannelFree, unit, false, &channel), kOk);
    render(2);
    EXPECT_EQ(counter.frames, 2u * kBlock);
    EXPECT_NEAR(side(0)[1037], 0.37f, 1e-5);
    ASSERT_EQ(unit->release(), kOk);
    bool playing = true;
    EXPECT_EQ(channel.isPlaying(&playing), kErrInvalidHandle);
}

TEST_F(MixingTest, WaveAndSpectrumTapsShowTheLastMix)
{
    Sound* sound = load(toneFile("tone.wav", 3000.0f, 1.0f));
    Channel channel;
    ASSERT_EQ(system->playSound(kChannelFree, sound, false, &channel), kOk);
    std::vector<float> channelWave(512);
    ASSERT_EQ(channel.getWaveData(channelWave.data(), 512, 0), kOk);
    render(8);
    ChannelGroup* master = nullptr;
    ASSERT_EQ(system->getMasterChannelGroup(&master), kOk);
    std::vector<float> wave(512);
    ASSERT_EQ(master->getWaveData(wave.data(), 512, 1), kOk);
    const std::vector<float> right = side(1);
    EXPECT_TRUE(std::equal(wave.begin(), wave.end(), right.end() - 512));
    ASSERT_EQ(channel.getWaveData(channelWave.data(), 512, 0), kOk);
    EXPECT_NEAR(Rms(channelWave, 0, 512), 0.5 / std::sqrt(2.0), 0.02);

    std::vector<float> spectrum(1024);
    ASSERT_EQ(master->getSpectrum(spectrum.data(), 1024, 0, kWindowHanning), kOk);
    const size_t peak = size_t(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin());
    // 2048-point transform at 48 kHz: 23.4 Hz a bin.
    EXPECT_NEAR(double(peak) * kRate / 2048.0, 3000.0, 24.0);
    EXPECT_EQ(master->getSpectrum(spectrum.data(), 1000, 0, kWindowHanning), kErrInvalidParam);
}

TEST_F(MixingTest, EmptyGroupsAddNothingAndAMadeGroupsTapStartsWithItsFirstRequest)
{
    Sound* sound = load(toneFile("tone.wav", 440.0f, 1.0f), kMode2D | kModeLoopNormal);
    Channel channel;
    ASSERT_EQ(system->playSound(kChannelFree, sound, false, &channel), kOk);
    ChannelGroup* master = nullptr;
    ASSERT_EQ(system->getMasterChannelGroup(&master), kOk);
    ChannelGroup* group = nullptr;
    ASSERT_EQ(system->createChannelGroup("tone", &group), kOk);
    ASSERT_EQ(master->addGroup(group), kOk);
    ASSERT_EQ(channel.setChannelGroup(group), kOk);
    render(2);
    const std::vector<float> alone = rendered;

    // As every audio source keeps its own pair: many empty groups, nested too.
    std::vector<ChannelGroup*> empty;
    for (int i = 0; i < 8; ++i) {
        ChannelGroup* made = nullptr;
        ASSERT_EQ(system->createChannelGroup("empty", &made), kOk);
        ASSERT_EQ((i % 2 == 0 ? master : empty.back())->addGroup(made), kOk);
        empty.push_back(made);
    }
    rendered.clear();
    ASSERT_EQ(channel.setPosition(0, kTimeUnitPcm), kOk);
    render(2);
    EXPECT_EQ(rendered, alone);

    // Before its first request the group kept no history; from then on it holds the mix.
    std::vector<float> wave(512, 1.0f);
    ASSERT_EQ(group->getWaveData(wave.data(), 512, 0), kOk);
    EXPECT_EQ(Rms(wave, 0, 512), 0.0);
    ASSERT_EQ(empty.front()->getWaveData(wave.data(), 512, 0), kOk);
    render(1);
    ASSERT_EQ(group->getWaveData(wave.data(), 512, 0), kOk);
    const std::vector<float> left = side(0);
    EXPECT_TRUE(std::equal(wave.begin(), wave.end(), left.end() - 512));
    // An empty group's tap, once asked for, shows its silence.
    ASSERT_EQ(empty.front()->getWaveData(wave.data(), 512, 0), kOk);
    EXPECT_EQ(Rms(wave, 0, 512), 0.0);
}

TEST(MixerClockTest, LockHoldsTheMixerAndTheClockAdvancesInRealTime)
{
    System* system = nullptr;
    ASSERT_EQ(System_Create(&system), kOk);
    ASSERT_EQ(system->setOutput(kOutputNoSound), kOk);
    ASSERT_EQ(system->setDSPBufferSize(256, 4), kOk);
    ASSERT_EQ(system->init(8, 0, nullptr), kOk);
    const auto clockNow = [system] {
        uint32_t hi = 0;
        uint32_t lo = 0;
        system->getDSPClock(&hi, &lo);
        return (uint64_t(hi) << 32) | lo;
    };
    const auto waitForClock = [&clockNow](uint64_t past) {
        for (int i = 0; i < 2000 && clockNow() <= past; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return clockNow();
    };
    const uint64_t started = waitForClock(0);
    EXPECT_GT(started, 0u);
    ASSERT_EQ(system->lockDSP(), kOk);
    const uint64_t held = clockNow();
    // Several blocks' worth of real time: no mixer pass may run meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(clockNow(), held);
    ASSERT_EQ(system->unlockDSP(), kOk);
    EXPECT_GT(waitForClock(held), held);
    system->release();
}

TEST(MixerSetupTest, SettingsBeforeInitOnly)
{
    System* system = nullptr;
    ASSERT_EQ(System_Create(&system), kOk);
    EXPECT_EQ(system->setDSPBufferSize(10, 4), kErrInvalidParam);
    Channel channel;
    Sound* sound = nullptr;
    EXPECT_EQ(system->playSound(kChannelFree, sound, false, &channel), kErrInvalidParam);
    ASSERT_EQ(system->setOutput(kOutputNoSoundNRT), kOk);
    int32_t drivers = 0;
    ASSERT_EQ(system->getNumDrivers(&drivers), kOk);
    ASSERT_EQ(drivers, 1);
    char name[32] = {};
    ASSERT_EQ(system->getDriver(0, name, sizeof name), kOk);
    EXPECT_STREQ(name, "No sound");
    SpeakerMode speakerMode = kSpeakerModeRaw;
    ASSERT_EQ(system->getDriverCaps(0, nullptr, nullptr, &speakerMode), kOk);
    EXPECT_EQ(speakerMode, kSpeakerModeStereo);
    EXPECT_EQ(system->getDriverCaps(1, nullptr, nullptr, &speakerMode), kErrInvalidParam);
    // More speakers than the mixer has are refused; the caller goes on with stereo.
    EXPECT_EQ(system->setSpeakerMode(SpeakerMode(5)), kErrUnsupported);
    ASSERT_EQ(system->init(4, 0, nullptr), kOk);
    EXPECT_EQ(system->setDSPBufferSize(512, 4), kErrInitialized);
    EXPECT_EQ(system->setOutput(kOutputNoSound), kErrInitialized);
    EXPECT_EQ(system->init(4, 0, nullptr), kErrInitialized);
    ASSERT_EQ(system->close(), kOk);
    EXPECT_EQ(system->update(), kErrUninitialized);
    EXPECT_EQ(system->setDSPBufferSize(512, 4), kOk);
    system->release();
    EXPECT_STREQ(ResultText(kErrFormat), "Unsupported file or audio format. ");
    EXPECT_STREQ(ResultText(12345), "Unknown error.");
}
using BuiltinUnitTest = KitFixture;

TEST_F(BuiltinUnitTest, FiltersPassTheirBandAndCutTheOther)
{
    struct Case
    {
        const char* name;
        DSPType type;
        float tone;
        double minimumGain;
        double maximumGain;
    };
    // Cutoff 1 kHz, resonance 1: an octave and more away, two poles cut hard.
    const Case cases[] = {
        {"low-pass keeps 100 Hz", kDSPTypeLowPass, 100.0f, 0.95, 1.05},
        {"low-pass cuts 8 kHz", kDSPTypeLowPass, 8000.0f, 0.0, 0.03},
        {"high-pass cuts 100 Hz", kDSPTypeHighPass, 100.0f, 0.0, 0.03},
        {"high-pass keeps 8 kHz", kDSPTypeHighPass, 8000.0f, 0.95, 1.05},
    };
    ChannelGroup* master = nullptr;
    ASSERT_EQ(system->getMasterChannelGroup(&master), kOk);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rendered.clear();
        DSP* unit = nullptr;
        ASSERT_EQ(system->createDSPByType(c.type, &unit), kOk);
        ASSERT_EQ(unit->setParameter(0, 1000.0f), kOk);
        ASSERT_EQ(unit->setParameter(1, 1.0f), kOk);
        ASSERT_EQ(master->addDSP(unit), kOk);
        Sound* sound = load(toneFile("tone.wav", c.tone, 0.5f));
        Channel channel;
        ASSERT_EQ(system->playSound(kChannelFree, sound, false, &channel), kOk);
        render(10);
        const double gain = Rms(side(0), 4 * kBlock, 4 * kBlock) / (0.5 / std::sqrt(2.0));
        EXPECT_GE(gain, c.minimumGain);
        EXPECT_LE(gain, c.maximumGain);
        ASSERT_EQ(unit->release(), kOk);
        sound->release();
    }
}

TEST_F(BuiltinUnitTest, EchoRepeatsAfterItsDelayAndDistortionBendsTheLevel)
{
    ChannelGroup* master = nullptr;
    ASSERT_EQ(system->getMasterChannelGroup(&master), kOk);
    DSP* echo = nullptr;
    ASSERT_EQ(system->createDSPByType(kDSPTypeEcho, &echo), kOk);
    ASSERT_EQ(echo->setParameter(0, 20.0f), kOk);
    ASSERT_EQ(echo->setParameter(4, 0.5f), kOk);
    ASSERT_EQ(master->addDSP(echo), kOk);
    Sound* click = load(toneFile("click.wav", 0.0f, 0.001f));
    Channel channel;
    ASSERT_EQ(system->playSound(kChannelFree, click, false, &channel), kOk);
    render(2);
    // 48 frames of 0.5 at once, then half of them 20 ms (960 frames) later, then nothing.
    const std::vector<float> left = side(0);
    EXPECT_NEAR(left[10], 0.5f, 1e-5);
    EXPECT_NEAR(left[500], 0.0f, 1e-6);
    EXPECT_NEAR(left[960 + 10], 0.25f, 1e-5);
    EXPECT_NEAR(left[960 + 500], 0.0f, 1e-6);
    ASSERT_EQ(echo->release(), kOk);

    DSP* distortion = nullptr;
    ASSERT_EQ(system->createDSPByType(kDSPTypeDistortion, &distortion), kOk);
    ASSERT_EQ(master->addDSP(distortion), kOk);
    rendered.clear();
    Sound* level = load(toneFile("dc.wav", 0.0f, 0.5f));
    ASSERT_EQ(system->playSound(kChannelFree, level, false, &channel), kOk);
    render(1);
    // Level 0.5 gives k = 2: 3 x 0.5 / (1 + 2 x 0.5).
    EXPECT_NEAR(side(1)[100], 0.75f, 1e-5);

    DSP* unknown = reinterpret_cast<DSP*>(master);
    EXPECT_EQ(system->createDSPByType(DSPType(2), &unknown), kErrUnsupported);
    EXPECT_EQ(unknown, nullptr);
}
TEST_F(BuiltinUnitTest, ChorusTapsDelayTheSignalByTheirSweptDelay)
{
    ChannelGroup* master = nullptr;
    ASSERT_EQ(system->getMasterChannelGroup(&master), kOk);
    DSP* chorus = nullptr;
    ASSERT_EQ(system->createDSPByType(kDSPTypeChorus, &chorus), kOk);
    // Only the first tap, unswept, 10 ms late: the click comes back 480 frames on.
    const float settings[] = {0.0f, 1.0f, 0.0f, 0.0f, 10.0f, 0.8f, 0.0f, 0.0f};
    for (int32_t index = 0; index < 8; ++index) {
        ASSERT_EQ(chorus->setParameter(index, settings[index]), kOk);
    }
    ASSERT_EQ(master->addDSP(chorus), kOk);
    Sound* click = load(toneFile("click.wav", 0.0f, 0.001f));
    Channel channel;
    ASSERT_EQ(system->playSound(kChannelFree, click, false, &channel), kOk);
    render(1);
    const std::vector<float> left = side(0);
    EXPECT_NEAR(left[10], 0.0f, 1e-6);
    EXPECT_NEAR(left[480 + 10], 0.5f, 1e-5);
    EXPECT_NEAR(left[480 + 100], 0.0f, 1e-6);
}

TEST_F(BuiltinUnitTest, ReverbTailLastsAsLongAsItsDecayTime)
{
    struct Case
    {
        const char* name;
        float decayTime;
        bool tailAtHalfASecond;
    };
    const Case cases[] = {{"long room", 2.0f, true}, {"short room", 0.1f, false}};
    ChannelGroup* master = nullptr;
    ASSERT_EQ(system->getMasterChannelGroup(&master), kOk);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rendered.clear();
        DSP* reverb = nullptr;
        ASSERT_EQ(system->createDSPByType(kDSPTypeSfxReverb, &reverb), kOk);
        // No dry signal and a full room: only the tail is heard.
        ASSERT_EQ(reverb->setParameter(0, -10000.0f), kOk);
        ASSERT_EQ(reverb->setParameter(1, 0.0f), kOk);
        ASSERT_EQ(reverb->setParameter(3, c.decayTime), kOk);
        ASSERT_EQ(master->addDSP(reverb), kOk);
        Sound* click = load(toneFile("click.wav", 0.0f, 0.002f));
        Channel channel;
        ASSERT_EQ(system->playSound(kChannelFree, click, false, &channel), kOk);
        render(30);
        const std::vector<float> left = side(0);
        // The dry click is gone; the tail starts after the reverb delay (40 ms).
        EXPECT_LT(std::fabs(left[10]), 1e-3f);
        const double early = Rms(left, kRate / 10, kRate / 10);
        const double later = Rms(left, kRate / 2, kRate / 10);
        EXPECT_GT(early, 1e-4);
        if (c.tailAtHalfASecond) {
            EXPECT_GT(later, early * 0.05);
        } else {
            EXPECT_LT(later, early * 1e-3);
        }
        ASSERT_EQ(reverb->release(), kOk);
        render(30);
    }
}
} // namespace AudioKitTest
