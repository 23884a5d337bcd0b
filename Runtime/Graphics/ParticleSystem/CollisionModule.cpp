#include "Runtime/Graphics/ParticleSystem/CollisionModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"

void CollisionModule::Validate()
{
    dampen = std::clamp(dampen, 0.0f, 2.0f);
    bounce = std::clamp(bounce, 0.0f, 2.0f);
    energyLossOnCollision = std::clamp(energyLossOnCollision, 0.0f, 1.0f);
}

void CollisionModule::PrepareFrame(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime)
{
    Matrix4x4f inverse;
    Matrix4x4f::InvertAffine(runtime.localToWorld, inverse);
    planeCount = 0;
    std::fill(std::begin(planes), std::end(planes), Plane(0.0f, 0.0f, 0.0f, 0.0f));
    for (const PPtr<Transform>& reference : planeTransforms)
    {
        const Transform* transform = reference;
        if (transform == nullptr)
            continue;
        Vector3f point = transform->GetPosition();
        Vector3f normal = RotateVectorByQuat(transform->GetRotation(), Vector3f::yAxis);
        if (settings.moveWithTransform)
        {
            point = inverse.MultiplyPoint3(point);
            normal = inverse.MultiplyVector3(normal);
        }
        planes[planeCount++].SetNormalAndPosition(normal, point);
    }
}

void CollisionModule::Update(ParticleSystem& system, ParticleChannels& p, int from, int to, int& count, float dt) const
{
    if (type != 0)
        return;
    const float keep = 1.0f - dampen;
    const float normalLoss = 1.0f - bounce;
    for (int k = 0; k < planeCount; ++k)
    {
        const Plane& plane = planes[k];
        const Vector3f n = plane.GetNormal();
        int end = std::min(to, count);
        for (int i = from; i < end; ++i)
        {
            const Vector3f x = p.position[i];
            const Vector3f v = p.velocity[i] + p.animatedVelocity[i];
            const Vector3f before = x - dt * v;
            const float a = plane.GetDistanceToPoint(x);
            const float b = plane.GetDistanceToPoint(before);
            // The sign of 0 counts as positive.
            if ((a >= 0.0f) == (b >= 0.0f))
                continue;
            const float s = std::fabs(a) / (std::fabs(a) + std::fabs(b));
            const Vector3f crossing = s * before + (1.0f - s) * x;
            const Vector3f N = a >= 0.0f ? n : -n;
            const Vector3f R = keep * ReflectVector(x - crossing, N);
            const Vector3f V = keep * ReflectVector(v, N);
            p.position[i] = crossing + R - normalLoss * Dot(N, R) * N;
            p.velocity[i] = V - normalLoss * Dot(N, V) * N - p.animatedVelocity[i];
            system.QueueCollisionSubEmission(i);
            p.lifetime[i] -= energyLossOnCollision * p.startLifetime[i];
            if (p.lifetime[i] < 0.0f || SqrMagnitude(p.velocity[i] + p.animatedVelocity[i]) < minKillSpeed * minKillSpeed)
            {
                system.KillParticle(i, count);
                end = std::min(end, count);
            }
        }
    }
    p.Resize(count);
}
