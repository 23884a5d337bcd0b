#pragma once

// What remains of shadows on this platform: the per-camera culling record
// that the light culling reads, the no-shadows keyword state every render
// loop leaves behind, and the spot-light cone corners.

#include "Runtime/Geometry/ProjectionPlanes.h"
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

// What the cull record needs of a camera; the camera fills it (its world
// position is passed on its own).
struct ShadowCullCamera
{
    const Camera* camera = nullptr;
    Matrix4x4f worldToClip;    // the camera's projection × world-to-camera
    Matrix4x4f worldToCamera;
    Matrix4x4f cameraToWorld;
    bool implicitWorldToCamera = true;
    float viewWidth = 0.0f;    // pixel viewport
    float viewHeight = 0.0f;
    float projectionNear = 0.0f;  // near and far of the projection in use
    float projectionFar = 0.0f;
    float nearClip = 0.3f;     // the camera's own settings, for the standard projection
    float farClip = 1000.0f;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float aspect = 1.0f;
    bool orthographic = false;
    float layerCullDistances[32] = {};
    bool sphericalLayerCulling = false;
};

// The smaller of the current quality level's shadow distance and the far clip.
float GetShadowDistance(float farClip);

// The stable-fit fade sphere; false (outputs untouched) when the quality
// level's shadow projection is 0.
bool ComputeShadowFadeSphere(const Vector3f& cameraPosition, const Matrix4x4f& cameraToWorld, float fieldOfView,
                             float farClip, Vector3f& outCenter, float& outRadius);

void ComputeShadowCullData(const ShadowCullCamera& camera, const Vector3f& cameraPosition, ShadowCullData& out);

// "SHADOWS_OFF" set, the six other shadow keywords cleared.
void SetNoShadowKeywords();

// The apex (point 0) and the four far corners of the light's cone.
void SpotLightFrustumCorners(const Light& light, const Matrix4x4f& localToWorld, Vector3f outPoints[5]);
