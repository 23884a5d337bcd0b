#pragma once

// HeightMeshQuery: the ground height under an agent, finer than the flat
// navigation polygons. It takes the polygon's detail triangles and the level's
// terrains, searching from a little above the position so that an agent
// standing slightly below the ground still finds it.

#include <vector>

#include "External/NavMeshLib/Core/Include/NavHeightQuery.h"
#include "External/NavMeshLib/Core/Include/NavMeshQuery.h"

struct HeightmapData;

class HeightMeshQuery : public dtHeightQuery
{
public:
    HeightMeshQuery() = default;
    ~HeightMeshQuery() override = default;

    // The heightmaps may be null: no terrains. The search starts walkable climb x 1.05 above the position.
    void SetUp(const dtNavMeshQuery* query, const std::vector<HeightmapData>* heightmaps, float walkableClimb);

    // Success with the height nearer the raised position, the terrain's on a tie; failure with the position's own y.
    dtStatus getHeight(dtPolyRef ref, const float* pos, float* height) const override;

    float GetVerticalOffset() const { return m_VerticalOffset; }

private:
    bool getHeightOnDetailMesh(dtPolyRef ref, const float* pos, float& height) const;
    // The highest terrain surface below the raised position.
    bool getHeightOnTerrains(const float* pos, float& height) const;

    const dtNavMeshQuery* m_Query = nullptr;
    const std::vector<HeightmapData>* m_Heightmaps = nullptr;
    float m_VerticalOffset = 0;
};
