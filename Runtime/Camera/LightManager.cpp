#include "Runtime/Camera/LightManager.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/LightSetup.h"
#include "Runtime/Camera/MemoryBlock.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace
{
const float kRenderModeImportanceBias[] = {0.0f, 1000.0f, -1000.0f};
const int kMaxVertexLitLights = 8;
// Ambient into SH coefficient 0: sqrt(4 pi).
const float kAmbientToSH = 3.5449078f;

float Luminance(const ColorRGBAf& color)
{
    return 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
}

float MainLightBrightness(const Light& light)
{
    if (light.GetType() != kLightTypeDirectional || light.GetRenderMode() == kLightRenderModeForceVertex ||
        light.GetLightmappingMode() == 2)
        return 0.0f;
    const float brightness = Luminance(light.GetColor()) * light.GetIntensity();
    return light.GetShadows() != 0 ? brightness * 16.0f : brightness;
}

float RenderModeBias(int renderMode)
{
    return renderMode >= 0 && renderMode < 3 ? kRenderModeImportanceBias[renderMode] : 0.0f;
}

bool LightTouchesObject(const ActiveLight& active, const AABB& worldAABB, const AABB& localAABB,
                        const Matrix4x4f& objectMatrix, float inverseScale)
{
    const Light& light = *active.light;
    if (light.GetType() == kLightTypeSpot)
    {
        if (!IntersectAABBAABB(worldAABB, active.bounds))
            return false;
        const float range = light.GetRange();
        Matrix4x4f projection;
        projection.SetPerspectiveFromCotangent(light.GetCotanHalfSpotAngle(), std::max(range * 0.00001f, 0.0001f),
                                               range);
        Matrix4x4f flipZ;
        flipZ.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
        const Matrix4x4f objectToClip = projection * flipZ * light.GetWorldToLocalMatrix() * objectMatrix;
        Plane planes[kPlaneFrustumCount];
        ExtractProjectionPlanes(objectToClip, planes);
        return TestAABBAgainstFrustum(localAABB, planes);
    }
    if (light.GetType() == kLightTypePoint)
    {
        if (!IntersectAABBAABB(worldAABB, active.bounds))
            return false;
        const Vector3f offset = light.GetWorldPosition() - objectMatrix.GetPosition();
        const Vector3f local = Vector3f(Dot(offset, objectMatrix.GetAxisX()), Dot(offset, objectMatrix.GetAxisY()),
                                        Dot(offset, objectMatrix.GetAxisZ())) *
                               (inverseScale * inverseScale);
        return IntersectAABBSphere(localAABB, Sphere(local, light.GetRange() * inverseScale));
    }
    return true;
}

float LightImportanceFor(const Light& light, const AABB& worldAABB)
{
    float importance = Luminance(light.GetColor()) * light.GetIntensity();
    if (light.GetType() == kLightTypeDirectional)
    {
        if (light.GetShadows() != 0)
            importance *= 16.0f;
    }
    else
        importance *= light.AttenuationAt(SqrMagnitude(worldAABB.GetCenter() - light.GetWorldPosition()));
    return importance + RenderModeBias(light.GetRenderMode());
}

void AppendLight(MemoryBlock& block, const Light* light)
{
    *static_cast<const Light**>(block.Reserve(sizeof(const Light*))) = light;
}
} // namespace

void LightManager::AddLight(Light& light)
{
    m_Lights.push_back(light.GetListNode());
    ConsiderMainLight(light);
}

void LightManager::RemoveLight(Light& light)
{
    m_Lights.erase(light.GetListNode());
    if (m_MainLight == &light)
        RecomputeMainLight();
}

void LightManager::ConsiderMainLight(Light& light)
{
    const float brightness = MainLightBrightness(light);
    if (m_MainLight == &light && brightness < m_MainLightBrightness)
    {
        RecomputeMainLight();
        return;
    }
    if (brightness > 0.0f && (m_MainLight == nullptr || brightness > m_MainLightBrightness))
    {
        m_MainLight = &light;
        m_MainLightBrightness = brightness;
    }
}

