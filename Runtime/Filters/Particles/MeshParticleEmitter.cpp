#include "Runtime/Filters/Particles/MeshParticleEmitter.h"

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/RandomPoints.h"
#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(MeshParticleEmitter, "Runtime/Filters/Particles/MeshParticleEmitter")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(MeshParticleEmitter)

namespace
{
Rand s_MeshRand(4);
// A strip whose random draws keep landing past its last good triangle takes the first good one.
constexpr int kMaxStripDraws = 64;

MeshParticleEmitter& AsMeshEmitter(Zorvo::Component& component)
{
    return static_cast<MeshParticleEmitter&>(component);
}

bool IsDegenerate(const uint16_t* indices, int i)
{
    return indices[i - 2] == indices[i - 1] || indices[i - 1] == indices[i] || indices[i - 2] == indices[i];
}
}

// What one emission reads of the mesh, already checked against its buffers.
struct MeshParticleEmitter::Surface
{
    StrideIterator<Vector3f> positions;
    StrideIterator<Vector3f> normals;
    bool hasNormals;
    const uint16_t* indices;
    int indexCount;
    // The first non-degenerate strip triangle (its last index), or 0 for none.
    int firstStripTriangle;
    Matrix4x4f scale;
    Matrix3x3f normalMatrix;
    Matrix3x3f rotation;
    Vector3f velocity;
    float deltaTime;
};

void MeshParticleEmitter::InitializeClass()
{
    MeshFilter::RegisterMeshReceiver({kClassID, [](Zorvo::Component& receiver) { return AsMeshEmitter(receiver).GetMesh(); },
                                      [](Zorvo::Component& receiver, PPtr<Mesh> mesh) { AsMeshEmitter(receiver).SetMesh(mesh); }});
}

Rand& MeshParticleEmitter::GetMeshRandom()
{
    return s_MeshRand;
}

MeshParticleEmitter::MeshParticleEmitter(MemoryLabel label) : ParticleEmitter(label)
{
}

MeshParticleEmitter::~MeshParticleEmitter() = default;

void MeshParticleEmitter::Reset()
{
    Super::Reset();
    interpolateTriangles = false;
    systematic = false;
    minNormalVelocity = 0.0f;
    maxNormalVelocity = 0.0f;
}

