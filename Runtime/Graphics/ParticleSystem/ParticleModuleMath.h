#pragma once

// Per-particle inputs shared by the modules: the normalised age, the three
// random values derived from a particle's random value, the speed parameter
// of the by-speed modules, and the matrix between a module's space and the
// simulation space.

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

class ParticleChannels;

// 0 at birth, 1 at death.
inline float NormalizedAge(float startLifetime, float lifetime)
{
    return (startLifetime - lifetime) / startLifetime;
}

// r itself, then two draws of a generator seeded with r's bits.
Vector3f PerParticleRandom3(float r);

// Maps speeds in range to [0, 1]: |v| x scale + offset, clamped.
struct SpeedParameter
{
    explicit SpeedParameter(const Vector2f& range);
    float Of(const Vector3f& velocity) const;

    float scale;
    float offset;
};
float SpeedOf(const ParticleChannels& particles, int i, const SpeedParameter& speed);

// Identity and false when both spaces agree.
bool GetModuleToSimulationMatrix(Matrix4x4f& out, bool simulationInWorld, bool moduleInWorld, const Matrix4x4f& localToWorld);
