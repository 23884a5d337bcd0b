#include "Runtime/Filters/Misc/ClothRenderer.h"

#include "Runtime/Dynamics/Cloth.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(ClothRenderer, "Runtime/Filters/Misc/ClothRenderer")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(ClothRenderer)

namespace
{
constexpr int kStreamed = 1;
} // namespace

ClothRenderer::ClothRenderer(MemoryLabel label) : Renderer(kRendererCloth, label) {}

ClothRenderer::~ClothRenderer()
{
    if (m_VBO != nullptr)
        GetGfxDevice().DeleteVBO(m_VBO);
}

void ClothRenderer::Reset()
{
    Super::Reset();
    m_PauseWhenNotVisible = true;
}

// One buffer serves until destruction; every (re)load uploads everything again.
void ClothRenderer::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    if (m_VBO == nullptr)
    {
        m_VBO = GetGfxDevice().CreateVBO();
        m_VBO->SetStreamMode(kStreamed);
    }
    m_UploadedChannels = 0;
    m_MissingChannels = 0;
}

Zorvo::Cloth* ClothRenderer::GetCloth() const
{
    const Zorvo::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Zorvo::Cloth*>(gameObject->FindComponent(Zorvo::Cloth::kClassID))
                                 : nullptr;
}

void ClothRenderer::ConsumeClothData(Zorvo::Cloth& cloth)
{
    cloth.CompleteRenderArrays();
    cloth.ClearNewMeshData();
    const std::vector<Vector3f>& positions = cloth.GetRenderArrays().positions;
    m_ClothBounds = AABB(Vector3f::zero, Vector3f::zero);
    if (!positions.empty())
    {
        MinMaxBox box(positions.front(), positions.front());
        for (const Vector3f& position : positions)
            box.Encapsulate(position);
        m_ClothBounds = AABB(box);
    }
    SetBoundsDirty();
    m_ClothBoundsDirty = false;
}

// Channels whose array does not hold one entry per vertex are left out and
// reported missing; a short or long colour array is made to fit with white.
void ClothRenderer::Upload(Zorvo::Cloth& cloth, uint32_t channels)
{
    Zorvo::Cloth::RenderArrays& arrays = cloth.GetRenderArrays();
    const size_t count = arrays.positions.size();
    m_MissingChannels = 0;
    VertexBufferData data;
    data.vertexCount = static_cast<int>(count);
    auto offer = [&](int channel, void* array, size_t size) {
        const uint32_t bit = 1u << channel;
        if ((channels & bit) == 0)
            return;
        if (size == count)
            data.channelData[channel] = array;
        else
            m_MissingChannels |= bit;
    };
    if ((channels & kChannelMaskColor) != 0 && arrays.colors.size() != count)
        arrays.colors.resize(count, ColorRGBA32(255, 255, 255, 255));
    offer(kShaderChannelVertex, arrays.positions.data(), count);
    offer(kShaderChannelNormal, arrays.normals.data(), arrays.normals.size());
    offer(kShaderChannelColor, arrays.colors.data(), arrays.colors.size());
    offer(kShaderChannelTexCoord0, arrays.uv0.data(), arrays.uv0.size());
    offer(kShaderChannelTexCoord1, arrays.uv1.data(), arrays.uv1.size());
    offer(kShaderChannelTangent, arrays.tangents.data(), arrays.tangents.size());
    m_VBO->UpdateVertexData(data);
    IndexBufferData indices;
    indices.indices = arrays.indices.data();
    indices.count = static_cast<int>(arrays.indices.size());
    m_VBO->UpdateIndexData(indices);
    m_UploadedChannels = channels;
}

void ClothRenderer::Render(int, const VertexChannelBindings& channels)
{
    Zorvo::Cloth* cloth = GetCloth();
    if (cloth == nullptr || m_VBO == nullptr)
        return;
    const bool newData = cloth->GetNewMeshDataReport() != 0;
    if (cloth->GetVertexCount() == 0 && !newData)
        return;
    const uint32_t needed = channels.sourceMask;
    const bool uploaded = (m_UploadedChannels & needed) == needed;
    if (newData)
        ConsumeClothData(*cloth);
    if (newData || !uploaded || m_VBO->IsUsingSourceMemory())
        Upload(*cloth, needed);
    if (m_CustomProperties != nullptr)
        GetGfxDevice().SetMaterialProperties(*m_CustomProperties);
    const int indexCount = cloth->GetIndexCount();
    m_VBO->DrawVBO(channels, 0, indexCount, false, indexCount / 3, 0, cloth->GetVertexCount(), m_MissingChannels);
}

void ClothRenderer::RefreshWorldTransform()
{
    TransformInfo& info = m_TransformInfo;
    info.worldMatrix = Matrix4x4f::identity;
    info.transformType = kTransformNoScale;
    info.invScale = 1.0f;
    if (m_ClothBoundsDirty)
        if (Zorvo::Cloth* cloth = GetCloth())
            ConsumeClothData(*cloth);
    info.worldAABB = m_ClothBounds;
    const Transform& transform = *static_cast<Transform*>(GetGameObject().FindComponent(Transform::kClassID));
    TransformAABB(m_ClothBounds, transform.GetWorldToLocalMatrixNoScale(), info.localAABB);
}

void ClothRenderer::BecameInvisible()
{
    Super::BecameInvisible();
    Zorvo::Cloth* cloth = GetCloth();
    if (cloth == nullptr || !m_PauseWhenNotVisible)
        return;
    m_PausedByRenderer = true;
    cloth->SetSuspended(true);
}

void ClothRenderer::BecameVisible()
{
    Super::BecameVisible();
    Zorvo::Cloth* cloth = GetCloth();
    if (cloth == nullptr || !m_PausedByRenderer)
        return;
    m_PausedByRenderer = false;
    cloth->SetSuspended(false);
}
