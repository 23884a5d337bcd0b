// libFuzzer target: any bytes as a stored ParticleSystem, read with the
// component's own transfer onto a game object. Its curves may hold any key
// count and NaN or infinite values; it holds a few dozen particles at most.
// The system is then loaded, played, stepped over a few frames,
// fast-forwarded, emitted into, read and replaced through the particle
// records, passed through the render-time modules, every quad mode and mesh
// particles, and written back. The target's own objects, which stored
// references may name, are a collision plane, a mesh for the shape and a
// sub-emitter system. Nothing of this may touch memory the system does not
// own, hang, or allocate by what the bytes say.
//
// With ZORVO_PARTICLE_SYSTEM_FUZZ_SEEDS=DIR the target writes its seed
// corpus there (a default system, a looping fountain with every module on,
// bursts, a box shape and a collision sub-emitter, a prewarmed sub-emitting
// one, and one on the mesh per placement) and exits.

#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Particles/ParticleMeshes.h"
#include "Runtime/Filters/Particles/ParticleQuads.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Tests/Fuzz/StoredObjectFuzz.h"
#include "Tests/Runtime/Graphics/ParticleSystem/ParticleClassSet.h"

namespace
{
Transform* g_Holder = nullptr;
Transform* g_Plane = nullptr;
Mesh* g_Mesh = nullptr;
std::vector<uint16_t> g_MeshIndices;
ParticleSystem* g_Sub = nullptr;

template<class T>
T* NewObject(int classID)
{
    auto* object = static_cast<T*>(CreateObjectFromClassID(classID, 0, kMemParticles, CreateLocked));
    object->Reset();
    return object;
}

Transform* NewTransform(const char* name)
{
    auto* gameObject = NewObject<Zorvo::GameObject>(Zorvo::GameObject::kClassID);
    gameObject->SetName(name);
    gameObject->Activate();
    auto* transform = NewObject<Transform>(Transform::kClassID);
    gameObject->AddComponentInternal(transform);
    return transform;
}

// Two triangles of different size at an angle, with normals, colours and coordinates.
Mesh* NewMesh()
{
    auto* mesh = NewObject<Mesh>(Mesh::kClassID);
    const Vector3f positions[5] = {Vector3f(0, 0, 0), Vector3f(2, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 3), Vector3f(0, 1, 3)};
    const Vector3f normals[5] = {Vector3f::zAxis, Vector3f::zAxis, Vector3f::zAxis, Vector3f::xAxis, Vector3f::xAxis};
    const ColorRGBA32 colors[5] = {ColorRGBA32(255, 0, 0, 255), ColorRGBA32(0, 255, 0, 255), ColorRGBA32(0, 0, 255, 128),
                                   ColorRGBA32(255, 255, 255, 0), ColorRGBA32(9, 9, 9, 9)};
    const uint32_t indices[6] = {0, 1, 2, 0, 3, 4};
    mesh->SetVertices(positions, 5);
    mesh->SetNormals(normals, 5);
    mesh->SetColors32(colors, 5);
    mesh->SetTriangles(indices, 6, 0, 0);
    mesh->AfterLoad(0);
    g_MeshIndices.assign(indices, indices + 6);
    return mesh;
}

void WriteSeeds(const std::string& folder)
{
    auto* plain = NewObject<ParticleSystem>(ParticleSystem::kClassID);
    WriteSeedFile(folder + "/default", *plain);

    auto* fountain = NewObject<ParticleSystem>(ParticleSystem::kClassID);
    fountain->GetEmissionModule().rate.SetScalar(200.0f);
    fountain->GetEmissionModule().burstCount = 3;
    fountain->GetEmissionModule().burstTimes[1] = 1.0f;
    fountain->GetShapeModule().type = kParticleShapeBox;
    fountain->GetInitialModule().gravityModifier = 1.0f;
    for (ParticleSystemModule* module :
         {static_cast<ParticleSystemModule*>(&fountain->GetSizeModule()), static_cast<ParticleSystemModule*>(&fountain->GetColorModule()),
          static_cast<ParticleSystemModule*>(&fountain->GetUVModule()), static_cast<ParticleSystemModule*>(&fountain->GetVelocityModule()),
          static_cast<ParticleSystemModule*>(&fountain->GetForceModule()),
          static_cast<ParticleSystemModule*>(&fountain->GetClampVelocityModule()),
          static_cast<ParticleSystemModule*>(&fountain->GetSizeBySpeedModule()),
          static_cast<ParticleSystemModule*>(&fountain->GetRotationBySpeedModule()),
          static_cast<ParticleSystemModule*>(&fountain->GetColorBySpeedModule()),
          static_cast<ParticleSystemModule*>(&fountain->GetRotationModule()),
          static_cast<ParticleSystemModule*>(&fountain->GetCollisionModule())})
        module->enabled = true;
    fountain->GetUVModule().tilesX = 4;
    fountain->GetCollisionModule().planeTransforms[0] = g_Plane;
    fountain->GetSubModule().enabled = true;
    fountain->GetSubModule().subEmitters[kSubEmitterCollision] = g_Sub;
    WriteSeedFile(folder + "/fountain", *fountain);

    auto* burst = NewObject<ParticleSystem>(ParticleSystem::kClassID);
    burst->GetSettings().prewarm = true;
    burst->GetSettings().moveWithTransform = false;
    burst->GetSubModule().enabled = true;
    burst->GetSubModule().subEmitters[kSubEmitterDeath] = g_Sub;
    burst->GetSubModule().subEmitters[kSubEmitterBirth] = g_Sub;
    burst->GetInitialModule().startLifetime.SetScalar(0.3f);
    WriteSeedFile(folder + "/sub-emitting", *burst);

    for (int placement : {kParticleMeshVertex, kParticleMeshEdge, kParticleMeshTriangle})
    {
        auto* onMesh = NewObject<ParticleSystem>(ParticleSystem::kClassID);
        ShapeModule& shape = onMesh->GetShapeModule();
        shape.type = kParticleShapeMesh;
        shape.placementMode = placement;
        shape.mesh = PPtr<Mesh>(g_Mesh);
        shape.randomDirection = placement == kParticleMeshEdge;
        onMesh->GetRotationModule().enabled = true;
        onMesh->GetEmissionModule().rate.SetScalar(100.0f);
        WriteSeedFile(folder + "/mesh-" + std::to_string(placement), *onMesh);
    }
}

// Kept between inputs, as the renderer keeps its own, so that only the particles' work is paid per input.
struct DrawArrays
{
    std::vector<ColorRGBA32> colors;
    std::vector<float> sizes, frames;
    std::vector<ParticleVertex> vertices;
    std::vector<uint16_t> indices;
};

void DrawEveryMode(ParticleSystem& system)
{
    static DrawArrays arrays;
    const ParticleChannels& particles = system.GetParticleStorage();
    const int count = particles.GetCount();
    arrays.colors.resize(static_cast<size_t>(count));
    arrays.sizes.resize(static_cast<size_t>(count));
    arrays.frames.resize(static_cast<size_t>(count));
    float* frames = system.GetUVModule().enabled ? arrays.frames.data() : nullptr;
    system.ApplyRenderModules(arrays.colors.data(), arrays.sizes.data(), frames);
    const ParticleDrawArrays drawn{arrays.colors.data(), arrays.sizes.data(), frames};
    arrays.vertices.resize(4 * static_cast<size_t>(count));
    ParticleRenderData data;
    data.tilesX = system.GetRuntime().uvTilesX;
    data.tilesY = system.GetRuntime().uvTilesY;
    data.viewMatrix.SetTranslate(Vector3f(0.0f, 0.0f, -10.0f));
    for (int mode = kParticleRenderBillboard; mode <= kParticleRenderMesh; ++mode)
    {
        data.renderMode = mode;
        GenerateParticleQuads(data, particles, drawn, 0, count, arrays.vertices.data());
    }
    // Mesh copies need the axes of rotation, which reading the particles adds, as a mesh renderer would.
    if (!particles.HasAxisOfRotation())
        return;
    const ParticleMeshSource mesh = GetParticleMeshSource(*g_Mesh, g_MeshIndices.data(), static_cast<int>(g_MeshIndices.size()));
    const int copies = std::min(count, MeshParticlesPerChunk(mesh.vertexCount, mesh.indexCount));
    arrays.vertices.resize(static_cast<size_t>(mesh.vertexCount) * static_cast<size_t>(copies));
    arrays.indices.resize(static_cast<size_t>(mesh.indexCount) * static_cast<size_t>(copies));
    data.renderMode = kParticleRenderMesh;
    GenerateMeshParticles(data, particles, drawn, mesh, 0, copies, arrays.vertices.data(), arrays.indices.data());
}

// Per-particle work finds nothing new past a few dozen particles, and the unit
// tests take a system to its limit: the cap keeps each input quick.
constexpr int kMostFuzzedParticles = 32;
// Likewise for steps: the unit tests run frames and fast-forwards into the
// step cap, where one input would take thousands of steps per update. The
// speed holds a frame here to a dozen steps, the lifetime a prewarm or
// fast-forward to fifty (stored values are already made finite).
constexpr float kMostFuzzedSpeed = 4.0f;
constexpr float kMostFuzzedLifetime = 5.0f;

void HoldWork(ParticleSystem& system)
{
    InitialModule& initial = system.GetInitialModule();
    initial.maxNumParticles = std::min(initial.maxNumParticles, kMostFuzzedParticles);
    if (initial.startLifetime.scalar > kMostFuzzedLifetime)
        initial.startLifetime.SetScalar(kMostFuzzedLifetime);
    system.GetSettings().speed = std::min(system.GetSettings().speed, kMostFuzzedSpeed);
}

void Exercise(ParticleSystem& system)
{
    system.Play(true);
    // A zero frame, one step, and one split into steps.
    for (float frame : {0.0f, 0.016f, 0.07f})
        ParticleSystem::UpdateAllSystems(ParticleSystem::GetUpdateList(), frame, false);
    DrawEveryMode(system);
    system.Emit(2 * kMostFuzzedParticles);
    system.Simulate(0.5f);
    static std::vector<ParticleRecord> records(64);
    const int read = system.GetParticles(records.data(), static_cast<int>(records.size()));
    for (int i = 0; i < read; i += 2)
        records[static_cast<size_t>(i)].lifetime = -1.0f;
    system.SetParticles(records.data(), read);
    system.Play(true);
    ParticleSystem::UpdateAllSystems(ParticleSystem::GetUpdateList(), 0.05f, false);
    DrawEveryMode(system);
    system.Pause();
    system.Stop();
    system.Clear();
    WriteStoredObject(system);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RegisterClass_Mesh();
    StartParticleClassSet();
    auto* time = NewObject<TimeManager>(TimeManager::kClassID);
    // Simulation and prewarm go in fixed steps: long ones keep each input's step count low.
    time->SetFixedTimestep(0.1f);
    SetManagerInContext(ManagerContext::kTimeManager, time);
    // Made in the same order in every run, so the seeds' references to them hold.
    g_Mesh = NewMesh();
    g_Holder = NewTransform("Holder");
    g_Plane = NewTransform("Plane");
    g_Sub = NewObject<ParticleSystem>(ParticleSystem::kClassID);
    g_Sub->GetInitialModule().maxNumParticles = kMostFuzzedParticles;
    g_Sub->GetSettings().playOnAwake = false;
    Zorvo::GameObject& subHolder = NewTransform("Sub")->GetGameObject();
    subHolder.AddComponentInternal(g_Sub);
    g_Sub->AfterLoad(0);
    if (const char* seeds = getenv("ZORVO_PARTICLE_SYSTEM_FUZZ_SEEDS"))
    {
        WriteSeeds(seeds);
        exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* system = NewObject<ParticleSystem>(ParticleSystem::kClassID);
    ReadStoredObject(data, size, *system);
    HoldWork(*system);
    Zorvo::GameObject& holder = g_Holder->GetGameObject();
    holder.AddComponentInternal(system);
    system->AfterLoad(Zorvo::kDidLoadFromDisk);
    Exercise(*system);
    holder.RemoveComponentAtIndex(holder.GetComponentCount() - 1);
    Object::Delete(system);
    // The sub-emitter starts every input from rest, its random numbers reseeded.
    g_Sub->Stop();
    g_Sub->Clear();
    g_Sub->GetRuntime() = ParticleSystemRuntime();
    g_Sub->AfterLoad(0);
    return 0;
}
