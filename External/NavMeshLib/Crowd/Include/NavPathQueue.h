#pragma once

#include <cstdint>

#include "External/NavMeshLib/Core/Include/NavMeshQuery.h"

using dtPathQueueRef = uint32_t;
inline constexpr dtPathQueueRef DT_PATHQ_INVALID = 0;

// Runs the crowd's long path searches a slice at a time on a query of its own,
// at most eight at once, within an iteration budget per update. A finished
// result waits a few updates to be collected and is then dropped, so a slot
// whose requester went away does not stay taken.
class dtPathQueue
{
public:
    static constexpr int kMaxQueue = 8;
    // Updates a finished result survives without being collected.
    static constexpr int kMaxKeepAlive = 2;

    dtPathQueue() = default;
    ~dtPathQueue();
    dtPathQueue(const dtPathQueue&) = delete;
    dtPathQueue& operator=(const dtPathQueue&) = delete;

    bool init(int maxPathSize, int maxSearchNodes, const dtNavMesh* mesh);
    // 0 when every slot is taken. The filter must stay alive while the search runs.
    dtPathQueueRef request(dtPolyRef startRef, dtPolyRef endRef, const float* startPos, const float* endPos,
                           const dtQueryFilter* filter);
    void update(int maxIterations);
    // Failure for a handle no slot holds.
    dtStatus getRequestStatus(dtPathQueueRef ref) const;
    // Frees the slot; failure for a handle no slot holds.
    dtStatus getPathResult(dtPathQueueRef ref, dtPolyRef* path, int* pathCount, int maxPath);
    // Drops every request and search, for when the filters they point at move.
    void cancelAll();

    const dtNavMeshQuery* getNavQuery() const { return m_NavQuery; }

private:
    struct PathQuery
    {
        dtPathQueueRef ref = DT_PATHQ_INVALID;
        float startPos[3] = {0, 0, 0};
        float endPos[3] = {0, 0, 0};
        dtPolyRef startRef = 0;
        dtPolyRef endRef = 0;
        dtPolyRef* path = nullptr;
        int pathCount = 0;
        dtStatus status = 0;
        int keepAlive = 0;
        const dtQueryFilter* filter = nullptr;
    };

    void purge();
    PathQuery* slotOf(dtPathQueueRef ref);
    const PathQuery* slotOf(dtPathQueueRef ref) const;

    PathQuery m_Queue[kMaxQueue];
    dtPathQueueRef m_NextHandle = 1;
    int m_MaxPathSize = 0;
    int m_QueueHead = 0;
    dtNavMeshQuery* m_NavQuery = nullptr;
};
