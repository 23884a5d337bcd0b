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

// Two squares 0..4 and 6..10 along x, 4 deep, joined only by a jump from (3, 0, 2) to (7, 0, 2).
nlohmann::json JumpGap()
{
    return {{"areas",
             {{{"outline", {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}}},
              {{"outline", {{6, 0, 0}, {10, 0, 0}, {10, 0, 4}, {6, 0, 4}}}}}},
            {"offMeshLinks", {{{"start", {3, 0, 2}}, {"end", {7, 0, 2}}, {"radius", 0.5}, {"linkType", 2}}}}};
}

// The square 0..10 by 0..10 with a strip of mud (layer 3, flag 8) at x 4..6 from z 0 to 8 and a dry
// bridge over z 8..10; the areas share the vertices of their common edges.
nlohmann::json MudStrip()
{
    return {{"areas",
             {{{"outline", {{0, 0, 0}, {4, 0, 0}, {4, 0, 8}, {4, 0, 10}, {0, 0, 10}}}},
              {{"outline", {{4, 0, 0}, {6, 0, 0}, {6, 0, 8}, {4, 0, 8}}}, {"area", 3}, {"flags", 8}},
              {{"outline", {{4, 0, 8}, {6, 0, 8}, {6, 0, 10}, {4, 0, 10}}}},
              {{"outline", {{6, 0, 0}, {10, 0, 0}, {10, 0, 10}, {6, 0, 10}, {6, 0, 8}}}}}}};
}

// The open square 0..10 by 0..10 at height 0.
nlohmann::json OpenSquare()
{
    return {{"areas", {{{"outline", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}}}}}};
}
} // namespace

class NavMeshScenarioTest : public ScenarioTest
{
protected:
    // Level 0 with the script, a layer named "Mud" at 3 and, when asked, the baked square in its settings.
    static nlohmann::json NavigationLevel(bool withMesh, const std::string& script = "NavMeshQueries",
                                          const nlohmann::json& walkable = WalledSquare());
    // Gives the script's game object an agent with the settings and puts it at (2, 0, 5).
    static void AddAgent(nlohmann::json& objects, const nlohmann::json& agent);
    // The jump level with the agent at (1, 0, 2) and the jump's link component on an object of its own.
    static nlohmann::json JumpLevel(bool autoTraverse);
};

