#pragma once

// The light manager: the level's enabled lights in registration order, the
// main directional light, the lights culled for the current camera, and the
// per-object light choice of the forward and vertex-lit loops (pixel lights,
// four vertex lights and a spherical-harmonics remainder).

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/LinkedList.h"
#include "Runtime/Utilities/dynamic_array.h"

class Light;
class MemoryBlock;
struct ShadowCullData;

// One light as culled for the current camera.
struct ActiveLight
{
    Light* light;
    bool visible;
    // Along the camera's forward axis; minus infinity for directional lights.
    float viewPlaneDistance;
    AABB bounds;
};

struct LightImportance
{
    Light* light;
    float importance;
    bool visible;
};

inline constexpr int kSHCoefficientFloats = 27;
inline constexpr int kMaxForwardVertexLights = 4;

// A header followed by pixelLightCount + vertexLightCount light pointers
// (the pixel lights first) in the render loop's light-data block.
struct ForwardLightsBlock
{
    // Coefficient k of channel c at 3k + c.
    float sh[kSHCoefficientFloats];
    const Light* mainLight;
    int pixelLightCount;
    int vertexLightCount;
    float lastPixelLightFade;
    float lastVertexLightFade;

    const Light* const* GetLights() const { return reinterpret_cast<const Light* const*>(this + 1); }
};

// A count followed by that many light pointers.
struct alignas(alignof(void*)) VertexLightsBlock
{
    int lightCount;
    const Light* const* GetLights() const { return reinterpret_cast<const Light* const*>(this + 1); }
};

// What the per-object set-up reads of one drawn object: the transform info
// of its visible node and what its renderer says about light probes.
struct ObjectLightingInfo
{
    Matrix4x4f worldMatrix;
    AABB worldAABB;
    AABB localAABB;
    float inverseScale = 1.0f;
    int layer = 0;
    // Light probes apply: not an intermediate renderer, and its m_UseLightProbes is set.
    bool useLightProbes = false;
    Vector3f lightProbePosition;
    // The renderer's remembered light-probe cell; null when it has none.
    int* lightProbeCell = nullptr;
};

class LightManager
{
public:
    LightManager() = default;
    LightManager(const LightManager&) = delete;
    LightManager& operator=(const LightManager&) = delete;

    void AddLight(Light& light);
    void RemoveLight(Light& light);
    void ConsiderMainLight(Light& light);
    void RecomputeMainLight();
    Light* GetMainLight() const { return m_MainLight; }
    List<Light>& GetAllLights() { return m_Lights; }

    // The dispatch brackets a camera's loops with these. The asynchronous
    // request of the lighting pre-pass is culled at once as well: that path
    // never runs on the ES devices.
    void StartCullLights(const ShadowCullData& cullData, bool asynchronous);
    void CullLights(const ShadowCullData& cullData, dynamic_array<ActiveLight>& outLights) const;
    void EndCullLights();
    const dynamic_array<ActiveLight>& GetActiveLights() const { return m_ActiveLights; }

    // Appends a LightImportance per light that touches the object to the
    // scratch block, sorted by importance (highest first); returns the count.
    int GatherObjectLights(const AABB& worldAABB, const AABB& localAABB, const Matrix4x4f& objectMatrix,
                           float inverseScale, uint32_t layerMask, MemoryBlock& scratch, bool skipMixedLights) const;

    // Appends the object's ForwardLightsBlock to the light-data block.
    void SetupForwardObjectLights(const ObjectLightingInfo& object, bool lightmapped, bool dualLightmaps,
                                  bool vertexLitFallback, int pixelLightLimit, bool noAddPass,
                                  const ColorRGBAf& ambient, MemoryBlock& lightData, MemoryBlock& scratch) const;
    // Appends and returns the object's VertexLightsBlock; the address holds
    // until the next reservation in the block.
    const VertexLightsBlock* SetupVertexLitObjectLights(const ObjectLightingInfo& object, bool lightmapped,
                                                        MemoryBlock& lightData, MemoryBlock& scratch) const;

private:
    List<Light> m_Lights;
    dynamic_array<ActiveLight> m_ActiveLights;
    Light* m_MainLight = nullptr;
    float m_MainLightBrightness = 0.0f;
    bool m_CullingStarted = false;
    bool m_CulledAsJob = false;
    bool m_CullingDone = false;
};

// The fade of record i against its neighbours; false (no fade) at either
// end of the list or across a render-mode gap.
bool LightFadeFraction(const LightImportance* records, int count, int index, float& outFade);
