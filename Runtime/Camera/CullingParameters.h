#pragma once

// What one cull works from and what it produces.

#include <cstdint>
#include <vector>

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

inline constexpr int kMaxCullingPlanes = 10;
inline constexpr int kLayerCount = 32;

enum LayerCullMode
{
    kLayerCullPlanar = 1,
    kLayerCullSpherical = 2
};

struct CullingParameters
{
    Vector3f lodPosition;
    float lodFieldOfView = 60.0f;
    float orthoSize = 0.0f;
    int cameraPixelHeight = 0;
    Plane planes[kMaxCullingPlanes];
    int planeCount = 0;
    uint32_t cullingMask = 0;
    float layerCullDistances[kLayerCount] = {};
    int layerCull = kLayerCullPlanar;
    bool isOrthographic = false;
    bool useOcclusionCulling = false;
    const uint8_t* lodMasks = nullptr;  // per LOD group, set for one scene cull
    // Set while the occlusion query's result serves the box tests.
    void* occlusionWorkMemory = nullptr;
    Matrix4x4f worldToClipMatrix;
    Vector3f position;
};

// The fade of a renderer that no LOD group fades.
inline constexpr float kNoLODFade = 0.999f;

struct VisibleNode : TransformInfo
{
    BaseRenderer* renderer = nullptr;
    float lodFade = kNoLODFade;
};

using VisibleNodes = std::vector<VisibleNode>;
class IntermediateRenderer;
using IntermediateRenderers = std::vector<IntermediateRenderer*>;
