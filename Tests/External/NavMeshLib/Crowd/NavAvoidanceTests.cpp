#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "External/NavMeshLib/Core/Include/NavAlloc.h"
#include "External/NavMeshLib/Crowd/Include/NavCrowd.h"
#include "External/NavMeshLib/Crowd/Include/NavLocalBoundary.h"
#include "External/NavMeshLib/Crowd/Include/NavObstacleAvoidance.h"
#include "External/NavMeshLib/Crowd/Include/NavProximityGrid.h"
#include "Tests/External/NavMeshLib/NavTestMeshes.h"

namespace
{
using namespace NavTest;

struct GridItem
{
    float minx, minz, maxx, maxz;
};

struct GridQueryCase
{
    const char* name;
    float x, z, radius;
    int maxIds;
    std::set<uint16_t> expected;
};

TEST(NavProximityGrid, AQueryReturnsExactlyTheItemsOfTheCellsItReaches)
{
    // Unit cells. Item 0 lies in cell (0, 0), item 1 in (1, 0), item 2 in (0, 1), item 3 in (1, 1),
    // item 4 spans the four cells (2..3, 2..3), item 5 lies far away in (-5, -5).
    const std::vector<GridItem> items = {{0.2f, 0.2f, 0.4f, 0.4f}, {1.2f, 0.2f, 1.4f, 0.4f},
                                         {0.2f, 1.2f, 0.4f, 1.4f}, {1.2f, 1.2f, 1.4f, 1.4f},
                                         {2.5f, 2.5f, 3.5f, 3.5f}, {-4.5f, -4.5f, -4.2f, -4.2f}};
    dtProximityGrid grid;
    ASSERT_TRUE(grid.init(32, 1.0f));
    for (size_t i = 0; i < items.size(); ++i)
        grid.addItem(static_cast<uint16_t>(i), items[i].minx, items[i].minz, items[i].maxx, items[i].maxz);
    EXPECT_EQ(grid.getBounds()[0], -5);
    EXPECT_EQ(grid.getBounds()[3], 3);

    const std::vector<GridQueryCase> cases = {
        {"middle of a cell, small radius: its own cell only", 0.5f, 0.5f, 0.2f, 8, {0}},
        {"near the right edge: the cell to the right too", 0.9f, 0.5f, 0.2f, 8, {0, 1}},
        {"near the upper edge: the cell above too", 0.5f, 0.9f, 0.2f, 8, {0, 2}},
        {"near a corner: the three cells around it too", 0.9f, 0.9f, 0.2f, 8, {0, 1, 2, 3}},
        {"near the lower left corner of cell (1, 1)", 1.1f, 1.1f, 0.2f, 8, {0, 1, 2, 3}},
        {"a spanning item is found once from each of its cells", 2.9f, 2.9f, 0.2f, 8, {4}},
        {"from its upper right cell", 3.5f, 3.5f, 0.2f, 8, {4}},
        {"an empty neighbourhood", 7.5f, 7.5f, 0.4f, 8, {}},
        {"the far item", -4.5f, -4.5f, 0.1f, 8, {5}},
    };
    for (const GridQueryCase& test : cases)
    {
        uint16_t ids[16];
        const int count = grid.queryItems(test.x, test.z, test.radius, ids, test.maxIds);
        const std::set<uint16_t> found(ids, ids + count);
        EXPECT_EQ(found.size(), static_cast<size_t>(count)) << test.name << ": duplicates";
        EXPECT_EQ(found, test.expected) << test.name;
    }

    // A full result stops at the own cell.
    grid.addItem(6, 0.6f, 0.6f, 0.7f, 0.7f);
    uint16_t ids[2];
    ASSERT_EQ(grid.queryItems(0.9f, 0.9f, 0.2f, ids, 2), 2);
    EXPECT_EQ(std::set<uint16_t>(ids, ids + 2), (std::set<uint16_t>{0, 6}));

    grid.clear();
    EXPECT_EQ(grid.queryItems(0.5f, 0.5f, 0.2f, ids, 2), 0);
}

TEST(NavProximityGrid, ItemsBeyondThePoolAreDropped)
{
    dtProximityGrid grid;
    ASSERT_TRUE(grid.init(3, 1.0f));
    // Four cells but room for three.
    grid.addItem(7, 0.5f, 0.5f, 1.5f, 1.5f);
    uint16_t ids[4];
    EXPECT_EQ(grid.queryItems(0.5f, 0.5f, 0.1f, ids, 4), 1);
    EXPECT_EQ(grid.queryItems(1.5f, 1.5f, 0.1f, ids, 4), 0);
}

TEST(NavLocalBoundary, KeepsTheEightNearestWallsInOrder)
{
    dtLocalBoundary boundary;
    const float segment[6] = {0, 0, 0, 1, 0, 0};
    for (int i = 0; i < dtLocalBoundary::kMaxSegments; ++i)
        boundary.addSegment(static_cast<float>(2 * (i + 1)), segment, 1);
    boundary.addSegment(100.0f, segment, 1);
    ASSERT_EQ(boundary.getSegmentCount(), 8);
    EXPECT_EQ(boundary.getSegment(7).distanceSqr, 16.0f);

    boundary.addSegment(3.0f, segment, 0);
    ASSERT_EQ(boundary.getSegmentCount(), 8);
    std::vector<float> distances;
    for (int i = 0; i < boundary.getSegmentCount(); ++i)
        distances.push_back(boundary.getSegment(i).distanceSqr);
    EXPECT_EQ(distances, (std::vector<float>{2, 3, 4, 6, 8, 10, 12, 14}));
    EXPECT_EQ(boundary.getSegment(1).border, 0);
}

TEST(NavLocalBoundary, CollectsTheWallsAroundAnAgent)
{
    const MeshPtr mesh = LoadMesh(SetOf({WallTile()}));
    ASSERT_NE(mesh, nullptr);
    const QueryPtr query = MakeQuery(mesh.get());
    const dtQueryFilter filter;
    dtLocalBoundary boundary;
    // Beside the wall's face x = 4, 1 m from it and 2 m from the mesh edge x = 0.
    const float position[3] = {3, 0, 2};
    boundary.update(PolyAt(*query, 3, 0, 2), position, 1.5f, query.get(), &filter);
    ASSERT_GT(boundary.getSegmentCount(), 0);
    EXPECT_EQ(boundary.getCenter()[0], 3.0f);
    for (int i = 0; i < boundary.getSegmentCount(); ++i)
    {
        const dtLocalBoundary::Segment& segment = boundary.getSegment(i);
        EXPECT_LE(segment.distanceSqr, 1.5f * 1.5f + 1e-4f);
        if (i > 0)
        {
            EXPECT_GE(segment.distanceSqr, boundary.getSegment(i - 1).distanceSqr);
        }
    }
    const dtLocalBoundary::Segment& nearest = boundary.getSegment(0);
    EXPECT_NEAR(nearest.distanceSqr, 1.0f, 1e-4f);
    EXPECT_NEAR(nearest.start[0], 4.0f, 1e-4f);
    EXPECT_NEAR(nearest.end[0], 4.0f, 1e-4f);
    EXPECT_EQ(nearest.border, 1);

    boundary.update(0, position, 1.5f, query.get(), &filter);
    EXPECT_EQ(boundary.getSegmentCount(), 0);
}

struct SweepCase
{
    const char* name;
    float origin[3];
    float velocity[3];
    float radius;
    bool hit;
    float t;
};

TEST(NavAvoidanceGeometry, RaysAndSweptCirclesMeetSegmentsWhereTheyShould)
{
    // Segment from (0, 0, -1) to (0, 0, 1).
    const float p[3] = {0, 0, -1};
    const float q[3] = {0, 0, 1};
    const std::vector<SweepCase> cases = {
        {"ray straight at it", {-2, 0, 0}, {4, 0, 0}, 0, true, 0.5f},
        {"ray parallel to it", {-2, 0, 0}, {0, 0, 4}, 0, false, 0},
        {"ray too short", {-2, 0, 0}, {1, 0, 0}, 0, false, 0},
        {"ray passing the end", {-2, 0, 2}, {4, 0, 0}, 0, false, 0},
        {"circle touches the face a radius early", {-2, 0, 0}, {4, 0, 0}, 0.5f, true, 0.375f},
        {"circle clips the end cap", {-2, 0, 1.3f}, {4, 0, 0}, 0.5f, true, 0.5f - std::sqrt(0.25f - 0.09f) / 4},
        {"circle already touching", {-0.2f, 0, 0}, {4, 0, 0}, 0.5f, false, 0},
        {"circle passing well clear", {-2, 0, 3}, {4, 0, 0}, 0.5f, false, 0},
    };
    for (const SweepCase& test : cases)
    {
        float t = -1;
        const bool hit = test.radius > 0 ? dtSweepCapsuleSegment2D(test.origin, test.velocity, p, q, test.radius, t)
                                         : dtSegmentIntersect2D(test.origin, test.velocity, p, q, t);
        EXPECT_EQ(hit, test.hit) << test.name;
        if (hit && test.hit)
        {
            EXPECT_NEAR(t, test.t, 1e-4f) << test.name;
        }
    }
}

// A debug record in library memory, the way dtFreeObstacleAvoidanceDebugData releases it.
struct FreeDebugData
{
    void operator()(dtObstacleAvoidanceDebugData* data) const { dtFreeObstacleAvoidanceDebugData(data); }
};
using DebugDataPtr = std::unique_ptr<dtObstacleAvoidanceDebugData, FreeDebugData>;

DebugDataPtr MakeDebugData(int capacity)
{
    DebugDataPtr data(dtNew<dtObstacleAvoidanceDebugData>());
    const auto array = [](int count) { return static_cast<float*>(dtAlloc(sizeof(float) * static_cast<size_t>(count))); };
    data->sampleCapacity = capacity;
    data->velocities = array(capacity * 3);
    data->sampleSizes = array(capacity);
    data->penalties = array(capacity);
    data->desiredPenalties = array(capacity);
    data->currentPenalties = array(capacity);
    data->sidePenalties = array(capacity);
    data->timePenalties = array(capacity);
    return data;
}

struct NormalizeCase
{
    const char* name;
    std::vector<float> values;
    std::vector<float> expected;
};

TEST(NavAvoidanceDebugData, NormalizingRescalesEachPenaltyToItsRange)
{
    const std::vector<NormalizeCase> cases = {
        {"spread", {2, 4, 6}, {0, 0.5f, 1}},
        {"all equal", {3, 3}, {0, 0}},
        // A range of at most 0.001 is only shifted.
        {"narrow", {1, 1.0005f}, {0, 0.0005f}},
    };
    for (const NormalizeCase& test : cases)
    {
        const DebugDataPtr data = MakeDebugData(4);
        const float v[3] = {1, 0, 2};
        for (const float value : test.values)
            data->addSample(v, 0.25f, value, value, value, value, value);
        data->normalizeSamples();
        for (size_t i = 0; i < test.values.size(); ++i)
            for (const float* values : {data->penalties, data->desiredPenalties, data->currentPenalties,
                                        data->sidePenalties, data->timePenalties})
                EXPECT_NEAR(values[i], test.expected[i], 1e-5f) << test.name << " " << i;
        EXPECT_EQ(data->sampleSizes[0], 0.25f) << test.name << ": sample sizes are left alone";
    }
}

class NavAvoidanceTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(avoidance.init(8, 8)); }

    // Chooses a velocity for an agent of radius 0.5 at the origin wanting (2, 0, 0).
    int Sample(const dtObstacleAvoidanceParams& params, float* out, dtObstacleAvoidanceDebugData* debug = nullptr)
    {
        const float position[3] = {0, 0, 0};
        const float target[3] = {10, 0, 0};
        return params.gridSize != 0 ? avoidance.sampleVelocityGrid(position, 0.5f, 0, 2.0f, desired, desired, target,
                                                                   out, params, debug)
                                    : avoidance.sampleVelocityAdaptive(position, 0.5f, 0, 2.0f, desired, desired,
                                                                       target, out, params, debug);
    }
    // When a disc of the agent's radius moving at v first meets the circle, or infinity.
    static float TimeToHit(const float* v, const float* centre, float reach)
    {
        const float a = v[0] * v[0] + v[2] * v[2];
        const float b = v[0] * centre[0] + v[2] * centre[2];
        const float c = centre[0] * centre[0] + centre[2] * centre[2] - reach * reach;
        const float d = b * b - a * c;
        if (a < 1e-6f || d < 0)
            return INFINITY;
        const float t = (b - std::sqrt(d)) / a;
        return t >= 0 ? t : INFINITY;
    }

    dtObstacleAvoidanceQuery avoidance;
    float desired[3] = {2, 0, 0};
};

