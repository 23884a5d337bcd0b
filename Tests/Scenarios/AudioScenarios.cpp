// Audio through the player: clips from the bundle and from scripts play into
// the mix that --audio-out writes, at the expected samples and frequencies.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <tuple>

#include "Tests/Platform/AudioKit/EncodedTones.h"
#include "Tests/Platform/AudioKit/MadeSounds.h"
#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Support/LoopbackHttpServer.h"
#include "Tests/Support/ToneAnalysis.h"

namespace
{
constexpr int kRate = 48000;
// The mix of one frame: the scenarios' bundles have steady frames.
constexpr size_t kBlock = kSteadyFrameSamples;
} // namespace

class AudioScenarioTest : public ScenarioTest
{
protected:
    void MakeBundle(nlohmann::json description)
    {
        AddSteadyFrames(description);
        ScenarioTest::MakeBundle(description);
    }
    std::string MixFile() const { return m_Folder.File("mix.wav"); }
    static nlohmann::json ScriptedSourceLevel(const std::string& scriptClass);

    struct DownloadRun
    {
        ProcessResult run;
        std::string url;
        size_t requests = 0;
    };
    // The script's source level played for up to frames while a loopback server sends an Ogg tone
    // of the seconds at path in two halves, pausing between them; the script finds the URL in
    // ZORVO_SCENARIO_URL.
    DownloadRun RunWithDownload(const std::string& scriptClass, const std::string& path, float seconds,
                                int pauseMilliseconds, const std::string& frames)
    {
        const std::vector<uint8_t> ogg = AudioKitTest::VorbisTone(660.0f, kRate, seconds);
        EXPECT_FALSE(ogg.empty());
        const std::string bytes(ogg.begin(), ogg.end());
        LoopbackHttpServer server([&bytes, pauseMilliseconds](const LoopbackHttpRequest&) {
            LoopbackHttpResponse response;
            response.pieces = {bytes.substr(0, bytes.size() / 2), bytes.substr(bytes.size() / 2)};
            response.pauseMilliseconds = pauseMilliseconds;
            return response;
        });
        // The player reaches the server directly, whatever proxy the machine names.
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
        DownloadRun result;
        result.url = server.Url(path);
        setenv("ZORVO_SCENARIO_URL", result.url.c_str(), 1);
        MakeBundle(ScriptedSourceLevel(scriptClass));
        result.run = RunPlayer({"--frames", frames, "--audio-out", MixFile()});
        unsetenv("ZORVO_SCENARIO_URL");
        result.requests = server.GetRequests().size();
        return result;
    }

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
    // Each frame mixes its thirtieth of a second; the Ogg clip starts on a frame's first sample.
    EXPECT_LT(bundledStart % kBlock, 4u) << bundledStart;
    // The first update stands for no time and mixes nothing, so the clip it
    // played starts with the second one's mix: the twenty-first update's
    // play comes nineteen frames later, and 4410 samples at 44.1 kHz more:
    // 4800 at 48 kHz.
    EXPECT_EQ(ownStart - (bundledStart - bundledStart % kBlock), 19 * kBlock + 4800);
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

namespace
{
// The mean square of side over blocks [first, last) counted from block zero.
double Level(const std::vector<float>& side, size_t zero, size_t first, size_t last)
{
    return ToneAnalysis::Rms(side, zero + first * kBlock, (last - first) * kBlock);
}

double FrequencyIn(const std::vector<float>& side, size_t zero, size_t first, size_t last)
{
    return ToneAnalysis::Frequency(side, kRate, zero + first * kBlock, (last - first) * kBlock);
}
} // namespace

// A level with a listener and the script on an object whose source it drives.
nlohmann::json AudioScenarioTest::ScriptedSourceLevel(const std::string& scriptClass)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back({{"id", 4}, {"class", "AudioManager"}});
    objects.push_back(Script(kFirstScriptID, scriptClass));
    AppendObjects(objects, GameObjectWith(2000, "Ears", {{{"class", "Transform"}}, {{"class", "AudioListener"}}}));
    AppendObjects(objects, GameObjectWith(2010, "Speaker",
                                          {{{"class", "Transform"}},
                                           {{"class", "AudioSource"}, {"playOnAwake", false}},
                                           {{"class", "MonoBehaviour"},
                                            {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}}}));
    return description;
}

