// Once a level has settled, a frame's work on the main thread allocates
// nothing of the player's own: the demo's plain level with a block of cubes
// of one material, which the renderer draws in dynamic batches, and the AR
// demo over a camera showing its targets, each captured frame by frame. What
// the GL driver and the script runtime allocate inside their calls is theirs
// and counted apart.

#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Scenarios/ScenarioPaths.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace
{
constexpr int kFrameAllocationFrames = 240;
// The level's effects start a second in and its scripts reach their steady
// work within the next; the AR demo's targets are found in its first frames
// and their particle effects, the longest-lived 2.5 s, have filled up by
// frame 80. From here on every frame is the same work.
constexpr int kFirstSteadyFrame = 120;
constexpr int kBatchedCubes = 64;
// The demo level's cube mesh and orange material.
constexpr int kDemoCubeMeshID = 35;
constexpr int kDemoOrangeMaterialID = 39;

// LD_PRELOAD set for the runs of one test.
class PreloadedCounter
{
public:
    PreloadedCounter() { setenv("LD_PRELOAD", ScenarioPaths::allocationCounter, 1); }
    ~PreloadedCounter() { unsetenv("LD_PRELOAD"); }
};

struct FrameAllocationLine
{
    int frame = 0;
    unsigned long long own = 0;
    unsigned long long ownBytes = 0;
    unsigned long long all = 0;
};

bool ParseFrameAllocationLine(const std::string& line, FrameAllocationLine& parsed)
{
    std::istringstream fields(line);
    std::string frameWord, allocationsWord, allWord, ownWord;
    unsigned long long allBytes = 0;
    return static_cast<bool>(fields >> frameWord >> allocationsWord >> parsed.frame >> allWord >> parsed.all >>
                             allBytes >> ownWord >> parsed.own >> parsed.ownBytes) &&
           frameWord == "frame" && allocationsWord == "allocations" && allWord == "all" && ownWord == "own";
}

// Every frame's line parses, and from the first steady frame to the last
// each is free of the player's own allocations.
void ExpectSteadyFramesAllocateNothingOfTheirOwn(const ProcessResult& run, int firstSteadyFrame, int lastFrame)
{
    int steadyFrames = 0;
    unsigned long long driverAllocations = 0;
    for (const std::string& line : run.lines)
    {
        FrameAllocationLine parsed;
        if (line.rfind("frame allocations ", 0) != 0)
            continue;
        ASSERT_TRUE(ParseFrameAllocationLine(line, parsed)) << line;
        EXPECT_LE(parsed.own, parsed.all) << line;
        if (parsed.frame < firstSteadyFrame)
            continue;
        ++steadyFrames;
        driverAllocations += parsed.all - parsed.own;
        EXPECT_EQ(parsed.own, 0u) << line;
        EXPECT_EQ(parsed.ownBytes, 0u) << line;
    }
    EXPECT_EQ(steadyFrames, lastFrame - firstSteadyFrame + 1) << run.Text();
    // The counter sees the main thread at all: the GL driver allocates as it draws.
    EXPECT_GT(driverAllocations, 0u);
}

// The camera frame of the sequence's truth (frame,target,visible,corners,...)
// in the middle of the longest stretch in which every target is in full view;
// -1 when there is none.
int MiddleOfTheLongestFullView(const std::string& truthPath)
{
    std::ifstream truth(truthPath);
    std::string line;
    std::getline(truth, line);
    std::map<int, std::pair<int, int>> viewsAndTargets;
    while (std::getline(truth, line))
    {
        int frame = 0, visible = 0, corners = 0;
        char target[64] = {};
        if (std::sscanf(line.c_str(), "%d,%63[^,],%d,%d", &frame, target, &visible, &corners) != 4)
            continue;
        auto& [fullViews, targets] = viewsAndTargets[frame];
        ++targets;
        if (visible == 1 && corners == 4)
            ++fullViews;
    }
    int best = 0, bestEnd = -1, run = 0;
    for (const auto& [frame, counts] : viewsAndTargets)
    {
        run = counts.first == counts.second ? run + 1 : 0;
        if (run > best)
        {
            best = run;
            bestEnd = frame;
        }
    }
    return best == 0 ? -1 : bestEnd - best / 2;
}

class FrameAllocationScenarioTest : public ScenarioTest
{
protected:
    nlohmann::json DemoLevelWithCubes()
    {
        const std::filesystem::path top = std::filesystem::path(ScenarioPaths::demoScript).parent_path().parent_path();
        std::ifstream demo(top / "Tools/Demo/demo-bundle.json");
        nlohmann::json description = nlohmann::json::parse(demo);
        nlohmann::json& objects = description["files"][0]["objects"];
        const int side = static_cast<int>(std::ceil(std::cbrt(static_cast<double>(kBatchedCubes))));
        constexpr int kFirstCubeID = 100000;
        for (int i = 0; i < kBatchedCubes; ++i)
        {
            const int id = kFirstCubeID + 4 * i;
            const double x = -3.0 + 6.0 * (i % side) / side;
            const double y = -2.0 + 4.5 * (i / side % side) / side;
            const double z = 5.0 * (i / (side * side)) / side;
            objects.push_back({{"id", id}, {"class", "GameObject"}, {"name", "Cube"}, {"components", {id + 1, id + 2, id + 3}}});
            objects.push_back({{"id", id + 1}, {"class", "Transform"}, {"gameObject", id}, {"position", {x, y, z}},
                               {"scale", {0.05, 0.05, 0.05}}});
            objects.push_back({{"id", id + 2}, {"class", "MeshFilter"}, {"gameObject", id}, {"mesh", kDemoCubeMeshID}});
            objects.push_back({{"id", id + 3}, {"class", "MeshRenderer"}, {"gameObject", id},
                               {"materials", {kDemoOrangeMaterialID}}});
        }
        return description;
    }
};

TEST_F(FrameAllocationScenarioTest, SteadyCapturedFramesOfBatchedCubesAllocateNothingOfThePlayersOwn)
{
    if (*ScenarioPaths::allocationCounter == '\0')
        GTEST_SKIP() << "the sanitizers' allocator stands where the counter would";
    MakeBundle(DemoLevelWithCubes());
    ProcessResult run;
    std::vector<std::string> frames;
    {
        const PreloadedCounter counter;
        frames = CaptureFrames(kFrameAllocationFrames, run, {"--frame-allocations"});
    }
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    // Every frame was captured (the frame shown as the player stops as well).
    EXPECT_GE(frames.size(), static_cast<size_t>(kFrameAllocationFrames));
    ExpectSteadyFramesAllocateNothingOfTheirOwn(run, kFirstSteadyFrame, kFrameAllocationFrames);
}

// The AR demo's bundle, data set and publisher key, made as scripts/demo
// makes them over a short sequence, with a camera that shows the one
// picture of the sequence in which both targets are most surely in full
// view, every frame: the scripts read the camera images, the trackers find
// both targets at once and their effects run. The player runs as the demo
// runs it, capturing every frame, without taps.
TEST_F(FrameAllocationScenarioTest, SteadyFramesOfTheARDemoOverItsTargetsAllocateNothingOfThePlayersOwn)
{
    if (*ScenarioPaths::allocationCounter == '\0')
        GTEST_SKIP() << "the sanitizers' allocator stands where the counter would";
    const std::string out = m_Folder.File("demo");
    const ProcessResult prepared =
        RunProcess({"/usr/bin/env", std::string("ZORVO_BUILD_DIR=") + ScenarioPaths::buildFolder,
                    "ZORVO_DEMO_FRAMES=60", "ZORVO_DEMO_REPEAT=1", "ZORVO_DEMO_OUT=" + out, "bash",
                    ScenarioPaths::demoScript, "--prepare"},
                   m_Folder.Path(), kHungRunSeconds);
    ASSERT_EQ(prepared.exitStatus, 0) << prepared.Text();
    const int shown = MiddleOfTheLongestFullView(out + "/sequence/truth.csv");
    ASSERT_GE(shown, 0) << "no camera frame shows both targets";
    char pictureName[64];
    std::snprintf(pictureName, sizeof(pictureName), "frame-%04d-0.png", shown);
    const std::filesystem::path picture = std::filesystem::path(out) / "sequence/frames" / pictureName;
    ASSERT_TRUE(std::filesystem::exists(picture)) << picture;
    // More pictures than frames: the camera never starts over.
    const std::filesystem::path camera = m_Folder.File("camera");
    std::filesystem::create_directories(camera);
    for (int i = 0; i <= kFrameAllocationFrames + 10; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "frame-%06d.png", i);
        std::filesystem::create_symlink(picture, camera / name);
    }
    std::filesystem::create_directories(out + "/frames");

    ProcessResult run;
    {
        const PreloadedCounter counter;
        run = RunProcess({"/usr/bin/env", "EGL_PLATFORM=surfaceless", "MESA_GLES_VERSION_OVERRIDE=2.0",
                          ScenarioPaths::player, "--bundle", out + "/bundle", "--data-root", out + "/home",
                          "--frame-clock", "--camera", camera.string(), "--publisher-key",
                          out + "/keys/publisher-public.pem", "--frames", std::to_string(kFrameAllocationFrames),
                          "--capture", out + "/frames", "--frame-allocations"},
                         m_Folder.Path(), kHungRunSeconds);
    }
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    // Both targets were found and stayed found until the player stopped.
    for (const std::string target : {"seven", "stones"})
    {
        EXPECT_GE(run.FindPrefix("event " + target + " found at frame "), 0) << run.Text();
        const long lost = run.FindPrefix("event " + target + " lost at frame ");
        if (lost >= 0)
        {
            EXPECT_EQ(run.lines[static_cast<size_t>(lost)],
                      "event " + target + " lost at frame " + std::to_string(kFrameAllocationFrames))
                << "lost before the end";
        }
    }
    ExpectSteadyFramesAllocateNothingOfTheirOwn(run, kFirstSteadyFrame, kFrameAllocationFrames);
}

// Without the counter preloaded the option is refused rather than printing
// counts of nothing.
TEST_F(FrameAllocationScenarioTest, FrameAllocationsWithoutTheCounterAreRefused)
{
    MakeBundle(ScriptBundle({}));
    const ProcessResult run = RunPlayer({"--frames", "1", "--frame-allocations"});
    EXPECT_NE(run.exitStatus, 0);
    EXPECT_TRUE(run.Has("--frame-allocations needs the allocation counter preloaded")) << run.Text();
}
} // namespace
