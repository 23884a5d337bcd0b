#pragma once

// Zorvo::Scene: the level manager holding the registry of renderers that
// cameras cull: dense arrays of nodes, world bounds and visibility bytes,
// one index per registered renderer (its scene handle), plus the scene's
// one-frame intermediate renderers.

#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Utilities/dynamic_array.h"

class Renderer;

namespace Zorvo
{
// Bits of a node's visibility byte.
enum SceneVisibility : uint8_t
{
    kVisibleThisFrame = 1,
    kVisibleLastFrame = 2,
    kBecameVisibleCalled = 4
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

    void NotifyBecameVisible();
    void EndFrameVisibility();
    void ClearVisibility();

    // While locked, additions are refused and removals deferred.
    void Lock() { ++m_LockCount; }
    void Unlock() { --m_LockCount; }
    bool IsLocked() const { return m_LockCount != 0; }

    IntermediateRenderers& GetIntermediateRenderers() { return m_IntermediateRenderers; }
    void ClearIntermediateRenderers();

private:
    void RemoveNodeAt(int handle);

    IntermediateRenderers m_IntermediateRenderers;
    dynamic_array<int> m_PendingRemoval;
    std::vector<uint8_t> m_PVSData;
    int m_QueryMode = 1;
    std::vector<PPtr<Renderer>> m_PVSObjectsArray;
    dynamic_array<SceneNode> m_Nodes;
    dynamic_array<AABB> m_Bounds;
    dynamic_array<uint8_t> m_Visibility;
    dynamic_array<int> m_DirtyHandles;
    int m_LockCount = 0;
    bool m_OcclusionSetupPending = false;
};

// The level's scene: manager-context slot 18; null before a level loads.
Scene* GetScenePtr();
Scene& GetScene();

ZORVO_DECLARE_CLASS_REGISTRATION(Scene);
} // namespace Zorvo

// The stored occlusion data is read but not used: scenes cull by planes.
template<class TransferFunction>
void Zorvo::Scene::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_PVSData, "m_PVSData");
    transfer.Align();
    transfer.Transfer(m_QueryMode, "m_QueryMode");
    transfer.Transfer(m_PVSObjectsArray, "m_PVSObjectsArray");
}
