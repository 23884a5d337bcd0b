#include "Runtime/Filters/Misc/StripDrawing.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"

TemporaryPoints::TemporaryPoints(int count) : m_Points(m_Stack)
{
    if (count > kStackPoints)
    {
        m_Heap = std::make_unique<Vector3f[]>(static_cast<size_t>(count));
        m_Points = m_Heap.get();
    }
}

bool DrawLineStrip(LineParameters& parameters, const Vector3f* points, int count,
                   const MaterialPropertyBlock* properties, const VertexChannelBindings& channels)
{
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* noIndices = nullptr;
    const int vertexCount = 2 * count;
    if (!vbo.GetChunk(kChannelMaskVertex | kChannelMaskColor | kChannelMaskTexCoord0, vertexCount, 0, kDrawTriangleStrip,
                      &vertices, &noIndices))
        return false;
    parameters.outVertices = static_cast<StripVertex*>(vertices);
    const Camera* camera = GetRenderManager().GetCurrentCamera();
    parameters.cameraTransform = camera != nullptr ? camera->GetWorldToCameraMatrix() : Matrix4x4f::identity;
    BuildLineStrip(parameters, points, count);
    parameters.outVertices = nullptr;
    vbo.ReleaseChunk(vertexCount, 0);

    const Matrix4x4f savedView(device.GetViewMatrix());
    device.SetViewMatrix(Matrix4x4f::identity.GetPtr());
    if (properties != nullptr)
        device.SetMaterialProperties(*properties);
    vbo.DrawChunk(channels, vertexCount - 2);
    device.SetViewMatrix(savedView.GetPtr());
    return true;
}
