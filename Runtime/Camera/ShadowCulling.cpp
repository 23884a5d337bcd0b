#include "Runtime/Camera/ShadowCulling.h"

#include <algorithm>

#include "Runtime/Camera/Light.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/Language/ShaderKeywords.h"

void SetNoShadowKeywords()
{
    static const int kShadowKeywords[] = {
        GetOrCreateShaderKeyword("SHADOWS_DEPTH"),  GetOrCreateShaderKeyword("SHADOWS_SCREEN"),
        GetOrCreateShaderKeyword("SHADOWS_CUBE"),   GetOrCreateShaderKeyword("SHADOWS_SOFT"),
        GetOrCreateShaderKeyword("SHADOWS_SPLIT_SPHERES"), GetOrCreateShaderKeyword("SHADOWS_NATIVE")};
    static const int kShadowsOff = GetOrCreateShaderKeyword("SHADOWS_OFF");
    EnableShaderKeyword(kShadowsOff);
    for (int keyword : kShadowKeywords)
        DisableShaderKeyword(keyword);
}

void SpotLightFrustumCorners(const Light& light, const Matrix4x4f& localToWorld, Vector3f outPoints[5])
{
    const float range = light.GetRange();
    const float t = range / light.GetCotanHalfSpotAngle();
    outPoints[0] = localToWorld.GetPosition();
    outPoints[1] = localToWorld.MultiplyPoint3(Vector3f(-t, -t, range));
    outPoints[2] = localToWorld.MultiplyPoint3(Vector3f(t, -t, range));
    outPoints[3] = localToWorld.MultiplyPoint3(Vector3f(t, t, range));
    outPoints[4] = localToWorld.MultiplyPoint3(Vector3f(-t, t, range));
}

float GetShadowDistance(float farClip)
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    const float distance = quality != nullptr ? quality->GetShadowDistance() : 0.0f;
    return std::min(distance, farClip);
}

bool ComputeShadowFadeSphere(const Vector3f& cameraPosition, const Matrix4x4f& cameraToWorld, float fieldOfView,
                             float farClip, Vector3f& outCenter, float& outRadius)
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    if (quality == nullptr || quality->GetCurrent().shadowProjection == 0)
        return false;
    const float distance = GetShadowDistance(farClip);
    const float f = std::clamp(1.0f - fieldOfView / 180.0f, 0.0f, 1.0f) * 0.4f;
    outCenter = cameraPosition + cameraToWorld.MultiplyVector3(Vector3f(0.0f, 0.0f, -f * distance));
    outRadius = distance * (1.0f - f);
    return true;
}

namespace
{
// True when the four side edges of the clip box run out from the camera
// position the way a plain perspective projection's do.
bool IsPlainPerspective(const Matrix4x4f& clipToWorld, const Vector3f& position, float nearDistance, float farDistance)
{
    static const float kCorners[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    for (const auto& corner : kCorners)
    {
        Vector3f nearCorner, farCorner;
        PerspectiveMultiplyPoint3(clipToWorld, Vector3f(corner[0], corner[1], -1.0f), nearCorner);
        PerspectiveMultiplyPoint3(clipToWorld, Vector3f(corner[0], corner[1], 1.0f), farCorner);
        const Vector3f expected = position + (nearCorner - position) * (farDistance / nearDistance);
        if (SqrMagnitude(expected - farCorner) > 0.01f * SqrMagnitude(farCorner - nearCorner))
            return false;
    }
    return true;
}

Matrix4x4f StandardWorldToClip(const ShadowCullCamera& camera)
{
    Matrix4x4f projection;
    if (camera.orthographic)
        projection.SetOrtho(-camera.orthographicSize * camera.aspect, camera.orthographicSize * camera.aspect,
                            -camera.orthographicSize, camera.orthographicSize, camera.nearClip, camera.farClip);
    else
        projection.SetPerspective(camera.fieldOfView, camera.aspect, camera.nearClip, camera.farClip);
    return projection * camera.worldToCamera;
}

// The camera's frustum planes with the far plane at farDistance beyond base.
void CullPlanes(const Plane extracted[kPlaneFrustumCount], const Vector3f& forward, const Vector3f& position,
                float nearClip, bool implicitWorldToCamera, float base, float farDistance,
                Plane outPlanes[kPlaneFrustumCount])
{
    std::copy(extracted, extracted + kPlaneFrustumCount, outPlanes);
    outPlanes[kPlaneFrustumNear] = Plane(forward.x, forward.y, forward.z, -Dot(forward, position) - nearClip);
    const Vector3f farNormal = implicitWorldToCamera ? -forward : extracted[kPlaneFrustumFar].GetNormal();
    outPlanes[kPlaneFrustumFar] = Plane(farNormal.x, farNormal.y, farNormal.z, base + farDistance);
}
} // namespace

void ComputeShadowCullData(const ShadowCullCamera& camera, const Vector3f& cameraPosition, ShadowCullData& out)
{
    out.camera = camera.camera;
    out.shadowDistance = GetShadowDistance(camera.farClip);
    out.cameraPosition = cameraPosition;
    out.viewDirection = -camera.cameraToWorld.GetAxisZ();
    out.viewWidth = camera.viewWidth;
    out.viewHeight = camera.viewHeight;
    out.projectionNear = camera.projectionNear;
    out.projectionFar = camera.projectionFar;
    out.shadowFarRatio = camera.projectionFar != 0.0f ? out.shadowDistance / camera.projectionFar : 0.0f;

    out.worldToClip = camera.worldToClip;
    Matrix4x4f::InvertWithPivoting(out.worldToClip, out.clipToWorld);
    if (!IsPlainPerspective(out.clipToWorld, cameraPosition, camera.projectionNear, camera.projectionFar))
    {
        out.worldToClip = StandardWorldToClip(camera);
        Matrix4x4f::InvertWithPivoting(out.worldToClip, out.clipToWorld);
    }

    Plane extracted[kPlaneFrustumCount];
    ExtractProjectionPlanes(out.worldToClip, extracted);
    const Vector3f forward = out.viewDirection;
    const Vector3f position = camera.cameraToWorld.GetPosition();
    out.farPlaneBase = camera.implicitWorldToCamera ? Dot(forward, position)
                                                    : extracted[kPlaneFrustumFar].d - camera.farClip;
    CullPlanes(extracted, forward, position, camera.nearClip, camera.implicitWorldToCamera, out.farPlaneBase,
               out.shadowDistance, out.shadowCullPlanes);
    CullPlanes(extracted, forward, position, camera.nearClip, camera.implicitWorldToCamera, out.farPlaneBase,
               camera.farClip, out.cameraCullPlanes);

    out.shadowFadeCenter = Vector3f(0.0f, 0.0f, 0.0f);
    out.shadowFadeRadius = 1e15f;
    out.shadowFadeValid = ComputeShadowFadeSphere(cameraPosition, camera.cameraToWorld, camera.fieldOfView,
                                                  camera.farClip, out.shadowFadeCenter, out.shadowFadeRadius);
    out.shadowFadeRadiusSquared = out.shadowFadeRadius * out.shadowFadeRadius;

    std::copy(camera.layerCullDistances, camera.layerCullDistances + 32, out.layerCullDistances);
    out.sphericalLayerCulling = camera.sphericalLayerCulling;
}
