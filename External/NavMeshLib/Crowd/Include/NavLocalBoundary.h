#pragma once

#include <cstdint>

#include "External/NavMeshLib/Core/Include/NavMeshQuery.h"

// The wall segments near an agent, nearest first, for its velocity planning.
// Portals into polygons the agent's filter refuses count as walls too.
class dtLocalBoundary
{
public:
    static constexpr int kMaxSegments = 8;
    struct Segment
    {
        float start[3];
        float end[3];
        float distanceSqr;
        // 1 for an edge without a neighbour polygon, 0 for a refused portal.
        uint8_t border;
    };

    dtLocalBoundary() { reset(); }

    void reset();
    void update(dtPolyRef ref, const float* position, float range, const dtNavMeshQuery* query,
                const dtQueryFilter* filter);
    // Kept only while it is among the eight nearest.
    void addSegment(float distanceSqr, const float* segment, uint8_t border);

    const float* getCenter() const { return m_Center; }
    int getSegmentCount() const { return m_SegmentCount; }
    const Segment& getSegment(int i) const { return m_Segments[i]; }

private:
    float m_Center[3];
    Segment m_Segments[kMaxSegments];
    int m_SegmentCount;
};
