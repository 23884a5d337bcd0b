#pragma once

// Renderer: the component base of everything that draws a game object. It
// keeps the materials, lightmap placement, static-batching data and
// light-probe settings, decides when the renderer is in the scene's
// registry, keeps its world matrix and bounds up to date for culling and
// turns culling results into "OnBecameVisible" and "OnBecameInvisible".

#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/BaseRenderer.h"

class Transform;
class Renderer;

// What culls by a renderer (an animation that is advanced only while one of
// its renderers is seen) hears of the renderer's visibility from it.
class RendererCullingOwner
{
public:
    virtual void RendererBecameVisible() = 0;
    // Became invisible, or its own visibility setting changed.
    virtual void RendererVisibilityChanged() = 0;
    virtual void RendererDestroyed(Renderer& renderer) = 0;

protected:
    ~RendererCullingOwner() = default;
};

class Renderer : public Zorvo::Component, public BaseRenderer
{
    ZORVO_DECLARE_OBJECT_CLASS(Renderer, Zorvo::Component, 25, true)
    ZORVO_DECLARE_SERIALIZE(Renderer)
public:
    Renderer(RendererType type, MemoryLabel label);
    ~Renderer() override;

    // The message handlers every renderer class inherits.
    static void InitializeClass();
    static void CleanupClass() {}

    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    void PostReset() override;
    void MessageMaskChanged(int mask) override;
    void Deactivate(int operation) override;

    // BaseRenderer.
    Zorvo::Component* GetOwnerComponent() override { return this; }
    void BecameVisible() override;
    void BecameInvisible() override;
    int GetLayer() const override;
    void RefreshWorldTransform() override;
    int GetMaterialCount() const override { return static_cast<int>(m_Materials.size()); }
    PPtr<Zorvo::Material> GetMaterial(int index) const override { return m_Materials[static_cast<size_t>(index)]; }
    int GetSubsetIndex(int index) const override;
    bool GetUseLightProbes() const override { return m_UseLightProbes; }
    // The anchor's position when it has one.
    Vector3f GetLightProbeInterpolationPosition(const TransformInfo* info) override;
    int* GetLastLightProbeCell() override { return &m_LastLightProbeTetIndex; }

    virtual void RecomputeLocalBounds() {}
    // Re-evaluates and refreshes the scene registration.
    void UpdateSceneNode() override;

    // Scene membership.
    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool GetVisible() const { return m_Visible; }
    void SetVisible(bool visible);
    bool IsVisibleInScene() const { return m_SceneHandle != -1 && BaseRenderer::IsVisibleInScene(); }
    void SetTransformDirty();
    void SetBoundsDirty();
    // At most one owner; null when none culls by this renderer.
    RendererCullingOwner* GetCullingOwner() const { return m_CullingOwner; }
    void SetCullingOwner(RendererCullingOwner* owner) { m_CullingOwner = owner; }

    // Placement.
    Transform& GetTransformForRendering() const;
    Matrix4x4f GetLocalToWorldMatrix() const;
    Matrix4x4f GetWorldToLocalMatrix() const;

    // Materials.
    void SetMaterialCount(int count);
    void SetMaterial(PPtr<Zorvo::Material> material, int index);
    // Scripts may name a slot past the end: the list is grown to hold it first.
    void GrowAndSetMaterial(PPtr<Zorvo::Material> material, int index);
    // The material of the slot as it is shared; null past the end.
    Zorvo::Material* GetSharedMaterial(int index) const;
    // The material of the slot as this renderer's own instance, made on first use; the slot is grown to hold it.
    Zorvo::Material* GetInstantiatedMaterial(int index);
    const std::vector<PPtr<Zorvo::Material>>& GetMaterials() const { return m_Materials; }
    void SetSubsetIndex(int index, int subMesh);
    void GrowAndSetSubsetIndex(int index, int subMesh);
    // Draws a slot at once with the pass last applied for immediate drawing
    // (see HasImmediatePass), keeping the device's view and world matrices.
    void RenderNow(int materialIndex);
    bool IsStaticBatched() const { return !m_SubsetIndices.empty(); }
    Transform* GetStaticBatchRoot() const;
    // The placement changes, so the world matrix and bounds are refreshed before the next culling.
    void SetStaticBatchRoot(PPtr<Transform> root);
    void SetLightmapTilingOffset(const Vector4f& value) { m_LightmapTilingOffset = value; }
    void SetUseLightProbes(bool use) { m_UseLightProbes = use; }
    PPtr<Transform> GetLightProbeAnchor() const { return m_LightProbeAnchor; }
    void SetLightProbeAnchor(PPtr<Transform> anchor) { m_LightProbeAnchor = anchor; }

    // Property block.
    MaterialPropertyBlock& GetOrCreatePropertyBlock();
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void ClearPropertyBlock();

    // The hidden identity transform of statically batched renderers without a root;
    // the player's clean-up destroys it.
    static void CreateHiddenIdentityTransform();
    static void DestroyHiddenIdentityTransform();

protected:
    // For renderers whose bounds are known in world space: the rendering
    // transform's world matrix, those bounds, and the same bounds in its space.
    void RefreshWithWorldBounds(const AABB& worldBounds);

private:
    bool ShouldBeInScene() const;
    void RemoveFromScene();
    void FixSubsetIndices();
    void RefreshNodeWillRender();

    RendererCullingOwner* m_CullingOwner = nullptr;
    std::vector<PPtr<Zorvo::Material>> m_Materials;
    std::vector<uint32_t> m_SubsetIndices;
    PPtr<Transform> m_StaticBatchRoot;
    bool m_Enabled = true;
    // The renderer has something to draw; subclasses clear it without geometry.
    bool m_Visible = true;
    bool m_UseLightProbes = false;
    PPtr<Transform> m_LightProbeAnchor;
    int m_LastLightProbeTetIndex = -1;
};

template<class TransferFunction>
void Renderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", 1);
    transfer.Transfer(m_CastShadows, "m_CastShadows");
    transfer.Transfer(m_ReceiveShadows, "m_ReceiveShadows");
    transfer.Transfer(m_LightmapIndex, "m_LightmapIndex", 1);
    transfer.Transfer(m_LightmapTilingOffset, "m_LightmapTilingOffset", 1);
    transfer.Transfer(m_Materials, "m_Materials");
    transfer.Transfer(m_SubsetIndices, "m_SubsetIndices", 1);
    transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", 1);
    transfer.Transfer(m_UseLightProbes, "m_UseLightProbes");
    transfer.Align();
    transfer.Transfer(m_LightProbeAnchor, "m_LightProbeAnchor");
}

ZORVO_DECLARE_CLASS_REGISTRATION(Renderer);