void LightManager::RecomputeMainLight()
{
    m_MainLight = nullptr;
    m_MainLightBrightness = 0.0f;
    for (ListNode<Light>& node : m_Lights)
        ConsiderMainLight(*node);
}

void LightManager::StartCullLights(const ShadowCullData& cullData, bool asynchronous)
{
    m_CullingStarted = true;
    m_CulledAsJob = asynchronous;
    CullLights(cullData, m_ActiveLights);
    m_CullingDone = true;
}

void LightManager::EndCullLights()
{
    m_CullingStarted = false;
    m_CulledAsJob = false;
    m_CullingDone = false;
    // Capacities stay from frame to frame.
    m_ActiveLights.resize_uninitialized(0);
}

void LightManager::CullLights(const ShadowCullData& cullData, dynamic_array<ActiveLight>& outLights) const
{
    outLights.resize_uninitialized(0);
    const Vector3f& viewDirection = cullData.viewDirection;
    const float viewPlaneOffset = -Dot(viewDirection, cullData.cameraPosition);
    const float infinity = std::numeric_limits<float>::infinity();
    for (ListNode<Light>& node : const_cast<List<Light>&>(m_Lights))
    {
        Light& light = *node;
        if (light.GetLightmappingMode() == 2 || light.GetCullingMask() == 0)
            continue;
        ActiveLight active;
        active.light = &light;
        if (light.GetType() == kLightTypeDirectional)
        {
            active.visible = true;
            active.viewPlaneDistance = -infinity;
            active.bounds = AABB(Vector3f::zero, Vector3f(infinity, infinity, infinity));
            outLights.push_back(active);
            continue;
        }
        if (light.GetType() != kLightTypePoint && light.GetType() != kLightTypeSpot)
            continue;
        const Vector3f& position = light.GetWorldPosition();
        float radius = light.GetRange();
        if (light.GetType() == kLightTypeSpot)
            radius *= light.GetInvCosHalfSpotAngle();
        const float distance = Dot(viewDirection, position) + viewPlaneOffset;
        active.viewPlaneDistance = distance;
        active.visible = TestSphereAgainstPlanes(position, radius, cullData.cameraCullPlanes, kPlaneFrustumCount);
        if (light.GetType() == kLightTypePoint)
            active.bounds = AABB(position, Vector3f(radius, radius, radius));
        else
        {
            Matrix4x4f localToWorld;
            Matrix4x4f::InvertAffine(light.GetWorldToLocalMatrix(), localToWorld);
            Vector3f corners[5];
            SpotLightFrustumCorners(light, localToWorld, corners);
            MinMaxBox box(corners[0], corners[0]);
            float nearest = Dot(viewDirection, corners[0]) + viewPlaneOffset;
            for (const Vector3f& corner : corners)
            {
                box.Encapsulate(corner);
                nearest = std::min(nearest, Dot(viewDirection, corner) + viewPlaneOffset);
            }
            nearest = std::max(nearest, distance - radius);
            if (cullData.projectionFar < nearest)
                active.visible = false;
            active.bounds = AABB(box);
        }
        outLights.push_back(active);
    }
}

int LightManager::GatherObjectLights(const AABB& worldAABB, const AABB& localAABB, const Matrix4x4f& objectMatrix,
                                     float inverseScale, uint32_t layerMask, MemoryBlock& scratch,
                                     bool skipMixedLights) const
{
    const size_t start = scratch.GetUsed();
    int count = 0;
    for (const ActiveLight& active : m_ActiveLights)
    {
        const Light& light = *active.light;
        if (skipMixedLights && light.GetLightmappingMode() == 1)
            continue;
        if ((layerMask & light.GetCullingMask()) == 0 || !light.IsValidToRender())
            continue;
        if (!LightTouchesObject(active, worldAABB, localAABB, objectMatrix, inverseScale))
            continue;
        auto* record = static_cast<LightImportance*>(scratch.Reserve(sizeof(LightImportance)));
        record->light = active.light;
        record->importance = LightImportanceFor(light, worldAABB);
        record->visible = active.visible;
        ++count;
    }
    LightImportance* records = scratch.At<LightImportance>(start);
    std::sort(records, records + count,
              [](const LightImportance& a, const LightImportance& b) { return a.importance > b.importance; });
    return count;
}