// The script changes the source every ten frames, and each frame mixes one block,
// so block n after the first sounding one holds the state of update n + 1.
TEST_F(AudioScenarioTest, PitchVolumePauseStopAndLoopShapeTheMix)
{
    MakeBundle(ScriptedSourceLevel("AudioControls"));
    const ProcessResult run = RunPlayer({"--frames", "300", "--audio-out", MixFile()});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const long paused = run.FindPrefix("AudioControls paused playing False at ");
    const long resumed = run.FindPrefix("AudioControls before resume at ");
    ASSERT_GE(paused, 0) << run.Text();
    ASSERT_GE(resumed, 0) << run.Text();
    const std::string position = run.lines[size_t(paused)].substr(run.lines[size_t(paused)].rfind(' '));
    EXPECT_EQ(run.lines[size_t(resumed)].substr(run.lines[size_t(resumed)].rfind(' ')), position) << run.Text();
    EXPECT_TRUE(run.Has("AudioControls stopped playing False")) << run.Text();
    EXPECT_TRUE(run.Has("AudioControls looping playing True")) << run.Text();

    const ToneAnalysis::Wav mix = ToneAnalysis::ReadFloatWav(MixFile());
    ASSERT_EQ(mix.channels, 2);
    const std::vector<float> left = ToneAnalysis::Side(mix.frames, 2, 0);
    const size_t start = ToneAnalysis::Onset(left);
    ASSERT_NE(start, SIZE_MAX);
    ASSERT_EQ(start % kBlock, 0u);
    EXPECT_NEAR(FrequencyIn(left, start, 1, 9), 880.0, 2.0);
    EXPECT_NEAR(FrequencyIn(left, start, 11, 19), 440.0, 1.0);
    const double full = Level(left, start, 11, 19);
    EXPECT_NEAR(full, 0.5 / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(Level(left, start, 21, 29) / full, 0.5, 0.01);
    EXPECT_LT(Level(left, start, 31, 39), 1e-4);
    EXPECT_NEAR(Level(left, start, 41, 49) / full, 0.5, 0.01);
    EXPECT_LT(Level(left, start, 51, 59), 1e-4);
    // The 50 ms clip, looped, still sounds thirty frames on; stopped, it is gone.
    EXPECT_NEAR(FrequencyIn(left, start, 61, 89), 660.0, 1.0);
    EXPECT_NEAR(Level(left, start, 85, 89) / full, 1.0, 0.02);
    EXPECT_LT(Level(left, start, 91, 99), 1e-4);
}

TEST_F(AudioScenarioTest, SourceOnTheLeftIsLouderThereAndFadesByItsRolloffMode)
{
    MakeBundle(ScriptedSourceLevel("AudioSpace"));
    const ProcessResult run = RunPlayer({"--frames", "300", "--audio-out", MixFile()});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("AudioSpace done True")) << run.Text();
    const ToneAnalysis::Wav mix = ToneAnalysis::ReadFloatWav(MixFile());
    ASSERT_EQ(mix.channels, 2);
    const std::vector<float> left = ToneAnalysis::Side(mix.frames, 2, 0);
    const std::vector<float> right = ToneAnalysis::Side(mix.frames, 2, 1);
    const size_t start = ToneAnalysis::Onset(left);
    ASSERT_NE(start, SIZE_MAX);
    // At distance 1 the linear rolloff gives the whole level.
    const double whole = Level(left, start, 22, 39);
    EXPECT_GT(whole, 0.3);
    EXPECT_LT(Level(right, start, 1, 79), 0.01 * whole);
    EXPECT_NEAR(Level(left, start, 2, 19) / whole, 0.5, 0.01);
    EXPECT_NEAR(Level(left, start, 42, 59) / whole, 0.25, 0.01);
    EXPECT_NEAR(Level(left, start, 62, 79) / whole, 0.5, 0.01);
}

TEST_F(AudioScenarioTest, PausingTheApplicationPausesItsSound)
{
    MakeBundle(ScriptedSourceLevel("AudioPauseProbe"));
    m_Folder.Write("input.txt", "0.5 resign\n0.8 active\n1.2 terminate\n");
    const ProcessResult run = RunPlayer({"--frames", "6000", "--frame-clock", "--input", m_Folder.File("input.txt")});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const long paused = run.FindPrefix("AudioPauseProbe paused True playing False at ");
    const long resumed = run.FindPrefix("AudioPauseProbe paused False playing True at ");
    ASSERT_GE(paused, 0) << run.Text();
    ASSERT_GT(resumed, paused) << run.Text();
    const std::string& pausedLine = run.lines[size_t(paused)];
    const std::string& resumedLine = run.lines[size_t(resumed)];
    EXPECT_TRUE(pausedLine.ends_with(" listener pause True")) << pausedLine;
    EXPECT_TRUE(resumedLine.ends_with(" listener pause False")) << resumedLine;
    // Nothing was mixed while the application stood still: the same position on both sides.
    const auto at = [](const std::string& line) { return line.substr(line.find(" at "), line.find(" listener") - line.find(" at ")); };
    EXPECT_EQ(at(pausedLine), at(resumedLine));
}

