// Crowd updates for 25, 100 and 500 agents walking to random targets on an
// open square whose area grows with the agent count, so that every size has
// the same density and each agent meets as many neighbours. A linear crowd
// spends the same time per agent at every size; the report gives the time per
// agent of each size over that of the smallest.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "External/NavMeshLib/Core/Include/NavMesh.h"
#include "External/NavMeshLib/Crowd/Include/NavCrowd.h"
#include "Tools/NavMesh/NavTileWriter.h"

namespace
{
// Square metres of floor per agent.
constexpr float kAreaPerAgent = 36.0f;
constexpr float kCellSize = 2.0f;
constexpr float kDt = 1.0f / 30.0f;
constexpr int kWarmUpFrames = 60;

// A grid of square cells sharing their corners: one open floor of side cells x kCellSize.
std::vector<unsigned char> FloorSet(int cells)
{
    NavTileInput tile;
    const float side = cells * kCellSize;
    tile.bmin[1] = -1;
    tile.bmax[0] = tile.bmax[2] = side;
    tile.bmax[1] = 3;
    for (int x = 0; x <= cells; ++x)
        for (int z = 0; z <= cells; ++z)
            tile.verts.insert(tile.verts.end(), {x * kCellSize, 0.0f, z * kCellSize});
    const auto corner = [cells](int x, int z) { return static_cast<uint16_t>(x * (cells + 1) + z); };
    for (int x = 0; x < cells; ++x)
        for (int z = 0; z < cells; ++z)
        {
            NavTilePolygon poly;
            poly.verts = {corner(x, z), corner(x, z + 1), corner(x + 1, z + 1), corner(x + 1, z)};
            tile.polygons.push_back(poly);
        }
    NavSetInput set;
    set.tileWidth = set.tileHeight = side * 1.001f;
    set.tiles.push_back(WriteNavTile(tile));
    return WriteNavSet(set);
}

class CrowdWorld
{
public:
    explicit CrowdWorld(int agents)
        : m_Side(std::ceil(std::sqrt(agents * kAreaPerAgent) / kCellSize) * kCellSize), m_Random(2026)
    {
        m_Set = FloorSet(static_cast<int>(m_Side / kCellSize));
        m_Mesh.initFromSetData(m_Set.data(), m_Set.size());
        m_Crowd.init(agents, 0.5f, &m_Mesh, 100);
        const dtCrowdAgentParams params{0.5f, 2.0f, 8.0f, 3.5f,
                                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                                            DT_CROWD_OPTIMIZE_TOPO,
                                        3, 0xFFFFFFFFu, nullptr};
        dtObstacleAvoidanceParams avoidance = *m_Crowd.getObstacleAvoidanceParams(0);
        avoidance.adaptiveDivs = 7;
        avoidance.adaptiveRings = 2;
        avoidance.adaptiveDepth = 3;
        m_Crowd.setObstacleAvoidanceParams(3, avoidance);
        for (int i = 0; i < agents; ++i)
        {
            float position[3];
            RandomPoint(position);
            const int index = m_Crowd.addAgent(position, params);
            if (index >= 0)
                m_Agents.push_back({index, {}});
        }
        for (Agent& agent : m_Agents)
            Retarget(agent);
        for (int frame = 0; frame < kWarmUpFrames; ++frame)
            Step();
    }

    // One frame: the crowd update, then new targets for the agents that arrived.
    void Step()
    {
        m_Crowd.update(kDt);
        for (Agent& agent : m_Agents)
        {
            const float* p = m_Crowd.getAgent(agent.index)->position;
            if (std::hypot(p[0] - agent.target[0], p[2] - agent.target[2]) < 0.5f)
                Retarget(agent);
        }
    }

    int AgentCount() const { return static_cast<int>(m_Agents.size()); }

private:
    struct Agent
    {
        int index;
        float target[3];
    };

    void RandomPoint(float* p)
    {
        std::uniform_real_distribution<float> along(0.5f, m_Side - 0.5f);
        p[0] = along(m_Random);
        p[1] = 0;
        p[2] = along(m_Random);
    }

    void Retarget(Agent& agent)
    {
        RandomPoint(agent.target);
        const float extents[3] = {1, 1, 1};
        dtPolyRef ref = 0;
        float nearest[3];
        m_Crowd.getNavMeshQuery()->findNearestPoly(agent.target, extents, m_Crowd.getAgentFilter(agent.index), &ref,
                                                   nearest);
        m_Crowd.requestMoveTarget(agent.index, ref, nearest);
    }

    float m_Side;
    std::mt19937 m_Random;
    std::vector<unsigned char> m_Set;
    dtNavMesh m_Mesh;
    dtCrowd m_Crowd;
    std::vector<Agent> m_Agents;
};

void BM_CrowdUpdate(benchmark::State& state)
{
    CrowdWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state)
        world.Step();
    state.SetItemsProcessed(state.iterations() * world.AgentCount());
    state.counters["agents"] = world.AgentCount();
}

BENCHMARK(BM_CrowdUpdate)->Arg(25)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// Prints the console report, then each size's time per agent over that of 25 agents.
class LinearityReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && run.counters.count("agents") != 0)
                m_PerAgent[static_cast<int>(run.counters.at("agents").value)] =
                    run.GetAdjustedCPUTime() / run.counters.at("agents").value;
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (m_PerAgent.empty())
            return;
        const double smallest = m_PerAgent.begin()->second;
        std::printf("\ncrowd update, time per agent against %d agents (linear: 1.0):", m_PerAgent.begin()->first);
        for (const auto& [agents, perAgent] : m_PerAgent)
            std::printf(" %d agents %.2f us/agent = %.2f;", agents, perAgent, perAgent / smallest);
        std::printf("\n");
    }

private:
    std::map<int, double> m_PerAgent;
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    LinearityReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
