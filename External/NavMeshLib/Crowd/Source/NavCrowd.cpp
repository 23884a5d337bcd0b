#include "External/NavMeshLib/Crowd/Include/NavCrowd.h"

#include <cfloat>
#include <cstring>
#include <new>

#include "External/NavMeshLib/Core/Include/NavAlloc.h"

namespace
{
constexpr int kQueryNodes = 512;
constexpr int kPathQueueNodes = 4096;
constexpr int kPathQueueMaxPath = 256;
constexpr float kTopologyOptimizationTime = 0.5f;
constexpr int kMaxAvoidanceCircles = 8;
constexpr int kMaxAvoidanceSegments = 8;
constexpr int kMaxGridQueryIds = 64;
constexpr int kCollisionIterations = 4;

template <typename T> T* AllocArray(int count)
{
    T* items = static_cast<T*>(dtAlloc(sizeof(T) * static_cast<size_t>(count)));
    if (items != nullptr)
        for (int i = 0; i < count; ++i)
            new (&items[i]) T();
    return items;
}

template <typename T> void FreeArray(T* items, int count)
{
    if (items == nullptr)
        return;
    for (int i = 0; i < count; ++i)
        items[i].~T();
    dtFree(items);
}

void Normalize2D(float* v)
{
    v[1] = 0;
    const float length = dtSqrt(v[0] * v[0] + v[2] * v[2]);
    if (length > 0)
        dtVscale(v, v, 1.0f / length);
}
} // namespace

dtCrowd::~dtCrowd()
{
    purge();
}

void dtCrowd::purge()
{
    FreeArray(m_Agents, m_MaxAgents);
    FreeArray(m_Filters, m_MaxAgents);
    dtFree(m_Animations);
    dtFree(m_Requests);
    dtFree(m_ActiveAgents);
    dtFree(m_PathResult);
    dtFreeObstacleAvoidanceQuery(m_Avoidance);
    dtDelete(m_Grid);
    m_ActiveAgents = nullptr;
    m_ActiveCount = 0;
    m_Avoidance = nullptr;
    m_Grid = nullptr;
    dtFreeNavMeshQuery(m_Query);
    m_PathQueue.cancelAll();
    m_Agents = nullptr;
    m_Animations = nullptr;
    m_Filters = nullptr;
    m_Requests = nullptr;
    m_PathResult = nullptr;
    m_Query = nullptr;
    m_MaxAgents = 0;
    m_RequestCount = 0;
    m_Mesh = nullptr;
}

bool dtCrowd::init(int capacity, float maxAgentRadius, dtNavMesh* mesh, int maxPathIterations)
{
    purge();
    m_MaxAgentRadius = maxAgentRadius;
    dtVset(m_QueryExtents, 2 * maxAgentRadius, 1.5f * maxAgentRadius, 2 * maxAgentRadius);
    m_MaxPathIterations = maxPathIterations;
    m_Mesh = mesh;
    m_Avoidance = dtAllocObstacleAvoidanceQuery();
    if (m_Avoidance == nullptr || !m_Avoidance->init(kMaxAvoidanceCircles, kMaxAvoidanceSegments))
        return false;
    for (dtObstacleAvoidanceParams& params : m_AvoidanceParams)
        params = dtObstacleAvoidanceParams();
    m_PathResult = static_cast<dtPolyRef*>(dtAlloc(sizeof(dtPolyRef) * kMaxPathResult));
    if (m_PathResult == nullptr || !m_PathQueue.init(kPathQueueMaxPath, kPathQueueNodes, mesh))
        return false;
    m_Query = dtAllocNavMeshQuery();
    if (m_Query == nullptr || dtStatusFailed(m_Query->init(mesh, kQueryNodes)))
        return false;
    return resize(capacity);
}

bool dtCrowd::resize(int capacity)
{
    if (capacity <= m_MaxAgents)
        return false;
    dtCrowdAgent* agents = AllocArray<dtCrowdAgent>(capacity);
    dtQueryFilter* filters = AllocArray<dtQueryFilter>(capacity);
    auto* animations =
        static_cast<dtCrowdAgentAnimation*>(dtAlloc(sizeof(dtCrowdAgentAnimation) * static_cast<size_t>(capacity)));
    auto* requests = static_cast<MoveRequest*>(dtAlloc(sizeof(MoveRequest) * static_cast<size_t>(capacity)));
    auto* active = static_cast<dtCrowdAgent**>(dtAlloc(sizeof(dtCrowdAgent*) * static_cast<size_t>(capacity)));
    dtProximityGrid* grid = dtNew<dtProximityGrid>();
    if (agents == nullptr || filters == nullptr || animations == nullptr || requests == nullptr || active == nullptr ||
        grid == nullptr || !grid->init(4 * capacity, 1.1f * m_MaxAgentRadius))
    {
        FreeArray(agents, capacity);
        FreeArray(filters, capacity);
        dtFree(animations);
        dtFree(requests);
        dtFree(active);
        dtDelete(grid);
        return false;
    }
    dtDelete(m_Grid);
    m_Grid = grid;
    dtFree(m_ActiveAgents);
    m_ActiveAgents = active;
    m_ActiveCount = 0;
    for (int i = 0; i < m_MaxAgents; ++i)
    {
        agents[i] = std::move(m_Agents[i]);
        filters[i] = m_Filters[i];
        animations[i] = m_Animations[i];
        agents[i].neighbourCount = 0;
    }
    for (int i = m_MaxAgents; i < capacity; ++i)
    {
        agents[i].active = 0;
        animations[i].active = 0;
    }
    if (m_RequestCount > 0)
        std::memcpy(requests, m_Requests, sizeof(MoveRequest) * static_cast<size_t>(m_RequestCount));
    FreeArray(m_Agents, m_MaxAgents);
    FreeArray(m_Filters, m_MaxAgents);
    dtFree(m_Animations);
    dtFree(m_Requests);
    m_Agents = agents;
    m_Filters = filters;
    m_Animations = animations;
    m_Requests = requests;
    // Queued searches hold the old filters; they start again on the new ones.
    m_PathQueue.cancelAll();
    for (int i = 0; i < m_RequestCount; ++i)
        if (m_Requests[i].state == MoveRequest::kWaiting)
        {
            m_Requests[i].state = MoveRequest::kRequesting;
            m_Requests[i].pathQueueRef = DT_PATHQ_INVALID;
        }
    m_MaxAgents = capacity;
    return true;
}