// Each frame mixes one block: block n after the first sounding one holds the state of update n + 1.
TEST_F(AudioScenarioTest, LowPassAddedByAScriptRemovesTheHighToneUntilItIsDisabled)
{
    MakeBundle(ScriptedSourceLevel("AudioFilters"));
    const ProcessResult run = RunPlayer({"--frames", "300", "--audio-out", MixFile()});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("AudioFilters low pass 1000 1.5")) << run.Text();
    EXPECT_TRUE(run.Has("AudioFilters echo 500.0 0.25 0.75 0.5")) << run.Text();
    EXPECT_TRUE(run.Has("AudioFilters chorus 0.125 0.25 0.375 0.625 60 1.5 0.75 0.5")) << run.Text();
    EXPECT_TRUE(run.Has("AudioFilters high pass 3000 2.5")) << run.Text();
    EXPECT_TRUE(run.Has("AudioFilters distortion 0.875")) << run.Text();
    EXPECT_TRUE(run.Has("AudioFilters destroyed filter raises NullReferenceException")) << run.Text();

    const ToneAnalysis::Wav mix = ToneAnalysis::ReadFloatWav(MixFile());
    ASSERT_EQ(mix.channels, 2);
    const std::vector<float> left = ToneAnalysis::Side(mix.frames, 2, 0);
    const size_t start = ToneAnalysis::Onset(left);
    ASSERT_NE(start, SIZE_MAX);
    // Both tones of 0.25: a mean square of 1/16.
    EXPECT_NEAR(Level(left, start, 1, 9), 0.25, 0.01);
    // The low one alone, its crossings no longer broken by the high one.
    const double filtered = Level(left, start, 12, 19);
    EXPECT_GT(filtered, 0.15);
    EXPECT_LT(filtered, 0.21);
    EXPECT_NEAR(FrequencyIn(left, start, 12, 19), 300.0, 2.0);
    EXPECT_NEAR(Level(left, start, 22, 29), 0.25, 0.01);
}

// Two objects play the same bundled 6000 Hz clip, one panned to each side; the
// left one carries a bundled low-pass filter at 1000 Hz, the right one a
// high-pass filter at 500 Hz that lets the tone through.
TEST_F(AudioScenarioTest, BundledFiltersShapeTheSoundOfTheirSources)
{
    const std::vector<uint8_t> ogg = AudioKitTest::VorbisTone(6000.0f, kRate, 2.0f);
    ASSERT_FALSE(ogg.empty());
    m_Folder.Write("high.ogg", std::string(ogg.begin(), ogg.end()));
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back({{"id", 4}, {"class", "AudioManager"}});
    objects.push_back({{"id", 500}, {"class", "AudioClip"}, {"name", "high"}, {"file", m_Folder.File("high.ogg")},
                       {"3D", false}});
    AppendObjects(objects, GameObjectWith(2000, "Ears", {{{"class", "Transform"}}, {{"class", "AudioListener"}}}));
    const auto speaker = [](float pan) {
        return nlohmann::json{{"class", "AudioSource"}, {"clip", {{"file", "mainData"}, {"id", 500}}}, {"pan", pan}};
    };
    AppendObjects(objects, GameObjectWith(2010, "Muffled",
                                          {{{"class", "Transform"}},
                                           speaker(-1.0f),
                                           {{"class", "AudioLowPassFilter"}, {"cutoffFrequency", 1000.0}}}));
    AppendObjects(objects, GameObjectWith(2020, "Clear",
                                          {{{"class", "Transform"}},
                                           speaker(1.0f),
                                           {{"class", "AudioHighPassFilter"}, {"cutoffFrequency", 500.0}}}));
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "60", "--audio-out", MixFile()});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();

    const ToneAnalysis::Wav mix = ToneAnalysis::ReadFloatWav(MixFile());
    ASSERT_EQ(mix.channels, 2);
    const std::vector<float> left = ToneAnalysis::Side(mix.frames, 2, 0);
    const std::vector<float> right = ToneAnalysis::Side(mix.frames, 2, 1);
    const size_t start = ToneAnalysis::Onset(right);
    ASSERT_NE(start, SIZE_MAX);
    const double clear = Level(right, start, 2, 40);
    EXPECT_GT(clear, 0.3);
    EXPECT_NEAR(FrequencyIn(right, start, 2, 40), 6000.0, 10.0);
    // Twelve decibels an octave over more than two and a half octaves.
    EXPECT_LT(Level(left, start, 2, 40), 0.05 * clear);
}

