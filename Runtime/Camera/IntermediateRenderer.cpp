#include "Runtime/Camera/IntermediateRenderer.h"

#include "Runtime/Allocator/MemoryPool.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Camera/DrawUtil.h"

namespace
{
constexpr size_t kPoolBubbleSize = 64 * 1024;

MemoryPool& IntermediateRendererPool()
{
    static MemoryPool pool(false, "IntermediateRenderer", sizeof(IntermediateRenderer), kPoolBubbleSize);
    return pool;
}

AABB MeshBounds(Mesh* mesh)
{
    return mesh != nullptr ? mesh->GetBounds() : AABB(Vector3f::zero, Vector3f::zero);
}

// The matrix classification's kinds as transform-type bits.
int TransformTypeFromMatrix(const Matrix4x4f& matrix, float& uniformScale)
{
    switch (ComputeTransformType(matrix, uniformScale))
    {
    case kUniformScaleTransform: return 2;
    case kNonUniformScaleTransform: return 4;
    default: return 1;
    }
}
} // namespace

void* IntermediateRenderer::operator new(size_t size)
{
    return IntermediateRendererPool().Allocate(size);
}

void IntermediateRenderer::operator delete(void* block)
{
    IntermediateRendererPool().Deallocate(block);
}

IntermediateRenderer::IntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, PPtr<Zorvo::Material> material,
                                           int layer, bool castShadows, bool receiveShadows, int subMeshIndex)
    : IntermediateRenderer(matrix, mesh, MeshBounds(mesh), material, layer, castShadows, receiveShadows, subMeshIndex)
{
}

IntermediateRenderer::IntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds,
                                           PPtr<Zorvo::Material> material, int layer, bool castShadows,
                                           bool receiveShadows, int subMeshIndex)
    : BaseRenderer(kRendererIntermediate), m_Material(material)
{
    m_CastShadows = castShadows;
    m_ReceiveShadows = receiveShadows;
    Initialize(matrix, mesh, localBounds, layer, subMeshIndex);
}

void IntermediateRenderer::Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds, int layer,
                                      int subMeshIndex)
{
    m_Node.renderer = this;
    m_Mesh = mesh;
    if (mesh != nullptr)
        mesh->AddIntermediateUser(*this);
    m_Layer = layer >= 0 && layer < kLayerCount ? layer : 0;
    if (mesh != nullptr && (subMeshIndex < 0 || subMeshIndex >= mesh->GetSubMeshCount()))
        subMeshIndex = 0;
    m_SubMeshIndex = subMeshIndex;

    m_TransformInfo.worldMatrix = matrix;
    float uniformScale = 1.0f;
    m_TransformInfo.transformType = TransformTypeFromMatrix(matrix, uniformScale);
    m_TransformInfo.invScale = 1.0f / uniformScale;
    m_TransformInfo.localAABB = localBounds;
    TransformAABB(localBounds, matrix, m_TransformInfo.worldAABB);

    m_Node.layer = m_Layer;
    m_Node.disableWillRender = true;
    BecameVisible();
    m_TransformDirty = false;
    m_BoundsDirty = false;
}

IntermediateRenderer::~IntermediateRenderer()
{
    BecameInvisible();
}

void IntermediateRenderer::OnMeshDestroyed()
{
    m_Mesh = nullptr;
    GetMeshUserNode().Unlink();
}

void IntermediateRenderer::SetPropertyBlock(const MaterialPropertyBlock& block)
{
    m_Properties = block;
    m_CustomProperties = &m_Properties;
}

void IntermediateRenderer::Render(int, const VertexChannelBindings& channels)
{
    Mesh* mesh = m_Mesh;
    if (mesh == nullptr)
        return;
    if (m_CustomProperties != nullptr)
        GetGfxDevice().SetMaterialProperties(*m_CustomProperties);
    DrawMeshRaw(channels, *mesh, m_SubMeshIndex);
}

void AddIntermediateRenderer(IntermediateRenderer* renderer, Camera* camera)
{
    if (camera != nullptr)
        camera->GetIntermediateRenderers().push_back(renderer);
    else
        Zorvo::GetScene().GetIntermediateRenderers().push_back(renderer);
}

void ClearIntermediateRenderers(IntermediateRenderers& renderers, size_t start)
{
    for (size_t i = start; i < renderers.size(); ++i)
        delete renderers[i];
    renderers.resize(start);
}