int dtCrowd::addAgent(const float* position, const dtCrowdAgentParams& params)
{
    int index = -1;
    for (int i = 0; i < m_MaxAgents && index < 0; ++i)
        if (m_Agents[i].active == 0)
            index = i;
    if (index < 0)
    {
        const int first = m_MaxAgents;
        if (!resize(dtMax(1, 2 * m_MaxAgents)))
            return -1;
        index = first;
    }
    if (m_Query == nullptr || m_Query->getAttachedNavMesh() == nullptr)
        return -1;

    const dtQueryFilter filter(params.walkableMask);
    dtPolyRef ref = 0;
    float nearest[3];
    m_Query->findNearestPoly(position, m_QueryExtents, &filter, &ref, nearest);
    if (ref == 0)
        return -1;

    dtCrowdAgent& agent = m_Agents[index];
    if (!agent.corridor.init(m_Mesh, kCorridorCapacity))
        return -1;
    agent.corridor.reset(ref, nearest);
    agent.boundary.reset();
    agent.neighbourCount = 0;
    dtVset(agent.displacement, 0, 0, 0);
    agent.active = 1;
    updateAgentParameters(index, params);
    agent.cornerCount = 0;
    dtVset(agent.outputVelocity, 0, 0, 0);
    dtVset(agent.desiredVelocity, 0, 0, 0);
    dtVset(agent.plannedVelocity, 0, 0, 0);
    dtVset(agent.velocity, 0, 0, 0);
    dtVcopy(agent.position, nearest);
    agent.filterRadius = 0;
    agent.topologyTime = 0;
    agent.desiredSpeed = 0;
    agent.state = DT_CROWDAGENT_STATE_INVALID;
    agent.stopped = 0;
    agent.nearGoal = 0;
    agent.requestPending = 0;
    return index;
}

void dtCrowd::removeAgent(int index)
{
    if (!isIndex(index))
        return;
    completeOffMeshLink(index);
    dtCrowdAgent& agent = m_Agents[index];
    agent.active = 0;
    agent.requestPending = 0;
    agent.corridor.release();
}

void dtCrowd::completeOffMeshLink(int index)
{
    if (!isIndex(index))
        return;
    dtCrowdAgent& agent = m_Agents[index];
    dtCrowdAgentAnimation& animation = m_Animations[index];
    agent.state = DT_CROWDAGENT_STATE_WALKING;
    dtVset(agent.velocity, 0, 0, 0);
    if (m_Mesh != nullptr && animation.active != 0)
        m_Mesh->setOffMeshConnectionOccupied(animation.linkRef, false);
    if (animation.active != 0)
        agent.corridor.leaveOffMeshConnection(animation.linkRef);
    animation.active = 0;
}

void dtCrowd::updateAgentParameters(int index, const dtCrowdAgentParams& params)
{
    if (isIndex(index))
        m_Agents[index].params = params;
}

dtQueryFilter* dtCrowd::getAgentFilter(int index)
{
    if (!isIndex(index))
        return nullptr;
    dtQueryFilter& filter = m_Filters[index];
    filter.setIncludeFlags(m_Agents[index].params.walkableMask);
    filter.setAgentRadius(m_Agents[index].filterRadius);
    return &filter;
}

dtCrowd::MoveRequest* dtCrowd::requestOf(int index, bool create, uint8_t initialState)
{
    for (int i = 0; i < m_RequestCount; ++i)
        if (m_Requests[i].agentIndex == index)
            return &m_Requests[i];
    if (!create || m_RequestCount >= m_MaxAgents)
        return nullptr;
    MoveRequest& request = m_Requests[m_RequestCount++];
    std::memset(&request, 0, sizeof(request));
    request.agentIndex = index;
    request.state = initialState;
    return &request;
}

bool dtCrowd::requestMoveTarget(int index, dtPolyRef ref, const float* position)
{
    if (!isIndex(index) || ref == 0)
        return false;
    MoveRequest* request = requestOf(index, true, MoveRequest::kRequesting);
    if (request == nullptr)
        return false;
    request->targetRef = ref;
    request->pathQueueRef = DT_PATHQ_INVALID;
    dtVcopy(request->targetPosition, position);
    request->temporaryPath[0] = ref;
    request->temporaryCount = 1;
    request->adjustRef = 0;
    request->state = MoveRequest::kRequesting;
    dtCrowdAgent& agent = m_Agents[index];
    if (agent.state != DT_CROWDAGENT_STATE_OFFMESH)
        agent.state = DT_CROWDAGENT_STATE_WALKING;
    agent.requestPending = 1;
    return true;
}

