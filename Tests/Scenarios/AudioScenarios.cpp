// Audio through the player: clips from the bundle and from scripts play into
// the mix that --audio-out writes, at the expected samples and frequencies.

#include "Tests/Platform/AudioKit/EncodedTones.h"
#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Support/ToneAnalysis.h"

namespace
{
constexpr int kRate = 48000;
constexpr size_t kBlock = 1024;
} // namespace

class AudioScenarioTest : public ScenarioTest
{
protected:
    std::string MixFile() const { return m_Folder.File("mix.wav"); }

    // The script's level, with a listener and a 3 s 440 Hz Ogg clip on "Bundled".
    nlohmann::json TonesLevel()
    {
        const std::vector<uint8_t> ogg = AudioKitTest::VorbisTone(440.0f, kRate, 3.0f);
        EXPECT_FALSE(ogg.empty());
        m_Folder.Write("tone.ogg", std::string(ogg.begin(), ogg.end()));
        nlohmann::json description = ScriptBundle({});
        nlohmann::json& objects = description["files"][0]["objects"];
        objects.push_back({{"id", 4}, {"class", "AudioManager"}});
        objects.push_back(Script(kFirstScriptID, "AudioTones"));
        objects.push_back({{"id", 500}, {"class", "AudioClip"}, {"name", "tone"}, {"file", m_Folder.File("tone.ogg")},
                           {"3D", false}});
        AppendObjects(objects, GameObjectWith(2000, "Ears", {{{"class", "Transform"}}, {{"class", "AudioListener"}}}));
        AppendObjects(objects, GameObjectWith(2010, "Bundled",
                                       {{{"class", "Transform"}},
                                        {{"class", "AudioSource"},
                                         {"clip", {{"file", "mainData"}, {"id", 500}}},
                                         {"playOnAwake", false}}}));
        AppendObjects(objects, GameObjectWith(2020, "Player",
                                       {{{"class", "Transform"}},
                                        {{"class", "AudioSource"}, {"playOnAwake", false}},
                                        {{"class", "MonoBehaviour"},
                                         {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}}}));
        return description;
    }
};

TEST_F(AudioScenarioTest, BundledOggAndScriptClipSoundAtTheirSamplesAndFrequencies)
{
    MakeBundle(TonesLevel());
    const ProcessResult run = RunPlayer({"--frames", "300", "--audio-out", MixFile()});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("AudioTones bundled clip channels 1 frequency 48000 length 3.00 ready True playing False"))
        << run.Text();
    EXPECT_TRUE(run.Has("AudioTones made made samples 48000 length 1.00 read back True")) << run.Text();
    EXPECT_TRUE(run.Has("AudioTones own playing True rate 48000")) << run.Text();

    const ToneAnalysis::Wav mix = ToneAnalysis::ReadFloatWav(MixFile());
    ASSERT_EQ(mix.channels, 2);
    ASSERT_EQ(mix.rate, kRate);
    const std::vector<float> left = ToneAnalysis::Side(mix.frames, 2, 0);
    const std::vector<float> right = ToneAnalysis::Side(mix.frames, 2, 1);
    const size_t bundledStart = ToneAnalysis::Onset(left);
    const size_t ownStart = ToneAnalysis::Onset(right);
    ASSERT_NE(bundledStart, SIZE_MAX);
    ASSERT_NE(ownStart, SIZE_MAX);
    // Each frame mixes one block; the Ogg clip starts on a block's first sample.
    EXPECT_LT(bundledStart % kBlock, 4u) << bundledStart;
    // Twenty frames later, and 4410 samples at 44.1 kHz more: 4800 at 48 kHz.
    EXPECT_EQ(ownStart - (bundledStart - bundledStart % kBlock), 20 * kBlock + 4800);
    EXPECT_NEAR(ToneAnalysis::Frequency(left, kRate, bundledStart + kBlock, kRate / 2), 440.0, 1.0);
    EXPECT_NEAR(ToneAnalysis::Frequency(right, kRate, ownStart + kBlock, kRate / 2), 880.0, 1.0);
    // The made clip lasts one second.
    EXPECT_GT(ToneAnalysis::Rms(right, ownStart + kRate - 2 * kBlock, kBlock), 0.2);
    EXPECT_LT(ToneAnalysis::Rms(right, ownStart + kRate + kBlock, kBlock), 1e-4);

    const std::string prefix = "AudioTones left spectrum peak ";
    const long spectrum = run.FindPrefix(prefix);
    ASSERT_GE(spectrum, 0) << run.Text();
    const std::string& line = run.lines[size_t(spectrum)];
    // The bands are 23.4 Hz wide.
    EXPECT_NEAR(std::stod(line.substr(prefix.size())), 440.0, 24.0) << line;
    EXPECT_TRUE(line.ends_with(" right level 0.50")) << line;
}
