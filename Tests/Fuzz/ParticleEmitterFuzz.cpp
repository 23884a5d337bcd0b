// libFuzzer target: the first byte picks an ellipsoid or a mesh emitter; the
// rest is read as that stored emitter and, from the same bytes, a stored
// particle animator and world particle collider, on one game object above a
// physics floor. NaN, infinite and extreme settings, with emission held to a
// few dozen particles, reach the emitter's capacity, emission and
// per-particle setup (on the vertices, triangles or strip of the target's
// meshes, or none), the animator's ageing, colour table and growth, the
// collider's raycasts, bounces and kills, the script particle exchange, and
// the renderer's quads in every mode with a texture sheet. Nothing of this
// may touch memory the components do not own, hang, or allocate by what the
// bytes say.
//
// With ZORVO_PARTICLE_EMITTER_FUZZ_SEEDS=DIR the target writes its seed
// corpus there (a default emitter, a one-shot burst and a spinning local-space
// cloud; mesh emitters on a triangle list, interpolated, and on a strip,
// systematic) and exits.

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Filters/Particles/LegacyParticleQuads.h"
#include "Runtime/Filters/Particles/MeshParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Filters/Particles/WorldParticleCollider.h"
#include "Runtime/Graphics/Transform.h"
#include "Tests/Fuzz/StoredObjectFuzz.h"
#include "Tests/Support/PhysicsTestSetup.h"