bool dtCrowd::adjustMoveTarget(int index, dtPolyRef ref, const float* position)
{
    if (!isIndex(index) || ref == 0)
        return false;
    MoveRequest* request = requestOf(index, true, MoveRequest::kAdjustOnly);
    if (request == nullptr)
        return false;
    request->adjustRef = ref;
    dtVcopy(request->adjustPosition, position);
    dtCrowdAgent& agent = m_Agents[index];
    if (agent.state != DT_CROWDAGENT_STATE_OFFMESH)
        agent.state = DT_CROWDAGENT_STATE_WALKING;
    agent.requestPending = 1;
    return true;
}

void dtCrowd::resetMoveTarget(int index)
{
    if (!isIndex(index))
        return;
    dtCrowdAgent& agent = m_Agents[index];
    agent.cornerCount = 0;
    agent.requestPending = 0;
    agent.corridor.reset(agent.corridor.getFirstPoly(), agent.position);
    dtVset(agent.desiredVelocity, 0, 0, 0);
    agent.state = DT_CROWDAGENT_STATE_INVALID;
    abandonOffMeshLink(index);
}

void dtCrowd::abandonOffMeshLink(int index)
{
    // A crossing cut short frees its link, or the link would stay taken for every other agent.
    dtCrowdAgentAnimation& animation = m_Animations[index];
    if (animation.active != 0 && m_Mesh != nullptr)
        m_Mesh->setOffMeshConnectionOccupied(animation.linkRef, false);
    animation.active = 0;
}

void dtCrowd::setAgentCorridor(int index, const float* target, const dtPolyRef* path, int count, bool partial)
{
    if (!isIndex(index))
        return;
    dtCrowdAgent& agent = m_Agents[index];
    dtPathCorridor& corridor = agent.corridor;
    abandonOffMeshLink(index);
    agent.cornerCount = 0;
    const dtPolyRef current = corridor.getFirstPoly();
    int start = current == 0 ? 0 : -1;
    for (int i = 0; i < count && start < 0; ++i)
        if (path[i] == current)
            start = i;
    if (count > 0 && start >= 0)
    {
        corridor.setCorridor(target, path + start, count - start, partial);
        agent.state = DT_CROWDAGENT_STATE_WALKING;
        return;
    }
    if (count > 0)
    {
        const float nowhere[3] = {FLT_MAX, FLT_MAX, FLT_MAX};
        corridor.reset(path[0], nowhere);
        corridor.setCorridor(target, path, count, partial);
        corridor.movePosition(agent.position, m_Query, getAgentFilter(index));
        if (corridor.getFirstPoly() == current)
        {
            agent.state = DT_CROWDAGENT_STATE_WALKING;
            return;
        }
    }
    corridor.reset(current, agent.position);
    corridor.setValid(false);
    agent.state = DT_CROWDAGENT_STATE_INVALID;
}

void dtCrowd::moveAgent(int index, const float* position)
{
    if (!isIndex(index))
        return;
    dtCrowdAgent& agent = m_Agents[index];
    agent.corridor.movePosition(position, m_Query, getAgentFilter(index));
    dtVcopy(agent.position, agent.corridor.getPos());
}

void dtCrowd::setAgentPosition(int index, const float* position)
{
    if (isIndex(index))
        dtVcopy(m_Agents[index].position, position);
}

void dtCrowd::setAgentVelocity(int index, const float* velocity)
{
    if (isIndex(index))
        dtVcopy(m_Agents[index].velocity, velocity);
}

void dtCrowd::setAgentStopped(int index)
{
    if (isIndex(index))
        m_Agents[index].stopped = 1;
}

void dtCrowd::clearAgentStopped(int index)
{
    if (isIndex(index))
        m_Agents[index].stopped = 0;
}

void dtCrowd::markPathStale(int index)
{
    if (isIndex(index))
        m_Agents[index].corridor.markStale(true);
}

const dtObstacleAvoidanceParams* dtCrowd::getObstacleAvoidanceParams(int index) const
{
    return index >= 0 && index < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS ? &m_AvoidanceParams[index] : nullptr;
}

void dtCrowd::setObstacleAvoidanceParams(int index, const dtObstacleAvoidanceParams& params)
{
    if (index >= 0 && index < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS)
        m_AvoidanceParams[index] = params;
}

const float* dtCrowd::getSteeringTarget(int index) const
{
    if (!isIndex(index))
        return nullptr;
    const dtCrowdAgent& agent = m_Agents[index];
    return agent.cornerCount > 0 ? agent.cornerVerts : agent.corridor.getTarget();
}

void dtCrowd::submitRequest(MoveRequest& request)
{
    dtCrowdAgent& agent = m_Agents[request.agentIndex];
    const dtPolyRef first = agent.corridor.getFirstPoly();
    request.pathQueueRef = m_PathQueue.request(first, request.targetRef, agent.corridor.getPos(),
                                               request.targetPosition, getAgentFilter(request.agentIndex));
    if (request.pathQueueRef == DT_PATHQ_INVALID)
        return;
    // The agent stands while it waits for its path.
    agent.corridor.setCorridor(agent.corridor.getPos(), &first, 1, false);
    request.state = MoveRequest::kWaiting;
}