bool LightFadeFraction(const LightImportance* records, int count, int index, float& outFade)
{
    if (index <= 0 || index >= count - 1)
        return false;
    const float gap = records[index - 1].importance - records[index + 1].importance;
    if (gap >= 1000.0f)
        return false;
    outFade = std::clamp((records[index].importance - records[index + 1].importance) / (gap + 0.001f), 0.0f, 1.0f);
    return true;
}

void LightManager::SetupForwardObjectLights(const ObjectLightingInfo& object, bool lightmapped, bool dualLightmaps,
                                            bool vertexLitFallback, int pixelLightLimit, bool noAddPass,
                                            const ColorRGBAf& ambient, MemoryBlock& lightData,
                                            MemoryBlock& scratch) const
{
    const uint32_t layerMask = 1u << object.layer;
    LightProbes* probes = GetLightProbes();
    const bool useProbes = object.useLightProbes && probes != nullptr && probes->GetTetrahedraSize() > 0;
    const bool probeLitSingle = useProbes && !dualLightmaps;

    const size_t scratchStart = scratch.GetUsed();
    const int count = GatherObjectLights(object.worldAABB, object.localAABB, object.worldMatrix, object.inverseScale,
                                         layerMask, scratch, lightmapped || probeLitSingle);
    const LightImportance* records = scratch.At<LightImportance>(scratchStart);

    const size_t blockOffset = lightData.GetUsed();
    {
        auto* header = static_cast<ForwardLightsBlock*>(lightData.Reserve(sizeof(ForwardLightsBlock)));
        // Padding included: the render loops compare blocks byte for byte.
        std::memset(static_cast<void*>(header), 0, sizeof(ForwardLightsBlock));
        header->mainLight = nullptr;
        header->pixelLightCount = 0;
        header->vertexLightCount = 0;
        header->lastPixelLightFade = 1.0f;
        header->lastVertexLightFade = 1.0f;
    }
    auto block = [&]() { return lightData.At<ForwardLightsBlock>(blockOffset); };

    if (vertexLitFallback)
    {
        const int n = std::min({count, gGraphicsCaps.maxLights, kMaxVertexLitLights});
        for (int i = 0; i < n; ++i)
            AppendLight(lightData, records[i].light);
        block()->vertexLightCount = n;
        scratch.RestoreUsed(scratchStart);
        return;
    }

    const Light* mainLight = m_MainLight;
    if (mainLight != nullptr &&
        ((mainLight->GetCullingMask() & layerMask) == 0 || mainLight->GetCookie().GetInstanceID() != 0 ||
         (probeLitSingle && mainLight->GetLightmappingMode() == 1)))
        mainLight = nullptr;
    float sh[kSHCoefficientFloats] = {};
    sh[0] = ambient.r * kAmbientToSH;
    sh[1] = ambient.g * kAmbientToSH;
    sh[2] = ambient.b * kAmbientToSH;

    // At most four vertex lights, plus room for the split light moved in front.
    const Light* vertexLights[kMaxForwardVertexLights + 1];
    int vertexCount = 0;
    int pixelCount = 0;
    int splitIndex = -1;
    for (int j = 0; j < count; ++j)
    {
        const Light* light = records[j].light;
        const int mode = light->GetRenderMode();
        const bool realtimeOnLightmap = lightmapped && light->GetLightmappingMode() == 0;
        if (light == mainLight && !realtimeOnLightmap)
            continue;
        bool toPixelStep = true;
        if (mainLight == nullptr && light->GetType() == kLightTypeDirectional)
        {
            if (mode == kLightRenderModeForceVertex)
                toPixelStep = false;
            else if (light->GetCookie().GetInstanceID() == 0 && !realtimeOnLightmap)
            {
                mainLight = light;
                continue;
            }
        }
        if (toPixelStep &&
            (mode == kLightRenderModeForcePixel || (mode != kLightRenderModeForceVertex && pixelCount < pixelLightLimit)) &&
            !noAddPass)
        {
            if (records[j].visible)
            {
                AppendLight(lightData, light);
                ++pixelCount;
                if (mode != kLightRenderModeForcePixel && pixelCount == pixelLightLimit)
                    splitIndex = j;
            }
            continue;
        }
        if (lightmapped)
            continue;
        if (light->GetType() == kLightTypeDirectional || vertexCount == kMaxForwardVertexLights)
            AddLightToSH(object.worldAABB, object.localAABB, object.inverseScale, *light, sh, 1.0f);
        else
            vertexLights[vertexCount++] = light;
    }

    const int pixelBefore = pixelCount;
    const int vertexBefore = vertexCount;
    bool cutBack = false;
    float lastPixelFade = 1.0f;
    float fade = 1.0f;
    if (splitIndex >= 0 && LightFadeFraction(records, count, splitIndex, fade))
    {
        lastPixelFade = fade;
        if (!lightmapped)
        {
            const Light* split = records[splitIndex].light;
            if (split->GetType() == kLightTypeDirectional)
                AddLightToSH(object.worldAABB, object.localAABB, object.inverseScale, *split, sh, 1.0f - fade);
            else
            {
                std::copy_backward(vertexLights, vertexLights + vertexCount, vertexLights + vertexCount + 1);
                vertexLights[0] = split;
                if (++vertexCount > kMaxForwardVertexLights)
                {
                    vertexCount = kMaxForwardVertexLights;
                    cutBack = true;
                }
            }
        }
    }
    float lastVertexFade = 1.0f;
    if (vertexCount > 0)
    {
        const int lastVertexIndex = pixelBefore + vertexBefore - (cutBack ? 2 : 1);
        if (!LightFadeFraction(records, count, lastVertexIndex, lastVertexFade))
            lastVertexFade = 1.0f;
    }
    for (int i = 0; i < vertexCount; ++i)
        AppendLight(lightData, vertexLights[i]);

    if (useProbes)
    {
        float probeSH[kSHCoefficientFloats];
        probes->GetInterpolatedLightProbe(object.lightProbePosition, object.lightProbeCell, probeSH);
        for (int i = 0; i < kSHCoefficientFloats; ++i)
            sh[i] += probeSH[i];
    }

    ForwardLightsBlock* header = block();
    std::copy(std::begin(sh), std::end(sh), header->sh);
    header->mainLight = mainLight;
    header->pixelLightCount = pixelCount;
    header->vertexLightCount = vertexCount;
    header->lastPixelLightFade = lastPixelFade;
    header->lastVertexLightFade = lastVertexFade;
    scratch.RestoreUsed(scratchStart);
}

const VertexLightsBlock* LightManager::SetupVertexLitObjectLights(const ObjectLightingInfo& object, bool lightmapped,
                                                                  MemoryBlock& lightData, MemoryBlock& scratch) const
{
    const size_t scratchStart = scratch.GetUsed();
    const int count = GatherObjectLights(object.worldAABB, object.localAABB, object.worldMatrix, object.inverseScale,
                                         1u << object.layer, scratch, lightmapped);
    const LightImportance* records = scratch.At<LightImportance>(scratchStart);
    const int n = std::min({count, gGraphicsCaps.maxLights, kMaxVertexLitLights});
    const size_t blockOffset = lightData.GetUsed();
    auto* header = static_cast<VertexLightsBlock*>(lightData.Reserve(sizeof(VertexLightsBlock)));
    std::memset(static_cast<void*>(header), 0, sizeof(VertexLightsBlock));
    header->lightCount = n;
    for (int i = 0; i < n; ++i)
        AppendLight(lightData, records[i].light);
    scratch.RestoreUsed(scratchStart);
    return lightData.At<VertexLightsBlock>(blockOffset);
}