// A 0.1 s bundled tone plays around a bundled reverb zone, which a script turns
// into a hangar, and again forty updates later once the script disabled it.
TEST_F(AudioScenarioTest, AReverbZoneAroundTheListenerAddsATailToTheMix)
{
    const std::vector<uint8_t> ogg = AudioKitTest::VorbisTone(440.0f, kRate, 0.1f);
    ASSERT_FALSE(ogg.empty());
    m_Folder.Write("short.ogg", std::string(ogg.begin(), ogg.end()));
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back({{"id", 4}, {"class", "AudioManager"}});
    objects.push_back(Script(kFirstScriptID, "AudioReverbProbe"));
    objects.push_back({{"id", 500}, {"class", "AudioClip"}, {"name", "short"}, {"file", m_Folder.File("short.ogg")},
                       {"3D", false}});
    AppendObjects(objects, GameObjectWith(2000, "Ears", {{{"class", "Transform"}}, {{"class", "AudioListener"}}}));
    AppendObjects(objects, GameObjectWith(2010, "Speaker",
                                          {{{"class", "Transform"}},
                                           {{"class", "AudioSource"},
                                            {"clip", {{"file", "mainData"}, {"id", 500}}},
                                            {"playOnAwake", false}},
                                           {{"class", "AudioReverbFilter"}, {"dryLevel", -100.0}, {"roomRolloff", 4.0}},
                                           {{"class", "MonoBehaviour"},
                                            {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}}}));
    AppendObjects(objects,
                  GameObjectWith(2030, "Hall",
                                 {{{"class", "Transform"}},
                                  {{"class", "AudioReverbZone"}, {"reverbPreset", 3}, {"maxDistance", 12.0}}}));
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "100", "--audio-out", MixFile()});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("AudioReverbProbe zone preset Room room -1000 decay 0.40 distances 10 12")) << run.Text();
    EXPECT_TRUE(run.Has("AudioReverbProbe zone changed max 20 rolloff 10")) << run.Text();
    EXPECT_TRUE(run.Has("AudioReverbProbe zone preset Hangar decay 10.05 rolloff 0")) << run.Text();
    EXPECT_TRUE(run.Has("AudioReverbProbe filter preset User dry -100 rolloff 4")) << run.Text();
    EXPECT_TRUE(run.Has("AudioReverbProbe filter padded cell decay 0.17")) << run.Text();
    EXPECT_TRUE(run.Has("AudioReverbProbe filter user decay 9.00")) << run.Text();

    const ToneAnalysis::Wav mix = ToneAnalysis::ReadFloatWav(MixFile());
    ASSERT_EQ(mix.channels, 2);
    const std::vector<float> left = ToneAnalysis::Side(mix.frames, 2, 0);
    const size_t first = ToneAnalysis::Onset(left);
    ASSERT_NE(first, SIZE_MAX);
    // The tone lasts under five blocks; the second play starts 39 blocks after the first.
    EXPECT_GT(Level(left, first, 0, 4), 0.2);
    EXPECT_GT(Level(left, first, 8, 30), 1e-3) << "the hangar's tail";
    EXPECT_GT(Level(left, first, 39, 43), 0.2);
    EXPECT_LT(Level(left, first, 50, 58), 1e-5) << "no tail without the zone";
}

// A script downloads an Ogg clip from a loopback server, sent in two pieces,
// and plays it once the download is done.
TEST_F(AudioScenarioTest, ADownloadedOggClipIsReadyOnceDoneAndSounds)
{
    const DownloadRun download = RunWithDownload("AudioDownloader", "/sounds/tone.ogg", 2.0f, 300, "600");
    const ProcessResult& run = download.run;
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("AudioDownloader untyped clip null True")) << run.Text();
    EXPECT_GE(run.FindPrefix("Unable to determine the audio type from the URL (" +
                             download.url.substr(0, download.url.rfind('.')) + ") . Please specify the type."),
              0)
        << run.Text();
    EXPECT_TRUE(run.Has("AudioDownloader while downloading ready False")) << run.Text();
    EXPECT_TRUE(run.Has("AudioDownloader downloaded ready True channels 1 frequency 48000 samples 96000")) << run.Text();
    EXPECT_TRUE(run.Has("AudioDownloader ogg while downloading null True")) << run.Text();
    EXPECT_TRUE(run.Has("AudioDownloader ogg clip tone.ogg ready True samples 96000")) << run.Text();
    EXPECT_TRUE(run.Has("AudioDownloader still playing True")) << run.Text();
    EXPECT_EQ(download.requests, 2u);

    const ToneAnalysis::Wav mix = ToneAnalysis::ReadFloatWav(MixFile());
    ASSERT_EQ(mix.channels, 2);
    const std::vector<float> left = ToneAnalysis::Side(mix.frames, 2, 0);
    const size_t start = ToneAnalysis::Onset(left);
    ASSERT_NE(start, SIZE_MAX);
    EXPECT_NEAR(ToneAnalysis::Frequency(left, kRate, start + kBlock, 30 * kBlock), 660.0, 1.0);
    EXPECT_GT(ToneAnalysis::Rms(left, start + kBlock, 30 * kBlock), 0.2);
}

// The script's own OnAudioFilterRead shapes its source on the mixer thread:
// a quarter of the tone, then the whole tone while it throws, then silence,
// then the whole tone once the script is disabled.
TEST_F(AudioScenarioTest, AScriptFilterShapesTheToneUntilTheScriptIsDisabled)
{
    MakeBundle(ScriptedSourceLevel("AudioScriptFilter"));
    const ProcessResult run = RunPlayer({"--frames", "45", "--audio-out", MixFile()});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    // A frame's 1,600 sample frames are mixed as a buffer of 1,024 and the 576 left.
    EXPECT_TRUE(run.Has("AudioScriptFilter block 1152 channels 2")) << run.Text();
    EXPECT_TRUE(run.Has("InvalidOperationException: the filter refuses this block")) << run.Text();

    const ToneAnalysis::Wav mix = ToneAnalysis::ReadFloatWav(MixFile());
    ASSERT_EQ(mix.channels, 2);
    const std::vector<float> left = ToneAnalysis::Side(mix.frames, 2, 0);
    const size_t start = ToneAnalysis::Onset(left);
    ASSERT_NE(start, SIZE_MAX);
    // The whole tone of 0.5 has a root mean square of 0.354 on each side.
    const double whole = 0.5 / std::sqrt(2.0);
    EXPECT_NEAR(Level(left, start, 1, 9), whole / 4.0, 0.01);
    EXPECT_NEAR(FrequencyIn(left, start, 1, 9), 440.0, 2.0);
    EXPECT_NEAR(Level(left, start, 12, 19), whole, 0.01);
    EXPECT_LT(Level(left, start, 22, 29), 0.001);
    EXPECT_NEAR(Level(left, start, 32, 39), whole, 0.01);
}