void dtCrowd::collectResult(MoveRequest& request)
{
    const dtStatus status = m_PathQueue.getRequestStatus(request.pathQueueRef);
    if (dtStatusFailed(status))
    {
        request.pathQueueRef = DT_PATHQ_INVALID;
        request.state = MoveRequest::kFailed;
        return;
    }
    if (!dtStatusSucceed(status))
        return;
    int count = 0;
    const dtStatus result = m_PathQueue.getPathResult(request.pathQueueRef, m_PathResult, &count, kMaxPathResult);
    request.pathQueueRef = DT_PATHQ_INVALID;
    if (dtStatusFailed(result) || count == 0)
    {
        request.state = MoveRequest::kFailed;
        return;
    }
    installPath(request, m_PathResult, count, status);
}

void dtCrowd::installPath(MoveRequest& request, dtPolyRef* result, int count, dtStatus status)
{
    request.state = MoveRequest::kFailed;
    if (request.temporaryCount > 1)
        count = dtMergeCorridorEndMoved(result, count, kMaxPathResult, request.temporaryPath, request.temporaryCount);

    dtPathCorridor& corridor = m_Agents[request.agentIndex].corridor;
    const int corridorCount = corridor.getPathCount();
    if (corridorCount == 0 || corridor.getLastPoly() != result[0])
        return;
    // The polygons walked while the search ran join the front of its result.
    const int walked = corridorCount - 1;
    if (walked > 0)
    {
        const int kept = dtMin(count, kMaxPathResult - walked);
        std::memmove(result + walked, result, sizeof(dtPolyRef) * static_cast<size_t>(kept));
        std::memcpy(result, corridor.getPath(), sizeof(dtPolyRef) * static_cast<size_t>(walked));
        count = walked + kept;
    }
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT);
    if (result[count - 1] == request.targetRef)
    {
        corridor.setCorridor(request.targetPosition, result, count, partial);
        request.state = MoveRequest::kValid;
        return;
    }
    float nearest[3];
    if (m_Query->closestPointOnPoly(result[count - 1], request.targetPosition, nearest) != DT_SUCCESS)
        return;
    corridor.setCorridor(nearest, result, count, partial);
    request.state = MoveRequest::kValid;
}

void dtCrowd::updateMoveRequests()
{
    for (int i = 0; i < m_RequestCount; ++i)
    {
        MoveRequest& request = m_Requests[i];
        dtCrowdAgent& agent = m_Agents[request.agentIndex];
        if (agent.active == 0 || agent.requestPending == 0)
        {
            request.state = MoveRequest::kFailed;
            continue;
        }
        if (request.adjustRef != 0)
        {
            if (request.state == MoveRequest::kAdjustOnly)
            {
                agent.corridor.moveTargetPosition(request.adjustPosition, m_Query, getAgentFilter(request.agentIndex));
                request.state = MoveRequest::kValid;
            }
            else
            {
                constexpr int kMaxVisited = 16;
                dtPolyRef visited[kMaxVisited];
                int visitedCount = 0;
                float result[3];
                if (dtStatusSucceed(m_Query->moveAlongSurface(
                        request.temporaryPath[request.temporaryCount - 1], request.targetPosition,
                        request.adjustPosition, getAgentFilter(request.agentIndex), result, visited, &visitedCount,
                        kMaxVisited)))
                {
                    request.temporaryCount =
                        dtMergeCorridorEndMoved(request.temporaryPath, request.temporaryCount,
                                                MoveRequest::kTemporaryCapacity, visited, visitedCount);
                    dtVcopy(request.targetPosition, result);
                }
                request.adjustRef = 0;
            }
        }
        if (request.state == MoveRequest::kRequesting)
            submitRequest(request);
    }

    m_PathQueue.update(m_MaxPathIterations);

    for (int i = 0; i < m_RequestCount; ++i)
        if (m_Requests[i].state == MoveRequest::kWaiting)
            collectResult(m_Requests[i]);

    for (int i = 0; i < m_RequestCount;)
    {
        MoveRequest& request = m_Requests[i];
        if (request.state != MoveRequest::kFailed && request.state != MoveRequest::kValid)
        {
            ++i;
            continue;
        }
        m_Agents[request.agentIndex].requestPending = 0;
        request = m_Requests[--m_RequestCount];
    }
}

void dtCrowd::updateCorners(dtCrowdAgent& agent, int index, dtCrowdAgentDebugInfo* debug)
{
    const dtQueryFilter* filter = getAgentFilter(index);
    agent.cornerCount = agent.corridor.findCorners(agent.cornerVerts, agent.cornerFlags, agent.cornerPolys,
                                                   DT_CROWDAGENT_MAX_CORNERS, m_Query, filter);
    if (debug != nullptr)
    {
        dtVset(debug->optStart, 0, 0, 0);
        dtVset(debug->optEnd, 0, 0, 0);
    }
    if ((agent.params.updateFlags & DT_CROWD_OPTIMIZE_VIS) == 0 || agent.cornerCount == 0)
        return;
    const float* target = &agent.cornerVerts[agent.cornerCount >= 2 ? 3 : 0];
    if (agent.cornerCount >= 2)
    {
        // A shortcut is worth it only where the straight line costs less than the turn.
        float t = 0, normal[3], direct = 0, toFirst = 0, onward = 0;
        uint32_t mask = 0;
        const dtPolyRef first = agent.corridor.getFirstPoly();
        m_Query->raycastCost(first, agent.corridor.getPos(), target, filter, &t, normal, &mask, &direct);
        m_Query->raycastCost(first, agent.corridor.getPos(), agent.cornerVerts, filter, &t, normal, &mask, &toFirst);
        m_Query->raycastCost(agent.cornerPolys[0], agent.cornerVerts, target, filter, &t, normal, &mask, &onward);
        if (toFirst + onward <= direct)
            return;
    }
    agent.corridor.optimizePathVisibility(target, agent.params.radius * 30.0f, m_Query, filter);
    if (debug != nullptr)
    {
        dtVcopy(debug->optStart, agent.corridor.getPos());
        dtVcopy(debug->optEnd, target);
    }
}

