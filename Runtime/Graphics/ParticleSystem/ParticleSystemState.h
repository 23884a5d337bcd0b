#pragma once

// The playback settings a particle system stores and the state it keeps
// while it plays.

#include <cmath>
#include <cstdint>

#include "Runtime/Graphics/ParticleSystem/EmissionModule.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

// Stored files and scripts may ask for anything: no system holds more, no
// step emits more, and no frame or fast-forward runs more steps. A frame of
// that many large particles is about what a software rasteriser still draws
// in a fraction of a second; a hundred times as many stalled it for minutes.
inline constexpr int kMaxParticlesPerSystem = 1 << 14;
inline constexpr int kMaxStepsPerUpdate = 4096;

inline float FiniteOr(float value, float fallback)
{
    return std::isfinite(value) ? value : fallback;
}

struct ParticleSystemSettings
{
    float lengthInSec = 5.0f;
    float startDelay = 0.0f;
    float speed = 1.0f;
    uint32_t randomSeed = 0;
    bool looping = true;
    bool prewarm = false;
    bool playOnAwake = true;
    bool moveWithTransform = true;

    // Stored files may say anything.
    void Clamp();

    // The fields in the particle system's own record.
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(lengthInSec, "lengthInSec");
        transfer.Transfer(startDelay, "startDelay");
        transfer.Transfer(speed, "speed");
        transfer.Transfer(randomSeed, "randomSeed");
        transfer.Transfer(looping, "looping");
        transfer.Transfer(prewarm, "prewarm");
        transfer.Transfer(playOnAwake, "playOnAwake");
        transfer.Transfer(moveWithTransform, "moveWithTransform");
    }
};

// Carry-over of rate emission: the spacing of rate-driven particles as a
// fraction of the interval, and the fraction of a particle not yet emitted.
struct EmissionAccumulator
{
    float interval = 0.0f;
    float fraction = 0.0f;
};

// A particle event a job queued for a sub-emitter, carried out on the main thread after the jobs.
struct SubEmission
{
    float interval;
    float fraction;
    // World position and velocity of the parent particle.
    Vector3f position;
    Vector3f velocity;
    int subEmitterIndex;
    int count;
    int rateCount;
    float dt;
    // Start of the emission interval on the sub-emitter's cycle.
    float time;
    // Grows by every later step of the parent's frame.
    float age;
};

// What a parent's job knows of its sub-emitters during one frame; empty outside the frame update.
struct SubEmitterFrame
{
    SubEmission* queue = nullptr;
    int queued = 0;
    int capacity = 0;
    EmissionModule emission[3];
    bool present[3] = {false, false, false};
    float birthStartDelay = 0.0f;
    float birthDuration = 0.0f;
    float birthStartLifetime = 0.0f;

    // Ends the frame. The emission copies stay: they are read only where
    // present and refilled every frame, and fresh ones would allocate their
    // curves every frame.
    void Clear()
    {
        queue = nullptr;
        queued = 0;
        capacity = 0;
        for (bool& flag : present)
            flag = false;
        birthStartDelay = 0.0f;
        birthDuration = 0.0f;
        birthStartLifetime = 0.0f;
    }
};

struct ParticleSystemRuntime
{
    float accumulatedTime = 0.0f;
    float delayRemaining = 0.0f;
    bool playing = false;
    bool stopped = true;
    bool emissionStopped = false;
    bool isSubEmitter = false;
    bool emitByDistance = false;
    int pendingEmitCount = 0;
    Matrix4x4f localToWorld = Matrix4x4f::identity;
    Vector3f emitterVelocity = Vector3f::zero;
    Vector3f emitterScale = Vector3f::one;
    // Scaled physics gravity in world space, read on the main thread before the jobs.
    Vector3f gravity = Vector3f::zero;
    Vector3f boundsMin = Vector3f::zero;
    Vector3f boundsMax = Vector3f::zero;
    float time = 0.0f;
    Vector3f previousPosition = Vector3f::zero;
    int remainingSteps = 0;
    bool proceduralOk = true;
    float maxSize = 1.0f;
    int uvTilesX = 1;
    int uvTilesY = 1;
    int sortMode = 0;
    EmissionAccumulator emissionAccumulator;
    SubEmitterFrame subEmitterFrame;
};
