#include "Tests/Runtime/Graphics/DrawMeshNowScene.h"

#include <cmath>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/DrawUtil.h"

namespace
{
struct Face
{
    Vector3f normal, u, v;  // u x v = normal, so corners in u, v order wind counter-clockwise from outside
};
constexpr Face kCubeFaces[6] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
};

void PrepareLitOpaqueDevice(GfxDevice& device)
{
    const float black[4] = {0, 0, 0, 1};
    device.Clear(kGfxClearColor | kGfxClearDepth, black, 1.0f, 0);
    device.SetBlendState(device.CreateBlendState(BlendStateDesc()), 0.0f);
    DepthStateDesc depth;
    depth.depthWrite = true;
    depth.depthFunc = kFuncLEqual;
    device.SetDepthState(device.CreateDepthState(depth));
    RasterStateDesc raster;
    raster.cullMode = kCullBack;
    device.SetRasterState(device.CreateRasterState(raster));

    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 0.5f, 20.0f);
    device.SetProjectionMatrix(projection.GetPtr());
    device.SetViewMatrix(Matrix4x4f::identity.GetPtr());
    device.SetWorldMatrix(Matrix4x4f::identity.GetPtr());

    GfxLightDesc light;
    light.type = kLightDirectional;
    // Shines along -z from over the viewer's left shoulder.
    const float direction[4] = {-0.4f, 0.6f, 1.0f, 0.0f};
    for (int i = 0; i < 4; ++i)
        light.position[i] = direction[i];
    const float white[4] = {1, 1, 1, 1};
    for (int i = 0; i < 4; ++i)
        light.color[i] = white[i];
    device.SetLight(0, light);
    device.DisableLights(1);
    const float ambient[4] = {0.15f, 0.15f, 0.15f, 1.0f};
    device.SetAmbient(ambient);
    const float diffuse[4] = {1.0f, 0.5f, 0.2f, 1.0f};
    device.SetMaterial(diffuse, diffuse, black, black, 0.5f);
    device.SetLightingState(true, false, kColorMatDisabled);
}
} // namespace

Mesh& MakeUnitCube()
{
    auto& mesh = *static_cast<Mesh*>(CreateObjectFromClassID(Mesh::kClassID, 0, kMemBaseObject, CreateLocked));
    mesh.Reset();
    mesh.AfterLoad(4);
    std::vector<Vector3f> positions, normals;
    std::vector<uint32_t> triangles;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const Face& face : kCubeFaces)
    {
        const uint32_t first = static_cast<uint32_t>(positions.size());
        for (const auto& corner : corners)
        {
            positions.push_back((face.normal + face.u * corner[0] + face.v * corner[1]) * 0.5f);
            normals.push_back(face.normal);
        }
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    mesh.SetVertices(positions.data(), static_cast<int>(positions.size()));
    mesh.SetNormals(normals.data(), static_cast<int>(normals.size()));
    mesh.SetTriangles(triangles.data(), static_cast<int>(triangles.size()), 0, 0);
    return mesh;
}

void SetUpDrawMeshNowScene()
{
    Zorvo::RegisterClass_GameObject();
    Zorvo::RegisterClass_Component();
    RegisterClass_Mesh();
    RegisterAllClasses();
    InitializeAllClasses();
    Zorvo::GameObject::InitializeMessageIdentifiers();
    Object::CallClassInitFunctions();
    Zorvo::GameObject::InitializeMessageHandlers();
}

void TearDownDrawMeshNowScene()
{
    Object::CallClassCleanupFunctions();
    Zorvo::ResetGameObjectStateForTests();
    ResetObjectSystemForTests();
}

void DrawLitCubeScene(GfxDevice& device)
{
    PrepareLitOpaqueDevice(device);
    Mesh& cube = MakeUnitCube();
    VertexChannelBindings channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelNormal, kVertexCompNormal);
    const Vector3f axis = Vector3f(1, 1, 0) * (1.0f / std::sqrt(2.0f));
    DrawMeshNow(channels, cube, Vector3f(0, 0, -3), AxisAngleToQuaternion(axis, 0.6f), kDrawAllSubMeshes);
    Object::Delete(&cube);
}