void dtCrowd::checkPathValidity(dtCrowdAgent& agent, int index)
{
    const dtPathCorridor& corridor = agent.corridor;
    const int count = corridor.getPathCount();
    dtPolyRef last = 0;
    if (agent.cornerCount > 0)
        last = agent.cornerPolys[0];
    else if (count > 0)
        last = corridor.getPath()[count > 1 ? 1 : 0];
    if (last == 0)
        return;
    const dtQueryFilter* filter = getAgentFilter(index);
    bool valid = true;
    for (int i = 0; i < count && valid; ++i)
    {
        valid = m_Query->passesFilter(corridor.getPath()[i], filter);
        if (corridor.getPath()[i] == last)
            break;
    }
    if (valid != corridor.isValid())
        agent.corridor.setValid(valid);
}

void dtCrowd::updateTopologyOptimization(float dt)
{
    // One agent per update: the one that has waited longest.
    int chosen = -1;
    for (int a = 0; a < m_ActiveCount; ++a)
    {
        dtCrowdAgent& agent = *m_ActiveAgents[a];
        if (agent.state != DT_CROWDAGENT_STATE_WALKING || (agent.params.updateFlags & DT_CROWD_OPTIMIZE_TOPO) == 0 ||
            agent.corridor.getPathCount() <= 2)
            continue;
        agent.topologyTime += dt;
        if (agent.topologyTime >= kTopologyOptimizationTime &&
            (chosen < 0 || agent.topologyTime > m_Agents[chosen].topologyTime))
            chosen = getAgentIndex(m_ActiveAgents[a]);
    }
    if (chosen < 0)
        return;
    m_Agents[chosen].corridor.optimizePathTopology(m_Query, getAgentFilter(chosen));
    m_Agents[chosen].topologyTime = 0;
}

void dtCrowd::triggerOffMeshLink(dtCrowdAgent& agent, int index)
{
    const int last = agent.cornerCount - 1;
    const bool nearLink = last >= 0 && (agent.cornerFlags[last] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) != 0 &&
                          dtVdist2D(&agent.cornerVerts[last * 3], agent.position) < 2.25f * agent.params.radius;
    if (!nearLink)
    {
        if (agent.state == DT_CROWDAGENT_STATE_WAITING)
            agent.state = DT_CROWDAGENT_STATE_WALKING;
        return;
    }
    // A link that is switched off or taken holds the agent at its start.
    agent.state = DT_CROWDAGENT_STATE_WAITING;
    const dtPolyRef link = agent.cornerPolys[last];
    uint16_t linkState = 0;
    if (dtStatusFailed(m_Mesh->getOffMeshConnectionState(link, linkState)) ||
        (linkState & DT_OFFMESH_ACTIVATED) == 0 || (linkState & DT_OFFMESH_OCCUPIED) != 0)
        return;
    dtCrowdAgentAnimation& animation = m_Animations[index];
    dtPolyRef refs[2];
    if (!agent.corridor.moveOverOffmeshConnection(link, refs, animation.linkStart, animation.linkEnd, m_Query))
        return;
    m_Mesh->setOffMeshConnectionOccupied(link, true);
    dtVcopy(animation.startPosition, agent.position);
    animation.linkRef = link;
    animation.active = 1;
    animation.travelled = 0;
    animation.length = dtVdist2D(animation.linkStart, animation.linkEnd);
    agent.state = DT_CROWDAGENT_STATE_OFFMESH;
    agent.cornerCount = 0;
    agent.neighbourCount = 0;
}

void dtCrowd::moveOverOffMeshLink(dtCrowdAgent& agent, int index, float dt)
{
    dtCrowdAgentAnimation& animation = m_Animations[index];
    if (agent.stopped != 0 || animation.active == 0 || (agent.params.updateFlags & DT_CROWD_OFFMESH_TRAVERSE) == 0)
        return;
    animation.travelled += dt * 2 * agent.params.maxSpeed;
    if (animation.travelled > animation.length)
    {
        animation.travelled = animation.length;
        completeOffMeshLink(index);
        return;
    }
    const auto tween = [](float t, float a, float b) { return dtClamp((t - a) / (b - a), 0.0f, 1.0f); };
    // A short approach to the link's start, then along the link.
    const float approach = dtMin(2.25f * agent.params.radius, 0.15f * animation.length);
    if (animation.travelled < approach)
        dtVlerp(agent.position, animation.startPosition, animation.linkStart, tween(animation.travelled, 0, approach));
    else
        dtVlerp(agent.position, animation.linkStart, animation.linkEnd,
                tween(animation.travelled, approach, animation.length));
    dtVset(agent.velocity, 0, 0, 0);
    dtVset(agent.desiredVelocity, 0, 0, 0);
}

