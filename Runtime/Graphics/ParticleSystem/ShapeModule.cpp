#include "Runtime/Graphics/ParticleSystem/ShapeModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Filters/Mesh/TriStripper.h"
#include "Runtime/Graphics/ParticleSystem/ParticleChannels.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"
#include "Runtime/Math/RandomPoints.h"

namespace
{
constexpr float kMinimumSphereRadius = 0.01f;
constexpr float kMaximumConeAngle = 90.0f;
constexpr float kPi = 3.1415927f;
constexpr float kDegenerateAxis = 0.01f;
uint32_t s_AutomaticSeed = 4919;

// cross(v, (0, 0, 1)).
Vector3f CrossWithZ(const Vector3f& v)
{
    return Vector3f(v.y, -v.x, 0.0f);
}
}

ShapeModule::ShapeModule() : ParticleSystemModule(true) {}

void ShapeModule::Validate()
{
    type = std::clamp(type, static_cast<int>(kParticleShapeSphere), static_cast<int>(kParticleShapeMesh));
    switch (type)
    {
    case kParticleShapeCone:
        angle = std::clamp(angle, 0.0f, kMaximumConeAngle);
        radius = std::max(radius, 0.0f);
        break;
    case kParticleShapeBox:
        boxX = std::max(boxX, 0.0f);
        boxY = std::max(boxY, 0.0f);
        boxZ = std::max(boxZ, 0.0f);
        break;
    case kParticleShapeMesh:
        placementMode = std::clamp(placementMode, 0, 2);
        break;
    default:
        radius = std::max(radius, kMinimumSphereRadius);
        break;
    }
}

void ShapeModule::SetMesh(Zorvo::Component& owner)
{
    m_MeshNode.Unlink();
    m_MeshNode.SetData(&owner);
    m_CachedMesh = mesh;
    if (m_CachedMesh != nullptr)
        m_CachedMesh->AddUser(m_MeshNode);
    RebuildTriangles();
}

void ShapeModule::MeshDeleted()
{
    m_CachedMesh = nullptr;
    m_Triangles.clear();
    m_TotalArea = 0.0f;
}

void ShapeModule::RebuildTriangles()
{
    m_Triangles.clear();
    m_TotalArea = 0.0f;
    Mesh* source = m_CachedMesh;
    if (source == nullptr || source->GetSubMeshCount() == 0 || !source->GetVertexData().HasChannel(kShaderChannelVertex))
        return;
    const SubMesh& subMesh = source->GetSubMesh(0);
    const int vertexCount = source->GetVertexCount();
    // Indices reaching past the buffer or the vertices leave the mesh without triangles.
    if (subMesh.firstByte / 2 + static_cast<uint64_t>(subMesh.indexCount) > static_cast<uint64_t>(source->GetIndexCount()))
        return;
    const uint16_t* indices = source->GetSubMeshIndices(0);
    const int indexCount = static_cast<int>(subMesh.indexCount);
    if (!source->AreIndicesInRange(static_cast<uint32_t>(vertexCount), indices, indexCount))
        return;
    std::vector<uint32_t> list;
    if (subMesh.isTriStrip != 0)
        Destripify(indices, indexCount, list);
    else
        list.assign(indices, indices + indexCount - indexCount % 3);
    const StrideIterator<Vector3f> positions = source->GetVertexData().GetChannelBegin<Vector3f>(kShaderChannelVertex);
    m_Triangles.reserve(list.size() / 3);
    for (size_t k = 0; k + 2 < list.size(); k += 3)
    {
        const Vector3f a = positions[list[k]], b = positions[list[k + 1]], c = positions[list[k + 2]];
        const float area = 0.5f * Magnitude(Cross(b - a, c - a));
        m_Triangles.push_back({area, static_cast<uint16_t>(list[k]), static_cast<uint16_t>(list[k + 1]),
                               static_cast<uint16_t>(list[k + 2])});
        m_TotalArea += area;
    }
    std::sort(m_Triangles.begin(), m_Triangles.end(),
              [](const ShapeTriangle& x, const ShapeTriangle& y) { return x.area > y.area; });
}

void ShapeModule::SeedRandom(const ParticleSystemSettings& settings)
{
    random.SetSeed(settings.randomSeed != 0 ? settings.randomSeed : ++s_AutomaticSeed);
}

