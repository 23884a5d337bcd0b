#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Graphics/ParticleSystem/EmissionModule.h"
#include "Runtime/Graphics/ParticleSystem/InitialModule.h"
#include "Runtime/Graphics/ParticleSystem/LifetimeModules.h"
#include "Runtime/Graphics/ParticleSystem/ParticleChannels.h"
#include "Runtime/Graphics/ParticleSystem/ParticleModuleMath.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"
#include "Runtime/Graphics/ParticleSystem/SpeedModules.h"
#include "Runtime/Math/Quaternion.h"

namespace
{
// count particles halfway through a 2 s life, at rest, random value 0.5.
ParticleChannels MakeParticles(int count)
{
    ParticleChannels particles;
    particles.Resize(count);
    for (int i = 0; i < count; ++i)
    {
        particles.position[i] = Vector3f::zero;
        particles.velocity[i] = Vector3f::zero;
        particles.animatedVelocity[i] = Vector3f::zero;
        particles.rotation[i] = 0.0f;
        particles.angularVelocity[i] = 0.0f;
        particles.size[i] = 1.0f;
        particles.color[i] = ColorRGBA32(255, 255, 255, 255);
        particles.randomValue[i] = 0.5f;
        particles.lifetime[i] = 1.0f;
        particles.startLifetime[i] = 2.0f;
    }
    return particles;
}
}

TEST(ParticleModules, GravityIsScaledAndTurnedIntoLocalSpace)
{
    InitialModule initial;
    initial.gravityModifier = 1.0f;
    ParticleSystemSettings settings;
    ParticleSystemRuntime runtime;
    runtime.gravity = Vector3f(0.0f, -9.81f, 0.0f);
    ParticleChannels particles = MakeParticles(1);
    particles.animatedVelocity[0] = Vector3f(5.0f, 5.0f, 5.0f);
    particles.angularVelocity[0] = 3.0f;

    settings.moveWithTransform = false;
    initial.Update(settings, runtime, particles, 0, 1, 0.1f);
    EXPECT_NEAR(-0.981f, particles.velocity[0].y, 1e-5f);
    EXPECT_EQ(Vector3f::zero, particles.animatedVelocity[0]);
    EXPECT_EQ(0.0f, particles.angularVelocity[0]);

    // A system rolled a quarter turn about z sees world down as local +x.
    settings.moveWithTransform = true;
    runtime.localToWorld.SetTR(Vector3f(3.0f, 4.0f, 5.0f), AxisAngleToQuaternion(Vector3f::zAxis, 3.1415927f / 2.0f));
    particles.velocity[0] = Vector3f::zero;
    initial.Update(settings, runtime, particles, 0, 1, 0.1f);
    EXPECT_NEAR(-0.981f, particles.velocity[0].x, 1e-5f);
    EXPECT_NEAR(0.0f, particles.velocity[0].y, 1e-5f);
}

TEST(ParticleModules, ClampVelocityDampensTheSpeedAboveTheLimit)
{
    ClampVelocityModule clamp;
    clamp.separateAxis = true;
    clamp.dampen = 0.5f;
    clamp.axes.x.SetScalar(1.0f);
    clamp.axes.y.SetScalar(10.0f);
    clamp.axes.z.SetScalar(10.0f);
    ParticleChannels particles = MakeParticles(1);
    particles.velocity[0] = Vector3f(-3.0f, 2.0f, 0.0f);
    clamp.Update(particles, 0, 1);
    EXPECT_FLOAT_EQ(-2.0f, particles.velocity[0].x);
    EXPECT_FLOAT_EQ(2.0f, particles.velocity[0].y);

    // The magnitude limit keeps the direction; animated velocity counts
    // towards the total but is not stored.
    clamp.separateAxis = false;
    clamp.dampen = 1.0f;
    clamp.magnitude.SetScalar(2.0f);
    particles.velocity[0] = Vector3f(0.0f, 6.0f, 0.0f);
    particles.animatedVelocity[0] = Vector3f(0.0f, 2.0f, 0.0f);
    clamp.Update(particles, 0, 1);
    EXPECT_NEAR(0.0f, particles.velocity[0].y, 1e-5f);

    particles.velocity[0] = Vector3f::zero;
    particles.animatedVelocity[0] = Vector3f::zero;
    clamp.Update(particles, 0, 1);
    EXPECT_EQ(Vector3f::zero, particles.velocity[0]);
}