TEST_F(NavAvoidanceTest, WithNothingAroundBothSamplersKeepTheDesiredVelocity)
{
    dtObstacleAvoidanceParams adaptive;
    dtObstacleAvoidanceParams grid;
    grid.gridSize = 21;
    grid.velBias = 0.5f;
    for (const dtObstacleAvoidanceParams& params : {adaptive, grid})
    {
        float out[3] = {9, 9, 9};
        const int samples = Sample(params, out);
        EXPECT_GT(samples, 0);
        EXPECT_NEAR(out[0], 2.0f, 1e-3f) << int(params.gridSize);
        EXPECT_NEAR(out[2], 0.0f, 1e-3f) << int(params.gridSize);
    }
    // Adaptive: (1 + divisions x rings) candidates per level, the ones beyond the speed skipped.
    EXPECT_LE(Sample(adaptive, desired), (1 + 7 * 3) * 3);
}

TEST_F(NavAvoidanceTest, ANeighbourAheadIsPassedAside)
{
    // A standing neighbour 2 m straight ahead.
    const float neighbour[3] = {2, 0, 0};
    const float still[3] = {0, 0, 0};
    avoidance.addCircle(neighbour, 0.5f, still, still);
    for (int quality = 1; quality <= 4; ++quality)
    {
        dtObstacleAvoidanceParams params;
        constexpr uint8_t kLevels[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
        params.adaptiveDivs = kLevels[quality - 1][0];
        params.adaptiveRings = kLevels[quality - 1][1];
        params.adaptiveDepth = kLevels[quality - 1][2];
        float out[3];
        Sample(params, out);
        // Straight on it would touch after 0.5 s; the chosen velocity keeps clear longer, still moving on.
        EXPECT_GT(TimeToHit(out, neighbour, 1.0f), 0.5f) << quality;
        EXPECT_GT(out[0], 0.0f) << quality;
        EXPECT_GT(std::fabs(out[2]), 0.1f) << quality;
        EXPECT_LE(out[0] * out[0] + out[2] * out[2], 2.001f * 2.001f) << quality;
    }
}

TEST_F(NavAvoidanceTest, AWallAheadSlowsOrTurnsTheAgent)
{
    // A wall across the way 1 m ahead, seen from its inner side.
    const float start[3] = {1, 0, 3};
    const float end[3] = {1, 0, -3};
    avoidance.addSegment(start, end, 1);
    float out[3];
    Sample(dtObstacleAvoidanceParams(), out);
    // Driving on at full speed would reach it in 0.5 s.
    const float timeToWall = out[0] > 0 ? 1.0f / out[0] : INFINITY;
    EXPECT_GT(timeToWall, 0.75f) << out[0] << ", " << out[2];
}

TEST_F(NavAvoidanceTest, DebugDataHoldsEveryScoredCandidateWithItsPenalties)
{
    const float neighbour[3] = {2, 0, 0};
    const float still[3] = {0, 0, 0};
    avoidance.addCircle(neighbour, 0.5f, still, still);
    dtObstacleAvoidanceParams grid;
    grid.gridSize = 9;
    for (const dtObstacleAvoidanceParams& params : {dtObstacleAvoidanceParams(), grid})
    {
        const DebugDataPtr data = MakeDebugData(512);
        data->sampleCount = 100;
        float out[3];
        const int samples = Sample(params, out, data.get());
        ASSERT_EQ(data->sampleCount, samples) << int(params.gridSize) << ": the count starts again at each sampling";
        int best = 0;
        for (int i = 0; i < samples; ++i)
        {
            EXPECT_NEAR(data->penalties[i],
                        data->desiredPenalties[i] + data->currentPenalties[i] + data->sidePenalties[i] +
                            data->timePenalties[i],
                        1e-4f)
                << i;
            if (data->penalties[i] < data->penalties[best])
                best = i;
        }
        // The lowest penalty is the velocity chosen.
        EXPECT_NEAR(data->velocities[best * 3], out[0], 1e-5f) << int(params.gridSize);
        EXPECT_NEAR(data->velocities[best * 3 + 2], out[2], 1e-5f) << int(params.gridSize);
        // Grid cells are 2 x 2 x (1 - 0.7) / 8 wide; the adaptive first level's are a tenth of its radius.
        EXPECT_NEAR(data->sampleSizes[0], params.gridSize != 0 ? 0.15f : 0.06f, 1e-5f) << int(params.gridSize);
    }

    const DebugDataPtr small = MakeDebugData(5);
    float out[3];
    EXPECT_GT(Sample(dtObstacleAvoidanceParams(), out, small.get()), 5);
    EXPECT_EQ(small->sampleCount, 5) << "samples beyond the capacity are dropped";
}

class NavCrowdAvoidanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A corridor 20 m long and 4 m wide.
        NavTileInput tile = Cell(0, 0, 20, 4);
        AddPolygon(tile, {{0, 0}, {0, 4}, {20, 4}, {20, 0}});
        mesh = LoadMesh(SetOf({tile}, 20.0f));
        ASSERT_NE(mesh, nullptr);
        query = MakeQuery(mesh.get());
        ASSERT_TRUE(crowd.init(4, 5.0f, mesh.get(), 100));
    }
    int Add(float x, float z, uint8_t flags)
    {
        const float position[3] = {x, 0, z};
        dtCrowdAgentParams params{0.5f, 2.0f, 8.0f, 2.0f, flags, 4, 0xFFFFFFFFu, nullptr};
        const int index = crowd.addAgent(position, params);
        if (index >= 0)
        {
            const float* at = crowd.getAgent(index)->position;
            const float target[3] = {20 - at[0], 0, at[2]};
            crowd.requestMoveTarget(index, PolyAt(*query, target[0], 0, target[2]), target);
        }
        return index;
    }
    // Walks both for 20 s and returns the smallest distance between them.
    float Cross(int a, int b)
    {
        float closest = INFINITY;
        for (int frame = 0; frame < 600; ++frame)
        {
            crowd.update(1.0f / 30.0f);
            closest = std::min(closest, dtVdist2D(crowd.getAgent(a)->position, crowd.getAgent(b)->position));
        }
        return closest;
    }

    MeshPtr mesh;
    QueryPtr query;
    dtCrowd crowd;
};

