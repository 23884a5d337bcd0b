#include "External/NavMeshLib/Crowd/Include/NavCrowd.h"

#include <gtest/gtest.h>

#include <vector>

#include "External/NavMeshLib/Crowd/Include/NavPathCorridor.h"
#include "Tests/External/NavMeshLib/NavTestMeshes.h"

namespace
{
using namespace NavTest;

struct MergeCase
{
    const char* name;
    int (*merge)(dtPolyRef*, int, int, const dtPolyRef*, int);
    std::vector<dtPolyRef> path;
    std::vector<dtPolyRef> visited;
    int capacity;
    std::vector<dtPolyRef> expected;
};

TEST(NavCorridorMerge, SplicesVisitedPolygonsIntoThePath)
{
    const std::vector<MergeCase> cases = {
        // Walked from 1 through 2 into 3: the path now starts at 3.
        {"start moved forward", &dtMergeCorridorStartMoved, {1, 2, 3, 4}, {1, 2, 3}, 8, {3, 4}},
        // Walked off the corridor into 9: the way back is kept in front.
        {"start moved aside", &dtMergeCorridorStartMoved, {1, 2, 3}, {1, 9}, 8, {9, 1, 2, 3}},
        {"start moved elsewhere", &dtMergeCorridorStartMoved, {1, 2, 3}, {7, 8}, 8, {1, 2, 3}},
        // The target moved from 3 into 5 and 6.
        {"end moved", &dtMergeCorridorEndMoved, {1, 2, 3}, {3, 5, 6}, 8, {1, 2, 3, 5, 6}},
        {"end moved past capacity", &dtMergeCorridorEndMoved, {1, 2, 3}, {3, 5, 6}, 4, {1, 2, 3, 5}},
        // A ray from 1 reached 4 over 7: 2 and 3 are skipped.
        {"shortcut", &dtMergeCorridorStartShortcut, {1, 2, 3, 4, 5}, {1, 7, 4}, 8, {1, 7, 4, 5}},
        // Only the first visited polygon is shared: nothing to shorten.
        {"shortcut through the start only", &dtMergeCorridorStartShortcut, {1, 2, 3}, {1, 8}, 8, {1, 2, 3}},
    };
    for (const MergeCase& test : cases)
    {
        std::vector<dtPolyRef> path = test.path;
        path.resize(test.capacity);
        const int count = test.merge(path.data(), static_cast<int>(test.path.size()), test.capacity,
                                     test.visited.data(), static_cast<int>(test.visited.size()));
        path.resize(count);
        EXPECT_EQ(path, test.expected) << test.name;
    }
}

class NavCrowdTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mesh = LoadMesh(SetOf({WallTile()}));
        ASSERT_NE(mesh, nullptr);
        query = MakeQuery(mesh.get());
        ASSERT_TRUE(crowd.init(4, 5.0f, mesh.get(), 100));
    }
    int Add(float x, float z)
    {
        const float position[3] = {x, 0, z};
        return crowd.addAgent(position, params);
    }
    bool Request(int index, float x, float z)
    {
        const float target[3] = {x, 0, z};
        return crowd.requestMoveTarget(index, PolyAt(*query, x, 0, z), target);
    }
    // Steps until the agent stops moving or the frames run out; false when it ever stood inside the wall.
    bool Walk(int index, int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            crowd.update(1.0f / 30.0f);
            const float* p = crowd.getAgent(index)->position;
            if (p[0] > 4.001f && p[0] < 5.999f && p[2] < 7.999f)
                return false;
        }
        return true;
    }

    MeshPtr mesh;
    QueryPtr query;
    dtCrowd crowd;
    dtCrowdAgentParams params{0.5f, 2.0f, 8.0f, 3.5f, DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO, 0,
                              0xFFFFFFFFu, nullptr};
};

