#include "External/NavMeshLib/Crowd/Include/NavLocalBoundary.h"

#include <cfloat>

#include "External/NavMeshLib/Core/Include/NavMath.h"

void dtLocalBoundary::reset()
{
    dtVset(m_Center, FLT_MAX, FLT_MAX, FLT_MAX);
    m_SegmentCount = 0;
}

void dtLocalBoundary::addSegment(float distanceSqr, const float* segment, uint8_t border)
{
    int slot = 0;
    if (m_SegmentCount > 0)
    {
        if (distanceSqr >= m_Segments[m_SegmentCount - 1].distanceSqr)
        {
            if (m_SegmentCount >= kMaxSegments)
                return;
            slot = m_SegmentCount;
        }
        else
        {
            while (slot < m_SegmentCount && m_Segments[slot].distanceSqr < distanceSqr)
                ++slot;
            for (int i = dtMin(m_SegmentCount, kMaxSegments - 1); i > slot; --i)
                m_Segments[i] = m_Segments[i - 1];
        }
    }
    Segment& stored = m_Segments[slot];
    dtVcopy(stored.start, segment);
    dtVcopy(stored.end, segment + 3);
    stored.distanceSqr = distanceSqr;
    stored.border = border;
    m_SegmentCount = dtMin(m_SegmentCount + 1, kMaxSegments);
}

void dtLocalBoundary::update(dtPolyRef ref, const float* position, float range, const dtNavMeshQuery* query,
                             const dtQueryFilter* filter)
{
    if (ref == 0)
    {
        reset();
        return;
    }
    constexpr int kMaxPolygons = 16;
    constexpr int kMaxWallSegments = 18;
    dtVcopy(m_Center, position);
    m_SegmentCount = 0;
    dtPolyRef polygons[kMaxPolygons];
    int polygonCount = 0;
    query->findLocalNeighbourhood(ref, position, range, filter, polygons, nullptr, &polygonCount, kMaxPolygons);
    const float rangeSqr = dtSqr(range);
    for (int p = 0; p < polygonCount; ++p)
    {
        float segments[kMaxWallSegments * 6];
        dtPolyRef neighbours[kMaxWallSegments];
        int segmentCount = 0;
        query->getPolyWallSegments(polygons[p], filter, segments, neighbours, &segmentCount, kMaxWallSegments);
        for (int s = 0; s < segmentCount; ++s)
        {
            if (neighbours[s] != 0 && query->passesFilter(neighbours[s], filter))
                continue;
            const float* segment = &segments[s * 6];
            float t = 0;
            const float distanceSqr = dtDistancePtSegSqr2D(position, segment, segment + 3, t);
            if (distanceSqr <= rangeSqr)
                addSegment(distanceSqr, segment, neighbours[s] == 0 ? 1 : 0);
        }
    }
}