TEST(ParticleModules, TextureSheetFrames)
{
    ParticleChannels particles = MakeParticles(1);
    float frame = -1.0f;
    UVModule uv;
    uv.cycles = 2.0f;
    uv.frameOverTime.SetScalar(0.75f);
    uv.Apply(particles, 0, particles.GetCount(), &frame);
    EXPECT_FLOAT_EQ(0.5f, frame);

    // Row 1 of a 4 x 2 sheet halfway through: frame 6 of 8.
    uv.animationType = kUVAnimationSingleRow;
    uv.tilesX = 4;
    uv.tilesY = 2;
    uv.randomRow = false;
    uv.rowIndex = 1;
    uv.cycles = 1.0f;
    uv.frameOverTime.SetScalar(0.5f);
    uv.Apply(particles, 0, particles.GetCount(), &frame);
    EXPECT_FLOAT_EQ(0.75f, frame);
    EXPECT_EQ(6, static_cast<int>(frame * 8.0f));
}

TEST(ParticleModules, ValidationClampsStoredSettings)
{
    UVModule uv;
    uv.cycles = 0.3f;
    uv.tilesY = 0;
    uv.rowIndex = 7;
    uv.Validate();
    EXPECT_EQ(1.0f, uv.cycles);
    EXPECT_EQ(1, uv.tilesY);
    EXPECT_EQ(0, uv.rowIndex);
    uv.cycles = 2.5f;
    uv.tilesY = 4;
    uv.rowIndex = 7;
    uv.Validate();
    EXPECT_EQ(2.0f, uv.cycles);
    EXPECT_EQ(3, uv.rowIndex);

    SizeBySpeedModule sizeBySpeed;
    sizeBySpeed.range = Vector2f(5.0f, 5.0f);
    sizeBySpeed.Validate();
    EXPECT_FLOAT_EQ(4.999f, sizeBySpeed.range.x);

    RotationBySpeedModule rotationBySpeed;
    rotationBySpeed.range = Vector2f(2.0f, 1.0f);
    rotationBySpeed.Validate();
    EXPECT_FLOAT_EQ(2.001f, rotationBySpeed.range.y);

    ClampVelocityModule clamp;
    clamp.dampen = 3.0f;
    clamp.magnitude.SetScalar(-1.0f);
    clamp.Validate();
    EXPECT_EQ(1.0f, clamp.dampen);
    EXPECT_EQ(0.0f, clamp.magnitude.Evaluate(0.5f, 0.5f));

    InitialModule initial;
    initial.startLifetime.SetScalar(0.0f);
    initial.maxNumParticles = -5;
    initial.Validate();
    EXPECT_FLOAT_EQ(0.05f, initial.startLifetime.Evaluate(0.0f, 0.0f));
    EXPECT_EQ(0, initial.maxNumParticles);
}

TEST(ParticleModules, SpeedRangeMapsSpeedsOntoTheCurve)
{
    // Size grows linearly from 0 at the low end of the range to 1 at the high end.
    SizeBySpeedModule sizeBySpeed;
    sizeBySpeed.range = Vector2f(5.0f, 5.0f);
    sizeBySpeed.Validate();
    sizeBySpeed.curve.minMaxState = kMinMaxCurve;
    const Keyframe<float> keys[2] = {Keyframe<float>(0.0f, 0.0f, 1.0f, 1.0f), Keyframe<float>(1.0f, 1.0f, 1.0f, 1.0f)};
    sizeBySpeed.curve.maxCurve.AssignKeys(keys, keys + 2);
    sizeBySpeed.curve.BuildPolynomials();
    ParticleChannels particles = MakeParticles(3);
    particles.velocity[0] = Vector3f(4.0f, 0.0f, 0.0f);
    particles.velocity[1] = Vector3f(0.0f, 5.0f, 0.0f);
    particles.velocity[2] = Vector3f(0.0f, 0.0f, 50.0f);
    std::vector<float> sizes(3, 2.0f);
    sizeBySpeed.Apply(particles, 0, particles.GetCount(), sizes.data());
    EXPECT_FLOAT_EQ(0.0f, sizes[0]);
    EXPECT_FLOAT_EQ(2.0f, sizes[1]);
    EXPECT_FLOAT_EQ(2.0f, sizes[2]);
}

TEST(ParticleModules, SizeOverLifetimeNeverGoesNegative)
{
    SizeModule size;
    size.curve.SetScalar(-2.0f);
    ParticleChannels particles = MakeParticles(1);
    float value = 3.0f;
    size.Apply(particles, 0, particles.GetCount(), &value);
    EXPECT_EQ(0.0f, value);
}

TEST(ParticleModules, WorldSpaceVelocityIsBroughtIntoLocalSimulation)
{
    VelocityModule velocity;
    velocity.inWorldSpace = true;
    velocity.axes.x.SetScalar(1.0f);
    velocity.axes.y.SetScalar(0.0f);
    velocity.axes.z.SetScalar(0.0f);
    ParticleSystemSettings settings;
    ParticleSystemRuntime runtime;
    runtime.localToWorld.SetTR(Vector3f(1.0f, 2.0f, 3.0f), AxisAngleToQuaternion(Vector3f::zAxis, 3.1415927f / 2.0f));
    ParticleChannels particles = MakeParticles(1);
    velocity.Update(settings, runtime, particles, 0, 1);
    // World +x is local -y for a quarter turn about z.
    EXPECT_NEAR(0.0f, particles.animatedVelocity[0].x, 1e-5f);
    EXPECT_NEAR(-1.0f, particles.animatedVelocity[0].y, 1e-5f);
}