TEST_F(NavCrowdTest, AnAgentWalksAroundTheWallToItsTarget)
{
    const int agent = Add(2, 2);
    ASSERT_GE(agent, 0);
    ASSERT_TRUE(Request(agent, 8, 2));
    EXPECT_EQ(crowd.getAgent(agent)->requestPending, 1);
    ASSERT_TRUE(Walk(agent, 300));
    const dtCrowdAgent* walked = crowd.getAgent(agent);
    EXPECT_EQ(walked->requestPending, 0);
    EXPECT_NEAR(walked->position[0], 8.0f, 0.05f);
    EXPECT_NEAR(walked->position[2], 2.0f, 0.05f);
    EXPECT_NEAR(dtVlen(walked->velocity), 0.0f, 1e-3f);
    EXPECT_EQ(walked->corridor.getPathCount(), 1);
}

TEST_F(NavCrowdTest, SpeedAndAccelerationLimitTheSteps)
{
    const int agent = Add(2, 2);
    ASSERT_TRUE(Request(agent, 2, 6));
    const float dt = 0.1f;
    float previous = 0;
    for (int frame = 0; frame < 10; ++frame)
    {
        crowd.update(dt);
        const float speed = dtVlen(crowd.getAgent(agent)->velocity);
        EXPECT_LE(speed, params.maxSpeed + 1e-4f) << frame;
        EXPECT_LE(speed - previous, params.maxAcceleration * dt + 1e-4f) << frame;
        previous = speed;
    }
    EXPECT_GT(previous, 3.0f);
}

TEST_F(NavCrowdTest, StoppedAndUntargetedAgentsStand)
{
    const int stopped = Add(2, 2);
    const int idle = Add(2, 9);
    ASSERT_TRUE(Request(stopped, 2, 6));
    crowd.setAgentStopped(stopped);
    for (int frame = 0; frame < 30; ++frame)
        crowd.update(1.0f / 30.0f);
    EXPECT_NEAR(crowd.getAgent(stopped)->position[2], 2.0f, 1e-4f);
    EXPECT_EQ(crowd.getAgent(idle)->state, DT_CROWDAGENT_STATE_INVALID);
    EXPECT_NEAR(crowd.getAgent(idle)->position[2], 9.0f, 1e-4f);

    crowd.clearAgentStopped(stopped);
    ASSERT_TRUE(Walk(stopped, 200));
    EXPECT_NEAR(crowd.getAgent(stopped)->position[2], 6.0f, 0.05f);
}

TEST_F(NavCrowdTest, TheActiveAgentsAreListedInSlotOrder)
{
    const int first = Add(2, 2);
    const int removed = Add(2, 4);
    const int third = Add(2, 6);
    ASSERT_GE(third, 0);
    crowd.removeAgent(removed);
    dtCrowdAgent* agents[4] = {};
    ASSERT_EQ(crowd.getActiveAgents(agents, 4), 2);
    EXPECT_EQ(crowd.getAgentIndex(agents[0]), first);
    EXPECT_EQ(crowd.getAgentIndex(agents[1]), third);
    EXPECT_EQ(agents[1], crowd.getAgent(third));
    EXPECT_EQ(crowd.getActiveAgents(agents, 1), 1) << "at most as many as asked for";
}

// Records the timer calls of an update as +label / -label.
class RecordingContext : public dtContext
{
public:
    void ResetLog() override {}
    void Log(int, const char*, int) override {}
    void ResetTimers() override {}
    void StartTimer(int label) override { calls.push_back(label); }
    void StopTimer(int label) override { calls.push_back(-label); }
    float GetAccumulatedTime(int) const override { return -1; }

    std::vector<int> calls;
};

TEST_F(NavCrowdTest, TheUpdateTimesItsPhasesOnlyWhenTimersAreOn)
{
    ASSERT_TRUE(Request(Add(2, 2), 8, 2));
    RecordingContext context;
    crowd.update(1.0f / 30.0f, nullptr, &context);
    EXPECT_TRUE(context.calls.empty());
    context.timersEnabled = 1;
    crowd.update(1.0f / 30.0f, nullptr, &context);
    // Move requests; neighbours; corners to separation; planning; integration; surface moves to output.
    const std::vector<int> expected = {2, -2, 1, -1, 3, -3, 1, -1, 4, -4, 3, -3};
    EXPECT_EQ(context.calls, expected);
}