void MeshParticleEmitter::SetupParticles(ParticleArray& particles, const Vector3f& velocity, const Matrix3x3f& rotation, int first)
{
    Mesh* mesh = m_Mesh;
    const int vertexCount = mesh != nullptr ? mesh->GetVertexCount() : 0;
    const bool usable = mesh != nullptr && mesh->GetSubMeshCount() > 0 && mesh->GetSubMesh(0).indexCount > 0 &&
                        mesh->GetVertexData().HasChannel(kShaderChannelVertex);
    const SubMesh* subMesh = usable ? &mesh->GetSubMesh(0) : nullptr;
    const int indexCount = subMesh != nullptr ? static_cast<int>(subMesh->indexCount) : 0;
    const uint16_t* indices = subMesh != nullptr && subMesh->firstByte / 2 + static_cast<uint64_t>(indexCount) <=
                                                        static_cast<uint64_t>(mesh->GetIndexCount())
                                  ? mesh->GetSubMeshIndices(0)
                                  : nullptr;
    const bool strip = subMesh != nullptr && subMesh->isTriStrip != 0;
    int firstStripTriangle = 0;
    for (int i = 2; strip && indices != nullptr && i < indexCount && firstStripTriangle == 0; ++i)
        firstStripTriangle = IsDegenerate(indices, i) ? 0 : i;
    const bool fromVertices = systematic || !interpolateTriangles;
    const bool fromTriangles = !fromVertices && indices != nullptr && mesh->AreIndicesInRange(vertexCount, indices, indexCount) &&
                               (strip ? firstStripTriangle > 0 : indexCount >= 3);
    // Particles the mesh cannot place are taken back rather than left undefined.
    if (indices == nullptr || (fromVertices && vertexCount == 0) || (!fromVertices && !fromTriangles))
    {
        particles.resize(first);
        return;
    }

    const VertexData& data = mesh->GetVertexData();
    const TimeManager* time = GetTimeManagerPtr();
    Surface surface{data.GetChannelBegin<Vector3f>(kShaderChannelVertex),
                    data.GetChannelBegin<Vector3f>(kShaderChannelNormal),
                    data.HasChannel(kShaderChannelNormal),
                    indices,
                    indexCount,
                    firstStripTriangle,
                    Matrix4x4f::identity,
                    Matrix3x3f::identity,
                    rotation,
                    velocity,
                    time != nullptr ? time->GetDeltaTime() : 0.0f};
    GetEmitterTransform().GetWorldScaleMatrix4x4(surface.scale);
    surface.normalMatrix = rotation * Matrix3x3f(surface.scale);
    surface.normalMatrix.InvertTranspose();

    if (systematic && m_SystematicVertex >= vertexCount)
        m_SystematicVertex = 0;
    for (size_t i = first; i < particles.size(); ++i)
    {
        Particle& p = particles[i];
        InitParticleEnergy(s_MeshRand, p, surface.deltaTime);
        int triangle[3] = {0, 0, 0};
        Vector3f weights(1.0f, 0.0f, 0.0f);
        if (systematic)
        {
            triangle[0] = m_SystematicVertex;
            m_SystematicVertex = m_SystematicVertex + 1 < vertexCount ? m_SystematicVertex + 1 : 0;
        }
        else if (!interpolateTriangles)
            triangle[0] = RandomIntRange(s_MeshRand, 0, vertexCount);
        else
        {
            if (strip)
                PickStripTriangle(surface, triangle);
            else
            {
                const int t = RandomIntRange(s_MeshRand, 0, indexCount / 3);
                triangle[0] = indices[3 * t];
                triangle[1] = indices[3 * t + 1];
                triangle[2] = indices[3 * t + 2];
            }
            weights = RandomBarycentricCoord(s_MeshRand);
        }
        SetupParticle(surface, triangle, weights, p);
        GetInfo().aabb.Encapsulate(p.position);
    }
}

void MeshParticleEmitter::PickStripTriangle(const Surface& surface, int triangle[3]) const
{
    int i = surface.firstStripTriangle;
    for (int draw = 0; draw < kMaxStripDraws; ++draw)
    {
        int candidate = RandomIntRange(s_MeshRand, 2, surface.indexCount);
        while (candidate < surface.indexCount && IsDegenerate(surface.indices, candidate))
            ++candidate;
        if (candidate < surface.indexCount)
        {
            i = candidate;
            break;
        }
    }
    triangle[0] = surface.indices[i - 2];
    triangle[1] = surface.indices[i - 1];
    triangle[2] = surface.indices[i];
}

void MeshParticleEmitter::SetupParticle(const Surface& surface, const int vertices[3], const Vector3f& weights, Particle& p) const
{
    const Vector3f point = surface.positions[vertices[0]] * weights.x + surface.positions[vertices[1]] * weights.y +
                           surface.positions[vertices[2]] * weights.z;
    Vector3f normal = Vector3f::zero;
    if (surface.hasNormals)
        normal = NormalizeWithFallback(surface.normalMatrix.MultiplyVector3(
            surface.normals[vertices[0]] * weights.x + surface.normals[vertices[1]] * weights.y + surface.normals[vertices[2]] * weights.z));
    p.position = DrawPathPosition(s_MeshRand, surface.velocity, surface.deltaTime);
    p.position += surface.rotation.MultiplyVector3(surface.scale.MultiplyPoint3(point));
    p.velocity = surface.velocity + normal * RangedRandom(s_MeshRand, minNormalVelocity, maxNormalVelocity);
    p.velocity += surface.rotation.MultiplyVector3(Scale(rndVelocity, RandomPointInsideUnitSphere(s_MeshRand)));
    DrawSpinAndSize(s_MeshRand, p);
}