TEST(ParticleModules, ForceRandomisedPerFrameChangesEveryStep)
{
    ForceModule force;
    for (MinMaxCurve* axis : {&force.axes.x, &force.axes.y, &force.axes.z})
    {
        axis->minMaxState = kMinMaxRandomBetweenScalars;
        axis->SetScalar(1.0f);
    }
    ParticleSystemSettings settings;
    settings.moveWithTransform = false;
    ParticleSystemRuntime runtime;
    ParticleChannels particles = MakeParticles(1);
    auto velocityChange = [&] {
        particles.velocity[0] = Vector3f::zero;
        force.Update(settings, runtime, particles, 0, 1, 1.0f);
        return particles.velocity[0];
    };
    const Vector3f fixed = velocityChange();
    EXPECT_EQ(fixed, velocityChange());
    force.randomizePerFrame = true;
    const Vector3f first = velocityChange();
    EXPECT_NE(first, velocityChange());
}

TEST(ParticleModules, EndlessOrUndefinedRatesEmitABoundedWholeCount)
{
    EmissionModule emission;
    emission.enabled = true;
    emission.burstCount = 0;
    emission.rate.SetScalar(INFINITY);
    EmissionAccumulator accumulator;
    int rateCount = -1;
    // An endless rate over a second fills a system and no more.
    EXPECT_EQ(kMaxParticlesPerSystem, emission.Emit(accumulator, rateCount, Vector3f::zero, 0.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(kMaxParticlesPerSystem, rateCount);
    EXPECT_EQ(0.0f, accumulator.fraction);
    // By distance, an endless rate times no movement is undefined and emits nothing.
    emission.type = kEmissionByDistance;
    EXPECT_EQ(0, emission.Emit(accumulator, rateCount, Vector3f::zero, 0.0f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(0, rateCount);
    EXPECT_EQ(1.0f, accumulator.interval);
    // An endless rate with real movement is capped like any other.
    EXPECT_EQ(kMaxParticlesPerSystem, emission.Emit(accumulator, rateCount, Vector3f(1.0f, 0.0f, 0.0f), 0.0f, 0.5f, 0.5f, 1.0f));
    // Ordinary rates still accumulate their fractions: 2.5 per second over two seconds.
    emission.type = kEmissionByTime;
    emission.rate.SetScalar(2.5f);
    EmissionAccumulator fresh;
    EXPECT_EQ(2, emission.Emit(fresh, rateCount, Vector3f::zero, 0.0f, 1.0f, 1.0f, 2.0f));
    EXPECT_EQ(3, emission.Emit(fresh, rateCount, Vector3f::zero, 1.0f, 2.0f, 1.0f, 2.0f));
}

TEST(ParticleModules, VelocityAxesDrawTheirOwnPerParticleRandoms)
{
    VelocityModule velocity;
    velocity.axes.x.SetScalar(2.0f);
    velocity.axes.y.SetScalar(0.0f);
    // z between the first keys of its curves (0 and 1) times 10, by the third per-particle random.
    velocity.axes.z.SetScalar(10.0f);
    velocity.axes.z.minMaxState = kMinMaxRandomBetweenScalars;
    ParticleSystemSettings settings;
    ParticleSystemRuntime runtime;
    ParticleChannels particles = MakeParticles(2);
    particles.randomValue[0] = 0.25f;
    particles.randomValue[1] = 0.75f;
    velocity.Update(settings, runtime, particles, 0, 2);
    for (int i = 0; i < 2; ++i)
    {
        const Vector3f randoms = PerParticleRandom3(particles.randomValue[i]);
        EXPECT_FLOAT_EQ(2.0f, particles.animatedVelocity[i].x) << i;
        EXPECT_FLOAT_EQ(10.0f * randoms.z, particles.animatedVelocity[i].z) << i;
        EXPECT_NE(10.0f * particles.randomValue[i], particles.animatedVelocity[i].z) << i;
    }
    // The y axis alone random reads the second one.
    velocity.axes.z.SetScalar(0.0f);
    velocity.axes.z.minMaxState = kMinMaxScalar;
    velocity.axes.y.SetScalar(4.0f);
    velocity.axes.y.minMaxState = kMinMaxRandomBetweenScalars;
    ParticleChannels again = MakeParticles(1);
    again.randomValue[0] = 0.25f;
    velocity.Update(settings, runtime, again, 0, 1);
    EXPECT_FLOAT_EQ(4.0f * PerParticleRandom3(0.25f).y, again.animatedVelocity[0].y);
    EXPECT_EQ(0.0f, again.animatedVelocity[0].z);
}
