#pragma once

// Zorvo::Scene: the level manager holding the registry of renderers that
// cameras cull: dense arrays of nodes, world bounds and visibility bytes,
// one index per registered renderer (its scene handle), plus the scene's
// one-frame intermediate renderers.

#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Utilities/LinkedList.h"
#include "Runtime/Utilities/dynamic_array.h"

class OcclusionPortal;
class Renderer;

namespace Occlusion
{
class OcclusionData;
class OcclusionQuery;
}

namespace Zorvo
{
// Bits of a node's visibility byte.
enum SceneVisibility : uint8_t
{
    kVisibleThisFrame = 1,
    kVisibleLastFrame = 2,
    kBecameVisibleCalled = 4
};

// What the cameras cull by a world box of its own rather than by renderers
// (an animation culled by its bounds); the scene tells it whether some camera sees it.
class CullingBoundsClient
{
public:
    CullingBoundsClient() : m_Node(this) {}
    virtual void CalculateWorldCullingBounds(AABB& bounds) const = 0;
    virtual int GetCullingLayer() const = 0;
    virtual void SetVisibleFromCulling(bool visible) = 0;

    bool IsInCullingList() const { return m_Node.IsInList(); }
    void RemoveFromCullingList() { m_Node.Unlink(); }

protected:
    ~CullingBoundsClient() = default;

private:
    friend class Scene;
    ListNode<CullingBoundsClient> m_Node;
    bool m_SeenThisFrame = false;
};

// Called for every node that passes the scene's tests; false drops it.
using SceneNodeCallback = bool (*)(void* userData, const SceneNode& node, const AABB& bounds);

class Scene : public LevelGameManager
{
    ZORVO_DECLARE_OBJECT_CLASS(Scene, LevelGameManager, 29, false)
    ZORVO_DECLARE_SERIALIZE(Scene)
public:
    explicit Scene(MemoryLabel label);
    ~Scene() override;

    void AfterLoad(int mode) override;

    // -1 while the scene is locked.
    int AddRenderer(BaseRenderer& renderer);
    // The node's renderer, or null with "Invalid SceneHandle".
    BaseRenderer* RemoveRenderer(int handle);
    void ApplyPendingRemovals();

    int GetNodeCount() const { return static_cast<int>(m_Nodes.size()); }
    SceneNode& GetNode(int handle) { return m_Nodes[handle]; }
    const AABB& GetNodeBounds(int handle) const { return m_Bounds[handle]; }
    uint8_t GetVisibility(int handle) const { return m_Visibility[handle]; }
    // Writes the bounds and clears the node's dirty mark.
    void SetNodeBounds(int handle, const AABB& bounds);
    // Lists the handle once for RefreshRendererNodes.
    void SetNodeDirty(int handle);
    void RefreshRendererNodes();

    void BeginCameraRender();
    void CullScene(CullingParameters& parameters, SceneNodeCallback callback, void* userData,
                   const IntermediateRenderers* cameraIntermediates);

    // Matches the occlusion data's objects with the registered renderers
    // (node i holds object i, placeholders where a renderer is missing),
    // builds the query and gives the listed portals their gates.
    void PrepareOcclusionData();
    // Replaces the occlusion data with these bytes (none when they are empty or refused).
    void SetOcclusionData(const std::vector<uint8_t>& bytes);
    const Occlusion::OcclusionData* GetOcclusionData() const { return m_OcclusionData.get(); }
    bool HasOcclusionQuery() const { return m_OcclusionQuery != nullptr; }
    void SetOcclusionObjects(const std::vector<PPtr<Renderer>>& renderers) { m_PVSObjectsArray = renderers; }
    void SetOcclusionPortals(const std::vector<PPtr<OcclusionPortal>>& portals) { m_PVSPortalsArray = portals; }
    void SetPortalOpen(int portalIndex, bool open);
    bool IsPortalOpen(int portalIndex) const;
    int GetQueryMode() const { return m_QueryMode; }
    void SetQueryMode(int mode) { m_QueryMode = mode; }

    void NotifyBecameVisible();
    void EndFrameVisibility();
    void ClearVisibility();

    // While locked, additions are refused and removals deferred.
    void Lock() { ++m_LockCount; }
    void Unlock() { --m_LockCount; }
    bool IsLocked() const { return m_LockCount != 0; }

    IntermediateRenderers& GetIntermediateRenderers() { return m_IntermediateRenderers; }
    void ClearIntermediateRenderers();

    // Joins the bounds-culled list unseen; a client already in it stays as it is.
    void AddCullingBoundsClient(CullingBoundsClient& client);

private:
    void RemoveNodeAt(int handle);
    void LoadOcclusionData();
    void DropOcclusionQuery();
    int AddPlaceholderNode();
    void SwapNodes(int a, int b);
    // Appends the occlusion query's visible nodes, then the nodes the data does not know.
    void CollectOcclusionCandidates(CullingParameters& parameters, dynamic_array<int>& candidates);
    // Before a camera's cull the clients no camera saw since the last one become invisible.
    void ResetCullingBoundsClients();
    void CullBoundsClients(const CullingParameters& parameters);

    IntermediateRenderers m_IntermediateRenderers;
    List<CullingBoundsClient> m_CullingBoundsClients;
    dynamic_array<int> m_PendingRemoval;
    std::vector<uint8_t> m_PVSData;
    int m_QueryMode = 1;
    std::vector<PPtr<Renderer>> m_PVSObjectsArray;
    std::vector<PPtr<OcclusionPortal>> m_PVSPortalsArray;
    dynamic_array<SceneNode> m_Nodes;
    dynamic_array<AABB> m_Bounds;
    dynamic_array<uint8_t> m_Visibility;
    dynamic_array<int> m_DirtyHandles;
    dynamic_array<int> m_Candidates;
    std::unique_ptr<Occlusion::OcclusionData> m_OcclusionData;
    std::unique_ptr<Occlusion::OcclusionQuery> m_OcclusionQuery;
    std::vector<uint32_t> m_PortalStates;
    std::vector<int> m_OcclusionIndices;
    // The query's work block, kept between culls.
    struct alignas(16) OcclusionWorkBlock;
    std::unique_ptr<OcclusionWorkBlock> m_OcclusionWorkMemory;
    int m_LockCount = 0;
    // Some node may be visible this frame without its "became visible" call
    // yet; when clear, that walk has nothing to find.
    bool m_BecameVisiblePending = false;
    bool m_OcclusionSetupPending = false;
};

// The level's scene: manager-context slot 18; null before a level loads.
Scene* GetScenePtr();
Scene& GetScene();

ZORVO_DECLARE_CLASS_REGISTRATION(Scene);
} // namespace Zorvo

// Reading the occlusion data replaces the loaded data set.
template<class TransferFunction>
void Zorvo::Scene::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_PVSData, "m_PVSData");
    transfer.Align();
    transfer.Transfer(m_QueryMode, "m_QueryMode");
    transfer.Transfer(m_PVSObjectsArray, "m_PVSObjectsArray");
    transfer.Transfer(m_PVSPortalsArray, "m_PVSPortalsArray");
    if constexpr (TransferFunction::IsReading())
        LoadOcclusionData();
}
