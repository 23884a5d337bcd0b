// The device's own services as scripts reach them: full-screen movies,
// device information, links and the on-screen keyboard.

#include <sys/sysinfo.h>
#include <unistd.h>

#include <string>

#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Support/TestFilm.h"

namespace
{
bool IsRed(const RGB& pixel)
{
    return pixel[0] > 200 && pixel[1] < 60 && pixel[2] < 60;
}

bool IsGreen(const RGB& pixel)
{
    return pixel[1] > 200 && pixel[0] < 60 && pixel[2] < 60;
}
} // namespace

TEST_F(ScenarioTest, AFilmPlaysFullScreenToItsEndWhileTheGameWaitsThenTheGameResumes)
{
    MakeBundle(ScriptBundle({"MoviePlayerProbe"}));
    ASSERT_TRUE(MakeTestFilm(DataFolder() + "/Raw/clip.mp4", "0x00ff00", 64, 32, 10));
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(200, run);
    ASSERT_EQ(run.exitStatus, 0);

    const long requested = run.Find("movie requested True at frame 1");
    ASSERT_GE(requested, 0);
    const long paused = run.Find("paused True");
    const long started = run.FindPrefix("Movie started: ");
    const long finished = run.FindPrefix("Movie finished: ");
    const long resumed = run.Find("paused False");
    const long after = run.Find("game resumed after the movie");
    ASSERT_GE(paused, 0);
    EXPECT_LT(paused, started);
    EXPECT_NE(run.lines[started].find("Data/Raw/clip.mp4 (64x32)"), std::string::npos) << run.lines[started];
    EXPECT_LT(started, finished);
    EXPECT_LT(finished, resumed);
    EXPECT_LT(resumed, after);
    // The second request, made while the first film plays, is ignored.
    EXPECT_EQ(run.FindPrefix("Movie started: ", started + 1), -1);

    // The film's frames: aspect fit puts the 2:1 picture across the middle
    // of the 640 x 960 screen, the red background above and below.
    int filmFrames = 0;
    for (const std::string& frame : frames)
    {
        const DecodedPNG image = ReadPNGAsRGB(frame);
        if (image.width != 640 || image.height != 960)
            continue;
        if (IsGreen(PixelAt(image, 320, 480)) && IsGreen(PixelAt(image, 5, 330)) && IsRed(PixelAt(image, 320, 100)) &&
            IsRed(PixelAt(image, 320, 860)))
            ++filmFrames;
    }
    EXPECT_GE(filmFrames, 8) << frames.size() << " frames captured";
}