nlohmann::json NavMeshScenarioTest::NavigationLevel(bool withMesh, const std::string& script,
                                                    const nlohmann::json& walkable)
{
    nlohmann::json description = ScriptBundle({script});
    nlohmann::json& objects = description["files"][0]["objects"];
    // The layers in their global-manager slot of mainData.
    objects.push_back({{"id", 18}, {"class", "NavMeshLayers"}, {"layers", {{{"index", 3}, {"name", "Mud"}, {"cost", 3}}}}});
    if (withMesh)
        AppendObjects(objects, nlohmann::json::array({
                                   {{"id", kNavMeshID}, {"class", "NavMesh"}, {"name", "Level"}, {"bake", walkable}},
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

void NavMeshScenarioTest::AddAgent(nlohmann::json& objects, const nlohmann::json& agent)
{
    constexpr int gameObject = kFirstLevelObjectID;
    constexpr int agentID = gameObject + 100;
    for (nlohmann::json& object : objects)
    {
        if (object["id"] == gameObject)
            object["components"].push_back(agentID);
        if (object["id"] == gameObject + 1)
            object["position"] = {2, 0, 5};
    }
    nlohmann::json component = agent;
    component["id"] = agentID;
    component["class"] = "NavMeshAgent";
    component["gameObject"] = gameObject;
    objects.push_back(component);
}

namespace
{
double Distance(const std::vector<double>& a, const std::vector<double>& b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}
} // namespace

TEST_F(NavMeshScenarioTest, AnAgentWalksAroundTheWallAndStopsWithinItsStoppingDistance)
{
    nlohmann::json description = NavigationLevel(true, "NavMeshAgentWalk");
    constexpr double kStoppingDistance = 0.5;
    AddAgent(description["files"][0]["objects"], {{"stoppingDistance", kStoppingDistance}});
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "200"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();

    // Placed on its own polygon, with no path yet; the settings read back as stored.
    EXPECT_TRUE(run.Has("NavMeshAgentWalk placed False PathComplete stopping 0.50")) << run.Text();
    EXPECT_TRUE(run.Has("NavMeshAgentWalk speed clamped True")) << run.Text();
    // The agent starts with the layers' costs.
    EXPECT_TRUE(run.Has("NavMeshAgentWalk layer cost 3.00 0.00")) << run.Text();
    EXPECT_TRUE(run.Has("Index out of bounds")) << run.Text();
    EXPECT_TRUE(run.Has("NavMeshAgentWalk requested pending True destination 8.000 0.000 5.000")) << run.Text();

    // The agent's path has the corners the mesh plans from where it stands: over the wall's two far corners.
    EXPECT_TRUE(run.Has("NavMeshAgentWalk path PathComplete corners 4 distinct True")) << run.Text();
    EXPECT_TRUE(run.Has("NavMeshAgentWalk planned True corners 4")) << run.Text();
    EXPECT_TRUE(run.Has("NavMeshAgentWalk own plan True corners 4")) << run.Text();
    const double tolerance = 0.05;
    for (int i = 0; i < 4; ++i)
    {
        const std::string index = std::to_string(i);
        const std::vector<double> own = NumbersAfter(run, "NavMeshAgentWalk agent corner " + index + " ");
        const std::vector<double> mesh = NumbersAfter(run, "NavMeshAgentWalk mesh corner " + index + " ");
        ExpectNear(own, mesh, tolerance, run);
    }
    ExpectNear(NumbersAfter(run, "NavMeshAgentWalk agent corner 1 "), {4, 0, 8}, tolerance, run);
    ExpectNear(NumbersAfter(run, "NavMeshAgentWalk agent corner 2 "), {6, 0, 8}, tolerance, run);
    ExpectNear(NumbersAfter(run, "NavMeshAgentWalk agent corner 3 "), {8, 0, 5}, tolerance, run);
    // One unit along the path: on its first leg toward the wall's corner, nothing blocking.
    const double leg = std::sqrt(13.0);
    ExpectNear(NumbersAfter(run, "NavMeshAgentWalk sample False False "),
               {2 + 2 / leg, 0, 5 + 3 / leg, 1}, tolerance, run);
    EXPECT_TRUE(run.Has("NavMeshAgentWalk whole path sample False")) << run.Text();
    // The remaining distance is the straight line to the last corner, shorter than the walk itself.
    const std::vector<double> remaining = NumbersAfter(run, "NavMeshAgentWalk remaining ");
    ASSERT_EQ(remaining.size(), 2u) << run.Text();
    const std::vector<double> start = NumbersAfter(run, "NavMeshAgentWalk agent corner 0 ");
    ASSERT_EQ(start.size(), 3u) << run.Text();
    EXPECT_NEAR(remaining[0], Distance(start, {8, 0, 5}), tolerance) << run.Text();
    EXPECT_LT(remaining[0], remaining[1]) << run.Text();

    // It walked around the wall, never through it, and came to rest within its stopping distance.
    const std::vector<double> arrived = NumbersAfter(run, "NavMeshAgentWalk arrived ");
    ASSERT_EQ(arrived.size(), 3u) << run.Text();
    EXPECT_TRUE(run.Has("NavMeshAgentWalk entered wall False in time True")) << run.Text();
    EXPECT_LE(Distance(arrived, {8, 0, 5}), kStoppingDistance) << run.Text();
    const std::vector<double> rest = NumbersAfter(run, "NavMeshAgentWalk at rest ");
    ASSERT_EQ(rest.size(), 4u) << run.Text();
    EXPECT_LE(Distance(rest, {8, 0, 5}), kStoppingDistance) << run.Text();
    EXPECT_EQ(rest[3], 0) << run.Text();

    // Moving the transform moves the agent.
    ExpectNear(NumbersAfter(run, "NavMeshAgentWalk moved "), {8, 0, 3, 8, 0, 3}, tolerance, run);
    // Stop(true) freezes the transform while the agent has a new destination; Resume lets it walk on.
    EXPECT_TRUE(run.Has("NavMeshAgentWalk stopped updates False False")) << run.Text();
    ExpectNear(NumbersAfter(run, "NavMeshAgentWalk frozen "), {8, 0, 3}, 0.01, run);
    EXPECT_TRUE(run.Has("NavMeshAgentWalk resumed True True")) << run.Text();
    const std::vector<double> walking = NumbersAfter(run, "NavMeshAgentWalk walking again ");
    ASSERT_EQ(walking.size(), 3u) << run.Text();
    EXPECT_GT(Distance(walking, {8, 0, 3}), 0.5) << run.Text();
    // Reset: no path, and the agent stands where it is.
    const std::vector<double> reset = NumbersAfter(run, "NavMeshAgentWalk reset False ");
    ASSERT_EQ(reset.size(), 1u) << run.Text();
    EXPECT_LT(reset[0], 0.01) << run.Text();
}

TEST_F(NavMeshScenarioTest, ALayersCostAndAnAgentsMaskSteerPathsRoundTheMud)
{
    nlohmann::json description = NavigationLevel(true, "NavMeshAreaCosts", MudStrip());
    AddAgent(description["files"][0]["objects"], nlohmann::json::object());
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "8"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();

    // At cost 3 the straight line costs 10 (two metres of mud count 6), more than the way round by the bridge (9.2).
    const std::vector<double> round = {2, 5, 4, 8, 6, 8, 8, 5};
    const double tolerance = 0.01;
    ExpectNear(NumbersAfter(run, "NavMeshAreaCosts dear PathComplete corners 4 "), round, tolerance, run);
    ExpectNear(NumbersAfter(run, "NavMeshAreaCosts cheap PathComplete corners 2 "), {2, 5, 8, 5}, tolerance, run);
    ExpectNear(NumbersAfter(run, "NavMeshAreaCosts barred PathComplete corners 4 "), round, tolerance, run);

    // The agent took the new global cost and walks straight; without the mud in its mask it plans round the bridge.
    EXPECT_TRUE(run.Has("NavMeshAreaCosts agent cost 1.00")) << run.Text();
    const std::vector<double> open = NumbersAfter(run, "NavMeshAreaCosts agent open PathComplete corners 2 ");
    ASSERT_EQ(open.size(), 4u) << run.Text();
    ExpectNear({open[2], open[3]}, {8, 5}, tolerance, run);
    for (const char* prefix : {"NavMeshAreaCosts agent plans PathComplete corners 4 ",
                               "NavMeshAreaCosts agent barred False PathComplete corners 4 "})
    {
        const std::vector<double> barred = NumbersAfter(run, prefix);
        ASSERT_EQ(barred.size(), 8u) << prefix << "\n" << run.Text();
        ExpectNear({barred[2], barred[3], barred[4], barred[5], barred[6], barred[7]}, {4, 8, 6, 8, 8, 5}, 0.05, run);
    }
}

TEST_F(NavMeshScenarioTest, TwoAgentsWalkingAtEachOtherPassWithoutOverlapping)
{
    nlohmann::json description = NavigationLevel(true, "NavMeshAgentsCross", OpenSquare());
    nlohmann::json& objects = description["files"][0]["objects"];
    // One agent on the script's object at (2, 0, 5), the other facing it at (8, 0, 5).
    AddAgent(objects, nlohmann::json::object());
    constexpr int other = kFirstLevelObjectID + 200;
    AppendObjects(objects, nlohmann::json::array({
                               {{"id", other}, {"class", "GameObject"}, {"name", "Other"}, {"components", {other + 1, other + 2}}},
                               {{"id", other + 1}, {"class", "Transform"}, {"gameObject", other}, {"position", {8, 0, 5}}},
                               {{"id", other + 2}, {"class", "NavMeshAgent"}, {"gameObject", other}},
                           }));
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "400"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();

    ASSERT_TRUE(run.Has("NavMeshAgentsCross agents 2")) << run.Text();
    const std::vector<double> radii = NumbersAfter(run, "NavMeshAgentsCross radii ");
    ASSERT_EQ(radii.size(), 2u) << run.Text();
    const std::vector<double> closest = NumbersAfter(run, "NavMeshAgentsCross closest ");
    ASSERT_EQ(closest.size(), 1u) << run.Text();
    EXPECT_GE(closest[0], radii[0] + radii[1] - 0.05) << run.Text();
    EXPECT_TRUE(run.Has("NavMeshAgentsCross arrived True")) << run.Text();
    ExpectNear(NumbersAfter(run, "NavMeshAgentsCross ends "), {9, 0, 5, 1, 0, 5}, 0.1, run);
}

TEST_F(NavMeshScenarioTest, WithoutANavMeshTheAgentIsNotPlacedAndSaysSo)
{
    nlohmann::json description = NavigationLevel(false, "NavMeshAgentWalk");
    AddAgent(description["files"][0]["objects"], nlohmann::json::object());
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("Failed to create agent because there is no valid NavMesh")) << run.Text();
    EXPECT_TRUE(run.Has("NavMeshAgentWalk placed False PathInvalid stopping 0.00")) << run.Text();
    EXPECT_TRUE(run.Has("\"GetLayerCost\" can only be called on an active agent that has been placed on a NavMesh."))
        << run.Text();
    EXPECT_TRUE(run.Has("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh."))
        << run.Text();
    EXPECT_TRUE(run.Has("NavMeshAgentWalk requested pending False destination Infinity Infinity Infinity")) << run.Text();
}

nlohmann::json NavMeshScenarioTest::JumpLevel(bool autoTraverse)
{
    nlohmann::json description = NavigationLevel(true, "NavMeshOffMeshLink", JumpGap());
    nlohmann::json& objects = description["files"][0]["objects"];
    AddAgent(objects, {{"autoTraverseOffMeshLink", autoTraverse}});
    for (nlohmann::json& object : objects)
        if (object["id"] == kFirstLevelObjectID + 1)
            object["position"] = {1, 0, 2};
    constexpr int linkObject = kFirstLevelObjectID + 300;
    AppendObjects(objects, nlohmann::json::array({
                               {{"id", linkObject}, {"class", "GameObject"}, {"name", "Jump"}, {"components", {linkObject + 1, linkObject + 2}}},
                               {{"id", linkObject + 1}, {"class", "Transform"}, {"gameObject", linkObject}},
                               {{"id", linkObject + 2}, {"class", "OffMeshLink"}, {"gameObject", linkObject},
                                {"navMesh", kNavMeshID}, {"link", 0}},
                           }));
    return description;
}

namespace
{
void ExpectTheLinkIsReported(const ProcessResult& run)
{
    EXPECT_TRUE(run.Has("NavMeshOffMeshLink link True activated True cost -1.00 occupied False")) << run.Text();
    EXPECT_TRUE(run.Has("NavMeshOffMeshLink cost set 1.50")) << run.Text();
    EXPECT_TRUE(run.Has("NavMeshOffMeshLink off link False False False 0 True")) << run.Text();
    // On the link: the record names the jump, its kind and its ends, and the link is taken.
    EXPECT_TRUE(run.Has("NavMeshOffMeshLink on link True True LinkTypeJumpAcross 3.000 0.000 2.000 7.000 0.000 2.000"))
        << run.Text();
    EXPECT_TRUE(run.Has("NavMeshOffMeshLink link component True occupied True")) << run.Text();
}
} // namespace

TEST_F(NavMeshScenarioTest, AnAgentJumpsTheGapOverItsLinkByItself)
{
    MakeBundle(JumpLevel(true));
    const ProcessResult run = RunPlayer({"--frames", "150"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ExpectTheLinkIsReported(run);
    const std::vector<double> arrived = NumbersAfter(run, "NavMeshOffMeshLink arrived True ");
    ExpectNear(arrived, {9, 0, 2}, 0.1, run);
    EXPECT_TRUE(run.Has("NavMeshOffMeshLink after arrival occupied False")) << run.Text();
}

TEST_F(NavMeshScenarioTest, WithoutAutomaticTraversalTheAgentWaitsOnTheLinkUntilTheScriptCompletesIt)
{
    MakeBundle(JumpLevel(false));
    const ProcessResult run = RunPlayer({"--frames", "200"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    // Switched off under the walking agent, the link holds it near its start, off the link.
    const std::vector<double> held = NumbersAfter(run, "NavMeshOffMeshLink held False ");
    ASSERT_EQ(held.size(), 3u) << run.Text();
    EXPECT_NEAR(held[0], 3, 1.125) << run.Text();
    ExpectTheLinkIsReported(run);
    // On the link it does not move by itself.
    const std::vector<double> waiting = NumbersAfter(run, "NavMeshOffMeshLink waiting on link True ");
    ASSERT_EQ(waiting.size(), 3u) << run.Text();
    EXPECT_NEAR(waiting[0], held[0], 0.01) << run.Text();
    EXPECT_TRUE(run.Has("NavMeshOffMeshLink completed False occupied False")) << run.Text();
    ExpectNear(NumbersAfter(run, "NavMeshOffMeshLink arrived True "), {9, 0, 2}, 0.1, run);
}

TEST_F(NavMeshScenarioTest, TheContentToolBakesTheNavMeshFromTheLevelsFloorMesh)
{
    nlohmann::json description = ScriptBundle({"NavMeshBakedFloor"});
    nlohmann::json& objects = description["files"][0]["objects"];
    constexpr int plane = kFirstLevelObjectID + 400;
    // The 10 m plane mesh centred on (5, 0, 5): the floor spans 0..10 on x and z.
    AppendObjects(objects, nlohmann::json::array({
                               {{"id", plane}, {"class", "Mesh"}, {"name", "Plane"}, {"shape", "plane"}},
                               {{"id", plane + 1}, {"class", "GameObject"}, {"name", "Floor"}, {"components", {plane + 2, plane + 3}}},
                               {{"id", plane + 2}, {"class", "Transform"}, {"gameObject", plane + 1}, {"position", {5, 0, 5}}},
                               {{"id", plane + 3}, {"class", "MeshFilter"}, {"gameObject", plane + 1}, {"mesh", plane}},
                               {{"id", kNavMeshID}, {"class", "NavMesh"}, {"name", "Floor"}, {"bakeObjects", {plane + 1}}},
                               {{"id", kNavMeshID + 1}, {"class", "NavMeshSettings"}, {"navMesh", kNavMeshID}},
                           }));
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "2"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ExpectNear(NumbersAfter(run, "NavMeshBakedFloor sample True "), {3, 0, 7}, 0.001, run);
    EXPECT_TRUE(run.Has("NavMeshBakedFloor beyond False")) << run.Text();
    // Open floor: a straight line from one corner region to the other.
    EXPECT_TRUE(run.Has("NavMeshBakedFloor path True PathComplete corners 2")) << run.Text();
}

TEST_F(NavMeshScenarioTest, AnAgentOnAFlatMeshUnderATerrainRampStandsOnTheTerrain)
{
    constexpr int kTerrainData = 4200;
    nlohmann::json description = NavigationLevel(true, "NavMeshTerrainWalk", OpenSquare());
    nlohmann::json& objects = description["files"][0]["objects"];
    AddAgent(objects, {{"stoppingDistance", 0}});
    // A terrain over the square, rising 0.03 per unit along x and so staying within the mesh's climb of it;
    // the mesh lists it with its corner at the origin.
    const nlohmann::json rows = TerrainRampRows(33, 0.5);
    objects.push_back({{"id", kTerrainData}, {"class", "TerrainData"}, {"name", "ramp"}, {"resolution", 33},
                       {"size", {10, 0.6, 10}}, {"heights", {{"rows", rows}}}});
    for (nlohmann::json& object : objects)
        if (object["class"] == "NavMesh")
            object["heightmaps"] = {{{"position", {0, 0, 0}}, {"terrainData", kTerrainData}}};
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "160"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    // On the way its height is the terrain's under it, not the mesh's 0.
    const std::vector<double> walking = NumbersAfter(run, "NavMeshTerrainWalk walking ");
    ASSERT_EQ(walking.size(), 3u) << run.Text();
    EXPECT_GT(walking[0], 2.5) << run.Text();
    EXPECT_NEAR(walking[1], walking[0] * 0.03, 0.005) << run.Text();
    ExpectNear(NumbersAfter(run, "NavMeshTerrainWalk at rest "), {8, 0.24, 5}, 0.01, run);
}