TEST_F(NavCrowdTest, AFifthAgentDoublesTheCapacityAndKeepsTheOthersPaths)
{
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(Add(1.0f + i * 0.5f, 2), i);
    ASSERT_TRUE(Request(0, 8, 2));
    crowd.update(1.0f / 30.0f);
    const int before = crowd.getAgent(0)->corridor.getPathCount();
    ASSERT_GT(before, 1);
    EXPECT_EQ(Add(1, 9), 4);
    EXPECT_EQ(crowd.getAgentCount(), 8);
    EXPECT_EQ(crowd.getAgent(0)->corridor.getPathCount(), before);
    ASSERT_TRUE(Walk(0, 300));
    EXPECT_NEAR(crowd.getAgent(0)->position[0], 8.0f, 0.05f);
}

TEST_F(NavCrowdTest, GrowingWhileASearchIsQueuedStartsItAgainOnTheMovedFilter)
{
    // One search iteration an update, so the search is still running when the crowd grows.
    ASSERT_TRUE(crowd.init(4, 5.0f, mesh.get(), 1));
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(Add(1.0f + i * 0.5f, 2), i);
    ASSERT_TRUE(Request(0, 8, 2));
    crowd.update(1.0f / 30.0f);
    ASSERT_EQ(crowd.getAgent(0)->requestPending, 1);
    // The running search would read the filter the growth frees (a fault the sanitizer run shows).
    EXPECT_EQ(Add(1, 9), 4);
    EXPECT_EQ(crowd.getAgent(0)->requestPending, 1);
    ASSERT_TRUE(Walk(0, 300));
    EXPECT_NEAR(crowd.getAgent(0)->position[0], 8.0f, 0.05f);
}

TEST_F(NavCrowdTest, AnAgentFarFromTheMeshIsRefused)
{
    EXPECT_EQ(Add(40, 40), -1);
    EXPECT_FALSE(crowd.requestMoveTarget(0, 0, nullptr));
}

TEST(NavCorridor, MovesStayOnTheMeshAndCornersSkipTheOneUnderfoot)
{
    const MeshPtr mesh = LoadMesh(SetOf({WallTile()}));
    ASSERT_NE(mesh, nullptr);
    const QueryPtr query = MakeQuery(mesh.get());
    const dtQueryFilter filter;
    dtPathCorridor corridor;
    ASSERT_TRUE(corridor.init(mesh.get(), 256));
    const float start[3] = {2, 0, 2};
    corridor.reset(PolyAt(*query, 2, 0, 2), start);
    EXPECT_FALSE(corridor.isStale());

    // Same x and z, another height: nothing moves.
    const float above[3] = {2, 3, 2};
    corridor.movePosition(above, query.get(), &filter);
    EXPECT_EQ(corridor.getPos()[1], 0.0f);

    // Walking into the wall stops at its face.
    const float intoWall[3] = {5, 0, 2};
    corridor.movePosition(intoWall, query.get(), &filter);
    EXPECT_NEAR(corridor.getPos()[0], 4.0f, 1e-3f);

    // The target is where the agent stands: no corner to walk to but the end.
    corridor.reset(PolyAt(*query, 2, 0, 2), start);
    float points[12];
    uint8_t flags[4];
    dtPolyRef refs[4];
    EXPECT_EQ(corridor.findCorners(points, flags, refs, 4, query.get(), &filter), 0);

    corridor.markStale(true);
    EXPECT_TRUE(corridor.isStale());
}
TEST_F(NavCrowdTest, MoreAgentsThanQueueSlotsAllGetTheirPaths)
{
    std::vector<int> agents;
    for (int i = 0; i < 9; ++i)
    {
        agents.push_back(Add(0.5f + 0.35f * i, 1 + 0.1f * i));
        ASSERT_GE(agents.back(), 0);
    }
    for (const int agent : agents)
        ASSERT_TRUE(Request(agent, 2, 9));
    crowd.update(1.0f / 30.0f);
    int pending = 0;
    for (const int agent : agents)
        pending += crowd.getAgent(agent)->requestPending;
    EXPECT_GT(pending, 0) << "the queue takes eight searches at a time";
    for (int frame = 0; frame < 10; ++frame)
        crowd.update(1.0f / 30.0f);
    for (const int agent : agents)
    {
        EXPECT_EQ(crowd.getAgent(agent)->requestPending, 0) << agent;
        EXPECT_EQ(crowd.getAgent(agent)->corridor.getLastPoly(), PolyAt(*query, 2, 0, 9)) << agent;
    }
}

