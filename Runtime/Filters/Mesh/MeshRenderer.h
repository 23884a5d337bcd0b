#pragma once

// Layer: that of Runtime/Filters, above the cameras and the rest of Runtime/Filters/Mesh (Tests/Layers/LayerOrder.cmake).
// MeshRenderer: draws the mesh its game object's filter names, one submesh
// per material. It keeps a private scaled copy of the mesh while its
// transform is non-uniformly scaled, and merges runs of consecutive draws
// into static or dynamic batches.

#include <memory>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Renderer.h"

class MeshRenderer : public Renderer
{
    ZORVO_DECLARE_OBJECT_CLASS(MeshRenderer, Renderer, 23, false)
    ZORVO_DECLARE_SERIALIZE(MeshRenderer)
public:
    explicit MeshRenderer(MemoryLabel label);
    ~MeshRenderer() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void AfterLoad(int mode) override;
    void RecomputeLocalBounds() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;
    int GetStaticBatchID() const override;
    bool GetBatchGeometry(BatchGeometry& geometry) override;
    void RenderBatch(const BatchInstance* instances, size_t count, const VertexChannelBindings& channels) override;

    void SetSharedMesh(PPtr<Mesh> mesh);
    PPtr<Mesh> GetSharedMesh() const { return m_MeshReference; }
    void UpdateCachedMesh();
    // The scaled copy when there is one, else the mesh.
    Mesh* GetMeshUsedForRendering();

    // A run of instances queued by the dynamic batcher with this renderer's
    // geometry, drawn with one pass.
    static void RenderMultiple(const BatchInstance* instances, size_t count, const VertexChannelBindings& channels);

    // Message handlers.
    void TransformChanged(int changeMask);
    void DidModifyMesh();
    void DidModifyMeshBounds();
    void DidDeleteMesh();

private:
    struct ScaledMeshData
    {
        Matrix4x4f scale;
        Mesh* mesh = nullptr;
    };
    void DestroyScaledMesh();

    Mesh::UserNode m_MeshNode;
    Mesh* m_CachedMesh = nullptr;
    PPtr<Mesh> m_MeshReference;
    std::unique_ptr<ScaledMeshData> m_ScaledMesh;
    bool m_ScaleDirty = true;
    bool m_MeshDirty = false;
};

// No fields of its own: written and read as a Renderer.
template<class TransferFunction>
void MeshRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

ZORVO_DECLARE_CLASS_REGISTRATION(MeshRenderer);
