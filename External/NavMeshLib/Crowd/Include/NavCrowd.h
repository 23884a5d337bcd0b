#pragma once

#include <cstdint>

#include "External/NavMeshLib/Core/Include/NavContext.h"
#include "External/NavMeshLib/Core/Include/NavMeshQuery.h"
#include "External/NavMeshLib/Crowd/Include/NavLocalBoundary.h"
#include "External/NavMeshLib/Crowd/Include/NavObstacleAvoidance.h"
#include "External/NavMeshLib/Crowd/Include/NavPathCorridor.h"
#include "External/NavMeshLib/Crowd/Include/NavPathQueue.h"
#include "External/NavMeshLib/Crowd/Include/NavProximityGrid.h"

// Update flags of an agent.
inline constexpr uint8_t DT_CROWD_ANTICIPATE_TURNS = 1;
inline constexpr uint8_t DT_CROWD_OBSTACLE_AVOIDANCE = 2;
inline constexpr uint8_t DT_CROWD_SEPARATION = 4;
inline constexpr uint8_t DT_CROWD_OPTIMIZE_VIS = 8;
inline constexpr uint8_t DT_CROWD_OPTIMIZE_TOPO = 16;
inline constexpr uint8_t DT_CROWD_OFFMESH_TRAVERSE = 32;

enum dtCrowdAgentState : uint8_t
{
    DT_CROWDAGENT_STATE_INVALID = 0,
    DT_CROWDAGENT_STATE_WALKING = 1,
    DT_CROWDAGENT_STATE_OFFMESH = 2,
    DT_CROWDAGENT_STATE_WAITING = 3,
};

struct dtCrowdAgentParams
{
    float radius = 0;
    float height = 0;
    float maxAcceleration = 0;
    float maxSpeed = 0;
    uint8_t updateFlags = 0;
    uint8_t obstacleAvoidanceType = 0;
    uint32_t walkableMask = 0xFFFFFFFFu;
    void* userData = nullptr;
};

inline constexpr int DT_CROWDAGENT_MAX_CORNERS = 4;
inline constexpr int DT_CROWDAGENT_MAX_NEIGHBOURS = 8;
inline constexpr int DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS = 8;

struct dtCrowdNeighbour
{
    // Index into the update's list of active agents.
    int index;
    float distanceSqr;
};

struct dtCrowdAgent
{
    dtPathCorridor corridor;
    dtLocalBoundary boundary;
    dtCrowdAgentParams params;
    dtCrowdNeighbour neighbours[DT_CROWDAGENT_MAX_NEIGHBOURS];
    int neighbourCount;
    dtPolyRef cornerPolys[DT_CROWDAGENT_MAX_CORNERS];
    float cornerVerts[DT_CROWDAGENT_MAX_CORNERS * 3];
    uint8_t cornerFlags[DT_CROWDAGENT_MAX_CORNERS];
    int cornerCount;
    float position[3];
    // Push away from overlapping neighbours in the current collision pass.
    float displacement[3];
    float desiredVelocity[3];
    float velocity[3];
    float plannedVelocity[3];
    // Holds the position before the step while the update runs.
    float outputVelocity[3];
    // Always 0 here: the agent's filter radius and the extra reach of its wall query.
    float filterRadius;
    // Seconds since the corridor's topology was last optimised.
    float topologyTime;
    float desiredSpeed;
    uint8_t state;
    uint8_t active;
    uint8_t stopped;
    uint8_t nearGoal;
    uint8_t requestPending;
};

// An agent's crossing of an off-mesh link.
struct dtCrowdAgentAnimation
{
    // Where the agent stood when it entered the link.
    float startPosition[3];
    float linkStart[3];
    float linkEnd[3];
    dtPolyRef linkRef;
    float travelled;
    // 2D distance from the link's start to its end.
    float length;
    uint8_t active;
};

// What one watched agent did in an update: the shortcut its corridor tried and
// the velocity candidates it scored (when vod is set).
struct dtCrowdAgentDebugInfo
{
    // Position of the agent in the update's list of active agents.
    int idx;
    float optStart[3];
    float optEnd[3];
    dtObstacleAvoidanceDebugData* vod;
};

// Moves the navigation agents of a scene: it plans their paths a few search
// iterations per update, steers each toward its next corner, slows it at its
// goal, chooses a velocity that avoids its neighbours and walls, pushes
// overlapping agents apart and keeps it on the mesh.
class dtCrowd
{
public:
    dtCrowd() = default;
    ~dtCrowd();
    dtCrowd(const dtCrowd&) = delete;
    dtCrowd& operator=(const dtCrowd&) = delete;

    // The crowd marks the links its agents cross as occupied, so the mesh is not const.
    bool init(int capacity, float maxAgentRadius, dtNavMesh* mesh, int maxPathIterations);
    void purge();
    bool resize(int capacity);

    // The slot, or -1 when no polygon is near the position or memory runs out.
    int addAgent(const float* position, const dtCrowdAgentParams& params);
    void removeAgent(int index);
    void updateAgentParameters(int index, const dtCrowdAgentParams& params);
    const dtCrowdAgent* getAgent(int index) const { return isIndex(index) ? &m_Agents[index] : nullptr; }
    // The slot of an agent of this crowd.
    int getAgentIndex(const dtCrowdAgent* agent) const { return static_cast<int>(agent - m_Agents); }
    // Fills agents with the active agents in slot order, at most maxAgents; their count.
    int getActiveAgents(dtCrowdAgent** agents, int maxAgents);
    const dtCrowdAgentAnimation* getAgentAnimation(int index) const
    {
        return isIndex(index) ? &m_Animations[index] : nullptr;
    }
    int getAgentCount() const { return m_MaxAgents; }
    // Its include flags follow the agent's walkable mask.
    dtQueryFilter* getAgentFilter(int index);