void ShapeModule::ShapePoint(Vector3f& position, Vector3f& direction)
{
    switch (type)
    {
    case kParticleShapeSphere:
    case kParticleShapeHemisphere:
        position = radius * RandomPointInsideUnitSphere(random);
        break;
    case kParticleShapeSphereShell:
    case kParticleShapeHemisphereShell:
        position = radius * RandomUnitVector(random);
        break;
    case kParticleShapeCone:
    {
        const Vector2f base = RandomInsideUnitCircle(random);
        const Vector2f spread = RandomInsideUnitCircle(random);
        const float alpha = angle / 360.0f * 2.0f * kPi;
        position = Vector3f(radius * base.x, radius * base.y, 0.0f);
        direction = Vector3f(std::sin(alpha) * spread.x, std::sin(alpha) * spread.y, std::cos(alpha));
        return;
    }
    default:
        position = RandomPointInsideCube(random, Vector3f(boxX * 0.5f, boxY * 0.5f, boxZ * 0.5f));
        direction = Vector3f::zAxis;
        return;
    }
    if (type == kParticleShapeHemisphere || type == kParticleShapeHemisphereShell)
        position.z = std::fabs(position.z);
    direction = position;
}

const ShapeTriangle& ShapeModule::PickTriangle()
{
    const float threshold = m_TotalArea * (1.0f - Random01(random));
    float sum = 0.0f;
    for (const ShapeTriangle& triangle : m_Triangles)
    {
        sum += triangle.area;
        if (sum >= threshold)
            return triangle;
    }
    return m_Triangles[0];
}

void ShapeModule::MeshPoint(Vector3f& position, Vector3f& normal, ColorRGBA32& color)
{
    const VertexData& data = m_CachedMesh->GetVertexData();
    const StrideIterator<Vector3f> positions = data.GetChannelBegin<Vector3f>(kShaderChannelVertex);
    const bool hasNormals = data.HasChannel(kShaderChannelNormal);
    const bool hasColors = data.HasChannel(kShaderChannelColor);
    const StrideIterator<Vector3f> normals = data.GetChannelBegin<Vector3f>(kShaderChannelNormal);
    const StrideIterator<ColorRGBA32> colors = data.GetChannelBegin<ColorRGBA32>(kShaderChannelColor);
    const ColorRGBA32 white(255, 255, 255, 255);
    if (placementMode == kParticleMeshVertex)
    {
        const int k = RandomIntRange(random, 0, m_CachedMesh->GetVertexCount());
        position = positions[k];
        normal = hasNormals ? normals[k] : Vector3f::zero;
        color = hasColors ? colors[k] : white;
        return;
    }
    const ShapeTriangle& triangle = PickTriangle();
    const Vector3f w = placementMode == kParticleMeshEdge ? RandomBarycentricOnEdge(random) : RandomBarycentricCoord(random);
    const uint16_t i0 = triangle.i0, i1 = triangle.i1, i2 = triangle.i2;
    position = w.x * positions[i0] + w.y * positions[i1] + w.z * positions[i2];
    normal = hasNormals ? w.x * normals[i0] + w.y * normals[i1] + w.z * normals[i2] : Vector3f::zero;
    color = hasColors ? ColorRGBA32(ColorRGBAf(colors[i0]) * w.x + ColorRGBAf(colors[i1]) * w.y + ColorRGBAf(colors[i2]) * w.z)
                      : white;
}

void ShapeModule::Start(const ParticleSystemRuntime& runtime, ParticleChannels& particles, const Matrix4x4f& emitMatrix, int first)
{
    const int count = particles.GetCount();
    if (type == kParticleShapeMesh)
    {
        // Without a mesh to place them on, particles keep their start values.
        if (m_CachedMesh == nullptr || m_CachedMesh->GetVertexCount() == 0 ||
            (placementMode != kParticleMeshVertex && m_Triangles.empty()))
            return;
        for (int i = first; i < count; ++i)
        {
            Vector3f position, normal;
            ColorRGBA32 color;
            MeshPoint(position, normal, color);
            EmitFromShape(runtime, particles, emitMatrix, i, position, normal);
            particles.color[i] = particles.color[i] * color;
        }
        return;
    }
    for (int i = first; i < count; ++i)
    {
        Vector3f position, direction;
        ShapePoint(position, direction);
        EmitFromShape(runtime, particles, emitMatrix, i, position, direction);
    }
}

void ShapeModule::EmitFromShape(const ParticleSystemRuntime& runtime, ParticleChannels& particles, const Matrix4x4f& emitMatrix,
                                int i, const Vector3f& position, Vector3f direction)
{
    if (randomDirection)
        direction = RandomUnitVector(random);
    direction = NormalizeWithFallback(direction, Vector3f::zero);
    const float speed = Magnitude(particles.velocity[i]);
    particles.velocity[i] = emitMatrix.MultiplyVector3(direction * speed);
    const Vector3f offset = emitMatrix.MultiplyVector3(position);
    particles.position[i] = Scale(particles.position[i] + offset, runtime.emitterScale);
    if (particles.HasAxisOfRotation())
    {
        Vector3f axis = CrossWithZ(-direction);
        if (SqrMagnitude(axis) <= kDegenerateAxis)
            axis = CrossWithZ(-offset);
        if (SqrMagnitude(axis) <= kDegenerateAxis)
            axis = Vector3f::yAxis;
        particles.axisOfRotation[i] = Normalize(axis);
    }
}