// A film asked for right after one ended waits until 0.85 s have passed.
TEST_F(ScenarioTest, AFilmRightAfterAnotherStartsAfterAPause)
{
    MakeBundle(ScriptBundle({"BackToBackMovieProbe"}));
    ASSERT_TRUE(MakeTestFilm(DataFolder() + "/Raw/clip.mp4", "0x00ff00", 16, 16, 5));
    const ProcessResult run = RunPlayer({"--frames", "200"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const long over = run.FindPrefix("second film over after ");
    ASSERT_GE(over, 0) << run.Text();
    // The wait (0.85 s less the frame between the end and the request) and
    // the 0.4 s from the first picture to the last; without the wait, 0.4 s.
    const double seconds = std::stod(run.lines[over].substr(std::string("second film over after ").size()));
    EXPECT_GE(seconds, 1.1) << run.Text();
    const long first = run.FindPrefix("Movie started: ");
    EXPECT_GE(run.FindPrefix("Movie started: ", first + 1), 0) << run.Text();
}

// Control mode 2: a touch half a second or more into the film ends it.
TEST_F(ScenarioTest, ATouchEndsAFilmPlayedWithCancelOnInput)
{
    MakeBundle(ScriptBundle({"CancelledMovieProbe"}));
    ASSERT_TRUE(MakeTestFilm(DataFolder() + "/Raw/long.mp4", "0x0000ff", 16, 16, 100));
    m_Folder.Write("input.txt", "3.5 touch 1 began 100 100\n3.6 touch 1 ended 100 100\n");
    const ProcessResult run = RunPlayer({"--frames", "200", "--frame-clock", "--input", m_Folder.File("input.txt")});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const long finished = run.FindPrefix("Movie finished: ");
    ASSERT_GE(finished, 0) << run.Text();
    // Ten seconds of film, ended after about two.
    const std::string& line = run.lines[finished];
    const size_t after = line.find(" after ");
    ASSERT_NE(after, std::string::npos) << line;
    const int pictures = std::stoi(line.substr(after + 7));
    EXPECT_GT(pictures, 0) << line;
    EXPECT_LT(pictures, 90) << line;
    EXPECT_GT(run.Find("game resumed after the movie", finished), finished) << run.Text();
}

TEST_F(ScenarioTest, AFilmThatCannotBeOpenedIsReportedAndTheGameGoesOn)
{
    MakeBundle(ScriptBundle({"MissingMovieProbe"}));
    const ProcessResult run = RunPlayer({"--frames", "200"});
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_GE(run.FindPrefix("Movie playback failed: could not open "), 0);
    EXPECT_GE(run.FindPrefix("Movie finished: "), 0);
    EXPECT_TRUE(run.Has("Vibrate: system sound 4095 (this device has no vibration motor)"));
    EXPECT_TRUE(run.Has("game goes on without the movie"));
}

// A film path leading out of the bundle and the data folder is refused by
// name; a URL's query stays out of the log; a film in the documents folder plays.
TEST_F(ScenarioTest, FilmsOutsideTheBundleAndTheDataFolderAreRefused)
{
    MakeBundle(ScriptBundle({"MovieConfinementProbe"}));
    ASSERT_TRUE(MakeTestFilm(m_Folder.File("outside.mp4"), "0xff0000", 16, 16, 5));
    ASSERT_TRUE(MakeTestFilm(m_Folder.File("home") + "/Documents/inside.mp4", "0x00ff00", 16, 16, 5));
    const ProcessResult run = RunPlayer({"--frames", "200"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_EQ(run.Count("Movie '../../../outside.mp4' lies outside the application bundle and the data folder; it is "
                        "not played."),
              1)
        << run.Text();
    const long absolute = run.FindPrefix("Movie '/");
    ASSERT_GE(absolute, 0) << run.Text();
    EXPECT_NE(run.lines[absolute].find("/../../outside.mp4' lies outside the application bundle and the data folder"),
              std::string::npos)
        << run.lines[absolute];
    EXPECT_GE(run.FindPrefix("Movie playback failed: could not open http://127.0.0.1:1/none.mp4: "), 0) << run.Text();
    EXPECT_EQ(run.Text().find("SECRET-TOKEN-123"), std::string::npos) << run.Text();
    EXPECT_EQ(run.Text().find("outside.mp4 (16x16)"), std::string::npos) << run.Text();
    const long started = run.FindPrefix("Movie started: ");
    ASSERT_GE(started, 0) << run.Text();
    EXPECT_NE(run.lines[started].find("/Documents/inside.mp4 (16x16)"), std::string::npos) << run.lines[started];
}

TEST_F(ScenarioTest, SystemInfoAndTheDeviceGenerationGiveThisHostsValues)
{
    MakeBundle(ScriptBundle({"DeviceInfoProbe"}));
    const ProcessResult run = RunPlayer({"--frames", "60"});
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_GE(run.FindPrefix("operatingSystem Linux "), 0);
    EXPECT_TRUE(run.Has("processorCount " + std::to_string(sysconf(_SC_NPROCESSORS_ONLN))));
    struct sysinfo memory{};
    ASSERT_EQ(sysinfo(&memory), 0);
    const unsigned long long megabytes = (static_cast<unsigned long long>(memory.totalram) * memory.mem_unit) >> 20;
    EXPECT_TRUE(run.Has("systemMemorySize " + std::to_string(megabytes)));
    // A desktop machine is no device generation the engine knows.
    EXPECT_TRUE(run.Has("iPhone.generation Unknown"));
    EXPECT_TRUE(run.Has("iPhoneSettings.generation Unknown"));
    const long identifier = run.FindPrefix("deviceUniqueIdentifier ");
    ASSERT_GE(identifier, 0);
    const std::string value = run.lines[identifier].substr(std::string("deviceUniqueIdentifier ").size());
    EXPECT_EQ(value.size(), 32u) << value;
    EXPECT_TRUE(run.Has("iPhoneSettings.uniqueIdentifier " + value));
    const long name = run.FindPrefix("deviceName ");
    ASSERT_GE(name, 0);
    EXPECT_TRUE(run.Has("iPhoneSettings.name " + run.lines[name].substr(11)));
}

TEST_F(ScenarioTest, OpenURLRefusesANonWebSchemeAndOnlyLogsAWebLinkWithoutADisplay)
{
    MakeBundle(ScriptBundle({"OpenURLProbe"}));
    const ProcessResult run = RunPlayer({"--frames", "60"});
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_GE(run.FindPrefix("OpenURL refused \"file:///etc/passwd\": only http, https and mailto URLs are opened."), 0)
       ;
    EXPECT_GE(run.FindPrefix("OpenURL \"https://example.org/page\": no display, not opened."), 0);
    EXPECT_TRUE(run.Has("links handed over"));
}

TEST_F(ScenarioTest, TheKeyboardOpensTakesTheTypedTextAndClosesOnReturn)
{
    MakeBundle(ScriptBundle({"KeyboardProbe"}));
    m_Folder.Write("input.txt", "1.5 keyboard text hello there\n2.0 keyboard return\n");
    const ProcessResult run = RunPlayer({"--frames", "200", "--frame-clock", "--input", m_Folder.File("input.txt")});
    ASSERT_EQ(run.exitStatus, 0);
    const long opened = run.Find("keyboard opened visible True active True");
    ASSERT_GE(opened, 0);
    const long typed = run.Find("keyboard text 'hello there'", opened);
    EXPECT_GT(typed, opened);
    EXPECT_GT(run.Find("keyboard closed done True active False visible False area 0", typed), typed);
}

TEST_F(ScenarioTest, TheOlderHandheldClassesReadAndSetTheDeviceAndItsInput)
{
    MakeBundle(ScriptBundle({"HandheldSettingsProbe"}));
    const ProcessResult run = RunPlayer({"--frames", "60"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    // The default device profile: an iPhone on system 5.1.
    EXPECT_TRUE(run.Has("systemName Linux systemVersion 5.1")) << run.Text();
    EXPECT_GE(run.FindPrefix("model iPhone reachability "), 0) << run.Text();
    EXPECT_TRUE(run.Has("screenCanDarken True")) << run.Text();
    EXPECT_TRUE(run.Has("screenCanDarken now False")) << run.Text();
    EXPECT_TRUE(run.Has("vertical True")) << run.Text();
    EXPECT_TRUE(run.Has("vertical now False orientation LandscapeLeft")) << run.Text();
    EXPECT_TRUE(run.Has("GetTouch past the end: Index out of bounds.")) << run.Text();
    EXPECT_TRUE(run.Has("GetAccelerationEvent(-1): Index out of bounds.")) << run.Text();
    EXPECT_GE(run.FindPrefix("touchArray 0 multiTouch "), 0) << run.Text();
    const long warning = run.Find(
        "Location service updates are not enabled. Check Handheld.locationServiceStatus before querying last location.");
    EXPECT_GE(warning, 0) << run.Text();
    EXPECT_GT(run.Find("lastLocation latitude 0", warning), warning) << run.Text();
    // Without a scripted location source the player's service fails at once,
    // and stopping leaves a failed service as it is.
    EXPECT_TRUE(run.Has("location status Failed")) << run.Text();
    EXPECT_TRUE(run.Has("location status after stop Failed")) << run.Text();
    EXPECT_TRUE(run.Has("use32BitDisplayBuffer False then True") || run.Has("use32BitDisplayBuffer True then False"))
        << run.Text();
}

TEST_F(ScenarioTest, TheOlderKeyboardClassOpensTheSameKeyboard)
{
    MakeBundle(ScriptBundle({"OlderKeyboardProbe"}));
    const ProcessResult run = RunPlayer({"--frames", "60"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("iPhoneKeyboard text 'abc' active True visible True shared True")) << run.Text();
    EXPECT_TRUE(run.Has("iPhoneKeyboard text 'changed' done True active False")) << run.Text();
    EXPECT_TRUE(run.Has("iPhoneKeyboard settings True False True False True read back True False True False True"))
        << run.Text();
}

TEST_F(ScenarioTest, ShortcutPropertiesFindTheirComponentsOrNull)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, "ShortcutProbe"));
    AppendObjects(objects, GameObjectWith(2000, "Body",
                                          {{{"class", "Transform"}},
                                           {{"class", "Rigidbody"}},
                                           {{"class", "ConstantForce"}},
                                           {{"class", "AudioSource"}, {"playOnAwake", false}},
                                           {{"class", "NetworkView"}},
                                           {{"class", "HingeJoint"}},
                                           {{"class", "MonoBehaviour"},
                                            {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}}}));
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "60"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("component Rigidbody ConstantForce AudioSource NetworkView HingeJoint")) << run.Text();
    EXPECT_TRUE(run.Has("gameObject Rigidbody ConstantForce AudioSource NetworkView HingeJoint")) << run.Text();
    EXPECT_TRUE(run.Has("bare null null null")) << run.Text();
    EXPECT_TRUE(run.Has("forwarded Light True Animation True Camera True MeshRenderer True BoxCollider True GUIText True "
                        "GUITexture True GUITexture True EllipsoidParticleEmitter True"))
        << run.Text();
}
