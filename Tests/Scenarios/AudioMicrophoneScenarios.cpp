// A script records the player's microphone file into a clip, once the user
// allowed the microphone, and reads the samples back.

#include <cmath>

#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tools/Common/Pcm16Wav.h"

namespace
{
constexpr int kMicrophoneRate = 44100;
constexpr double kToneHz = 500.0;

int16_t ToneSample(size_t i)
{
    return int16_t(std::lround(16000.0 * std::sin(2.0 * M_PI * kToneHz * double(i) / kMicrophoneRate)));
}

class MicrophoneScenarioTest : public ScenarioTest
{
};
} // namespace

TEST_F(MicrophoneScenarioTest, TheMicrophoneRecordsItsFileIntoAClipOnceAllowed)
{
    const std::string voice = m_Folder.File("voice.wav");
    std::vector<int16_t> tone(kMicrophoneRate);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = ToneSample(i);
    ASSERT_TRUE(Pcm16Wav::Write(voice, tone, kMicrophoneRate));
    nlohmann::json description = ScriptBundle({"MicrophoneRecorder"});
    description["files"][0]["objects"].push_back({{"id", 4}, {"class", "AudioManager"}});
    AddSteadyFrames(description);
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "200", "--microphone", voice});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("MicrophoneRecorder before consent devices 0 clip True")) << run.Text();
    EXPECT_TRUE(run.Has("MicrophoneRecorder devices 1 voice.wav")) << run.Text();
    EXPECT_TRUE(run.Has("MicrophoneRecorder caps 44100 44100")) << run.Text();
    EXPECT_TRUE(run.Has("Length of the recording must be greater than zero (0)")) << run.Text();
    EXPECT_FALSE(run.Has("Frequency must be greater than zero (0)")) << run.Text();
    EXPECT_TRUE(run.Has("MicrophoneRecorder clip Microphone channels 1 frequency 44100 samples 88200 recording True"))
        << run.Text();

    const std::string prefix = "MicrophoneRecorder heard ";
    const long heard = run.FindPrefix(prefix);
    ASSERT_GE(heard, 0) << run.Text();
    const std::string& line = run.lines[size_t(heard)];
    const int position = std::stoi(line.substr(prefix.size()));
    // Thirty frames of a thirtieth of a second each, give or take a frame.
    EXPECT_NEAR(position, 30.0 * kSteadyFrameSamples * kMicrophoneRate / 48000, double(kSteadyFrameSamples)) << line;
    const double expectedRises = kToneHz * position / kMicrophoneRate;
    const int rises = std::stoi(line.substr(line.find(" samples ") + 9));
    EXPECT_NEAR(rises, expectedRises, 1.5) << line;
    EXPECT_TRUE(line.ends_with("sample 100 " + std::to_string(ToneSample(100)) + " sample 5000 " +
                               std::to_string(ToneSample(5000))))
        << line;
    EXPECT_TRUE(run.Has("MicrophoneRecorder ended recording False position kept True")) << run.Text();
}
