#pragma once

// The drawable interface the scene's registry, the culling, the LOD groups
// and the render loops work on. Renderer components hold it as their second
// base; the one-frame intermediate renderers derive from it directly.

#include <cstddef>
#include <cstdint>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Utilities/LinkedList.h"

class LODGroup;
class MaterialPropertyBlock;
class Mesh;
class Renderer;
class Shader;
namespace Zorvo
{
class Component;
class Material;
}

// The scene's and the LOD groups' references to the renderer component
// class, which derives from this interface, are written under its name
// without the class being known here.
template<>
const char* GetPPtrTypeString<Renderer>();

// Kind codes of the renderer classes.
enum RendererType : uint8_t
{
    kRendererMesh = 1,
    kRendererSkinnedMesh = 2,
    kRendererCloth = 3,
    kRendererParticle = 4,
    kRendererTrail = 5,
    kRendererLine = 6,
    kRendererIntermediate = 7
};

inline constexpr uint8_t kNoLightmapIndex = 255;

// What the dynamic batcher's mesh drawer draws a mesh renderer with.
struct BatchGeometry
{
    Mesh* mesh = nullptr;  // the mesh to render, scaled copy included
    int staticBatchID = 0;
};

// What the culler copies into every visible node, in this order.
struct TransformInfo
{
    Matrix4x4f worldMatrix = Matrix4x4f::identity;
    AABB worldAABB{Vector3f::zero, Vector3f::zero};
    AABB localAABB{Vector3f::zero, Vector3f::zero};
    float invScale = 1.0f;
    int transformType = 1;
};

class BaseRenderer : public BatchRenderer
{
public:
    explicit BaseRenderer(RendererType type) : m_RendererType(type), m_UpdateQueueNode(this) {}
    ~BaseRenderer() override;
    BaseRenderer(const BaseRenderer&) = delete;
    BaseRenderer& operator=(const BaseRenderer&) = delete;

    // The renderer a reference names; null when it names no renderer component.
    static BaseRenderer* Resolve(PPtr<Renderer> reference);

    // The component that is this renderer, for its name, instance ID and
    // messages; null for intermediate renderers.
    virtual Zorvo::Component* GetOwnerComponent() { return nullptr; }
    // Brings the renderer's scene node up to date; see SetQueuedForUpdate.
    virtual void UpdateSceneNode() {}

    // What the dynamic batcher merges the renderer with; false when it does
    // not merge the renderer, which is all but mesh renderers.
    virtual bool GetBatchGeometry(BatchGeometry&) { return false; }
    // Draws a run of instances the dynamic batcher queued, all with this
    // renderer's kind of geometry; each alone unless the kind merges them.
    virtual void RenderBatch(const BatchInstance* instances, size_t count, const VertexChannelBindings& pass);
    // Fills the transform info.
    virtual void RefreshWorldTransform() = 0;
    virtual void BecameVisible() { m_IsVisibleInScene = true; }
    virtual void BecameInvisible() { m_IsVisibleInScene = false; }
    virtual int GetLayer() const = 0;
    virtual float GetSortDistanceBias() const { return 0.0f; }
    virtual int GetMaterialCount() const = 0;
    virtual PPtr<Zorvo::Material> GetMaterial(int index) const = 0;
    virtual int GetSubsetIndex(int index) const { return index; }
    // 0 when not statically batched.
    virtual int GetStaticBatchID() const { return 0; }
    // Light probes light this renderer when the level has them.
    virtual bool GetUseLightProbes() const { return false; }
    // Where the light probes are sampled for it; info is its record of the
    // current culling, or null.
    virtual Vector3f GetLightProbeInterpolationPosition(const TransformInfo* info);
    // Where its next light-probe cell search starts, written back by the
    // search; null when it keeps none.
    virtual int* GetLastLightProbeCell() { return nullptr; }

    // Renderers queued here have UpdateSceneNode called before the next culling.
    void SetQueuedForUpdate(bool queued);
    static void UpdateQueuedRenderers();

    // The scene node's handle; -1 while not in the scene.
    int GetSceneHandle() const { return m_SceneHandle; }
    void SetSceneHandle(int handle) { m_SceneHandle = handle; }
    // The LOD group that claimed the renderer; its scene node carries the group's levels.
    LODGroup* GetLODGroup() const { return m_LODGroup; }
    void SetLODGroup(LODGroup* group) { m_LODGroup = group; }

    // Refreshes the transform info first when either dirty flag is set.
    const AABB& GetWorldAABB();
    const TransformInfo& GetTransformInfo() const { return m_TransformInfo; }
    // Refreshes and clears both dirty flags when either is set.
    void RefreshTransformInfoIfDirty();

    RendererType GetRendererType() const { return m_RendererType; }
    bool IsVisibleInScene() const { return m_IsVisibleInScene; }
    bool GetCastShadows() const { return m_CastShadows; }
    void SetCastShadows(bool value) { m_CastShadows = value; }
    bool GetReceiveShadows() const { return m_ReceiveShadows; }
    void SetReceiveShadows(bool value) { m_ReceiveShadows = value; }

    // -1 for none (stored as 255).
    int GetLightmapIndex() const { return m_LightmapIndex == kNoLightmapIndex ? -1 : m_LightmapIndex; }
    uint8_t GetLightmapIndexByte() const { return m_LightmapIndex; }
    // -1 and 0..255 are kept; anything else stores none and reports the error.
    void SetLightmapIndex(int index);
    // 254 is reserved and counts as not lightmapped, as 255 does.
    bool IsLightmapped() const { return m_LightmapIndex < 254; }
    const Vector4f& GetLightmapTilingOffset() const { return m_LightmapTilingOffset; }

    MaterialPropertyBlock* GetCustomProperties() const { return m_CustomProperties; }
    // Writes the block's values the sub-shader uses into the material; false
    // without a block.
    bool ApplyCustomProperties(Zorvo::Material& material, Shader& shader, int subShaderIndex) const;

protected:
    Vector4f m_LightmapTilingOffset{1.0f, 1.0f, 0.0f, 0.0f};
    RendererType m_RendererType;
    uint8_t m_LightmapIndex = kNoLightmapIndex;
    bool m_CastShadows = true;
    bool m_ReceiveShadows = true;
    bool m_IsVisibleInScene = false;
    bool m_TransformDirty = true;
    bool m_BoundsDirty = true;
    TransformInfo m_TransformInfo;
    MaterialPropertyBlock* m_CustomProperties = nullptr;  // owned by the subclass
    int m_SceneHandle = -1;

private:
    LODGroup* m_LODGroup = nullptr;
    ListNode<BaseRenderer> m_UpdateQueueNode;
};
