// libFuzzer target: any bytes as a stored ParticleSystem, read with the
// component's own transfer onto a game object that also holds its renderer.
// Its curves may hold any key count and NaN or infinite values; it holds a
// few hundred particles at most. The system is then loaded, played, stepped
// over a few frames, fast-forwarded, emitted into, read and
// replaced through the particle records, passed through the render-time
// modules and every quad mode, and written back. Nothing of this may touch
// memory the system does not own, hang, or allocate by what the bytes say.
//
// With ZORVO_PARTICLE_SYSTEM_FUZZ_SEEDS=DIR the target writes its seed
// corpus there (a default system, a looping fountain with every module on,
// bursts and a box shape, and a prewarmed sub-emitting one) and exits.

#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Filters/Particles/ParticleQuads.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tests/Fuzz/StoredObjectFuzz.h"
#include "Tests/Runtime/Particles/ParticleClassSet.h"

namespace
{
Transform* g_Holder = nullptr;
Transform* g_Plane = nullptr;

void IgnoreConsole(int, const char*, va_list)
{
}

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
    WriteSeedFile(folder + "/fountain", *fountain);

    auto* burst = NewObject<ParticleSystem>(ParticleSystem::kClassID);
    burst->GetSettings().prewarm = true;
    burst->GetSettings().moveWithTransform = false;
    burst->GetSubModule().enabled = true;
    burst->GetSubModule().subEmitters[kSubEmitterDeath] = fountain;
    burst->GetSubModule().subEmitters[kSubEmitterBirth] = burst;
    WriteSeedFile(folder + "/sub-emitting", *burst);
}

void DrawEveryMode(ParticleSystem& system)
{
    const ParticleChannels& particles = system.GetParticleStorage();
    const int count = particles.GetCount();
    std::vector<ColorRGBA32> colors(static_cast<size_t>(count));
    std::vector<float> sizes(static_cast<size_t>(count)), frames(static_cast<size_t>(count));
    const bool sheet = system.GetUVModule().enabled;
    system.ApplyRenderModules(colors.data(), sizes.data(), sheet ? frames.data() : nullptr);
    std::vector<ParticleVertex> vertices(4 * static_cast<size_t>(count));
    for (int mode = kParticleRenderBillboard; mode <= kParticleRenderMesh; ++mode)
    {
        ParticleRenderData data;
        data.renderMode = mode;
        data.tilesX = system.GetRuntime().uvTilesX;
        data.tilesY = system.GetRuntime().uvTilesY;
        data.viewMatrix.SetTranslate(Vector3f(0.0f, 0.0f, -10.0f));
        GenerateParticleQuads(data, particles, {colors.data(), sizes.data(), sheet ? frames.data() : nullptr}, 0, count,
                              vertices.data());
    }
}

// Per-particle work finds nothing new past a few hundred particles, and the unit
// tests take a system to its limit: the cap keeps each input quick.
constexpr int kMostFuzzedParticles = 128;

void Exercise(ParticleSystem& system)
{
    system.Play(true);
    for (float frame : {0.0f, 0.016f, 0.1f, 0.34f})
        ParticleSystem::UpdateAllSystems(ParticleSystem::GetUpdateList(), frame, false);
    DrawEveryMode(system);
    system.Emit(2 * kMostFuzzedParticles);
    system.Simulate(0.5f);
    std::vector<ParticleRecord> records(64);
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
    StartParticleClassSet();
    SetConsoleHook(&IgnoreConsole);
    auto* time = NewObject<TimeManager>(TimeManager::kClassID);
    // Simulation and prewarm go in fixed steps: long ones keep each input's step count low.
    time->SetFixedTimestep(0.1f);
    SetManagerInContext(ManagerContext::kTimeManager, time);
    g_Holder = NewTransform("Holder");
    g_Plane = NewTransform("Plane");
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
    InitialModule& initial = system->GetInitialModule();
    initial.maxNumParticles = std::min(initial.maxNumParticles, kMostFuzzedParticles);
    Zorvo::GameObject& holder = g_Holder->GetGameObject();
    holder.AddComponentInternal(system);
    system->AfterLoad(Zorvo::kDidLoadFromDisk);
    Exercise(*system);
    holder.RemoveComponentAtIndex(holder.GetComponentCount() - 1);
    Object::Delete(system);
    return 0;
}