// A source without a clip plays the 1000 Hz tone its script makes in
// OnAudioFilterRead, heard through the listener's own script filter at a
// quarter until that script disables itself, and whole until the source stops.
TEST_F(AudioScenarioTest, AScriptFilterIsASourcesSoundAndAListenerScriptFilterShapesTheMix)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back({{"id", 4}, {"class", "AudioManager"}});
    objects.push_back(Script(kFirstScriptID, "AudioGenerator"));
    objects.push_back(Script(kFirstScriptID + 1, "AudioListenerQuarter"));
    AppendObjects(objects, GameObjectWith(2000, "Ears",
                                          {{{"class", "Transform"}},
                                           {{"class", "MonoBehaviour"},
                                            {"script", {{"file", "mainData"}, {"id", kFirstScriptID + 1}}}},
                                           {{"class", "AudioListener"}}}));
    AppendObjects(objects, GameObjectWith(2010, "Generator",
                                          {{{"class", "Transform"}},
                                           {{"class", "AudioSource"}, {"playOnAwake", false}},
                                           {{"class", "MonoBehaviour"},
                                            {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}}}));
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "90", "--audio-out", MixFile()});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("AudioGenerator playing True clip null True channels 2")) << run.Text();
    EXPECT_TRUE(run.Has("AudioListenerQuarter filtered blocks True")) << run.Text();
    EXPECT_TRUE(run.Has("AudioGenerator stopped playing False")) << run.Text();

    const ToneAnalysis::Wav mix = ToneAnalysis::ReadFloatWav(MixFile());
    ASSERT_EQ(mix.channels, 2);
    const std::vector<float> left = ToneAnalysis::Side(mix.frames, 2, 0);
    const size_t start = ToneAnalysis::Onset(left);
    ASSERT_NE(start, SIZE_MAX);
    const double whole = Level(left, start, 33, 58);
    EXPECT_GT(whole, 0.2);
    EXPECT_NEAR(FrequencyIn(left, start, 33, 58), 1000.0, 2.0);
    EXPECT_NEAR(Level(left, start, 1, 28) / whole, 0.25, 0.01);
    EXPECT_NEAR(FrequencyIn(left, start, 1, 28), 1000.0, 2.0);
    EXPECT_LT(Level(left, start, 62, 80), 1e-4);
}

// Two bundled Ogg clips: a 440 Hz one kept in the bundle's resource file and
// streamed from there, panned left; and a 660 Hz one that opens a new stream
// for every play, so it has no sound and reads no samples until it is played,
// panned right.
TEST_F(AudioScenarioTest, AClipStreamedFromTheResourceFileAndOneOpenedPerPlaySound)
{
    const std::vector<uint8_t> low = AudioKitTest::VorbisTone(440.0f, kRate, 2.0f);
    const std::vector<uint8_t> high = AudioKitTest::VorbisTone(660.0f, kRate, 2.0f);
    ASSERT_FALSE(low.empty());
    ASSERT_FALSE(high.empty());
    m_Folder.Write("low.ogg", std::string(low.begin(), low.end()));
    m_Folder.Write("high.ogg", std::string(high.begin(), high.end()));
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back({{"id", 4}, {"class", "AudioManager"}});
    objects.push_back(Script(kFirstScriptID, "AudioStreamedClips"));
    objects.push_back({{"id", 500}, {"class", "AudioClip"}, {"name", "low"}, {"file", m_Folder.File("low.ogg")},
                       {"3D", false}, {"loadKind", 2}, {"resourceFile", true}});
    objects.push_back({{"id", 501}, {"class", "AudioClip"}, {"name", "high"}, {"file", m_Folder.File("high.ogg")},
                       {"3D", false}, {"loadKind", 1}, {"useHardware", true}});
    const auto speaker = [](int clip, float pan) {
        return nlohmann::json{{"class", "AudioSource"},
                              {"clip", {{"file", "mainData"}, {"id", clip}}},
                              {"pan", pan},
                              {"playOnAwake", false}};
    };
    AppendObjects(objects, GameObjectWith(2000, "Ears",
                                          {{{"class", "Transform"}},
                                           {{"class", "AudioListener"}},
                                           {{"class", "MonoBehaviour"},
                                            {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}}}));
    AppendObjects(objects, GameObjectWith(2010, "FromFile", {{{"class", "Transform"}}, speaker(500, -1.0f)}));
    AppendObjects(objects, GameObjectWith(2020, "PerPlay", {{{"class", "Transform"}}, speaker(501, 1.0f)}));
    MakeBundle(description);
    // The streamed clip's bytes are in the resource file, not in the level.
    std::ifstream imageFile(DataFolder() + "/mainData.resS", std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(imageFile)), std::istreambuf_iterator<char>());
    EXPECT_EQ(image, std::string(low.begin(), low.end()));

    const ProcessResult run = RunPlayer({"--frames", "60", "--audio-out", MixFile()});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("AudioStreamedClips from file samples 96000 length 2.00 ready True")) << run.Text();
    EXPECT_TRUE(run.Has("AudioStreamedClips per play samples 0 length 0.00 ready True")) << run.Text();
    EXPECT_TRUE(run.Has("AudioStreamedClips playing True True per play samples 96000 length 2.00 ready True"))
        << run.Text();

    const ToneAnalysis::Wav mix = ToneAnalysis::ReadFloatWav(MixFile());
    ASSERT_EQ(mix.channels, 2);
    const std::vector<float> left = ToneAnalysis::Side(mix.frames, 2, 0);
    const std::vector<float> right = ToneAnalysis::Side(mix.frames, 2, 1);
    const size_t start = ToneAnalysis::Onset(left);
    ASSERT_NE(start, SIZE_MAX);
    EXPECT_GT(Level(left, start, 2, 40), 0.2);
    EXPECT_NEAR(FrequencyIn(left, start, 2, 40), 440.0, 1.0);
    EXPECT_GT(Level(right, start, 2, 40), 0.2);
    EXPECT_NEAR(FrequencyIn(right, start, 2, 40), 660.0, 1.0);
}

