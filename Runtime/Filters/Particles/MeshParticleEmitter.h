#pragma once

// MeshParticleEmitter: places new particles on the vertices or triangles of
// the mesh its game object's mesh filter hands it, optionally pushing them
// out along the surface normals.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Filters/Particles/ParticleEmitter.h"

class Mesh;

class MeshParticleEmitter : public ParticleEmitter
{
    ZORVO_DECLARE_OBJECT_CLASS(MeshParticleEmitter, ParticleEmitter, 87, false)
    ZORVO_DECLARE_SERIALIZE(MeshParticleEmitter)
public:
    explicit MeshParticleEmitter(MemoryLabel label);
    ~MeshParticleEmitter() override;

    // Follows the mesh filter of the game object.
    static void InitializeClass();
    static void CleanupClass() {}
    // The generator every mesh emitter places its particles with.
    static Rand& GetMeshRandom();

    void Reset() override;

    PPtr<Mesh> GetMesh() const { return m_Mesh; }
    void SetMesh(PPtr<Mesh> mesh) { m_Mesh = mesh; }
    int GetSystematicVertex() const { return m_SystematicVertex; }

    bool interpolateTriangles = false;
    // Walks the vertices in order instead of choosing them at random.
    bool systematic = false;
    float minNormalVelocity = 0.0f;
    float maxNormalVelocity = 0.0f;

protected:
    void SetupParticles(ParticleArray& particles, const Vector3f& velocity, const Matrix3x3f& rotation, int first) override;

private:
    struct Surface;
    // Point and normal in mesh space, weighted over one vertex or one triangle.
    void SetupParticle(const Surface& surface, const int vertices[3], const Vector3f& weights, Particle& particle) const;
    void PickStripTriangle(const Surface& surface, int triangle[3]) const;

    int m_SystematicVertex = 0;
    PPtr<Mesh> m_Mesh;
};

template<class TransferFunction>
void MeshParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(interpolateTriangles, "m_InterpolateTriangles");
    transfer.Transfer(systematic, "m_Systematic");
    transfer.Align();
    transfer.Transfer(minNormalVelocity, "m_MinNormalVelocity");
    transfer.Transfer(maxNormalVelocity, "m_MaxNormalVelocity");
    transfer.Transfer(m_Mesh, "m_Mesh");
    if constexpr (TransferFunction::IsReading())
        ReplaceNonFiniteEmitterSettings(*this);
}

ZORVO_DECLARE_CLASS_REGISTRATION(MeshParticleEmitter);