void dtCrowd::steer(dtCrowdAgent& agent, float dt)
{
    agent.nearGoal = 0;
    if (agent.state != DT_CROWDAGENT_STATE_WALKING && agent.state != DT_CROWDAGENT_STATE_WAITING)
        return;
    float direction[3] = {0, 0, 0};
    if ((agent.params.updateFlags & DT_CROWD_ANTICIPATE_TURNS) != 0)
    {
        // Swing wide of the coming turn: back off from the corner after next by half the distance to the next.
        if (agent.cornerCount > 0)
        {
            float toFirst[3], toSecond[3];
            dtVsub(toFirst, agent.cornerVerts, agent.position);
            dtVsub(toSecond, &agent.cornerVerts[dtMin(1, agent.cornerCount - 1) * 3], agent.position);
            toFirst[1] = toSecond[1] = 0;
            const float firstLength = dtVlen(toFirst);
            if (dtVlen(toSecond) > 0.001f)
                Normalize2D(toSecond);
            dtVmad(direction, toFirst, toSecond, -firstLength * 0.5f);
            Normalize2D(direction);
        }
    }
    else if (agent.state == DT_CROWDAGENT_STATE_WALKING)
    {
        if (agent.cornerCount > 0)
            dtVsub(direction, agent.cornerVerts, agent.position);
        else if (agent.corridor.getPathCount() > 0)
            dtVsub(direction, agent.corridor.getTarget(), agent.position);
        Normalize2D(direction);
    }

    float speed = 0;
    if (agent.stopped == 0 && agent.state != DT_CROWDAGENT_STATE_WAITING)
    {
        speed = agent.params.maxSpeed;
        const float slowRadius = 2 * agent.params.radius;
        const float* goal = nullptr;
        if (agent.cornerCount <= 1)
            goal = agent.corridor.getTarget();
        else if ((agent.cornerFlags[agent.cornerCount - 1] & DT_STRAIGHTPATH_END) != 0)
            goal = &agent.cornerVerts[(agent.cornerCount - 1) * 3];
        const float toGoal = goal != nullptr ? dtVdist2D(agent.position, goal) : slowRadius;
        const float distance = dtMin(toGoal, slowRadius);
        const float travel = dtVlen(agent.velocity) * dt;
        const bool arrive = (distance < travel + 0.0001f && distance < slowRadius) ||
                            (slowRadius < travel && dtMin(toGoal, travel) < travel);
        if (arrive)
        {
            speed = 0;
            agent.corridor.snapToTarget();
            dtVset(agent.velocity, 0, 0, 0);
            dtVcopy(agent.position, agent.corridor.getPos());
        }
        else if (distance < slowRadius)
            speed *= dtMin(3 * distance / slowRadius, 1.0f);
        if (arrive || distance < slowRadius)
            agent.nearGoal = 1;
    }
    agent.desiredSpeed = speed;
    dtVscale(agent.desiredVelocity, direction, speed);
}

int dtCrowd::getActiveAgents(dtCrowdAgent** agents, int maxAgents)
{
    int count = 0;
    for (int i = 0; i < m_MaxAgents && count < maxAgents; ++i)
        if (m_Agents[i].active != 0)
            agents[count++] = &m_Agents[i];
    return count;
}

void dtCrowd::findNeighbours(dtCrowdAgent& agent, int index)
{
    const float range = dtMax(agent.params.radius, 2 * dtVlen(agent.velocity));
    uint16_t ids[kMaxGridQueryIds];
    const int found = m_Grid->queryItems(agent.position[0], agent.position[2], 2 * range, ids, kMaxGridQueryIds);
    agent.neighbourCount = 0;
    if (found > 1)
    {
        const dtMeshTile* tile = m_Mesh->getTile(0);
        const float walkableHeight = tile != nullptr && tile->header != nullptr ? tile->header->walkableHeight : 0;
        const int capacity = dtMin(m_ActiveCount, DT_CROWDAGENT_MAX_NEIGHBOURS);
        for (int i = 0; i < found; ++i)
        {
            const dtCrowdAgent& other = *m_ActiveAgents[ids[i]];
            if (&other == &agent)
                continue;
            const float distanceSqr = dtVdist2DSqr(agent.position, other.position);
            if (distanceSqr > dtSqr(2 * range) ||
                dtSqr(agent.position[1] - other.position[1]) > dtSqr(walkableHeight))
                continue;
            int slot = agent.neighbourCount;
            if (agent.neighbourCount >= capacity)
            {
                // Full: the nearer one replaces the farthest.
                slot = 0;
                for (int n = 1; n < agent.neighbourCount; ++n)
                    if (agent.neighbours[n].distanceSqr > agent.neighbours[slot].distanceSqr)
                        slot = n;
                if (agent.neighbours[slot].distanceSqr <= distanceSqr)
                    continue;
            }
            else
                ++agent.neighbourCount;
            agent.neighbours[slot] = {ids[i], distanceSqr};
        }
    }

    const dtPathCorridor& corridor = agent.corridor;
    const bool noWalls = corridor.getPathCount() == 0 || corridor.getFirstPoly() == corridor.getLastPoly() ||
                         (agent.cornerCount > 0 &&
                          (agent.cornerFlags[0] & (DT_STRAIGHTPATH_END | DT_STRAIGHTPATH_OFFMESH_CONNECTION)) != 0);
    if (noWalls)
        agent.boundary.reset();
    else if (dtVdist2DSqr(agent.position, agent.boundary.getCenter()) >= dtSqr(range * 0.25f))
        agent.boundary.update(corridor.getFirstPoly(), agent.position, range + agent.filterRadius, m_Query,
                              getAgentFilter(index));
}