// A clip streamed while its download arrives slowly: the source plays what
// has arrived, waits in silence for the rest instead of ending, and then
// plays on, so the whole four seconds of tone are heard.
TEST_F(AudioScenarioTest, AClipStreamedWhileItsDownloadArrivesWaitsForTheRest)
{
    // The first half holds the stream's headers and its first pages of sound; the rest comes later
    // than those last.
    const DownloadRun download = RunWithDownload("AudioStreamingDownload", "/sounds/slow.ogg", 4.0f, 5000, "100000");
    const ProcessResult& run = download.run;
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("AudioStreamingDownload started before the download was done True")) << run.Text();
    EXPECT_TRUE(run.Has("AudioStreamingDownload played on while the download arrived True")) << run.Text();
    EXPECT_TRUE(run.Has("AudioStreamingDownload ended")) << run.Text();

    const ToneAnalysis::Wav mix = ToneAnalysis::ReadFloatWav(MixFile());
    ASSERT_EQ(mix.channels, 2);
    const std::vector<float> left = ToneAnalysis::Side(mix.frames, 2, 0);
    const size_t start = ToneAnalysis::Onset(left);
    ASSERT_NE(start, SIZE_MAX);
    EXPECT_NEAR(FrequencyIn(left, start, 1, 10), 660.0, 1.0);
    // Blocks that sound, and blocks of silence between the first and the last that sound.
    size_t sounding = 0;
    size_t silentBetween = 0;
    size_t lastSounding = 0;
    for (size_t block = 0; start + (block + 1) * kBlock <= left.size(); ++block)
        if (Level(left, start, block, block + 1) > 0.1)
        {
            ++sounding;
            silentBetween += block - lastSounding - (block == 0 ? 0 : 1);
            lastSounding = block;
        }
    EXPECT_GT(silentBetween, 10u) << "the wait for the rest of the download";
    // Four seconds of tone, give or take the blocks where it starts, waits and ends.
    EXPECT_NEAR(double(sounding), 4.0 * kRate / kBlock, 3.0);
}

// A script switches the audio to mono, which restarts the kit: the bundled
// clip, whose bytes went once it was decoded, is read again and sounds, and
// the mix file stays one stereo WAV with the mono sound on both sides.
TEST_F(AudioScenarioTest, ABundledClipSoundsAfterARestartInMonoAndTheMixFileStaysOneWav)
{
    const std::vector<uint8_t> ogg = AudioKitTest::VorbisTone(440.0f, kRate, 2.0f);
    ASSERT_FALSE(ogg.empty());
    m_Folder.Write("tone.ogg", std::string(ogg.begin(), ogg.end()));
    // The clip is an asset of the shared file, which stays loaded from its file; the level's own objects do not.
    nlohmann::json description = ScriptedSourceLevel("AudioMonoRestart");
    description["files"][1]["objects"].push_back({{"id", 500},
                                                  {"class", "AudioClip"},
                                                  {"name", "tone"},
                                                  {"file", m_Folder.File("tone.ogg")},
                                                  {"3D", false}});
    for (nlohmann::json& object : description["files"][0]["objects"])
        if (object["class"] == "AudioSource")
            object["clip"] = {{"file", "sharedassets0.assets"}, {"id", 500}};
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "60", "--audio-out", MixFile()});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("AudioMonoRestart speaker mode Mono clip samples 96000")) << run.Text();
    EXPECT_TRUE(run.Has("AudioMonoRestart playing True")) << run.Text();

    const ToneAnalysis::Wav mix = ToneAnalysis::ReadFloatWav(MixFile());
    ASSERT_EQ(mix.channels, 2);
    EXPECT_EQ(mix.rate, kRate);
    const std::vector<float> left = ToneAnalysis::Side(mix.frames, 2, 0);
    const std::vector<float> right = ToneAnalysis::Side(mix.frames, 2, 1);
    const size_t start = ToneAnalysis::Onset(left);
    ASSERT_NE(start, SIZE_MAX);
    EXPECT_GT(Level(left, start, 2, 40), 0.2);
    EXPECT_NEAR(FrequencyIn(left, start, 2, 40), 440.0, 1.0);
    EXPECT_EQ(left, right);
}

