#include "Tools/ContentBuilder/RendererObjectBuilders.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Filters/Mesh/SkinnedMeshRenderer.h"
#include "Runtime/Filters/Renderer.h"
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
} // namespace

void RegisterRendererObjectBuilders()
{
    RegisterObjectBuilder(Camera::kClassID, &BuildCamera);
    RegisterObjectBuilder(Renderer::kClassID, &BuildRenderer);
    RegisterObjectBuilder(SkinnedMeshRenderer::kClassID, &BuildSkinnedMeshRenderer);
}
