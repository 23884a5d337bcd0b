#include "Runtime/Camera/DrawUtil.h"

#include <algorithm>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Matrices/RenderQueueHelpers.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"

namespace
{
// Matrix-argument draws may carry any scale, so normals are rescaled.
constexpr int kMatrixTransformType = 2;
// Position and rotation alone keep lengths.
constexpr int kPositionRotationTransformType = 1;

// The current camera's world-to-camera matrix becomes the view; with no
// camera current the device's view matrix is kept.
void ApplyCurrentCameraView(GfxDevice& device)
{
    const RenderManager* manager = GetRenderManagerPtr();
    if (const Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr)
        device.SetViewMatrix(camera->GetWorldToCameraMatrix().GetPtr());
}
} // namespace

void DrawVBOSubMesh(VBO& vbo, const Mesh& mesh, const VertexChannelBindings& channels, int subMeshIndex,
                    uint32_t missingChannels)
{
    if (mesh.GetSubMeshCount() == 0)
        return;
    const int index = std::clamp(subMeshIndex, 0, mesh.GetSubMeshCount() - 1);
    const SubMesh& subMesh = mesh.GetSubMesh(index);
    vbo.DrawVBO(channels, subMesh.firstByte, static_cast<int>(subMesh.indexCount), subMesh.isTriStrip != 0,
                static_cast<int>(subMesh.triangleCount), static_cast<int>(subMesh.firstVertex),
                static_cast<int>(subMesh.vertexCount), missingChannels);
}

void DrawMeshRaw(const VertexChannelBindings& channels, Mesh& mesh, int subMeshIndex)
{
    uint32_t missingChannels = 0;
    VBO* vbo = mesh.GetSharedVBO(channels.sourceMask, missingChannels);
    if (vbo == nullptr)
        return;
    DrawVBOSubMesh(*vbo, mesh, channels, subMeshIndex, missingChannels);
}

void DrawMeshWithMatrix(const VertexChannelBindings& channels, Mesh& mesh, const Matrix4x4f& matrix,
                        int subMeshIndex, int transformType)
{
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f savedView(device.GetViewMatrix());
    const Matrix4x4f savedWorld(device.GetWorldMatrix());
    ApplyCurrentCameraView(device);
    SetObjectMatrix(matrix, transformType);
    if (subMeshIndex == kDrawAllSubMeshes)
    {
        for (int index = 0; index < mesh.GetSubMeshCount(); ++index)
            DrawMeshRaw(channels, mesh, index);
    }
    else
    {
        DrawMeshRaw(channels, mesh, subMeshIndex);
    }
    device.SetViewMatrix(savedView.GetPtr());
    device.SetWorldMatrix(savedWorld.GetPtr());
}

void DrawMeshNow(const VertexChannelBindings& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMeshIndex)
{
    DrawMeshWithMatrix(channels, mesh, matrix, subMeshIndex, kMatrixTransformType);
}

void DrawMeshNow(const VertexChannelBindings& channels, Mesh& mesh, const Vector3f& position,
                 const Quaternionf& rotation, int subMeshIndex)
{
    Matrix4x4f matrix;
    matrix.SetTR(position, rotation);
    DrawMeshWithMatrix(channels, mesh, matrix, subMeshIndex, kPositionRotationTransformType);
}