TEST_F(NavCrowdAvoidanceTest, TwoAgentsWalkingAtEachOtherPassWithoutOverlapping)
{
    constexpr uint8_t kFlags = DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS;
    const int a = Add(2, 2, kFlags);
    const int b = Add(18, 2, kFlags);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_GE(Cross(a, b), 1.0f - 0.05f);
    EXPECT_GT(crowd.getVelocitySampleCount(), 0);
    for (const auto& [index, x] : {std::pair{a, 18.0f}, std::pair{b, 2.0f}})
    {
        const dtCrowdAgent* agent = crowd.getAgent(index);
        EXPECT_NEAR(agent->position[0], x, 0.1f) << index;
        EXPECT_NEAR(agent->position[2], 2.0f, 0.1f) << index;
        EXPECT_LT(dtVlen(agent->velocity), 1e-3f) << index;
        // 16 m apart: no longer neighbours.
        EXPECT_EQ(agent->neighbourCount, 0) << index;
    }
}

TEST_F(NavCrowdAvoidanceTest, WithoutAvoidanceTheyWalkThroughEachOther)
{
    const int a = Add(2, 2, DT_CROWD_OPTIMIZE_VIS);
    const int b = Add(18, 2, DT_CROWD_OPTIMIZE_VIS);
    EXPECT_LT(Cross(a, b), 0.2f);
    EXPECT_EQ(crowd.getAgent(a)->neighbourCount, 0);
    EXPECT_EQ(crowd.getVelocitySampleCount(), 0);
}

