// Navigation queries through the player: a level whose baked walkable square
// has a wall across its middle, and a script that plans around the wall,
// casts rays at it, samples positions and finds the nearest edge.

#include <cmath>
#include <regex>
#include <sstream>

#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
constexpr int kNavMeshID = 1990;

// The square 0..10 by 0..10 at height 0 with the wall x 4..6, z 1..8 cut out.
nlohmann::json WalledSquare()
{
    return {{"areas",
             {{{"outline", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}},
               {"holes", {{{4, 0, 1}, {6, 0, 1}, {6, 0, 8}, {4, 0, 8}}}}}}}};
}

} // namespace

class NavMeshScenarioTest : public ScenarioTest
{
protected:
    // Level 0 with the query script, a layer named "Mud" at 3 and, when asked, the baked square in its settings.
    static nlohmann::json NavigationLevel(bool withMesh);
};

nlohmann::json NavMeshScenarioTest::NavigationLevel(bool withMesh)
{
    nlohmann::json description = ScriptBundle({"NavMeshQueries"});
    nlohmann::json& objects = description["files"][0]["objects"];
    // The layers in their global-manager slot of mainData.
    objects.push_back({{"id", 18}, {"class", "NavMeshLayers"}, {"layers", {{{"index", 3}, {"name", "Mud"}, {"cost", 3}}}}});
    if (withMesh)
        AppendObjects(objects, nlohmann::json::array({
                                   {{"id", kNavMeshID}, {"class", "NavMesh"}, {"name", "Level"}, {"bake", WalledSquare()}},
                                   {{"id", kNavMeshID + 1}, {"class", "NavMeshSettings"}, {"navMesh", kNavMeshID}},
                               }));
    return description;
}

namespace
{
// The numbers after a line's prefix, or nothing when no line has it.
std::vector<double> NumbersAfter(const ProcessResult& run, const std::string& prefix)
{
    std::istringstream lines(run.Text());
    for (std::string line; std::getline(lines, line);)
    {
        if (line.rfind(prefix, 0) != 0)
            continue;
        std::vector<double> numbers;
        const std::string rest = line.substr(prefix.size());
        static const std::regex number(R"(-?\d+\.\d+)");
        for (auto it = std::sregex_iterator(rest.begin(), rest.end(), number); it != std::sregex_iterator(); ++it)
            numbers.push_back(std::stod(it->str()));
        return numbers;
    }
    return {};
}

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance,
                const ProcessResult& run)
{
    ASSERT_GE(actual.size(), expected.size()) << run.Text();
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "value " << i << "\n" << run.Text();
}
} // namespace

TEST_F(NavMeshScenarioTest, AScriptPlansAroundAWallAndQueriesTheLevelsNavMesh)
{
    MakeBundle(NavigationLevel(true));
    const ProcessResult run = RunPlayer({"--frames", "2"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("NavMeshQueries new path PathInvalid corners 0")) << run.Text();

    // The gap above the wall (z 8..10) is shorter than the one below (z 0..1):
    // the path turns at the wall's two far corners.
    EXPECT_TRUE(run.Has("NavMeshQueries path True PathComplete corners 4")) << run.Text();
    const double tolerance = 0.01;
    ExpectNear(NumbersAfter(run, "NavMeshQueries corner 0 "), {2, 0, 5}, tolerance, run);
    ExpectNear(NumbersAfter(run, "NavMeshQueries corner 1 "), {4, 0, 8}, tolerance, run);
    ExpectNear(NumbersAfter(run, "NavMeshQueries corner 2 "), {6, 0, 8}, tolerance, run);
    ExpectNear(NumbersAfter(run, "NavMeshQueries corner 3 "), {8, 0, 5}, tolerance, run);
    EXPECT_TRUE(run.Has("NavMeshQueries corners kept True")) << run.Text();
    // A straight walk on the wall's side needs only its two ends.
    EXPECT_TRUE(run.Has("NavMeshQueries replanned True corners 2")) << run.Text();
    // Nothing near the source: the path keeps what the last planning wrote.
    EXPECT_TRUE(run.Has("NavMeshQueries off the mesh False PathComplete")) << run.Text();

    // The ray from x 2 meets the wall's face x = 4, which faces the source.
    ExpectNear(NumbersAfter(run, "NavMeshQueries raycast True True "), {4, 0, 5, -1, 0, 0, 2}, tolerance, run);
    ExpectNear(NumbersAfter(run, "NavMeshQueries clear raycast False False "), {9, 0, 9, 0, 0, 0, 8}, tolerance, run);

    // Half a unit above the floor: the point below it.
    ExpectNear(NumbersAfter(run, "NavMeshQueries sample True True "), {2, 0, 5, 0, 0, 0, 0.5}, tolerance, run);
    EXPECT_TRUE(run.Has("NavMeshQueries far sample False False Infinity Infinity Infinity normal 0.000 0.000 0.000 "
                        "distance Infinity mask 0"))
        << run.Text();

    // From x 3 the wall's face is one unit away, nearer than the square's side at x 0.
    const std::vector<double> edge = NumbersAfter(run, "NavMeshQueries edge True True ");
    ExpectNear(edge, {4, 0, 5}, tolerance, run);
    ASSERT_EQ(edge.size(), 7u) << run.Text();
    EXPECT_NEAR(edge[6], 1, tolerance) << run.Text();

    EXPECT_TRUE(run.Has("NavMeshQueries layer Jump 2 Mud 3 none -1")) << run.Text();
    EXPECT_TRUE(run.Has("NavMeshQueries cost 4.50 out of range 0.00")) << run.Text();
    EXPECT_TRUE(run.Has("Index out of bounds")) << run.Text();
    EXPECT_TRUE(run.Has("NavMeshQueries hit flag True")) << run.Text();
    EXPECT_TRUE(run.Has("NavMeshQueries null path raises")) << run.Text();
}

TEST_F(NavMeshScenarioTest, WithoutANavMeshTheQueriesAnswerNothingFound)
{
    MakeBundle(NavigationLevel(false));
    const ProcessResult run = RunPlayer({"--frames", "2"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("NavMeshQueries path False PathInvalid corners 0")) << run.Text();
    // The ray ends at its target, as far from the source as the two points are.
    EXPECT_TRUE(run.Has("NavMeshQueries raycast False False 8.000 0.000 5.000 normal 0.000 0.000 0.000 "
                        "distance 6.000 mask 0"))
        << run.Text();
    EXPECT_TRUE(run.Has("NavMeshQueries sample False False Infinity Infinity Infinity normal 0.000 0.000 0.000 "
                        "distance Infinity mask 0"))
        << run.Text();
    EXPECT_TRUE(run.Has("NavMeshQueries edge False False Infinity Infinity Infinity normal 0.000 0.000 0.000 "
                        "distance Infinity mask 0"))
        << run.Text();
    EXPECT_TRUE(run.Has("NavMeshQueries layer Jump 2 Mud 3 none -1")) << run.Text();
}
