#pragma once

// Where new particles appear and which way they start: inside or on a
// sphere or hemisphere, on the base disc of a cone, inside a box, or on the
// vertices, edges or triangles of a mesh. Keeps its own random generator and,
// for meshes, the triangles weighted by area.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Random.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

class ParticleChannels;
struct ParticleSystemRuntime;
struct ParticleSystemSettings;

enum ParticleShapeType
{
    kParticleShapeSphere = 0,
    kParticleShapeSphereShell = 1,
    kParticleShapeHemisphere = 2,
    kParticleShapeHemisphereShell = 3,
    kParticleShapeCone = 4,
    kParticleShapeBox = 5,
    kParticleShapeMesh = 6
};

enum ParticleMeshPlacement
{
    kParticleMeshVertex = 0,
    kParticleMeshEdge = 1,
    kParticleMeshTriangle = 2
};

struct ShapeTriangle
{
    float area;
    uint16_t i0, i1, i2;
};

class ShapeModule : public ParticleSystemModule
{
    ZORVO_PARTICLE_MODULE(ShapeModule)
public:
    ShapeModule();

    void Validate() override;

    // Seeds like the Initial module, from a counter of its own.
    void SeedRandom(const ParticleSystemSettings& settings);
    // Main thread: resolves the mesh, joins its users under owner (which
    // passes on its change and delete messages) and rebuilds the triangles.
    void SetMesh(Zorvo::Component& owner);
    void RebuildTriangles();
    void MeshDeleted();
    const dynamic_array<ShapeTriangle>& GetTriangles() const { return m_Triangles; }
    float GetTotalArea() const { return m_TotalArea; }

    // Places the particles from first to the end.
    void Start(const ParticleSystemRuntime& runtime, ParticleChannels& particles, const Matrix4x4f& emitMatrix, int first);

    int type = kParticleShapeCone;
    float radius = 1.0f;
    float angle = 25.0f;
    float boxX = 1.0f;
    float boxY = 1.0f;
    float boxZ = 1.0f;
    int placementMode = 0;
    PPtr<Mesh> mesh;
    bool randomDirection = false;
    Rand random;

private:
    Mesh* m_CachedMesh = nullptr;
    // Largest first; indices checked against the mesh's vertices.
    dynamic_array<ShapeTriangle> m_Triangles;
    float m_TotalArea = 0.0f;
    Mesh::UserNode m_MeshNode;

    // The local position and direction of one new particle.
    void ShapePoint(Vector3f& position, Vector3f& direction);
    // On the cached mesh by the placement mode; the colour there too.
    void MeshPoint(Vector3f& position, Vector3f& normal, ColorRGBA32& color);
    const ShapeTriangle& PickTriangle();
    void EmitFromShape(const ParticleSystemRuntime& runtime, ParticleChannels& particles, const Matrix4x4f& emitMatrix, int i,
                       const Vector3f& position, Vector3f direction);
};

template<class TransferFunction>
void ShapeModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(type, "type");
    transfer.Transfer(radius, "radius");
    transfer.Transfer(angle, "angle");
    transfer.Transfer(boxX, "boxX");
    transfer.Transfer(boxY, "boxY");
    transfer.Transfer(boxZ, "boxZ");
    transfer.Transfer(placementMode, "placementMode");
    transfer.Transfer(mesh, "m_Mesh");
    transfer.Transfer(randomDirection, "randomDirection");
    transfer.Align();
}
