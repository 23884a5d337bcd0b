#pragma once

// What remains of shadows on this platform: the per-camera culling record
// that the light culling reads, the no-shadows keyword state every render
// loop leaves behind, and the spot-light cone corners.

#include "Runtime/Camera/ProjectionPlanes.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

class Camera;
class Light;

struct ShadowCullData
{
    const Camera* camera = nullptr;
    Matrix4x4f clipToWorld;
    Matrix4x4f worldToClip;
    Vector3f cameraPosition;
    Vector3f viewDirection;
    float viewWidth = 0.0f;
    float viewHeight = 0.0f;
    float layerCullDistances[32] = {};  // per layer; 0 = the far clip
    bool sphericalLayerCulling = false;
    float farPlaneBase = 0.0f;
    Plane cameraCullPlanes[kPlaneFrustumCount];
    Plane shadowCullPlanes[kPlaneFrustumCount];
    Vector3f shadowFadeCenter;
    float shadowFadeRadius = 1e15f;
    float shadowFadeRadiusSquared = 1e30f;
    bool shadowFadeValid = false;
    float shadowDistance = 0.0f;
    float projectionNear = 0.0f;
    float projectionFar = 0.0f;
    float shadowFarRatio = 0.0f;
};

// "SHADOWS_OFF" set, the six other shadow keywords cleared.
void SetNoShadowKeywords();

// The apex (point 0) and the four far corners of the light's cone.
void SpotLightFrustumCorners(const Light& light, const Matrix4x4f& localToWorld, Vector3f outPoints[5]);
