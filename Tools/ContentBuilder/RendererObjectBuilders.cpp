#include "Tools/ContentBuilder/RendererObjectBuilders.h"

#include <algorithm>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/Projector.h"
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "Runtime/Filters/Misc/ClothRenderer.h"
#include "Runtime/Filters/Misc/LineRenderer.h"
#include "Runtime/Filters/Misc/TrailRenderer.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"

namespace
{
bool BuildCamera(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    auto& camera = static_cast<Camera&>(object);
    int64_t clearFlags = camera.GetClearFlags();
    int64_t cullingMask = camera.GetCullingMask();
    int64_t renderingPath = camera.GetRenderingPath();
    float color[4] = {camera.GetBackgroundColor().r, camera.GetBackgroundColor().g, camera.GetBackgroundColor().b,
                      camera.GetBackgroundColor().a};
    const Rectf& rect = camera.GetNormalizedViewportRect();
    float viewport[4] = {rect.x, rect.y, rect.width, rect.height};
    float nearClip = camera.GetNear(), farClip = camera.GetFar(), fieldOfView = camera.GetFov();
    float orthographicSize = camera.GetOrthographicSize(), depth = camera.GetDepth();
    bool orthographic = camera.GetOrthographic();
    if (!ReadOptionalInt(description, "clearFlags", clearFlags, error) ||
        !ReadOptionalInt(description, "cullingMask", cullingMask, error) ||
        !ReadOptionalInt(description, "renderingPath", renderingPath, error) ||
        !ReadOptionalFloats(description, "backgroundColor", color, 4, error) ||
        !ReadOptionalFloats(description, "viewport", viewport, 4, error) ||
        !ReadOptionalFloat(description, "near", nearClip, error) ||
        !ReadOptionalFloat(description, "far", farClip, error) ||
        !ReadOptionalFloat(description, "fieldOfView", fieldOfView, error) ||
        !ReadOptionalFloat(description, "orthographicSize", orthographicSize, error) ||
        !ReadOptionalFloat(description, "depth", depth, error) ||
        !ReadOptionalBool(description, "orthographic", orthographic, error))
        return false;
    camera.SetClearFlags(static_cast<int>(clearFlags));
    camera.SetCullingMask(static_cast<uint32_t>(cullingMask));
    camera.SetRenderingPath(static_cast<int>(renderingPath));
    camera.SetBackgroundColor(ColorRGBAf(color[0], color[1], color[2], color[3]));
    camera.SetNormalizedViewportRect(Rectf(viewport[0], viewport[1], viewport[2], viewport[3]));
    camera.SetNear(nearClip);
    camera.SetFar(farClip);
    camera.SetFov(fieldOfView);
    camera.SetOrthographicSize(orthographicSize);
    camera.SetOrthographic(orthographic);
    camera.SetDepth(depth);
    return true;
}

bool BuildRenderer(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                   std::string& error)
{
    auto& renderer = static_cast<Renderer&>(object);
    bool castShadows = renderer.GetCastShadows(), receiveShadows = renderer.GetReceiveShadows();
    if (!ReadOptionalBool(description, "castShadows", castShadows, error) ||
        !ReadOptionalBool(description, "receiveShadows", receiveShadows, error))
        return false;
    renderer.SetCastShadows(castShadows);
    renderer.SetReceiveShadows(receiveShadows);
    if (!description.contains("materials"))
        return true;
    if (!description["materials"].is_array())
    {
        error = "\"materials\" must be an array of references";
        return false;
    }
    renderer.SetMaterialCount(static_cast<int>(description["materials"].size()));
    int index = 0;
    for (const nlohmann::json& reference : description["materials"])
    {
        int instanceID = 0;
        if (!context.ResolveReference(reference, instanceID, error))
            return false;
        renderer.SetMaterial(PPtr<Zorvo::Material>(instanceID), index++);
    }
    return true;
}

bool BuildSkinnedMeshRenderer(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                              std::string& error)
{
    auto& renderer = static_cast<SkinnedMeshRenderer&>(object);
    int64_t quality = renderer.GetStoredQuality();
    bool updateWhenOffscreen = renderer.GetUpdateWhenOffscreen();
    if (!ReadOptionalInt(description, "quality", quality, error) ||
        !ReadOptionalBool(description, "updateWhenOffscreen", updateWhenOffscreen, error))
        return false;
    if (quality != 0 && quality != 1 && quality != 2 && quality != 4)
    {
        error = "\"quality\" must be 0, 1, 2 or 4";
        return false;
    }
    renderer.SetQuality(static_cast<int>(quality));
    renderer.SetUpdateWhenOffscreen(updateWhenOffscreen);
    int instanceID = 0;
    if (description.contains("mesh"))
    {
        if (!context.ResolveReference(description["mesh"], instanceID, error))
            return false;
        renderer.SetMesh(PPtr<Mesh>(instanceID));
    }
    if (description.contains("rootBone"))
    {
        if (!context.ResolveReference(description["rootBone"], instanceID, error))
            return false;
        renderer.SetRootBone(PPtr<Transform>(instanceID));
    }
    if (!description.contains("bones"))
        return true;
    if (!description["bones"].is_array())
    {
        error = "\"bones\" must be an array of references";
        return false;
    }
    std::vector<PPtr<Transform>> bones;
    for (const nlohmann::json& reference : description["bones"])
    {
        if (!context.ResolveReference(reference, instanceID, error))
            return false;
        bones.emplace_back(instanceID);
    }
    renderer.SetBones(bones);
    return true;
}

// {"positions": [[x, y, z] ...], "widths": [start, end], "colors": [start r, g, b, a, end r, g, b, a], "useWorldSpace"}
bool BuildLineRenderer(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    auto& line = static_cast<LineRenderer&>(object);
    const LineParameters& parameters = line.GetParameters();
    float widths[2] = {parameters.startWidth, parameters.endWidth};
    const ColorRGBAf start(parameters.startColor), end(parameters.endColor);
    float colors[8] = {start.r, start.g, start.b, start.a, end.r, end.g, end.b, end.a};
    bool useWorldSpace = line.GetUseWorldSpace();
    if (!ReadOptionalFloats(description, "widths", widths, 2, error) ||
        !ReadOptionalFloats(description, "colors", colors, 8, error) ||
        !ReadOptionalBool(description, "useWorldSpace", useWorldSpace, error))
        return false;
    line.SetWidth(widths[0], widths[1]);
    line.SetColors(ColorRGBAf(colors[0], colors[1], colors[2], colors[3]),
                   ColorRGBAf(colors[4], colors[5], colors[6], colors[7]));
    line.SetUseWorldSpace(useWorldSpace);
    if (!description.contains("positions"))
        return true;
    if (!description["positions"].is_array())
    {
        error = "\"positions\" must be an array of [x, y, z]";
        return false;
    }
    const nlohmann::json& positions = description["positions"];
    line.SetVertexCount(static_cast<int>(positions.size()));
    for (size_t i = 0; i < positions.size(); ++i)
    {
        float point[3] = {0.0f, 0.0f, 0.0f};
        if (!ReadOptionalFloats(nlohmann::json{{"point", positions[i]}}, "point", point, 3, error))
            return false;
        line.SetPosition(static_cast<int>(i), Vector3f(point[0], point[1], point[2]));
    }
    return true;
}

// {"time", "startWidth", "endWidth", "minVertexDistance", "autodestruct", "colors": five [r, g, b, a]}
bool BuildTrailRenderer(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    auto& trail = static_cast<TrailRenderer&>(object);
    float time = trail.GetTime(), startWidth = trail.GetStartWidth(), endWidth = trail.GetEndWidth();
    float minVertexDistance = trail.GetMinVertexDistance();
    bool autodestruct = trail.GetAutodestruct();
    float colors[kGradientKeyCount * 4];
    for (int i = 0; i < kGradientKeyCount; ++i)
    {
        const ColorRGBAf key(trail.GetColors().keys[i]);
        colors[i * 4] = key.r;
        colors[i * 4 + 1] = key.g;
        colors[i * 4 + 2] = key.b;
        colors[i * 4 + 3] = key.a;
    }
    if (!ReadOptionalFloat(description, "time", time, error) ||
        !ReadOptionalFloat(description, "startWidth", startWidth, error) ||
        !ReadOptionalFloat(description, "endWidth", endWidth, error) ||
        !ReadOptionalFloat(description, "minVertexDistance", minVertexDistance, error) ||
        !ReadOptionalBool(description, "autodestruct", autodestruct, error) ||
        !ReadOptionalFloats(description, "colors", colors, kGradientKeyCount * 4, error))
        return false;
    trail.SetTime(time);
    trail.SetStartWidth(startWidth);
    trail.SetEndWidth(endWidth);
    trail.SetMinVertexDistance(minVertexDistance);
    trail.SetAutodestruct(autodestruct);
    TrailGradient gradient;
    for (int i = 0; i < kGradientKeyCount; ++i)
        gradient.keys[i] = ColorRGBA32(ColorRGBAf(colors[i * 4], colors[i * 4 + 1], colors[i * 4 + 2], colors[i * 4 + 3]));
    trail.SetColors(gradient);
    return true;
}

bool BuildClothRenderer(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    auto& cloth = static_cast<ClothRenderer&>(object);
    bool pause = cloth.GetPauseWhenNotVisible();
    if (!ReadOptionalBool(description, "pauseWhenNotVisible", pause, error))
        return false;
    cloth.SetPauseWhenNotVisible(pause);
    return true;
}

// {"near", "far", "fieldOfView", "aspectRatio", "orthographic", "orthographicSize", "ignoreLayers", "material"}
bool BuildProjector(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                    std::string& error)
{
    auto& projector = static_cast<Projector&>(object);
    float nearPlane = projector.GetNearClipPlane(), farPlane = projector.GetFarClipPlane();
    float fieldOfView = projector.GetFieldOfView(), aspectRatio = projector.GetAspectRatio();
    float orthographicSize = projector.GetOrthographicSize();
    bool orthographic = projector.GetOrthographic();
    int64_t ignoreLayers = projector.GetIgnoreLayers();
    PPtr<Zorvo::Material> material = projector.GetMaterial();
    if (!ReadOptionalFloat(description, "near", nearPlane, error) ||
        !ReadOptionalFloat(description, "far", farPlane, error) ||
        !ReadOptionalFloat(description, "fieldOfView", fieldOfView, error) ||
        !ReadOptionalFloat(description, "aspectRatio", aspectRatio, error) ||
        !ReadOptionalFloat(description, "orthographicSize", orthographicSize, error) ||
        !ReadOptionalBool(description, "orthographic", orthographic, error) ||
        !ReadOptionalInt(description, "ignoreLayers", ignoreLayers, error) ||
        !ReadReference(description, "material", context, material, error))
        return false;
    projector.SetNearClipPlane(nearPlane);
    projector.SetFarClipPlane(farPlane);
    projector.SetFieldOfView(fieldOfView);
    projector.SetAspectRatio(aspectRatio);
    projector.SetOrthographicSize(orthographicSize);
    projector.SetOrthographic(orthographic);
    projector.SetIgnoreLayers(static_cast<int>(ignoreLayers));
    projector.SetMaterial(material);
    return true;
}

// {"lightmapsMode", "lightProbes": reference, "lightmaps": [{"lightmap": reference, "indirectLightmap": reference}]}
bool BuildLightmapSettings(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                           std::string& error)
{
    auto& settings = static_cast<LightmapSettings&>(object);
    int64_t mode = settings.GetLightmapsMode();
    PPtr<LightProbes> probes;
    if (!ReadOptionalInt(description, "lightmapsMode", mode, error) ||
        !ReadReference(description, "lightProbes", context, probes, error))
        return false;
    settings.SetLightmapsMode(static_cast<int>(mode));
    if (description.contains("lightProbes"))
        settings.SetLightProbes(probes);
    if (!description.contains("lightmaps"))
        return true;
    if (!description["lightmaps"].is_array())
    {
        error = "\"lightmaps\" must be an array";
        return false;
    }
    std::vector<LightmapData> lightmaps;
    for (const nlohmann::json& entry : description["lightmaps"])
    {
        LightmapData data;
        for (auto [key, target] : {std::pair{"lightmap", &data.lightmap}, std::pair{"indirectLightmap", &data.indirectLightmap}})
        {
            if (!entry.is_object() || !entry.contains(key))
                continue;
            int instanceID = 0;
            if (!context.ResolveReference(entry[key], instanceID, error))
                return false;
            *target = PPtr<Texture2D>(instanceID);
        }
        lightmaps.push_back(data);
    }
    settings.SetLightmaps(lightmaps);
    return true;
}
// Baked probes given whole: {"positions": [[x, y, z]], "coefficients": [[27 numbers]], "hullRays": [[x, y, z]],
// "cells": [[4 corner indices, 4 neighbours, the 12 numbers of the cell matrix column by column]]}.
bool BuildLightProbes(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    std::vector<std::vector<float>> positions, coefficients, rays, cells;
    if (!ReadNumberRows(description, "positions", 3, positions, error) ||
        !ReadNumberRows(description, "coefficients", 27, coefficients, error) ||
        !ReadNumberRows(description, "hullRays", 3, rays, error) || !ReadNumberRows(description, "cells", 20, cells, error))
        return false;
    const auto points = [](const std::vector<std::vector<float>>& rows) {
        dynamic_array<Vector3f> result;
        for (const std::vector<float>& row : rows)
            result.push_back(Vector3f(row[0], row[1], row[2]));
        return result;
    };
    dynamic_array<LightProbeCoefficients> sets;
    for (const std::vector<float>& row : coefficients)
    {
        LightProbeCoefficients& set = sets.push_back();
        std::copy(row.begin(), row.end(), set.sh);
    }
    dynamic_array<Tetrahedron> tetrahedra;
    for (const std::vector<float>& row : cells)
    {
        Tetrahedron& cell = tetrahedra.push_back();
        for (int k = 0; k < 4; ++k)
        {
            cell.indices[k] = static_cast<int>(row[static_cast<size_t>(k)]);
            cell.neighbors[k] = static_cast<int>(row[static_cast<size_t>(4 + k)]);
        }
        std::copy(row.begin() + 8, row.end(), cell.matrix.m_Data);
    }
    static_cast<LightProbes&>(object).SetBakedData(points(positions), sets, tetrahedra, points(rays));
    return true;
}
} // namespace

void RegisterRendererObjectBuilders()
{
    RegisterObjectBuilder(Camera::kClassID, &BuildCamera);
    RegisterObjectBuilder(Renderer::kClassID, &BuildRenderer);
    RegisterObjectBuilder(SkinnedMeshRenderer::kClassID, &BuildSkinnedMeshRenderer);
    RegisterObjectBuilder(LineRenderer::kClassID, &BuildLineRenderer);
    RegisterObjectBuilder(TrailRenderer::kClassID, &BuildTrailRenderer);
    RegisterObjectBuilder(ClothRenderer::kClassID, &BuildClothRenderer);
    RegisterObjectBuilder(Projector::kClassID, &BuildProjector);
    RegisterObjectBuilder(LightmapSettings::kClassID, &BuildLightmapSettings);
    RegisterObjectBuilder(LightProbes::kClassID, &BuildLightProbes);
}
