#include "Runtime/GfxDevice/DynamicBatcher.h"

#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{
// Bit 1 of the pass's first word: the pass feeds vertex positions.
bool IsBatchablePass(const VertexChannelBindings& pass)
{
    return (pass.targetMask & (1u << kVertexCompVertex)) != 0;
}
}

void DynamicBatcher::Add(BatchRenderer& renderer, const BatchGeometry* geometry, int subsetIndex,
                         const VertexChannelBindings& pass, const Matrix4x4f& xform, int xformType)
{
    if (&pass != m_Pass)
    {
        Flush();
        m_Pass = &pass;
    }
    GfxDevice& device = GetGfxDevice();
    if (!device.AnyUnitUsesPositionTexGen() && !device.AnyUnitUsesNormalTexGen() && IsBatchablePass(pass) &&
        geometry != nullptr)
    {
        BatchInstance instance;
        instance.xform = xform;
        instance.renderer = &renderer;
        instance.geometry = geometry;
        instance.subsetIndex = subsetIndex;
        instance.xformType = xformType;
        m_Instances.push_back(instance);
        return;
    }
    device.SetWorldMatrixAndType(xform.GetPtr(), xformType);
    renderer.Render(subsetIndex, pass);
}

void DynamicBatcher::Flush()
{
    if (m_Instances.size() == 1)
    {
        const BatchInstance& instance = m_Instances.front();
        GetGfxDevice().SetWorldMatrixAndType(instance.xform.GetPtr(), instance.xformType);
        instance.renderer->Render(instance.subsetIndex, *m_Pass);
    }
    else if (m_Instances.size() > 1)
        m_Drawer.DrawBatch(m_Instances.data(), m_Instances.size(), *m_Pass);
    m_Instances.clear();
    m_Pass = nullptr;
}
