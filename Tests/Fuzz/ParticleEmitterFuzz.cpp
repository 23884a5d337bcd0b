// libFuzzer target: any bytes as a stored ellipsoid emitter and, read from
// the same bytes, a stored particle animator, on one game object. NaN,
// infinite and extreme settings, with emission held to a few hundred
// particles, reach the emitter's capacity, emission and per-particle setup, the animator's
// ageing, colour table and growth, the script particle exchange, and the
// renderer's quads in every mode with a texture sheet. Nothing of this may
// touch memory the components do not own, hang, or allocate by what the
// bytes say.
//
// With ZORVO_PARTICLE_EMITTER_FUZZ_SEEDS=DIR the target writes its seed
// corpus there (a default emitter, a one-shot burst and a spinning local-space
// cloud) and exits.

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Filters/Particles/LegacyParticleQuads.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tests/Fuzz/StoredObjectFuzz.h"
#include "Tests/Support/ClassStartUp.h"

namespace
{
Zorvo::GameObject* g_Holder = nullptr;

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

// Per-particle work finds nothing new past a few hundred particles, and the unit
// tests take an emitter to its limit: emission is held to this many at a time.
constexpr float kMostFuzzedParticles = 128.0f;

// NaN settings pass untouched, to reach the emitter as they are.
void HoldEmission(EllipsoidParticleEmitter& emitter)
{
    const float most = emitter.oneShot ? kMostFuzzedParticles : kMostFuzzedParticles / std::max(std::fabs(emitter.maxEnergy), 1.0f);
    if (emitter.maxEmission > most)
        emitter.maxEmission = most;
    if (emitter.minEmission > most)
        emitter.minEmission = most;
}

void WriteSeeds(const std::string& folder)
{
    WriteSeedFile(folder + "/default", *NewObject<EllipsoidParticleEmitter>(EllipsoidParticleEmitter::kClassID));
    auto* burst = NewObject<EllipsoidParticleEmitter>(EllipsoidParticleEmitter::kClassID);
    burst->oneShot = true;
    burst->maxEmission = kMostFuzzedParticles;
    burst->rndVelocity = Vector3f(3.0f, 3.0f, 3.0f);
    WriteSeedFile(folder + "/burst", *burst);
    auto* cloud = NewObject<EllipsoidParticleEmitter>(EllipsoidParticleEmitter::kClassID);
    cloud->useWorldSpace = false;
    cloud->rndRotation = true;
    cloud->rndAngularVelocity = 90.0f;
    cloud->tangentVelocity = Vector3f(1.0f, 2.0f, 3.0f);
    cloud->minEmitterRange = 0.5f;
    WriteSeedFile(folder + "/cloud", *cloud);
}

// The sort is quadratic by design; a prefix of the particles keeps each run short.
constexpr int kMaxDrawnParticles = 64;

void DrawEveryMode(ParticleEmitter& emitter)
{
    std::vector<Rectf> frames;
    BuildLegacyUVFrames(4, 2, frames);
    const int count = std::min(emitter.GetParticleCount(), kMaxDrawnParticles);
    std::vector<LegacyParticleVertex> vertices(4 * static_cast<size_t>(count));
    for (int mode = kParticleModeBillboard; mode <= kParticleModeVerticalBillboard + 1; ++mode)
    {
        LegacyQuadSettings settings;
        settings.renderMode = mode;
        settings.particleToView.SetTranslate(Vector3f(0.0f, 0.0f, -10.0f));
        settings.frames = frames.data();
        settings.frameCount = static_cast<int>(frames.size());
        settings.totalFrames = 3 * settings.frameCount;
        std::vector<float> depths;
        if (mode == kParticleModeSortedBillboard)
            SortLegacyParticlesBackToFront(settings.particleToView, emitter.GetParticleArray().data(), count, depths);
        BuildLegacyParticleQuads(settings, emitter.GetParticleArray().data(), count, vertices.data());
    }
}

void Exercise(EllipsoidParticleEmitter& emitter)
{
    for (float frame : {0.0f, 0.016f, 0.1f, 0.34f, 5.0f, 1.0e30f})
        emitter.UpdateParticleSystem(frame);
    DrawEveryMode(emitter);
    emitter.ResetEmitterPosition();
    emitter.Emit(2 * static_cast<unsigned>(kMostFuzzedParticles), 0.0f);
    std::vector<ScriptingParticle> records(static_cast<size_t>(emitter.GetParticleCount()));
    emitter.GetParticles(records.data(), 0, emitter.GetParticleCount());
    for (size_t i = 0; i < records.size(); i += 2)
        records[i].energy = -1.0f;
    emitter.SetParticles(records.data(), static_cast<int>(records.size()));
    emitter.UpdateParticleSystem(0.05f);
    DrawEveryMode(emitter);
    emitter.ClearParticles();
    WriteStoredObject(emitter);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Zorvo::RegisterClass_GameObject();
    Zorvo::RegisterClass_Component();
    RegisterClass_Transform();
    RegisterClass_TimeManager();
    RegisterClass_ParticleEmitter();
    RegisterClass_EllipsoidParticleEmitter();
    RegisterClass_ParticleAnimator();
    StartRegisteredClasses();
    SetConsoleHook(&IgnoreConsole);
    SetManagerInContext(ManagerContext::kTimeManager, NewObject<TimeManager>(TimeManager::kClassID));
    g_Holder = NewObject<Zorvo::GameObject>(Zorvo::GameObject::kClassID);
    g_Holder->Activate();
    g_Holder->AddComponentInternal(NewObject<Transform>(Transform::kClassID));
    if (const char* seeds = getenv("ZORVO_PARTICLE_EMITTER_FUZZ_SEEDS"))
    {
        WriteSeeds(seeds);
        exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* emitter = NewObject<EllipsoidParticleEmitter>(EllipsoidParticleEmitter::kClassID);
    auto* animator = NewObject<ParticleAnimator>(ParticleAnimator::kClassID);
    ReadStoredObject(data, size, *emitter);
    ReadStoredObject(data, size, *animator);
    HoldEmission(*emitter);
    // Autodestruction would hand the shared holder to the player's delayed calls, which the target has not.
    animator->SetAutodestruct(false);
    g_Holder->AddComponentInternal(emitter);
    g_Holder->AddComponentInternal(animator);
    emitter->AfterLoad(Zorvo::kDidLoadFromDisk);
    Exercise(*emitter);
    g_Holder->RemoveComponentAtIndex(g_Holder->GetComponentCount() - 1);
    g_Holder->RemoveComponentAtIndex(g_Holder->GetComponentCount() - 1);
    Object::Delete(animator);
    Object::Delete(emitter);
    return 0;
}
