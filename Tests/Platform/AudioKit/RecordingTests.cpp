// Recording into a sound from the host's microphone file, at the mixer's
// pace. OpenAL Soft offers no capture device that opens on the test hosts,
// so the file source is what these tests drive through the kit's calls.

#include "Tests/Platform/AudioKit/KitFixture.h"

#include <cstring>

#include "Tools/Common/Pcm16Wav.h"

namespace AudioKitTest
{
using namespace AudioKit;

namespace
{
constexpr int32_t kMicrophoneRate = 44100;
} // namespace

class RecordingTest : public KitFixture
{
protected:
    // A silent one-channel 16-bit sound of the given length, for a recording to fill.
    Sound* recordingSound(float seconds)
    {
        CreateSoundExInfo info;
        info.numChannels = 1;
        info.format = kFormatPcm16;
        info.defaultFrequency = kMicrophoneRate;
        info.length = uint32_t(2 * seconds * float(kMicrophoneRate));
        Sound* sound = nullptr;
        EXPECT_EQ(system->createSound(nullptr, kModeOpenUser | kMode2D | kModeSoftware, &info, &sound), kOk);
        return sound;
    }

    std::vector<int16_t> recorded(Sound* sound)
    {
        uint32_t bytes = 0;
        sound->getLength(&bytes, kTimeUnitPcmBytes);
        void* regions[2] = {};
        uint32_t sizes[2] = {};
        EXPECT_EQ(sound->lock(0, bytes, &regions[0], &regions[1], &sizes[0], &sizes[1]), kOk);
        std::vector<int16_t> samples(sizes[0] / 2);
        std::memcpy(samples.data(), regions[0], sizes[0]);
        sound->unlock(regions[0], regions[1], sizes[0], sizes[1]);
        return samples;
    }

    // Half a second of a rising tone, so that every sample differs from its neighbours.
    std::string microphone()
    {
        file.resize(size_t(kMicrophoneRate / 2));
        for (size_t i = 0; i < file.size(); ++i) {
            const double t = double(i) / kMicrophoneRate;
            file[i] = int16_t(20000.0 * std::sin(2.0 * M_PI * (200.0 + 800.0 * t) * t));
        }
        const std::string path = (folder / "microphone.wav").string();
        EXPECT_TRUE(Pcm16Wav::Write(path, file, kMicrophoneRate));
        return path;
    }

    std::vector<int16_t> file;
};

TEST_F(RecordingTest, RecordedSamplesEqualTheFile)
{
    const std::string path = microphone();
    ASSERT_EQ(system->setRecordFile(path.c_str()), kOk);
    int32_t drivers = 0;
    ASSERT_EQ(system->getRecordNumDrivers(&drivers), kOk);
    ASSERT_EQ(drivers, 1);
    char name[64] = {};
    ASSERT_EQ(system->getRecordDriverInfo(0, name, sizeof name), kOk);
    EXPECT_STREQ(name, "microphone.wav");
    uint32_t caps = 0;
    int32_t lowest = 0;
    int32_t highest = 0;
    ASSERT_EQ(system->getRecordDriverCaps(0, &caps, &lowest, &highest), kOk);
    EXPECT_EQ(caps, uint32_t(kRecordCapsPcm16));
    EXPECT_EQ(lowest, kMicrophoneRate);
    EXPECT_EQ(highest, kMicrophoneRate);

    // A second of sound: the half-second file, then the silence of a microphone left alone.
    Sound* sound = recordingSound(1.0f);
    ASSERT_NE(sound, nullptr);
    ASSERT_EQ(system->recordStart(0, sound, false), kOk);
    bool recording = false;
    render(10);
    uint32_t position = 0;
    ASSERT_EQ(system->getRecordPosition(0, &position), kOk);
    EXPECT_NEAR(double(position), 10.0 * kBlock * kMicrophoneRate / kRate, 1.0);
    ASSERT_EQ(system->isRecording(0, &recording), kOk);
    EXPECT_TRUE(recording);
    render(40);
    ASSERT_EQ(system->isRecording(0, &recording), kOk);
    EXPECT_FALSE(recording);
    ASSERT_EQ(system->getRecordPosition(0, &position), kOk);
    EXPECT_EQ(position, uint32_t(kMicrophoneRate));

    const std::vector<int16_t> samples = recorded(sound);
    ASSERT_EQ(samples.size(), size_t(kMicrophoneRate));
    size_t differing = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        differing += samples[i] != (i < file.size() ? file[i] : 0) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u);
    sound->release();
}

