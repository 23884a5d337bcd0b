#pragma once
// Which part of the camera image a target covers: the six planes of the
// camera's viewing volume, the target outline clipped against the near
// plane in 3D, and the projected outline clipped against the image
// rectangle in 2D.

#include "ZEDI/Features/KitCameraModel.h"
#include "ZEDI/Features/KitRotation.h"

#include <cstdint>
#include <vector>

struct KitVec2f
{
    float x, y;
};

// Inside when n . p - d >= 0.
struct KitPlanef
{
    KitVec3f n;
    float d;

    float Distance(const KitVec3f& p) const { return n.x * p.x + n.y * p.y + n.z * p.z - d; }
};

// Near, far, left (column 0), right (column width), bottom (row height), top (row 0).
struct ViewFrustum
{
    KitPlanef planes[6];
};

// Closed: the last vertex connects back to the first. The tag travels with it.
struct Polygon2f
{
    std::vector<KitVec2f> vertices;
    uint32_t tag = 0;
};

// cameraPose places the camera in the working frame (camera point p lies at
// R p + t); the planes are expressed in the working frame.
void BuildViewFrustumPlanes(ViewFrustum* out, const KitCameraModel& camera, const KitPose34f& cameraPose,
                            float nearDistance, float farDistance);

enum ClipState : int32_t { kClipRejected = 0, kClipInside = 1, kClipMoved = 2 };

ClipState ClipSegmentToPlane(const KitPlanef& plane, const KitVec3f& a, const KitVec3f& b, KitVec3f* outA,
                             KitVec3f* outB);

// The outline's segments clipped against the near plane, the closing one
// (last to first) included when the outline has three points or more, so an
// outline wholly in front comes back with all its corners. A moved segment
// gives both its ends, so a point may come twice. A single point is kept
// only when inside all six planes.
void ClipPolylineToNearPlane(const ViewFrustum& frustum, const std::vector<KitVec3f>& in, std::vector<KitVec3f>* out);

// Sutherland-Hodgman against the rectangle with strict inside tests; true
// when the result has a vertex.
bool ClipPolygonToRect(Polygon2f* out, const Polygon2f& in, KitVec2f minimum, KitVec2f maximum);
