#pragma once

// A renderer that lives for one frame: one submesh of a mesh with one
// material at a fixed world matrix, drawn by one camera or by all of them.

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Filters/Mesh/MeshIntermediateUser.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"

class Camera;
class Mesh;

class IntermediateRenderer : public BaseRenderer, public MeshIntermediateUser
{
public:
    IntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, PPtr<Zorvo::Material> material, int layer,
                         bool castShadows, bool receiveShadows, int subMeshIndex);
    IntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds,
                         PPtr<Zorvo::Material> material, int layer, bool castShadows, bool receiveShadows,
                         int subMeshIndex);
    ~IntermediateRenderer() override;

    // From the "IntermediateRenderer" pool.
    static void* operator new(size_t size);
    static void operator delete(void* block);

    void Render(int subsetIndex, const VertexChannelBindings& channels) override;
    // The world data is final from construction on.
    void RefreshWorldTransform() override {}
    int GetLayer() const override { return m_Layer; }
    int GetMaterialCount() const override { return 1; }
    PPtr<Zorvo::Material> GetMaterial(int) const override { return m_Material; }
    uint32_t GetLayerMask() const { return 1u << m_Layer; }

    // Copies the block's entries and values.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    Mesh* GetMesh() const { return m_Mesh; }
    // The mesh going forgets it; new bounds change nothing for this frame's draw.
    void OnMeshDestroyed() override;
    void OnMeshChanged() override {}
    const SceneNode& GetSceneNode() const { return m_Node; }

private:
    void Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds, int layer, int subMeshIndex);

    SceneNode m_Node;
    PPtr<Zorvo::Material> m_Material;
    // The mesh tells of its end, so a mesh destroyed before the frame ends draws nothing.
    Mesh* m_Mesh = nullptr;
    MaterialPropertyBlock m_Properties;
    int m_Layer = 0;
    int m_SubMeshIndex = 0;
};

// Into the camera's list, or the scene's for every camera.
void AddIntermediateRenderer(IntermediateRenderer* renderer, Camera* camera);
// Destroys the renderers from start on and truncates the list there.
void ClearIntermediateRenderers(IntermediateRenderers& renderers, size_t start);
