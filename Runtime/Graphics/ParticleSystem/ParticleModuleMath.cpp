#include "Runtime/Graphics/ParticleSystem/ParticleModuleMath.h"

#include <algorithm>
#include <bit>

#include "Runtime/Graphics/ParticleSystem/ParticleChannels.h"
#include "Runtime/Math/RandomPoints.h"

Vector3f PerParticleRandom3(float r)
{
    Rand rand(std::bit_cast<uint32_t>(r));
    const float r1 = Random01(rand);
    const float r2 = Random01(rand);
    return Vector3f(r, r1, r2);
}

SpeedParameter::SpeedParameter(const Vector2f& range)
{
    scale = 1.0f / (range.y - range.x);
    offset = -range.x * scale;
}

float SpeedParameter::Of(const Vector3f& velocity) const
{
    return std::clamp(Magnitude(velocity) * scale + offset, 0.0f, 1.0f);
}

float SpeedOf(const ParticleChannels& particles, int i, const SpeedParameter& speed)
{
    return speed.Of(particles.velocity[i] + particles.animatedVelocity[i]);
}

bool GetModuleToSimulationMatrix(Matrix4x4f& out, bool simulationInWorld, bool moduleInWorld, const Matrix4x4f& localToWorld)
{
    if (simulationInWorld == moduleInWorld)
    {
        out = Matrix4x4f::identity;
        return false;
    }
    if (simulationInWorld)
        out = localToWorld;
    else
        Matrix4x4f::InvertAffine(localToWorld, out);
    return true;
}