TEST_F(NavCrowdAvoidanceTest, AgentsOnTopOfEachOtherSeparateToOppositeSides)
{
    // Both stand at one point wanting to walk along +x: slot order sends them to opposite sides.
    const float position[3] = {10, 0, 2};
    const float target[3] = {15, 0, 2};
    dtCrowdAgentParams params{0.5f, 2.0f, 8.0f, 2.0f, DT_CROWD_OBSTACLE_AVOIDANCE, 4, 0xFFFFFFFFu, nullptr};
    const int a = crowd.addAgent(position, params);
    const int b = crowd.addAgent(position, params);
    ASSERT_GE(b, 0);
    const dtPolyRef ref = PolyAt(*query, 15, 0, 2);
    ASSERT_TRUE(crowd.requestMoveTarget(a, ref, target));
    ASSERT_TRUE(crowd.requestMoveTarget(b, ref, target));
    for (int frame = 0; frame < 30; ++frame)
        crowd.update(1.0f / 30.0f);
    const float* pa = crowd.getAgent(a)->position;
    const float* pb = crowd.getAgent(b)->position;
    EXPECT_EQ(crowd.getAgent(a)->neighbourCount, 1);
    EXPECT_LT(pa[2], 2.0f);
    EXPECT_GT(pb[2], 2.0f);
    EXPECT_GE(dtVdist2D(pa, pb), 1.0f - 0.05f);
}

