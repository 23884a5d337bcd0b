// The demo's plain level with a block of cubes of one material, which the
// renderer draws in dynamic batches, captured frame by frame: once the level
// has settled, a frame's work on the main thread allocates nothing of the
// player's own. What the GL driver and the script runtime allocate inside
// their calls is theirs and counted apart.

#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Scenarios/ScenarioPaths.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
constexpr int kFrameAllocationFrames = 240;
// The level's effects start a second in and its scripts reach their steady
// work within the next; from here on every frame is the same work.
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
    int steadyFrames = 0;
    unsigned long long driverAllocations = 0;
    for (const std::string& line : run.lines)
    {
        FrameAllocationLine parsed;
        if (line.rfind("frame allocations ", 0) != 0)
            continue;
        ASSERT_TRUE(ParseFrameAllocationLine(line, parsed)) << line;
        EXPECT_LE(parsed.own, parsed.all) << line;
        if (parsed.frame < kFirstSteadyFrame)
            continue;
        ++steadyFrames;
        driverAllocations += parsed.all - parsed.own;
        EXPECT_EQ(parsed.own, 0u) << line;
        EXPECT_EQ(parsed.ownBytes, 0u) << line;
    }
    EXPECT_EQ(steadyFrames, kFrameAllocationFrames - kFirstSteadyFrame + 1) << run.Text();
    // The counter sees the main thread at all: the GL driver allocates as it draws.
    EXPECT_GT(driverAllocations, 0u);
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
