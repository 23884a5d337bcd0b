// The audio manager's microphones over the kit's file microphone: consent,
// device names, recordings into clips and their argument checks.

#include "Runtime/Misc/UserAuthorizationManager.h"
#include "Tests/Platform/Foundation/TemporaryFolder.h"
#include "Tests/Runtime/Audio/AudioFixture.h"
#include "Tools/Common/Pcm16Wav.h"

namespace
{
constexpr float kToneHz = 500.0f;
constexpr int kMicrophoneRate = 44100;

class AudioMicrophoneTest : public AudioFixture
{
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        const std::string path = m_Folder.File("voice.wav");
        m_Tone.resize(kMicrophoneRate);
        for (size_t i = 0; i < m_Tone.size(); ++i)
            m_Tone[i] = int16_t(std::lround(16000.0 * std::sin(2.0 * M_PI * kToneHz * double(i) / kMicrophoneRate)));
        ASSERT_TRUE(Pcm16Wav::Write(path, m_Tone, kMicrophoneRate));
        ASSERT_EQ(m_Audio->GetSystem()->setRecordFile(path.c_str()), AudioKit::kOk);
    }

    void TearDown() override
    {
        Authorize(false);
        AudioFixture::TearDown();
    }

    static void Authorize(bool granted)
    {
        GetUserAuthorizationManager().SetConfiguredAuthorizedModes(granted ? kUserAuthorizationMicrophone : 0);
        GetUserAuthorizationManager().Reset();
    }

    TemporaryFolder m_Folder;
    std::vector<int16_t> m_Tone;
};
} // namespace

TEST_F(AudioMicrophoneTest, WithoutConsentThereIsNoDeviceAndNoRecordingNorMessage)
{
    EXPECT_TRUE(m_Audio->GetRecordDevices().empty());
    EXPECT_EQ(m_Audio->StartRecording(0, false, 1, kMicrophoneRate), nullptr);
    EXPECT_TRUE(m_Log->Messages().empty());
    EXPECT_FALSE(m_Audio->IsRecording(0));
    Authorize(true);
    EXPECT_EQ(m_Audio->GetRecordDevices(), std::vector<std::string>{"voice.wav"});
}

TEST_F(AudioMicrophoneTest, UnknownNamesSelectTheFirstDevice)
{
    Authorize(true);
    EXPECT_EQ(m_Audio->GetMicrophoneDeviceIDFromName("voice.wav"), 0);
    EXPECT_EQ(m_Audio->GetMicrophoneDeviceIDFromName(""), 0);
    EXPECT_EQ(m_Audio->GetMicrophoneDeviceIDFromName("no such microphone"), 0);
    int lowest = 0;
    int highest = 0;
    m_Audio->GetRecordDeviceCaps(0, lowest, highest);
    EXPECT_EQ(lowest, kMicrophoneRate);
    EXPECT_EQ(highest, kMicrophoneRate);
}

TEST_F(AudioMicrophoneTest, ARecordingFillsAOneChannelClipWithTheMicrophonesSamples)
{
    Authorize(true);
    AudioClip* clip = m_Audio->StartRecording(0, false, 10, kMicrophoneRate);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetName(), "Microphone");
    EXPECT_EQ(clip->GetChannelCount(), 1);
    EXPECT_EQ(clip->GetFrequency(), kMicrophoneRate);
    EXPECT_EQ(clip->GetSampleCount(), uint32_t(10 * kMicrophoneRate));
    uint32_t bytes = 0;
    clip->GetSound()->getLength(&bytes, AudioKit::kTimeUnitPcmBytes);
    EXPECT_EQ(bytes, 882000u);
    EXPECT_TRUE(m_Audio->IsRecording(0));

    Frames(10);
    const int position = m_Audio->GetRecordPosition(0);
    EXPECT_NEAR(double(position), 10.0 * kBlock * kMicrophoneRate / kRate, 1.0);
    std::vector<float> recorded(static_cast<size_t>(position));
    clip->GetData(recorded.data(), uint32_t(recorded.size()), 0);
    for (size_t i : {size_t(0), size_t(37), kBlock + 5, recorded.size() - 1})
        EXPECT_NEAR(recorded[i], float(m_Tone[i]) / 32768.0f, 1e-6f) << i;

    EXPECT_TRUE(m_Audio->EndRecording(0));
    EXPECT_FALSE(m_Audio->IsRecording(0));
    Frames(3);
    EXPECT_EQ(m_Audio->GetRecordPosition(0), position);
    EXPECT_TRUE(m_Log->Messages().empty());
}

// Lengths and rates that can never record are reported whether or not the
// user has granted the microphone; a request beyond what a clip holds too.
TEST_F(AudioMicrophoneTest, BadLengthOrFrequencyIsReportedAndStartsNothing)
{
    struct Case
    {
        int lengthSec;
        int frequency;
        const char* message;
    };
    for (const bool authorized : {true, false})
        for (const Case& c :
             {Case{0, 0, "Length of the recording must be greater than zero (0)"},
              Case{-1, kMicrophoneRate, "Length of the recording must be greater than zero (0)"},
              Case{1, 0, "Frequency must be greater than zero (0)"},
              Case{1000000, 1000000000,
                   "Microphone.Start: 1000000 s at 1000000000 Hz is more than the 67108864 samples a clip holds; nothing is "
                   "recorded."},
              Case{100000, kMicrophoneRate,
                   "Microphone.Start: 100000 s at 44100 Hz is more than the 67108864 samples a clip holds; nothing is "
                   "recorded."}})
    {
        SCOPED_TRACE(c.message);
        Authorize(authorized);
        m_Log.emplace();
        EXPECT_EQ(m_Audio->StartRecording(0, false, c.lengthSec, c.frequency), nullptr);
        EXPECT_EQ(m_Log->Messages(), std::vector<std::string>{c.message});
        EXPECT_FALSE(m_Audio->IsRecording(0));
    }
}

TEST_F(AudioMicrophoneTest, KitFailuresAreReportedWithTheKitsCodeAndText)
{
    Authorize(true);
    EXPECT_EQ(m_Audio->StartRecording(3, false, 1, kMicrophoneRate), nullptr);
    const std::string text = AudioKit::ResultText(AudioKit::kErrInvalidParam);
    EXPECT_EQ(m_Log->Messages(),
              std::vector<std::string>{"Failed to get record driver caps. result=" +
                                       std::to_string(int(AudioKit::kErrInvalidParam)) + " (" + text + ")"});
}