TEST_F(NavCrowdAvoidanceTest, TheWatchedAgentReportsItsShortcutAndItsCandidates)
{
    constexpr uint8_t kFlags = DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS;
    const int a = Add(2, 2, kFlags);
    const int b = Add(18, 2, kFlags);
    ASSERT_GE(b, 0);
    const DebugDataPtr data = MakeDebugData(512);
    constexpr int kUntouched = -7;
    dtCrowdAgentDebugInfo debug{-1, {9, 9, 9}, {9, 9, 9}, data.get()};
    data->sampleCount = kUntouched;
    crowd.update(1.0f / 30.0f, &debug);
    EXPECT_EQ(data->sampleCount, kUntouched) << "no agent watched";
    EXPECT_EQ(debug.optStart[0], 9.0f);

    // Watch b, second in the active list.
    debug.idx = 1;
    for (int frame = 0; frame < 10; ++frame)
        crowd.update(1.0f / 30.0f, &debug);
    const dtCrowdAgent* watched = crowd.getAgent(b);
    ASSERT_EQ(watched->cornerCount, 1);
    // One corner, the target itself: the shortcut runs from where b stood before this update's move.
    EXPECT_NEAR(debug.optEnd[0], 2.0f, 1e-4f);
    EXPECT_NEAR(debug.optEnd[2], 2.0f, 1e-4f);
    for (int k : {0, 2})
        EXPECT_NEAR(debug.optStart[k], watched->position[k] - watched->outputVelocity[k] / 30.0f, 1e-4f) << k;
    EXPECT_GT(data->sampleCount, 0);
    EXPECT_LT(data->sampleCount, crowd.getVelocitySampleCount()) << "a's candidates are not recorded";
    EXPECT_GE(a, 0);
}

TEST(NavCrowdAvoidanceParams, TheCrowdHasEightDefaultSets)
{
    const MeshPtr mesh = LoadMesh(SetOf({WallTile()}));
    ASSERT_NE(mesh, nullptr);
    dtCrowd crowd;
    ASSERT_TRUE(crowd.init(4, 5.0f, mesh.get(), 100));
    ASSERT_NE(crowd.getObstacleAvoidanceParams(7), nullptr);
    EXPECT_EQ(crowd.getObstacleAvoidanceParams(8), nullptr);
    EXPECT_EQ(crowd.getObstacleAvoidanceParams(7)->adaptiveDivs, 7);
    dtObstacleAvoidanceParams coarse;
    coarse.adaptiveRings = 1;
    crowd.setObstacleAvoidanceParams(2, coarse);
    crowd.setObstacleAvoidanceParams(8, coarse);
    EXPECT_EQ(crowd.getObstacleAvoidanceParams(2)->adaptiveRings, 1);
    EXPECT_EQ(crowd.getObstacleAvoidanceParams(3)->adaptiveRings, 3);
}
} // namespace