TEST_F(RecordingTest, LoopingRecordingWrapsUntilStopped)
{
    const std::string path = microphone();
    ASSERT_EQ(system->setRecordFile(path.c_str()), kOk);
    const uint32_t frames = kMicrophoneRate / 5;
    Sound* sound = recordingSound(0.2f);
    ASSERT_NE(sound, nullptr);
    ASSERT_EQ(system->recordStart(0, sound, true), kOk);
    // Past one turn: the start of the sound now holds what followed in the file.
    render(12);
    bool recording = false;
    ASSERT_EQ(system->isRecording(0, &recording), kOk);
    EXPECT_TRUE(recording);
    uint32_t position = 0;
    ASSERT_EQ(system->getRecordPosition(0, &position), kOk);
    const uint32_t written = uint32_t(std::lround(12.0 * kBlock * kMicrophoneRate / kRate));
    EXPECT_NEAR(double(position), double(written - frames), 1.0);
    ASSERT_EQ(system->recordStop(0), kOk);
    ASSERT_EQ(system->isRecording(0, &recording), kOk);
    EXPECT_FALSE(recording);
    uint32_t stopped = 0;
    ASSERT_EQ(system->getRecordPosition(0, &stopped), kOk);
    render(4);
    ASSERT_EQ(system->getRecordPosition(0, &position), kOk);
    EXPECT_EQ(position, stopped);

    const std::vector<int16_t> samples = recorded(sound);
    for (size_t i : {size_t(0), size_t(100), size_t(stopped) - 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(samples[i], file[frames + i]);
    }
    EXPECT_EQ(samples[stopped + 10], file[stopped + 10]);
    sound->release();
}

TEST_F(RecordingTest, RecordingRefusesWhatItCannotFill)
{
    const std::string path = microphone();
    ASSERT_EQ(system->setRecordFile(path.c_str()), kOk);
    Sound* sound = recordingSound(0.5f);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(system->recordStart(1, sound, false), kErrInvalidParam);
    EXPECT_EQ(system->recordStart(-1, sound, false), kErrInvalidParam);
    EXPECT_EQ(system->recordStart(0, nullptr, false), kErrInvalidParam);
    CreateSoundExInfo info;
    info.numChannels = 1;
    info.format = kFormatPcm16;
    info.defaultFrequency = kMicrophoneRate;
    info.length = 4096;
    Sound* stream = nullptr;
    ASSERT_EQ(system->createSound(nullptr, kModeOpenUser | kModeCreateStream, &info, &stream), kOk);
    EXPECT_EQ(system->recordStart(0, stream, false), kErrInvalidParam);
    // Releasing the sound ends its recording.
    ASSERT_EQ(system->recordStart(0, sound, true), kOk);
    sound->release();
    bool recording = true;
    ASSERT_EQ(system->isRecording(0, &recording), kOk);
    EXPECT_FALSE(recording);
    render(2);

    // A file that is no WAV is refused and the capture devices come back.
    const std::string bad = (folder / "bad.wav").string();
    std::ofstream(bad) << "not a sound";
    EXPECT_EQ(system->setRecordFile(bad.c_str()), kErrFormat);
    char name[64] = {};
    int32_t drivers = 0;
    ASSERT_EQ(system->getRecordNumDrivers(&drivers), kOk);
    if (drivers > 0) {
        ASSERT_EQ(system->getRecordDriverInfo(0, name, sizeof name), kOk);
        EXPECT_STRNE(name, "microphone.wav");
    }
    stream->release();
}
} // namespace AudioKitTest