    bool requestMoveTarget(int index, dtPolyRef ref, const float* position);
    bool adjustMoveTarget(int index, dtPolyRef ref, const float* position);
    void resetMoveTarget(int index);
    // Makes a planned path the agent's corridor; one that does not reach the agent's polygon leaves it standing.
    void setAgentCorridor(int index, const float* target, const dtPolyRef* path, int count, bool partial);
    void moveAgent(int index, const float* position);
    void setAgentPosition(int index, const float* position);
    void setAgentVelocity(int index, const float* velocity);
    // A stopped agent keeps still and pauses on an off-mesh link.
    void setAgentStopped(int index);
    void clearAgentStopped(int index);
    void markPathStale(int index);
    // Back to walking at the link's end; the link is free again.
    void completeOffMeshLink(int index);
    // Sets 0..7; others give null or are ignored.
    const dtObstacleAvoidanceParams* getObstacleAvoidanceParams(int index) const;
    void setObstacleAvoidanceParams(int index, const dtObstacleAvoidanceParams& params);
    // Candidates the velocity planning scored in the last update.
    int getVelocitySampleCount() const { return m_VelocitySampleCount; }
    const dtProximityGrid* getGrid() const { return m_Grid; }
    // The first corner, or the corridor target without corners.
    const float* getSteeringTarget(int index) const;

    // Debug and context may be null; the context times the phases when its timers are enabled.
    void update(float dt, dtCrowdAgentDebugInfo* debug = nullptr, dtContext* context = nullptr);

    const dtNavMeshQuery* getNavMeshQuery() const { return m_Query; }
    dtNavMeshQuery* getNavMeshQuery() { return m_Query; }
    dtNavMesh* getNavMesh() const { return m_Mesh; }
    const float* getQueryExtents() const { return m_QueryExtents; }

private:
    struct MoveRequest
    {
        enum State : uint8_t
        {
            kFailed = 0,
            kValid = 1,
            kRequesting = 2,
            kWaiting = 3,
            kAdjustOnly = 4,
        };
        static constexpr int kTemporaryCapacity = 32;

        uint8_t state;
        int agentIndex;
        dtPolyRef targetRef;
        float targetPosition[3];
        dtPathQueueRef pathQueueRef;
        dtPolyRef adjustRef;
        float adjustPosition[3];
        dtPolyRef temporaryPath[kTemporaryCapacity];
        int temporaryCount;
    };

    bool isIndex(int index) const { return index >= 0 && index < m_MaxAgents; }
    bool isActive(int index) const { return isIndex(index) && m_Agents[index].active != 0; }
    MoveRequest* requestOf(int index, bool create, uint8_t initialState);
    void updateMoveRequests();
    void submitRequest(MoveRequest& request);
    void collectResult(MoveRequest& request);
    void installPath(MoveRequest& request, dtPolyRef* result, int count, dtStatus status);
    // The debug record only for the watched agent.
    void updateCorners(dtCrowdAgent& agent, int index, dtCrowdAgentDebugInfo* debug);
    void checkPathValidity(dtCrowdAgent& agent, int index);
    void updateTopologyOptimization(float dt);
    void triggerOffMeshLink(dtCrowdAgent& agent, int index);
    void abandonOffMeshLink(int index);
    void moveOverOffMeshLink(dtCrowdAgent& agent, int index, float dt);
    void steer(dtCrowdAgent& agent, float dt);
    void findNeighbours(dtCrowdAgent& agent, int index);
    void separate(dtCrowdAgent& agent) const;
    void planVelocity(dtCrowdAgent& agent, int index, dtObstacleAvoidanceDebugData* debugData);
    void integrate(dtCrowdAgent& agent, float dt) const;
    void resolveCollisions();

    static constexpr int kMaxPathResult = 256;
    static constexpr int kCorridorCapacity = 256;

    int m_MaxAgents = 0;
    int m_MaxPathIterations = 0;
    dtCrowdAgent* m_Agents = nullptr;
    dtCrowdAgentAnimation* m_Animations = nullptr;
    dtQueryFilter* m_Filters = nullptr;
    dtPathQueue m_PathQueue;
    // This update's active agents, in slot order.
    dtCrowdAgent** m_ActiveAgents = nullptr;
    int m_ActiveCount = 0;
    dtObstacleAvoidanceParams m_AvoidanceParams[DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS];
    dtObstacleAvoidanceQuery* m_Avoidance = nullptr;
    dtProximityGrid* m_Grid = nullptr;
    int m_VelocitySampleCount = 0;
    MoveRequest* m_Requests = nullptr;
    int m_RequestCount = 0;
    dtPolyRef* m_PathResult = nullptr;
    float m_QueryExtents[3] = {0, 0, 0};
    float m_MaxAgentRadius = 0;
    dtNavMesh* m_Mesh = nullptr;
    dtNavMeshQuery* m_Query = nullptr;
};