void dtCrowd::separate(dtCrowdAgent& agent) const
{
    const float separationRadius = 2.5f * agent.params.radius;
    float push[3] = {0, 0, 0};
    float weights = 0;
    for (int n = 0; n < agent.neighbourCount; ++n)
    {
        const dtCrowdAgent& other = *m_ActiveAgents[agent.neighbours[n].index];
        float diff[3];
        dtVsub(diff, agent.position, other.position);
        diff[1] = 0;
        const float distanceSqr = dtVlenSqr(diff);
        if (distanceSqr < 0.00001f || distanceSqr > dtSqr(separationRadius))
            continue;
        const float distance = dtSqrt(distanceSqr);
        const float weight = 0.7f * (1 - dtSqr(distance / separationRadius));
        dtVmad(push, push, diff, weight / distance);
        weights += 1;
    }
    if (weights <= 0.0001f)
        return;
    dtVmad(agent.desiredVelocity, agent.desiredVelocity, push, 1.0f / weights);
    const float speedSqr = dtVlenSqr(agent.desiredVelocity);
    const float desiredSqr = dtSqr(agent.desiredSpeed);
    if (speedSqr > desiredSqr)
        dtVscale(agent.desiredVelocity, agent.desiredVelocity, desiredSqr / speedSqr);
}

void dtCrowd::planVelocity(dtCrowdAgent& agent, int index, dtObstacleAvoidanceDebugData* debugData)
{
    const dtObstacleAvoidanceParams* params = getObstacleAvoidanceParams(agent.params.obstacleAvoidanceType);
    if ((agent.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) == 0 || params == nullptr)
    {
        dtVcopy(agent.plannedVelocity, agent.desiredVelocity);
        return;
    }
    m_Avoidance->reset();
    for (int n = 0; n < agent.neighbourCount; ++n)
    {
        const dtCrowdAgent& other = *m_ActiveAgents[agent.neighbours[n].index];
        m_Avoidance->addCircle(other.position, other.params.radius, other.velocity, other.desiredVelocity);
    }
    // Only walls the agent faces from their inner side.
    for (int s = 0; s < agent.boundary.getSegmentCount(); ++s)
    {
        const dtLocalBoundary::Segment& segment = agent.boundary.getSegment(s);
        if (dtTriArea2D(agent.position, segment.start, segment.end) >= 0)
            m_Avoidance->addSegment(segment.start, segment.end, segment.border);
    }
    const float wallRadius = getAgentFilter(index)->getAgentRadius();
    const float* target = getSteeringTarget(index);
    const int samples =
        params->gridSize != 0
            ? m_Avoidance->sampleVelocityGrid(agent.position, agent.params.radius, wallRadius, agent.desiredSpeed,
                                              agent.velocity, agent.desiredVelocity, target, agent.plannedVelocity,
                                              *params, debugData)
            : m_Avoidance->sampleVelocityAdaptive(agent.position, agent.params.radius, wallRadius,
                                                  agent.desiredSpeed, agent.velocity, agent.desiredVelocity, target,
                                                  agent.plannedVelocity, *params, debugData);
    m_VelocitySampleCount += samples;
}

void dtCrowd::integrate(dtCrowdAgent& agent, float dt) const
{
    if (agent.nearGoal != 0)
    {
        dtVcopy(agent.plannedVelocity, agent.desiredVelocity);
        dtVcopy(agent.velocity, agent.desiredVelocity);
        dtVmad(agent.position, agent.position, agent.velocity, dt);
        return;
    }
    dtVmad(agent.position, agent.position, agent.velocity, dt);
    float change[3];
    dtVsub(change, agent.plannedVelocity, agent.velocity);
    const float maxChange = agent.params.maxAcceleration * dt;
    const float length = dtVlen(change);
    if (length > maxChange && length > 0)
        dtVscale(change, change, maxChange / length);
    dtVadd(agent.velocity, agent.velocity, change);
}

void dtCrowd::resolveCollisions()
{
    for (int iteration = 0; iteration < kCollisionIterations; ++iteration)
    {
        for (int a = 0; a < m_ActiveCount; ++a)
        {
            const int slot = getAgentIndex(m_ActiveAgents[a]);
            dtCrowdAgent& agent = m_Agents[slot];
            dtVset(agent.displacement, 0, 0, 0);
            if (agent.state == DT_CROWDAGENT_STATE_OFFMESH)
                continue;
            float weights = 0;
            for (int n = 0; n < agent.neighbourCount; ++n)
            {
                const int otherSlot = getAgentIndex(m_ActiveAgents[agent.neighbours[n].index]);
                const dtCrowdAgent& other = m_Agents[otherSlot];
                float diff[3];
                dtVsub(diff, agent.position, other.position);
                diff[1] = 0;
                const float reach = agent.params.radius + other.params.radius;
                const float distanceSqr = dtVlenSqr(diff);
                if (distanceSqr > dtSqr(reach))
                    continue;
                const float distance = dtSqrt(distanceSqr);
                float factor = 0;
                if (distance < 0.0001f)
                {
                    // On top of each other: slot order picks opposite sides.
                    const float* dv = agent.desiredVelocity;
                    if (slot > otherSlot)
                        dtVset(diff, -dv[2], 0, dv[0]);
                    else
                        dtVset(diff, dv[2], 0, -dv[0]);
                    factor = 0.01f;
                }
                else
                    factor = (1.0f / distance) * ((reach - distance) * 0.5f) * 0.7f;
                dtVmad(agent.displacement, agent.displacement, diff, factor);
                weights += 1;
            }
            if (weights > 0.0001f)
                dtVscale(agent.displacement, agent.displacement, 1.0f / weights);
        }
        for (int a = 0; a < m_ActiveCount; ++a)
        {
            dtCrowdAgent& agent = *m_ActiveAgents[a];
            if (agent.state != DT_CROWDAGENT_STATE_OFFMESH)
                dtVadd(agent.position, agent.position, agent.displacement);
        }
    }
}