// Bundled clips whose files end before their headers say, an AIFF cut in its
// samples and an Ogg cut inside its last page, load with what they hold and
// the player says of each that it was cut short.
TEST_F(AudioScenarioTest, BundledClipsCutShortLoadWhatTheyHoldAndSaySo)
{
    std::vector<uint8_t> aiff = AudioKitTest::AiffTone(440.0f, kRate, 1.0f);
    aiff.resize(aiff.size() - kRate);  // the last half second of 16-bit mono samples
    std::vector<uint8_t> ogg = AudioKitTest::VorbisTone(440.0f, kRate, 1.0f);
    ogg.resize(ogg.size() * 97 / 100);
    m_Folder.Write("cut.aiff", std::string(aiff.begin(), aiff.end()));
    m_Folder.Write("cut.ogg", std::string(ogg.begin(), ogg.end()));
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back({{"id", 4}, {"class", "AudioManager"}});
    objects.push_back({{"id", 500}, {"class", "AudioClip"}, {"name", "cut aiff"}, {"file", m_Folder.File("cut.aiff")},
                       {"3D", false}});
    objects.push_back({{"id", 501}, {"class", "AudioClip"}, {"name", "cut ogg"}, {"file", m_Folder.File("cut.ogg")},
                       {"3D", false}});
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_EQ(run.Count("The audio clip 'cut aiff' has less sound data than its header gives; it plays the 500 ms there "
                        "are."),
              1)
        << run.Text();
    // A second's tone is one page of sound: the cut loses all of it.
    EXPECT_EQ(run.Count("The audio clip 'cut ogg' has less sound data than its header gives; it plays the 0 ms there "
                        "are."),
              1)
        << run.Text();
}

// A bundled AIFF clip and a bundled MOD module, the module streamed from its
// bytes, play through the player one after the other.
TEST_F(AudioScenarioTest, BundledAiffAndTrackerModuleSoundAtTheirTones)
{
    const std::vector<uint8_t> aiff = AudioKitTest::AiffTone(440.0f, kRate, 1.0f);
    const std::vector<uint8_t> module = AudioKitTest::ModuleTone();
    m_Folder.Write("tone.aiff", std::string(aiff.begin(), aiff.end()));
    m_Folder.Write("tone.mod", std::string(module.begin(), module.end()));
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back({{"id", 4}, {"class", "AudioManager"}});
    objects.push_back(Script(kFirstScriptID, "AudioFormats"));
    objects.push_back({{"id", 500}, {"class", "AudioClip"}, {"name", "aiff"}, {"file", m_Folder.File("tone.aiff")},
                       {"3D", false}});
    objects.push_back({{"id", 501}, {"class", "AudioClip"}, {"name", "module"}, {"file", m_Folder.File("tone.mod")},
                       {"3D", false}, {"loadKind", 1}});
    AppendObjects(objects, GameObjectWith(2000, "Ears", {{{"class", "Transform"}}, {{"class", "AudioListener"}}}));
    for (const auto& [id, name, clip] : {std::tuple{2010, "Aiff", 500}, std::tuple{2020, "Module", 501}}) {
        AppendObjects(objects, GameObjectWith(id, name,
                                              {{{"class", "Transform"}},
                                               {{"class", "AudioSource"},
                                                {"clip", {{"file", "mainData"}, {"id", clip}}},
                                                {"playOnAwake", false}}}));
    }
    AppendObjects(objects, GameObjectWith(2030, "Player",
                                          {{{"class", "Transform"}},
                                           {{"class", "MonoBehaviour"},
                                            {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}}}));
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "300", "--audio-out", MixFile()});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("AudioFormats aiff channels 1 frequency 48000 length 1.00 ready True")) << run.Text();
    EXPECT_TRUE(run.Has("AudioFormats module channels 2 frequency 48000 length 0.96 ready True")) << run.Text();
    EXPECT_TRUE(run.Has("AudioFormats module playing True")) << run.Text();

    const ToneAnalysis::Wav mix = ToneAnalysis::ReadFloatWav(MixFile());
    ASSERT_EQ(mix.channels, 2);
    ASSERT_EQ(mix.rate, kRate);
    const std::vector<float> left = ToneAnalysis::Side(mix.frames, 2, 0);
    const std::vector<float> right = ToneAnalysis::Side(mix.frames, 2, 1);
    const size_t start = ToneAnalysis::Onset(left);
    ASSERT_NE(start, SIZE_MAX);
    const size_t zero = start - start % kBlock;
    // The AIFF tone for its second, centred; then silence until the module
    // starts, played sixty updates on: fifty-nine frames' mixes, since the
    // first update mixes nothing.
    EXPECT_NEAR(FrequencyIn(left, zero, 2, 40), 440.0, 1.0);
    EXPECT_NEAR(FrequencyIn(right, zero, 2, 40), 440.0, 1.0);
    EXPECT_GT(Level(left, zero, 2, 40), 0.1);
    EXPECT_LT(Level(left, zero, 49, 59), 1e-4);
    const size_t moduleStart = ToneAnalysis::Onset(left, 0.01f, zero + 50 * kBlock);
    ASSERT_NE(moduleStart, SIZE_MAX);
    EXPECT_EQ((moduleStart - zero) / kBlock, 59u);
    EXPECT_NEAR(ToneAnalysis::Frequency(left, kRate, moduleStart + kBlock, kRate / 2), 518.0, 2.0);
    EXPECT_NEAR(ToneAnalysis::Frequency(right, kRate, moduleStart + kBlock, kRate / 2), 518.0, 2.0);
    // The module's 0.96 s are over well before the run ends.
    EXPECT_LT(Level(left, moduleStart + kRate + 2 * kBlock, 0, 10), 1e-4);
}

