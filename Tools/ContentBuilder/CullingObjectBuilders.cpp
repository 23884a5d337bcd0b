#include "Tools/ContentBuilder/CullingObjectBuilders.h"

#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/OcclusionArea.h"
#include "Runtime/Camera/OcclusionPortal.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Renderer.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"
#include "Tools/OcclusionWriter/OcclusionWriter.h"

namespace
{
bool ReadOptionalVector(const nlohmann::json& description, const char* key, Vector3f& value, std::string& error)
{
    float xyz[3] = {value.x, value.y, value.z};
    if (!ReadOptionalFloats(description, key, xyz, 3, error))
        return false;
    value = Vector3f(xyz[0], xyz[1], xyz[2]);
    return true;
}

bool BuildLODGroup(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                   std::string& error)
{
    auto& group = static_cast<LODGroup&>(object);
    Vector3f referencePoint = group.GetLocalReferencePoint();
    float size = group.GetSize(), transitionHeight = group.GetScreenRelativeTransitionHeight();
    bool enabled = group.GetEnabled();
    if (!ReadOptionalVector(description, "localReferencePoint", referencePoint, error) ||
        !ReadOptionalFloat(description, "size", size, error) ||
        !ReadOptionalFloat(description, "transitionHeight", transitionHeight, error) ||
        !ReadOptionalBool(description, "enabled", enabled, error))
        return false;
    std::vector<LOD> lods;
    if (description.contains("lods"))
    {
        if (!description["lods"].is_array())
        {
            error = "\"lods\" must be an array of levels";
            return false;
        }
        for (const nlohmann::json& level : description["lods"])
        {
            LOD lod;
            std::vector<PPtr<Renderer>> renderers;
            if (!level.is_object() || !ReadOptionalFloat(level, "height", lod.screenRelativeHeight, error) ||
                !ReadReferences(level, "renderers", context, renderers, error))
            {
                if (error.empty())
                    error = "a level of \"lods\" must be an object";
                return false;
            }
            for (const PPtr<Renderer>& renderer : renderers)
                lod.renderers.push_back(LODRenderer{renderer});
            lods.push_back(lod);
        }
    }
    group.SetLODs(lods);
    group.SetEnabled(enabled);
    group.SetScreenRelativeTransitionHeight(transitionHeight);
    group.SetLocalReferencePoint(referencePoint);
    group.SetSize(size);
    return true;
}

bool BuildOcclusionArea(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    auto& area = static_cast<OcclusionArea&>(object);
    Vector3f center = area.GetCenter(), size = area.GetSize();
    int64_t resolution = area.GetTargetResolution();
    bool viewVolume = area.GetIsViewVolume(), targetVolume = area.GetIsTargetVolume();
    if (!ReadOptionalVector(description, "center", center, error) ||
        !ReadOptionalVector(description, "size", size, error) ||
        !ReadOptionalInt(description, "targetResolution", resolution, error) ||
        !ReadOptionalBool(description, "isViewVolume", viewVolume, error) ||
        !ReadOptionalBool(description, "isTargetVolume", targetVolume, error))
        return false;
    area.SetCenter(center);
    area.SetSize(size);
    area.SetTargetResolution(static_cast<int>(resolution));
    area.SetIsViewVolume(viewVolume);
    area.SetIsTargetVolume(targetVolume);
    return true;
}

bool BuildOcclusionPortal(const nlohmann::json& description, Object& object, ContentBuildContext&,
                          std::string& error)
{
    auto& portal = static_cast<OcclusionPortal&>(object);
    Vector3f center = portal.GetCenter(), size = portal.GetSize();
    bool open = portal.GetOpen();
    if (!ReadOptionalVector(description, "center", center, error) ||
        !ReadOptionalVector(description, "size", size, error) || !ReadOptionalBool(description, "open", open, error))
        return false;
    portal.SetCenter(center);
    portal.SetSize(size);
    portal.SetOpen(open);
    return true;
}

bool BuildScene(const nlohmann::json& description, Object& object, ContentBuildContext& context, std::string& error)
{
    auto& scene = static_cast<Zorvo::Scene&>(object);
    int64_t queryMode = scene.GetQueryMode();
    std::vector<PPtr<Renderer>> renderers;
    std::vector<PPtr<OcclusionPortal>> portals;
    if (!ReadOptionalInt(description, "queryMode", queryMode, error) ||
        !ReadReferences(description, "objects", context, renderers, error) ||
        !ReadReferences(description, "portals", context, portals, error))
        return false;
    if (description.contains("occlusion"))
    {
        std::vector<uint8_t> bytes;
        if (!WriteOcclusionData(description["occlusion"], bytes, error))
            return false;
        scene.SetOcclusionData(bytes);
        if (scene.GetOcclusionData() == nullptr)
        {
            error = "the occlusion data does not load";
            return false;
        }
    }
    scene.SetQueryMode(static_cast<int>(queryMode));
    scene.SetOcclusionObjects(renderers);
    scene.SetOcclusionPortals(portals);
    return true;
}
} // namespace

void RegisterCullingObjectBuilders()
{
    RegisterObjectBuilder(LODGroup::kClassID, &BuildLODGroup);
    RegisterObjectBuilder(OcclusionArea::kClassID, &BuildOcclusionArea);
    RegisterObjectBuilder(OcclusionPortal::kClassID, &BuildOcclusionPortal);
    RegisterObjectBuilder(Zorvo::Scene::kClassID, &BuildScene);
}
