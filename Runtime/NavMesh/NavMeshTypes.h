#pragma once

// Records the navigation queries exchange with scripts.

#include <cstdint>

#include "External/NavMeshLib/Core/Include/NavNode.h"
#include "Runtime/Math/Vector3.h"

struct NavMeshHit
{
    Vector3f position;
    Vector3f normal;
    float distance;
    // The flags of the polygon that was hit or found.
    uint32_t mask;
    uint32_t hit;
};
static_assert(sizeof(NavMeshHit) == 36);

enum NavMeshPathStatus : int32_t
{
    kPathComplete = 0,
    kPathPartial = 1,
    kPathInvalid = 2,
};

struct NavMeshPathData
{
    static constexpr int kMaxPolygons = 256;

    // The mesh's link-state version when the path was computed.
    uint32_t timeStamp = 0;
    int32_t status = kPathInvalid;
    dtPolyRef polygons[kMaxPolygons] = {};
    int32_t polygonCount = 0;
    Vector3f sourcePosition = {0, 0, 0};
    Vector3f targetPosition = {0, 0, 0};
};

// The link an agent is crossing, as scripts read it; all zero off a link.
struct OffMeshLinkData
{
    int32_t valid = 0;
    int32_t activated = 0;
    // The owning link component, 0 when the link has none.
    int32_t instanceID = 0;
    int32_t linkType = 0;
    Vector3f startPosition = {0, 0, 0};
    Vector3f endPosition = {0, 0, 0};
};
static_assert(sizeof(OffMeshLinkData) == 40);
