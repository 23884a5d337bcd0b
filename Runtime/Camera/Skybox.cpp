#include "Runtime/Camera/Skybox.h"

#include <cstring>

#include "Runtime/Camera/Matrices/DeviceMatricesState.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(Skybox, "Runtime/Camera/Skybox")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Skybox)

namespace
{
struct SkyboxVertex
{
    float x, y, z, u, v;
};

// Four vertices per face: +z, -z, +x, -x, +y, -y.
const SkyboxVertex kSkyboxFaceVertices[24] = {
    {-1, 1, 1, 0, 1},   {1, 1, 1, 1, 1},    {1, -1, 1, 1, 0},   {-1, -1, 1, 0, 0},
    {1, 1, -1, 0, 1},   {-1, 1, -1, 1, 1},  {-1, -1, -1, 1, 0}, {1, -1, -1, 0, 0},
    {1, 1, 1, 0, 1},    {1, 1, -1, 1, 1},   {1, -1, -1, 1, 0},  {1, -1, 1, 0, 0},
    {-1, 1, -1, 0, 1},  {-1, 1, 1, 1, 1},   {-1, -1, 1, 1, 0},  {-1, -1, -1, 0, 0},
    {-1, 1, -1, 0, 1},  {1, 1, -1, 1, 1},   {1, 1, 1, 1, 0},    {-1, 1, 1, 0, 0},
    {-1, -1, 1, 0, 1},  {1, -1, 1, 1, 1},   {1, -1, -1, 1, 0},  {-1, -1, -1, 0, 0},
};

const uint32_t kPositionAndUV0 = 9;
const int kSkyboxFacePasses = 6;

// Depth pushed just inside the far end, whatever the far clip.
Matrix4x4f SkyboxProjection(const SkyboxCamera& camera)
{
    const float nearPlane = camera.nearClip * 0.01f;
    Matrix4x4f projection(Matrix4x4f::identity);
    if (!camera.orthographic)
        projection.SetPerspective(camera.fieldOfView, camera.aspect, nearPlane, camera.farClip);
    projection.Get(2, 2) = -0.999999f;
    projection.Get(3, 2) = -1.0f;
    projection.Get(2, 3) = -1.999999f * nearPlane;
    return projection;
}

void DrawSixFaces(Zorvo::Material& material, Shader* shader)
{
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    for (int face = 0; face < kSkyboxFacePasses; ++face)
    {
        void* vertices = nullptr;
        void* indices = nullptr;
        if (!vbo.GetChunk(kPositionAndUV0, 4, 0, kDrawQuads, &vertices, &indices))
            continue;
        std::memcpy(vertices, &kSkyboxFaceVertices[face * 4], 4 * sizeof(SkyboxVertex));
        vbo.ReleaseChunk(4, 0);
        if (const VertexChannelBindings* bindings = material.SetPassWithShader(face, shader, 0))
            vbo.DrawChunk(*bindings, 2);
    }
}

void DrawWholeCube(Zorvo::Material& material, Shader* shader, int passCount)
{
    GfxDevice& device = GetGfxDevice();
    for (int pass = 0; pass < passCount; ++pass)
    {
        material.SetPassWithShader(pass, shader, 0);
        device.ImmediateBegin(kPrimitiveQuads);
        for (const SkyboxVertex& vertex : kSkyboxFaceVertices)
        {
            device.ImmediateTexCoordAll(vertex.x, vertex.y, vertex.z);
            device.ImmediateVertex(vertex.x, vertex.y, vertex.z);
        }
        device.ImmediateEnd();
    }
}
} // namespace

Zorvo::Material* Skybox::GetMaterial() const
{
    return m_CustomSkybox;
}

void RenderSkybox(Zorvo::Material* material, const SkyboxCamera& camera)
{
    if (material == nullptr)
        return;
    Shader* shader = material->GetShader();
    DeviceMatricesState savedMatrices;
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f world;
    world.SetTranslate(camera.position);
    const float size = 10.0f * camera.farClip;
    world.Scale(Vector3f(size, size, size));
    device.SetWorldMatrix(world.GetPtr());
    device.SetProjectionMatrix(SkyboxProjection(camera).GetPtr());

    const int passCount = material->GetPassCount();
    if (passCount == kSkyboxFacePasses)
        DrawSixFaces(*material, shader);
    else
        DrawWholeCube(*material, shader, passCount);
}
