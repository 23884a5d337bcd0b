#include "Runtime/Camera/Matrices/ScreenProjection.h"

#include "Runtime/Geometry/ProjectionPlanes.h"

#include <cmath>

namespace
{
// The camera looks down its negative z axis.
float DepthOf(const Vector3f& point, const Matrix4x4f& cameraToWorld)
{
    return -Dot(cameraToWorld.GetAxisZ(), point - cameraToWorld.GetPosition());
}

bool IsProjective(const Matrix4x4f& m)
{
    return m[3] != 0.0f || m[7] != 0.0f || m[11] != 0.0f || m[15] != 1.0f;
}
}

bool ProjectPoint(const Vector3f& point, const Matrix4x4f& worldToClip, const Matrix4x4f& cameraToWorld,
                  const RectInt& rect, Vector3f& screenPoint)
{
    Vector3f clip;
    if (!PerspectiveMultiplyPoint3(worldToClip, point, clip))
    {
        screenPoint = Vector3f(0.0f, 0.0f, 0.0f);
        return false;
    }
    screenPoint = Vector3f(rect.x + (clip.x + 1.0f) * rect.width * 0.5f,
                           rect.y + (clip.y + 1.0f) * rect.height * 0.5f,
                           DepthOf(point, cameraToWorld));
    return true;
}

bool UnprojectPoint(const Vector3f& screenPoint, const Matrix4x4f& cameraToWorld, const Matrix4x4f& clipToWorld,
                    const RectInt& rect, Vector3f& worldPoint)
{
    const Vector3f clip((screenPoint.x - rect.x) * 2.0f / rect.width - 1.0f,
                        (screenPoint.y - rect.y) * 2.0f / rect.height - 1.0f,
                        0.95f);
    Vector3f onPlane;
    worldPoint = Vector3f(0.0f, 0.0f, 0.0f);
    if (!PerspectiveMultiplyPoint3(clipToWorld, clip, onPlane))
        return false;
    const float depth = DepthOf(onPlane, cameraToWorld);
    if (std::fabs(depth) < 1.0e-6f)
        return false;
    const Vector3f cameraPosition = cameraToWorld.GetPosition();
    if (IsProjective(clipToWorld))
        worldPoint = cameraPosition + (onPlane - cameraPosition) * (screenPoint.z / depth);
    else
        worldPoint = onPlane + cameraToWorld.GetAxisZ() * (depth - screenPoint.z);
    return true;
}