// A clip of a layout no sound can have is not made, negative offsets are
// refused before they reach the clip, and a source refuses a volume or pitch
// that is no number; each refusal names its argument. Times out of range
// land on the nearest position.
TEST_F(AudioScenarioTest, ClipsOfNoChannelsOrFrequencyAndNegativeOffsetsAreRefusedByName)
{
    MakeBundle(ScriptedSourceLevel("AudioClipRefusals"));
    const ProcessResult run = RunPlayer({"--frames", "30"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const char* const lines[] = {
        "AudioClipRefusals no channels null",
        "AudioClip.Create: channels must be greater than zero (0)",
        "AudioClipRefusals frequency 0 null",
        "AudioClip.Create: frequency must be greater than zero (0)",
        "AudioClipRefusals frequency -5 null",
        "AudioClip.Create: frequency must be greater than zero (-5)",
        "AudioClipRefusals length -1 null",
        "AudioClip.Create: lengthSamples must not be negative (-1)",
        "AudioClipRefusals 1000 channels null",
        "AudioClip.Create: channels must be at most 8 (1000)",
        "AudioClipRefusals 65537 channels null",
        "AudioClip.Create: channels must be at most 8 (65537)",
        "AudioClip.GetData: offsetSamples must not be negative (-1)",
        "AudioClipRefusals read at -1 left the array",
        "AudioClip.SetData: offsetSamples must not be negative (-5)",
        "AudioClipRefusals after writing at -5 the clip holds 0.5 0.5",
        "AudioSource.volume must be a number, not NaN; it keeps its value.",
        "AudioSource.pitch must be a finite number, not NaN; it keeps its value.",
        "AudioSource.pitch must be a finite number, not inf; it keeps its value.",
        "AudioClipRefusals source keeps volume 0.5 pitch 1.5",
        "AudioClipRefusals time -5 starts at sample 0",
        // Past the end of the clip of 100 frames is its end.
        "AudioClipRefusals time 1e30 starts at sample 100",
    };
    for (const char* line : lines)
        EXPECT_TRUE(run.Has(line)) << line << "\n" << run.Text();
    EXPECT_EQ(run.Text().find("Data too long to fit the audioclip"), std::string::npos) << run.Text();
}

// A headless run mixes the time of its frames: a clip plays as far as game
// time runs, and the mix file lasts as long as the run's game time.
TEST_F(AudioScenarioTest, TheHeadlessMixKeepsPaceWithGameTime)
{
    // Frames paced by the wall clock, as a run meets them.
    ScenarioTest::MakeBundle(ScriptedSourceLevel("AudioClockPace"));
    const ProcessResult run = RunPlayer({"--frames", "100", "--audio-out", MixFile()});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const long line = run.FindPrefix("AudioClockPace game ");
    ASSERT_GE(line, 0) << run.Text();
    double game = 0.0;
    double clip = 0.0;
    double total = 0.0;
    ASSERT_EQ(std::sscanf(run.lines[size_t(line)].c_str(), "AudioClockPace game %lf clip %lf total %lf", &game, &clip,
                          &total),
              3)
        << run.Text();
    ASSERT_GT(game, 1.0) << run.Text();
    // The clip started in the mix of the frame that played it and reads its
    // position at the one that printed; a frame either way at most.
    EXPECT_NEAR(clip, game, 0.34) << run.Text();
    EXPECT_NEAR(clip / game, 1.0, 0.1) << run.Text();
    const ToneAnalysis::Wav mix = ToneAnalysis::ReadFloatWav(MixFile());
    const double mixed = double(mix.frames.size() / size_t(mix.channels)) / kRate;
    EXPECT_NEAR(mixed, total, 0.34) << total;
}