namespace
{
Zorvo::GameObject* g_Holder = nullptr;
Mesh* g_ListMesh = nullptr;
Mesh* g_StripMesh = nullptr;

// The first input byte: even for an ellipsoid emitter, odd for a mesh emitter.
enum EmitterKind : uint8_t
{
    kEllipsoid = 0,
    kMeshEmitter = 1
};

int RegisterParticleClasses()
{
    RegisterClass_ParticleEmitter();
    RegisterClass_EllipsoidParticleEmitter();
    RegisterClass_MeshParticleEmitter();
    RegisterClass_ParticleAnimator();
    return RegisterClass_WorldParticleCollider();
}

template<class T>
T* NewObject(int classID)
{
    auto* object = static_cast<T*>(CreateObjectFromClassID(classID, 0, kMemParticles, CreateLocked));
    object->Reset();
    return object;
}

// A tilted quad with normals: as two listed triangles, or as a strip with a
// degenerate triangle in the middle.
Mesh* NewMesh(bool strip)
{
    auto* mesh = NewObject<Mesh>(Mesh::kClassID);
    const Vector3f positions[4] = {Vector3f(-1, 0, -1), Vector3f(1, 0, -1), Vector3f(-1, 0.5f, 1), Vector3f(1, 0.5f, 1)};
    const Vector3f normals[4] = {Vector3f::yAxis, Vector3f::yAxis, Vector3f::zAxis, Vector3f::zAxis};
    const uint32_t list[6] = {0, 2, 1, 1, 2, 3};
    const uint32_t stripped[6] = {0, 2, 1, 1, 3, 2};
    mesh->SetVertices(positions, 4);
    mesh->SetNormals(normals, 4);
    mesh->SetTriangles(strip ? stripped : list, 6, 0, strip ? static_cast<uint32_t>(kIndicesAreStrip) : 0u);
    mesh->AfterLoad(0);
    return mesh;
}

// Per-particle work finds nothing new past a few dozen particles, and the unit
// tests take an emitter to its limit: emission is held to this many at a time.
constexpr float kMostFuzzedParticles = 32.0f;

// NaN settings pass untouched, to reach the emitter as they are.
void HoldEmission(ParticleEmitter& emitter)
{
    const float most = emitter.oneShot ? kMostFuzzedParticles : kMostFuzzedParticles / std::max(std::fabs(emitter.maxEnergy), 1.0f);
    if (emitter.maxEmission > most)
        emitter.maxEmission = most;
    if (emitter.minEmission > most)
        emitter.minEmission = most;
}

// Seeds begin with the kind byte.
template<class T>
void WriteSeed(const std::string& path, EmitterKind kind, T& emitter)
{
    WriteSeedFile(path, emitter, std::string(1, static_cast<char>(kind)));
}

void WriteSeeds(const std::string& folder)
{
    WriteSeed(folder + "/default", kEllipsoid, *NewObject<EllipsoidParticleEmitter>(EllipsoidParticleEmitter::kClassID));
    auto* burst = NewObject<EllipsoidParticleEmitter>(EllipsoidParticleEmitter::kClassID);
    burst->oneShot = true;
    burst->maxEmission = kMostFuzzedParticles;
    burst->rndVelocity = Vector3f(3.0f, 3.0f, 3.0f);
    WriteSeed(folder + "/burst", kEllipsoid, *burst);
    auto* cloud = NewObject<EllipsoidParticleEmitter>(EllipsoidParticleEmitter::kClassID);
    cloud->useWorldSpace = false;
    cloud->rndRotation = true;
    cloud->rndAngularVelocity = 90.0f;
    cloud->tangentVelocity = Vector3f(1.0f, 2.0f, 3.0f);
    cloud->minEmitterRange = 0.5f;
    WriteSeed(folder + "/cloud", kEllipsoid, *cloud);
    // The meshes are made first at start-up, so their instance IDs hold across runs.
    auto* surface = NewObject<MeshParticleEmitter>(MeshParticleEmitter::kClassID);
    surface->SetMesh(PPtr<Mesh>(g_ListMesh));
    surface->interpolateTriangles = true;
    surface->minNormalVelocity = 1.0f;
    surface->maxNormalVelocity = 2.0f;
    WriteSeed(folder + "/mesh-triangles", kMeshEmitter, *surface);
    auto* strip = NewObject<MeshParticleEmitter>(MeshParticleEmitter::kClassID);
    strip->SetMesh(PPtr<Mesh>(g_StripMesh));
    strip->systematic = true;
    strip->localVelocity = Vector3f(0.0f, -4.0f, 0.0f);
    WriteSeed(folder + "/mesh-strip", kMeshEmitter, *strip);
}

// The sort is quadratic by design; a prefix of the particles keeps each run short.
constexpr int kMaxDrawnParticles = 64;

void DrawEveryMode(ParticleEmitter& emitter, std::vector<LegacyParticleVertex>& vertices, std::vector<float>& depths)
{
    static const std::vector<Rectf> frames = [] {
        std::vector<Rectf> built;
        BuildLegacyUVFrames(4, 2, built);
        return built;
    }();
    const int count = std::min(emitter.GetParticleCount(), kMaxDrawnParticles);
    vertices.resize(4 * static_cast<size_t>(count));
    for (int mode = kParticleModeBillboard; mode <= kParticleModeVerticalBillboard + 1; ++mode)
    {
        LegacyQuadSettings settings;
        settings.renderMode = mode;
        settings.particleToView.SetTranslate(Vector3f(0.0f, 0.0f, -10.0f));
        settings.frames = frames.data();
        settings.frameCount = static_cast<int>(frames.size());
        settings.totalFrames = 3 * settings.frameCount;
        if (mode == kParticleModeSortedBillboard)
            SortLegacyParticlesBackToFront(settings.particleToView, emitter.GetParticleArray().data(), count, depths);
        BuildLegacyParticleQuads(settings, emitter.GetParticleArray().data(), count, vertices.data());
    }
}

void Exercise(ParticleEmitter& emitter)
{
    // Kept between inputs, like the renderer's, so that only the particles' own work is paid per input.
    static std::vector<LegacyParticleVertex> vertices;
    static std::vector<float> depths;
    static std::vector<ScriptingParticle> records;
    for (float frame : {0.0f, 0.016f, 0.1f, 0.34f, 5.0f, 1.0e30f})
        emitter.UpdateParticleSystem(frame);
    DrawEveryMode(emitter, vertices, depths);
    emitter.ResetEmitterPosition();
    emitter.Emit(2 * static_cast<unsigned>(kMostFuzzedParticles), 0.0f);
    records.resize(static_cast<size_t>(emitter.GetParticleCount()));
    emitter.GetParticles(records.data(), 0, emitter.GetParticleCount());
    for (size_t i = 0; i < records.size(); i += 2)
        records[i].energy = -1.0f;
    emitter.SetParticles(records.data(), static_cast<int>(records.size()));
    emitter.UpdateParticleSystem(0.05f);
    DrawEveryMode(emitter, vertices, depths);
    emitter.ClearParticles();
}

template<class T>
void Run(const uint8_t* data, size_t size)
{
    auto* emitter = NewObject<T>(T::kClassID);
    auto* animator = NewObject<ParticleAnimator>(ParticleAnimator::kClassID);
    auto* collider = NewObject<WorldParticleCollider>(WorldParticleCollider::kClassID);
    ReadStoredObject(data, size, *emitter);
    ReadStoredObject(data, size, *animator);
    ReadStoredObject(data, size, *collider);
    HoldEmission(*emitter);
    // Autodestruction would hand the shared holder to the player's delayed calls, which the target has not.
    animator->SetAutodestruct(false);
    g_Holder->AddComponentInternal(emitter);
    g_Holder->AddComponentInternal(animator);
    g_Holder->AddComponentInternal(collider);
    emitter->AfterLoad(Zorvo::kDidLoadFromDisk);
    Exercise(*emitter);
    WriteStoredObject(*emitter);
    for (int i = 0; i < 3; ++i)
        g_Holder->RemoveComponentAtIndex(g_Holder->GetComponentCount() - 1);
    Object::Delete(collider);
    Object::Delete(animator);
    Object::Delete(emitter);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartPhysicsForTests(&RegisterParticleClasses);
    g_ListMesh = NewMesh(false);
    g_StripMesh = NewMesh(true);
    // Particles fall through a floor wide enough to catch most of them.
    Transform& floor = MakePhysicsObject(Vector3f(0.0f, -0.5f, 0.0f), {BoxCollider::kClassID});
    static_cast<BoxCollider*>(floor.GetGameObject().FindComponent(BoxCollider::kClassID))->SetSize(Vector3f(40.0f, 1.0f, 40.0f));
    g_Holder = &MakePhysicsObject(Vector3f(0.0f, 1.0f, 0.0f), {}).GetGameObject();
    if (const char* seeds = getenv("ZORVO_PARTICLE_EMITTER_FUZZ_SEEDS"))
    {
        WriteSeeds(seeds);
        exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    if ((data[0] & 1) == kMeshEmitter)
        Run<MeshParticleEmitter>(data + 1, size - 1);
    else
        Run<EllipsoidParticleEmitter>(data + 1, size - 1);
    return 0;
}