void dtCrowd::update(float dt, dtCrowdAgentDebugInfo* debug, dtContext* context)
{
    if (m_Query == nullptr)
        return;
    const bool timed = context != nullptr && context->timersEnabled != 0;
    const auto startTimer = [&](int label) {
        if (timed)
            context->StartTimer(label);
    };
    const auto stopTimer = [&](int label) {
        if (timed)
            context->StopTimer(label);
    };
    m_VelocitySampleCount = 0;
    const int debugIndex = debug != nullptr ? debug->idx : -1;
    m_ActiveCount = getActiveAgents(m_ActiveAgents, m_MaxAgents);

    startTimer(DT_TIMER_CROWD_MOVE_REQUESTS);
    updateMoveRequests();
    stopTimer(DT_TIMER_CROWD_MOVE_REQUESTS);
    updateTopologyOptimization(dt);

    startTimer(DT_TIMER_CROWD_NEIGHBOURS_AND_PLANNING);
    m_Grid->clear();
    for (int a = 0; a < m_ActiveCount; ++a)
    {
        const dtCrowdAgent& agent = *m_ActiveAgents[a];
        const float* p = agent.position;
        const float r = agent.params.radius;
        m_Grid->addItem(static_cast<uint16_t>(a), p[0] - r, p[2] - r, p[0] + r, p[2] + r);
    }
    for (int a = 0; a < m_ActiveCount; ++a)
    {
        dtCrowdAgent& agent = *m_ActiveAgents[a];
        if (agent.state != DT_CROWDAGENT_STATE_OFFMESH && (agent.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0)
            findNeighbours(agent, getAgentIndex(&agent));
    }
    stopTimer(DT_TIMER_CROWD_NEIGHBOURS_AND_PLANNING);

    startTimer(DT_TIMER_CROWD_STEERING_AND_MOVES);
    for (int a = 0; a < m_ActiveCount; ++a)
    {
        dtCrowdAgent& agent = *m_ActiveAgents[a];
        if (agent.state == DT_CROWDAGENT_STATE_WALKING)
            updateCorners(agent, getAgentIndex(&agent), a == debugIndex ? debug : nullptr);
    }
    for (int a = 0; a < m_ActiveCount; ++a)
        checkPathValidity(*m_ActiveAgents[a], getAgentIndex(m_ActiveAgents[a]));
    for (int a = 0; a < m_ActiveCount; ++a)
    {
        dtCrowdAgent& agent = *m_ActiveAgents[a];
        if (agent.state != DT_CROWDAGENT_STATE_OFFMESH)
            triggerOffMeshLink(agent, getAgentIndex(&agent));
    }
    for (int a = 0; a < m_ActiveCount; ++a)
    {
        dtCrowdAgent& agent = *m_ActiveAgents[a];
        steer(agent, dt);
        if ((agent.params.updateFlags & DT_CROWD_SEPARATION) != 0 &&
            (agent.state == DT_CROWDAGENT_STATE_WALKING || agent.state == DT_CROWDAGENT_STATE_WAITING))
            separate(agent);
    }
    stopTimer(DT_TIMER_CROWD_STEERING_AND_MOVES);

    startTimer(DT_TIMER_CROWD_NEIGHBOURS_AND_PLANNING);
    for (int a = 0; a < m_ActiveCount; ++a)
    {
        dtCrowdAgent& agent = *m_ActiveAgents[a];
        if (agent.state != DT_CROWDAGENT_STATE_OFFMESH)
            planVelocity(agent, getAgentIndex(&agent), a == debugIndex ? debug->vod : nullptr);
    }
    stopTimer(DT_TIMER_CROWD_NEIGHBOURS_AND_PLANNING);

    startTimer(DT_TIMER_CROWD_INTEGRATION);
    for (int a = 0; a < m_ActiveCount; ++a)
    {
        dtCrowdAgent& agent = *m_ActiveAgents[a];
        dtVcopy(agent.outputVelocity, agent.position);
        if (agent.state != DT_CROWDAGENT_STATE_OFFMESH)
            integrate(agent, dt);
    }
    resolveCollisions();
    stopTimer(DT_TIMER_CROWD_INTEGRATION);

    startTimer(DT_TIMER_CROWD_STEERING_AND_MOVES);
    for (int a = 0; a < m_ActiveCount; ++a)
    {
        dtCrowdAgent& agent = *m_ActiveAgents[a];
        if (agent.state != DT_CROWDAGENT_STATE_OFFMESH)
        {
            agent.corridor.movePosition(agent.position, m_Query, getAgentFilter(getAgentIndex(&agent)));
            dtVcopy(agent.position, agent.corridor.getPos());
        }
    }
    for (int a = 0; a < m_ActiveCount; ++a)
        moveOverOffMeshLink(*m_ActiveAgents[a], getAgentIndex(m_ActiveAgents[a]), dt);
    for (int a = 0; a < m_ActiveCount; ++a)
    {
        dtCrowdAgent& agent = *m_ActiveAgents[a];
        float moved[3];
        dtVsub(moved, agent.position, agent.outputVelocity);
        dtVscale(agent.outputVelocity, moved, 1.0f / dt);
    }
    stopTimer(DT_TIMER_CROWD_STEERING_AND_MOVES);
}