TEST_F(NavCrowdTest, AnticipatingTurnsSwingsTheFirstStepWideOfTheTurn)
{
    // From the lower left the path turns at the wall's near corner (4, 8) toward (6, 8).
    const int plain = Add(2, 2);
    params.updateFlags |= DT_CROWD_ANTICIPATE_TURNS;
    const int anticipating = Add(2, 2.01f);
    ASSERT_TRUE(Request(plain, 8, 2));
    ASSERT_TRUE(Request(anticipating, 8, 2));
    crowd.update(1.0f / 30.0f);
    crowd.update(1.0f / 30.0f);
    const dtCrowdAgent* a = crowd.getAgent(plain);
    const dtCrowdAgent* b = crowd.getAgent(anticipating);
    ASSERT_GE(b->cornerCount, 2);
    // Straight at the corner for the plain agent; the other heads wide of it, less toward the turn's +x side.
    const float plainSlope = a->desiredVelocity[0] / a->desiredVelocity[2];
    const float bentSlope = b->desiredVelocity[0] / b->desiredVelocity[2];
    EXPECT_NEAR(plainSlope, (a->cornerVerts[0] - a->position[0]) / (a->cornerVerts[2] - a->position[2]), 1e-3f);
    EXPECT_LT(bentSlope, plainSlope);
    EXPECT_NEAR(dtVlen(b->desiredVelocity), params.maxSpeed, 1e-3f);
}

TEST(NavCorridor, TopologyOptimisationReplacesADetourAtTheStart)
{
    // Two rows of three 2 m cells: A B C along z 0..2, D E F along z 2..4.
    NavTileInput tile = Cell(0, 0, 6, 4);
    for (const float z : {0.0f, 2.0f})
        for (const float x : {0.0f, 2.0f, 4.0f})
            AddPolygon(tile, {{x, z}, {x, z + 2}, {x + 2, z + 2}, {x + 2, z}});
    const MeshPtr mesh = LoadMesh(SetOf({tile}));
    ASSERT_NE(mesh, nullptr);
    const QueryPtr query = MakeQuery(mesh.get(), 512);
    const dtQueryFilter filter;
    const auto at = [&](float x, float z) { return PolyAt(*query, x, 0, z); };

    dtPathCorridor corridor;
    ASSERT_TRUE(corridor.init(mesh.get(), 256));
    const float start[3] = {1, 0, 1};
    const float target[3] = {5, 0, 1};
    corridor.reset(at(1, 1), start);
    const std::vector<dtPolyRef> detour = {at(1, 1), at(1, 3), at(3, 3), at(5, 3), at(5, 1)};
    corridor.setCorridor(target, detour.data(), static_cast<int>(detour.size()), false);

    ASSERT_TRUE(corridor.optimizePathTopology(query.get(), &filter));
    const std::vector<dtPolyRef> straight = {at(1, 1), at(3, 1), at(5, 1)};
    EXPECT_EQ(std::vector<dtPolyRef>(corridor.getPath(), corridor.getPath() + corridor.getPathCount()), straight);

    // Too short to have a detour.
    corridor.setCorridor(target, straight.data(), 2, false);
    EXPECT_FALSE(corridor.optimizePathTopology(query.get(), &filter));
}
} // namespace
