#include "Tools/ContentBuilder/NavMeshObjectBuilders.h"

#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/NavMesh/OffMeshLink.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Graphics/Transform.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"
#include "Tools/NavMesh/NavMeshDescription.h"

namespace
{
// The world-space triangles of the game object's mesh, as the baker takes a level's meshes.
bool ReadSceneMesh(const nlohmann::json& reference, ContentBuildContext& context, NavBakeMesh& out,
                   std::string& error)
{
    int instanceID = 0;
    if (!context.ResolveReference(reference, instanceID, error))
        return false;
    const auto* gameObject = CastObject<Zorvo::GameObject>(context.FindBuiltObject(instanceID));
    const MeshFilter* filter = gameObject != nullptr ? gameObject->FindComponentExact<MeshFilter>() : nullptr;
    const Transform* transform = gameObject != nullptr ? gameObject->FindComponentExact<Transform>() : nullptr;
    const Mesh* mesh = filter != nullptr ? CastObject<Mesh>(context.FindBuiltObject(filter->GetSharedMesh().GetInstanceID()))
                                         : nullptr;
    if (transform == nullptr || mesh == nullptr || !mesh->GetVertexData().HasChannel(kShaderChannelVertex))
    {
        error = "\"bakeObjects\" are game objects described before the NavMesh, with a transform and a mesh filter's mesh";
        return false;
    }
    StrideIterator<Vector3f> positions = mesh->GetVertexData().GetChannelBegin<Vector3f>(kShaderChannelVertex);
    for (int i = 0; i < mesh->GetVertexCount(); ++i)
    {
        const Vector3f world = transform->TransformPoint(positions[i]);
        out.vertices.insert(out.vertices.end(), {world.x, world.y, world.z});
    }
    mesh->GetTriangles(out.triangles);
    return true;
}

// The terrains that refine heights on the mesh: each a corner position and a terrain data reference.
bool ReadHeightmaps(const nlohmann::json& description, ContentBuildContext& context, NavMesh& mesh,
                    std::string& error)
{
    if (!description.contains("heightmaps"))
        return true;
    if (!description["heightmaps"].is_array())
    {
        error = "\"heightmaps\" must be an array of objects with \"position\" and \"terrainData\"";
        return false;
    }
    for (const nlohmann::json& entry : description["heightmaps"])
    {
        HeightmapData heightmap;
        if (!entry.is_object() || !ReadOptionalFloats(entry, "position", &heightmap.position.x, 3, error) ||
            !ReadReference(entry, "terrainData", context, heightmap.terrainData, error))
        {
            if (error.empty())
                error = "\"heightmaps\" must be an array of objects with \"position\" and \"terrainData\"";
            return false;
        }
        mesh.GetHeightmaps().push_back(heightmap);
    }
    return true;
}

bool BuildNavMesh(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                  std::string& error)
{
    auto& mesh = static_cast<NavMesh&>(object);
    std::string name;
    if (!ReadOptionalString(description, "name", name, error) || !ReadHeightmaps(description, context, mesh, error))
        return false;
    mesh.SetName(name);
    if (!description.contains("bake") && !description.contains("bakeObjects"))
        return true;
    NavBakeInput input;
    if (description.contains("bake") && !ReadNavMeshDescription(description["bake"].dump(), input, error))
    {
        error = "\"bake\": " + error;
        return false;
    }
    if (description.contains("bakeObjects"))
    {
        if (!description["bakeObjects"].is_array())
        {
            error = "\"bakeObjects\" must be an array of references";
            return false;
        }
        for (const nlohmann::json& reference : description["bakeObjects"])
        {
            NavBakeMesh sceneMesh;
            if (!ReadSceneMesh(reference, context, sceneMesh, error))
                return false;
            input.meshes.push_back(std::move(sceneMesh));
        }
    }
    std::vector<unsigned char> set;
    if (!BakeNavMesh(input, set, error))
    {
        error = "\"bake\": " + error;
        return false;
    }
    mesh.SetMeshData(set.data(), set.size());
    return true;
}

bool BuildNavMeshSettings(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                          std::string& error)
{
    PPtr<NavMesh> mesh;
    if (!ReadReference(description, "navMesh", context, mesh, error))
        return false;
    static_cast<NavMeshSettings&>(object).SetNavMesh(mesh);
    return true;
}

bool BuildNavMeshLayers(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    auto& layers = static_cast<NavMeshLayers&>(object);
    if (!description.contains("layers"))
        return true;
    if (!description["layers"].is_array())
    {
        error = "\"layers\" must be an array";
        return false;
    }
    for (const nlohmann::json& entry : description["layers"])
    {
        int64_t index = -1;
        std::string name;
        float cost = 0;
        if (!entry.is_object() || !ReadOptionalInt(entry, "index", index, error))
            return false;
        if (index < 0 || index >= NavMeshLayers::kLayerCount)
        {
            error = "a layer's \"index\" must be 0 to 31";
            return false;
        }
        name = layers.GetLayer(static_cast<int>(index)).name;
        cost = layers.GetLayer(static_cast<int>(index)).cost;
        if (!ReadOptionalString(entry, "name", name, error) || !ReadOptionalFloat(entry, "cost", cost, error))
            return false;
        layers.SetLayerName(static_cast<int>(index), name);
        layers.SetLayerCost(static_cast<int>(index), cost);
    }
    return true;
}

bool BuildNavMeshAgent(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    NavMeshAgent& agent = static_cast<NavMeshAgent&>(object);
    bool autoTraverse = agent.GetAutoTraverseOffMeshLink();
    bool autoRepath = agent.GetAutoRepath();
    if (!ApplyFloat(description, "radius", agent, &NavMeshAgent::SetRadius, error) ||
        !ApplyFloat(description, "height", agent, &NavMeshAgent::SetHeight, error) ||
        !ApplyFloat(description, "baseOffset", agent, &NavMeshAgent::SetBaseOffset, error) ||
        !ApplyFloat(description, "speed", agent, &NavMeshAgent::SetSpeed, error) ||
        !ApplyFloat(description, "angularSpeed", agent, &NavMeshAgent::SetAngularSpeed, error) ||
        !ApplyFloat(description, "acceleration", agent, &NavMeshAgent::SetAcceleration, error) ||
        !ApplyFloat(description, "stoppingDistance", agent, &NavMeshAgent::SetStoppingDistance, error) ||
        !ApplyInt(description, "obstacleAvoidanceType", agent, &NavMeshAgent::SetObstacleAvoidanceType, error) ||
        !ApplyInt(description, "walkableMask", agent, &NavMeshAgent::SetWalkableMask, error) ||
        !ReadOptionalBool(description, "autoTraverseOffMeshLink", autoTraverse, error) ||
        !ReadOptionalBool(description, "autoRepath", autoRepath, error))
        return false;
    agent.SetAutoTraverseOffMeshLink(autoTraverse);
    agent.SetAutoRepath(autoRepath);
    return true;
}
// The reference the mesh gives its link-th off-mesh link, counted over the tiles in order.
bool FindOffMeshLinkRef(const NavMesh& asset, int64_t link, uint32_t& ref)
{
    dtNavMesh* mesh = dtAllocNavMesh();
    const dynamic_array<uint8_t>& data = asset.GetMeshData();
    bool found = false;
    if (mesh != nullptr && dtStatusSucceed(mesh->initFromSetData(data.data(), data.size())))
    {
        for (int t = 0; t < mesh->getMaxTiles() && !found; ++t)
        {
            const dtMeshTile* tile = mesh->getTile(t);
            if (tile->header == nullptr)
                continue;
            const int count = tile->header->offMeshConCount;
            if (link < count)
            {
                ref = mesh->getPolyRefBase(tile) | tile->offMeshCons[link].poly;
                found = true;
            }
            link -= count;
        }
    }
    dtFreeNavMesh(mesh);
    return found;
}

bool BuildOffMeshLink(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                      std::string& error)
{
    auto& link = static_cast<OffMeshLink&>(object);
    PPtr<Transform> start, end;
    bool activated = link.GetActivated();
    bool biDirectional = link.GetBiDirectional();
    float costOverride = link.GetCostOverride();
    if (!ReadReference(description, "start", context, start, error) ||
        !ReadReference(description, "end", context, end, error) ||
        !ReadOptionalBool(description, "activated", activated, error) ||
        !ReadOptionalBool(description, "biDirectional", biDirectional, error) ||
        !ReadOptionalFloat(description, "costOverride", costOverride, error))
        return false;
    link.SetEnds(start, end);
    link.SetBiDirectional(biDirectional);
    // Set before the link is in a mesh, so only the stored values change.
    link.SetActivated(activated);
    link.SetCostOverride(costOverride);
    if (!description.contains("navMesh"))
        return true;
    PPtr<NavMesh> meshReference;
    int64_t index = 0;
    if (!ReadReference(description, "navMesh", context, meshReference, error) ||
        !ReadOptionalInt(description, "link", index, error))
        return false;
    const NavMesh* mesh = CastObject<NavMesh>(context.FindBuiltObject(meshReference.GetInstanceID()));
    if (mesh == nullptr)
    {
        error = "\"navMesh\" must be a NavMesh described before the link";
        return false;
    }
    uint32_t ref = OffMeshLink::kNotInMesh;
    if (index < 0 || !FindOffMeshLinkRef(*mesh, index, ref))
    {
        error = "\"link\" names no off-mesh link of the baked \"navMesh\"";
        return false;
    }
    link.SetDtPolyRef(ref);
    return true;
}
} // namespace

void RegisterNavMeshObjectBuilders()
{
    RegisterObjectBuilder(NavMesh::kClassID, &BuildNavMesh);
    RegisterObjectBuilder(NavMeshSettings::kClassID, &BuildNavMeshSettings);
    RegisterObjectBuilder(NavMeshLayers::kClassID, &BuildNavMeshLayers);
    RegisterObjectBuilder(NavMeshAgent::kClassID, &BuildNavMeshAgent);
    RegisterObjectBuilder(OffMeshLink::kClassID, &BuildOffMeshLink);
}
