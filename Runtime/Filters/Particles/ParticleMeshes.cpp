#include "Runtime/Filters/Particles/ParticleMeshes.h"

#include <algorithm>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Graphics/ParticleSystem/ParticleChannels.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Quaternion.h"

int MeshParticlesPerChunk(int vertexCount, int indexCount)
{
    if (vertexCount <= 0 || indexCount <= 0)
        return 0;
    return std::max(std::min(65536 / vertexCount - 1, 32000 / indexCount - 1), 0);
}

ParticleMeshSource GetParticleMeshSource(const Mesh& mesh, const uint16_t* indices, int indexCount)
{
    const VertexData& data = mesh.GetVertexData();
    ParticleMeshSource source;
    source.positions = data.GetChannelBegin<Vector3f>(kShaderChannelVertex);
    source.hasNormals = data.HasChannel(kShaderChannelNormal);
    source.hasColors = data.HasChannel(kShaderChannelColor);
    source.hasUVs = data.HasChannel(kShaderChannelTexCoord0);
    source.hasTangents = data.HasChannel(kShaderChannelTangent);
    if (source.hasNormals)
        source.normals = data.GetChannelBegin<Vector3f>(kShaderChannelNormal);
    if (source.hasColors)
        source.colors = data.GetChannelBegin<ColorRGBA32>(kShaderChannelColor);
    if (source.hasUVs)
        source.uvs = data.GetChannelBegin<Vector2f>(kShaderChannelTexCoord0);
    if (source.hasTangents)
        source.tangents = data.GetChannelBegin<Vector4f>(kShaderChannelTangent);
    source.vertexCount = mesh.GetVertexCount();
    source.indices = indices;
    source.indexCount = indexCount;
    return source;
}

void GenerateMeshParticles(const ParticleRenderData& data, const ParticleChannels& particles, const ParticleDrawArrays& arrays,
                           const ParticleMeshSource& mesh, int first, int count, ParticleVertex* vertices, uint16_t* indices)
{
    const ColorRGBA32 white(255, 255, 255, 255);
    // Tangents are turned only along with normals.
    const bool turnTangents = mesh.hasNormals && mesh.hasTangents;
    uint16_t base = 0;
    for (int i = first; i < first + count; ++i)
    {
        const Quaternionf q = AxisAngleToQuaternion(particles.axisOfRotation[i], particles.rotation[i]);
        const float s = arrays.sizes[i];
        Matrix4x4f placed, turned;
        placed.SetTRS(particles.position[i], q, Vector3f(s, s, s));
        turned.SetTRS(particles.position[i], q, Vector3f::one);
        const Matrix4x4f A = data.localToWorld * placed;
        const Matrix3x3f N(data.localToWorld * turned);
        const ColorRGBA32 color = arrays.colors[i];
        for (int v = 0; v < mesh.vertexCount; ++v, ++vertices)
        {
            vertices->position = A.MultiplyPoint3(mesh.positions[v]);
            vertices->normal = mesh.hasNormals ? N.MultiplyVector3(mesh.normals[v]) : Vector3f::zero;
            vertices->color = color * (mesh.hasColors ? mesh.colors[v] : white);
            vertices->uv = mesh.hasUVs ? mesh.uvs[v] : Vector2f(0.0f, 0.0f);
            if (turnTangents)
            {
                const Vector4f tangent = mesh.tangents[v];
                const Vector3f t = N.MultiplyVector3(Vector3f(tangent.x, tangent.y, tangent.z));
                vertices->tangent = Vector4f(t.x, t.y, t.z, tangent.w);
            }
            else
                vertices->tangent = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
        }
        for (int k = 0; k < mesh.indexCount; ++k)
            *indices++ = static_cast<uint16_t>(mesh.indices[k] + base);
        base = static_cast<uint16_t>(base + mesh.vertexCount);
    }
}
