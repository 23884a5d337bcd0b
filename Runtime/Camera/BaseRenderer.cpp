#include "Runtime/Camera/BaseRenderer.h"

#include <cmath>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Shaders/IntShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Utilities/LogAssert.h"

BaseRenderer::~BaseRenderer() = default;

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
