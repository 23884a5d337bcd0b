#include "Runtime/Camera/BaseRenderer.h"

#include <cmath>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Shaders/IntShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
List<BaseRenderer>& UpdateQueue()
{
    static List<BaseRenderer> queue;
    return queue;
}
} // namespace

template<>
const char* GetPPtrTypeString<Renderer>()
{
    return "PPtr<Renderer>";
}

BaseRenderer::~BaseRenderer() = default;

// Only renderer components are objects as well as renderers.
BaseRenderer* BaseRenderer::Resolve(PPtr<Renderer> reference)
{
    return dynamic_cast<BaseRenderer*>(DereferenceInstanceID(reference.GetInstanceID()));
}

void BaseRenderer::RenderBatch(const BatchInstance* instances, size_t count, const VertexChannelBindings& pass)
{
    GfxDevice& device = GetGfxDevice();
    for (size_t i = 0; i < count; ++i)
    {
        device.SetWorldMatrixAndType(instances[i].xform.GetPtr(), instances[i].xformType);
        instances[i].renderer->Render(instances[i].subsetIndex, pass);
    }
}

void BaseRenderer::SetQueuedForUpdate(bool queued)
{
    if (queued == m_UpdateQueueNode.IsInList())
        return;
    if (queued)
        UpdateQueue().push_front(m_UpdateQueueNode);
    else
        m_UpdateQueueNode.Unlink();
}

// The walk takes the queue's renderers over first: scripts called from an
// update may dequeue any of them (they are then skipped) or queue renderers
// again, which wait in the emptied queue for the next walk.
void BaseRenderer::UpdateQueuedRenderers()
{
    List<BaseRenderer> pending;
    pending.append_list(UpdateQueue());
    while (!pending.empty())
    {
        BaseRenderer* renderer = pending.front().GetData();
        renderer->m_UpdateQueueNode.Unlink();
        renderer->UpdateSceneNode();
    }
}

void BaseRenderer::RefreshTransformInfoIfDirty()
{
    if (!m_TransformDirty && !m_BoundsDirty)
        return;
    RefreshWorldTransform();
    m_TransformDirty = false;
    m_BoundsDirty = false;
}

const AABB& BaseRenderer::GetWorldAABB()
{
    RefreshTransformInfoIfDirty();
    return m_TransformInfo.worldAABB;
}

Vector3f BaseRenderer::GetLightProbeInterpolationPosition(const TransformInfo* info)
{
    if (info != nullptr)
        return info->worldAABB.GetCenter();
    const AABB& bounds = GetWorldAABB();
    const Vector3f& center = bounds.GetCenter();
    const Vector3f& extent = bounds.GetExtent();
    for (float value : {center.x, center.y, center.z, extent.x, extent.y, extent.z})
        if (!std::isfinite(value))
            return Vector3f::zero;
    return center;
}

void BaseRenderer::SetLightmapIndex(int index)
{
    if (index < -1 || index > 255)
    {
        ErrorString("Lightmap index must be less than 256");
        m_LightmapIndex = kNoLightmapIndex;
        return;
    }
    m_LightmapIndex = static_cast<uint8_t>(index);
}

bool BaseRenderer::ApplyCustomProperties(Zorvo::Material& material, Shader& shader, int subShaderIndex) const
{
    if (m_CustomProperties == nullptr)
        return false;
    Vantrel::IntShader* runtimeShader = shader.GetRuntimeShader();
    if (runtimeShader == nullptr || subShaderIndex < 0 || subShaderIndex >= runtimeShader->GetSubShaderCount())
        return true;
    const std::set<FastPropertyName>& used = runtimeShader->GetSubShader(subShaderIndex).GetUsedProperties();
    if (used.empty())
        return true;
    const float* values = m_CustomProperties->GetBufferBegin();
    for (const MaterialPropertyBlock::Property& property : m_CustomProperties->GetProperties())
    {
        if (used.count(property.name) == 0)
            continue;
        const float* value = values + property.offset;
        if (property.rows == 1 && property.columns == 1)
            material.SetFloat(property.name, value[0]);
        else if (property.rows == 1 && property.columns == 4)
            material.SetColor(property.name, ColorRGBAf(value[0], value[1], value[2], value[3]));
        else if (property.rows == 4 && property.columns == 4)
        {
            Matrix4x4f matrix;
            for (int i = 0; i < 16; ++i)
                matrix.m_Data[i] = value[i];
            material.SetMatrix(property.name, matrix);
        }
    }
    GetGfxDevice().InvalidateCombinerCache();
    return true;
}
