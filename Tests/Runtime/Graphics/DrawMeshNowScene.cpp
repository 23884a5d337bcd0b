#include "Tests/Runtime/Graphics/DrawMeshNowScene.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Camera/DrawUtil.h"
#include "Tests/Support/ClassStartUp.h"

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

Mesh& MakeMesh()
{
    auto& mesh = *static_cast<Mesh*>(CreateObjectFromClassID(Mesh::kClassID, 0, kMemBaseObject, CreateLocked));
    mesh.Reset();
    mesh.AfterLoad(4);
    return mesh;
}

// A square column 0.5 wide from y = -1 to y = 1 in kColumnRows rows, each side
// with its own normals, skinned to a lower bone at the origin and an upper
// bone at y = 0 whose weight grows from 0 at the bottom to 1 at the top.
constexpr int kColumnRows = 8;
constexpr float kColumnHalfWidth = 0.25f;

Mesh& MakeSkinnedColumn()
{
    Mesh& mesh = MakeMesh();
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uvs;
    std::vector<BoneInfluence> skin;
    std::vector<uint32_t> triangles;
    for (int side = 0; side < 4; ++side)
    {
        // Side faces of the column: x, z, -x, -z; the across direction is horizontal.
        const Vector3f normal = side == 0 ? Vector3f(1, 0, 0) : side == 1 ? Vector3f(0, 0, 1)
                              : side == 2 ? Vector3f(-1, 0, 0) : Vector3f(0, 0, -1);
        const Vector3f across = Cross(Vector3f(0, 1, 0), normal);
        const uint32_t first = static_cast<uint32_t>(positions.size());
        for (int row = 0; row <= kColumnRows; ++row)
        {
            const float height = static_cast<float>(row) / kColumnRows;
            for (float edge : {-1.0f, 1.0f})
            {
                positions.push_back((normal + across * edge) * kColumnHalfWidth + Vector3f(0, height * 2 - 1, 0));
                normals.push_back(normal);
                uvs.emplace_back(edge, height);
                skin.push_back(BoneInfluence{{1.0f - height, height, 0, 0}, {0, 1, 0, 0}});
            }
        }
        for (uint32_t row = 0; row < kColumnRows; ++row)
        {
            const uint32_t a = first + row * 2;
            triangles.insert(triangles.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
    mesh.SetVertices(positions.data(), static_cast<int>(positions.size()));
    mesh.SetNormals(normals.data(), static_cast<int>(normals.size()));
    mesh.SetUv(0, uvs.data(), static_cast<int>(uvs.size()));
    mesh.SetTriangles(triangles.data(), static_cast<int>(triangles.size()), 0, 0);
    mesh.SetBoneWeights(skin.data(), static_cast<int>(skin.size()));
    Matrix4x4f bindPoses[2];
    bindPoses[0].SetIdentity();
    bindPoses[1].SetIdentity();
    mesh.SetBindposes(bindPoses, 2);
    return mesh;
}

// Skins the column on the CPU with the upper bone turned about z, through the
// device's skinning steps into a CPU buffer, and stores the result back.
void BendColumn(GfxDevice& device, Mesh& column, float angle)
{
    const VertexData& vertices = column.GetVertexData();
    SkinningJob job;
    SkinningJob::Clear(job);
    SkinningJob::AllocateBoneMatrices(job, 2);
    job.boneCount = 2;
    job.bonesPerVertex = 2;
    job.skin = column.GetSkinData(2);
    job.boneMatrices[0] = column.GetBindposes()[0];
    Matrix4x4f upper;
    upper.SetTR(Vector3f::zero, AxisAngleToQuaternion(Vector3f(0, 0, 1), angle));
    job.boneMatrices[1] = upper * column.GetBindposes()[1];
    job.inVertices = vertices.GetDataPointer();
    std::vector<uint8_t> skinned(vertices.GetDataSize());
    job.outVertices = skinned.data();
    job.inStride = job.outStride = static_cast<int32_t>(vertices.GetVertexSize());
    const auto offsetOf = [&](int channel) {
        return static_cast<int32_t>(static_cast<uint8_t*>(vertices.GetChannelPointer(channel)) -
                                    vertices.GetDataPointer());
    };
    job.normalOffset = offsetOf(kShaderChannelNormal);
    job.copyDataOffset = offsetOf(kShaderChannelTexCoord0);
    job.copyDataSize = GetVertexChannelByteSize(kShaderChannelTexCoord0);
    job.skinNormals = 1;
    job.vertexCount = column.GetVertexCount();
    job.vertexData = &vertices;
    device.BeginSkinning(1);
    device.SkinMesh(job, nullptr);
    device.EndSkinning();

    std::vector<Vector3f> positions(job.vertexCount), normals(job.vertexCount);
    for (int i = 0; i < job.vertexCount; ++i)
    {
        std::memcpy(&positions[i], skinned.data() + i * job.outStride, sizeof(Vector3f));
        std::memcpy(&normals[i], skinned.data() + i * job.outStride + job.normalOffset, sizeof(Vector3f));
    }
    column.SetVertices(positions.data(), job.vertexCount);
    column.SetNormals(normals.data(), job.vertexCount);
}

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
    Mesh& mesh = MakeMesh();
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
    RegisterGameObjectClasses();
    RegisterClass_Mesh();
    StartRegisteredClasses();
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

void DrawSkinnedBendScene(GfxDevice& device)
{
    PrepareLitOpaqueDevice(device);
    Mesh& column = MakeSkinnedColumn();
    BendColumn(device, column, 1.0f);
    VertexChannelBindings channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelNormal, kVertexCompNormal);
    DrawMeshNow(channels, column, Vector3f(0, -0.3f, -3), AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.5f),
                kDrawAllSubMeshes);
    Object::Delete(&column);
}
