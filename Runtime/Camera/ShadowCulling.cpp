#include "Runtime/Camera/ShadowCulling.h"

#include "Runtime/Camera/Light.h"
#include "Runtime/Shaders/ShaderKeywords.h"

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
