#include "External/NavMeshLib/Crowd/Include/NavPathQueue.h"

#include <cstring>

#include "External/NavMeshLib/Core/Include/NavAlloc.h"
#include "External/NavMeshLib/Core/Include/NavMath.h"

dtPathQueue::~dtPathQueue()
{
    purge();
}

void dtPathQueue::purge()
{
    dtFreeNavMeshQuery(m_NavQuery);
    m_NavQuery = nullptr;
    for (PathQuery& slot : m_Queue)
    {
        dtFree(slot.path);
        slot.path = nullptr;
        slot.ref = DT_PATHQ_INVALID;
    }
}

bool dtPathQueue::init(int maxPathSize, int maxSearchNodes, const dtNavMesh* mesh)
{
    purge();
    m_NavQuery = dtAllocNavMeshQuery();
    if (m_NavQuery == nullptr || dtStatusFailed(m_NavQuery->init(mesh, maxSearchNodes)))
        return false;
    m_MaxPathSize = maxPathSize;
    for (PathQuery& slot : m_Queue)
    {
        slot.ref = DT_PATHQ_INVALID;
        slot.status = 0;
        slot.path = static_cast<dtPolyRef*>(dtAlloc(sizeof(dtPolyRef) * static_cast<size_t>(maxPathSize)));
        if (slot.path == nullptr)
            return false;
    }
    m_QueueHead = 0;
    return true;
}

dtPathQueueRef dtPathQueue::request(dtPolyRef startRef, dtPolyRef endRef, const float* startPos,
                                    const float* endPos, const dtQueryFilter* filter)
{
    for (PathQuery& slot : m_Queue)
    {
        if (slot.ref != DT_PATHQ_INVALID || slot.path == nullptr)
            continue;
        slot.ref = m_NextHandle++;
        if (m_NextHandle == DT_PATHQ_INVALID)
            m_NextHandle = 1;
        dtVcopy(slot.startPos, startPos);
        dtVcopy(slot.endPos, endPos);
        slot.startRef = startRef;
        slot.endRef = endRef;
        slot.filter = filter;
        slot.status = 0;
        slot.pathCount = 0;
        slot.keepAlive = 0;
        return slot.ref;
    }
    return DT_PATHQ_INVALID;
}

void dtPathQueue::update(int maxIterations)
{
    if (m_NavQuery == nullptr)
        return;
    int budget = maxIterations;
    for (int i = 0; i < kMaxQueue; ++i)
    {
        PathQuery& slot = m_Queue[m_QueueHead % kMaxQueue];
        if (slot.ref == DT_PATHQ_INVALID)
        {
            ++m_QueueHead;
            continue;
        }
        if (dtStatusSucceed(slot.status) || dtStatusFailed(slot.status))
        {
            if (++slot.keepAlive > kMaxKeepAlive)
            {
                slot.ref = DT_PATHQ_INVALID;
                slot.status = 0;
            }
            ++m_QueueHead;
            continue;
        }
        if (slot.status == 0)
            slot.status =
                m_NavQuery->initSlicedFindPath(slot.startRef, slot.endRef, slot.startPos, slot.endPos, slot.filter);
        if (dtStatusInProgress(slot.status))
        {
            int iterations = 0;
            slot.status = m_NavQuery->updateSlicedFindPath(budget, &iterations);
            budget -= iterations;
        }
        if (dtStatusSucceed(slot.status))
            slot.status = m_NavQuery->finalizeSlicedFindPath(slot.path, &slot.pathCount, m_MaxPathSize);
        if (budget <= 0)
            break;
        ++m_QueueHead;
    }
}

dtPathQueue::PathQuery* dtPathQueue::slotOf(dtPathQueueRef ref)
{
    if (ref == DT_PATHQ_INVALID)
        return nullptr;
    for (PathQuery& slot : m_Queue)
        if (slot.ref == ref)
            return &slot;
    return nullptr;
}

const dtPathQueue::PathQuery* dtPathQueue::slotOf(dtPathQueueRef ref) const
{
    return const_cast<dtPathQueue*>(this)->slotOf(ref);
}

dtStatus dtPathQueue::getRequestStatus(dtPathQueueRef ref) const
{
    const PathQuery* slot = slotOf(ref);
    return slot != nullptr ? slot->status : DT_FAILURE;
}

dtStatus dtPathQueue::getPathResult(dtPathQueueRef ref, dtPolyRef* path, int* pathCount, int maxPath)
{
    PathQuery* slot = slotOf(ref);
    if (slot == nullptr)
        return DT_FAILURE;
    slot->ref = DT_PATHQ_INVALID;
    slot->status = 0;
    const int count = dtMin(slot->pathCount, maxPath);
    if (count > 0)
        std::memcpy(path, slot->path, sizeof(dtPolyRef) * static_cast<size_t>(count));
    *pathCount = count;
    return DT_SUCCESS;
}

void dtPathQueue::cancelAll()
{
    for (PathQuery& slot : m_Queue)
    {
        slot.ref = DT_PATHQ_INVALID;
        slot.status = 0;
    }
}
