#pragma once

#include "External/NavMeshLib/Core/Include/NavNode.h"
#include "External/NavMeshLib/Core/Include/NavStatus.h"

// Ground height under a position on a polygon, from a source finer than the polygons.
class dtHeightQuery
{
public:
    virtual ~dtHeightQuery() = default;
    virtual dtStatus getHeight(dtPolyRef ref, const float* pos, float* height) const = 0;
};
