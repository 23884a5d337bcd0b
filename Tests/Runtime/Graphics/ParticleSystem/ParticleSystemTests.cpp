#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/ProcessorCount.h"
#include "Tests/Runtime/Graphics/ParticleSystem/ParticleSystemTestFixture.h"
#include "Tests/Support/LogRecorder.h"

TEST_F(ParticleSystemTest, CountFollowsRateTimesTime)
{
    struct Case
    {
        float rate;
        float frameTime;
        int frames;
    };
    // Fractions carry between steps: rate 10 in steps of 0.02 s emits one particle every fifth step.
    const Case cases[] = {{10.0f, 0.02f, 50}, {100.0f, 0.03f, 10}, {37.0f, 0.1f, 20}, {5.0f, 0.016f, 125}};
    for (const Case& c : cases)
    {
        ParticleSystem& system = MakeSystem(c.rate);
        system.Play(true);
        RunFrames(c.frames, c.frameTime);
        const float expected = c.rate * c.frameTime * static_cast<float>(c.frames);
        EXPECT_NEAR(expected, static_cast<float>(system.GetParticleCount()), 1.0f) << "rate " << c.rate;
        system.Stop();
        system.Clear();
    }
}

TEST_F(ParticleSystemTest, RateParticlesOfOneStepAreSpreadOverIt)
{
    ParticleSystem& system = MakeSystem(100.0f);
    system.GetInitialModule().startSpeed.SetScalar(1.0f);
    system.Play(true);
    RunFrames(1, 0.03f);
    ASSERT_EQ(3, system.GetParticleCount());
    // Each particle has moved along +z for its share of the step.
    std::vector<float> travelled;
    for (int i = 0; i < 3; ++i)
        travelled.push_back(system.GetParticleStorage().position[i].z);
    std::sort(travelled.begin(), travelled.end());
    EXPECT_NEAR(0.01f, travelled[1] - travelled[0], 1e-4f);
    EXPECT_NEAR(0.01f, travelled[2] - travelled[1], 1e-4f);
    EXPECT_LE(travelled[2], 0.03f + 1e-5f);
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesAndAgainAfterEachWrap)
{
    ParticleSystem& system = MakeSystem(0.0f);
    system.GetSettings().lengthInSec = 1.0f;
    system.GetInitialModule().startLifetime.SetScalar(10.0f);
    EmissionModule& emission = system.GetEmissionModule();
    emission.burstCount = 2;
    emission.burstTimes[0] = 0.0f;
    emission.burstCounts[0] = 30;
    emission.burstTimes[1] = 0.5f;
    emission.burstCounts[1] = 7;
    system.Play(true);
    RunFrames(1, 0.02f);
    EXPECT_EQ(30, system.GetParticleCount());
    RunFrames(23, 0.02f);
    EXPECT_EQ(30, system.GetParticleCount());
    RunFrames(2, 0.02f);
    EXPECT_EQ(37, system.GetParticleCount());
    // Past the end of the first cycle: the burst at 0 fires again.
    RunFrames(25, 0.02f);
    EXPECT_EQ(67, system.GetParticleCount());
}

TEST_F(ParticleSystemTest, BurstCountsAboveTheFourSlotsAreLimited)
{
    ParticleSystem& system = MakeSystem(0.0f);
    EmissionModule& emission = system.GetEmissionModule();
    emission.burstCount = 200;
    emission.Validate();
    EXPECT_EQ(4, emission.burstCount);
    EXPECT_EQ(120, emission.CountBursts(0.0f, 1.0f));
}

TEST_F(ParticleSystemTest, PrewarmStartsFull)
{
    ParticleSystem& system = MakeSystem(50.0f);
    system.GetInitialModule().startLifetime.SetScalar(1.0f);
    system.GetSettings().prewarm = true;
    system.Play(true);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_NEAR(50.0f, static_cast<float>(system.GetParticleCount()), 2.0f);
    EXPECT_EQ(0.0f, system.GetRuntime().time);
    // The steady state holds: as many are born as die.
    RunFrames(30, 0.02f);
    EXPECT_NEAR(50.0f, static_cast<float>(system.GetParticleCount()), 2.0f);

    ParticleSystem& cold = MakeSystem(50.0f);
    cold.GetInitialModule().startLifetime.SetScalar(1.0f);
    cold.Play(true);
    EXPECT_EQ(0, cold.GetParticleCount());
}

TEST_F(ParticleSystemTest, MaximumParticleCountCapsEmission)
{
    ParticleSystem& system = MakeSystem(1000.0f);
    system.GetInitialModule().maxNumParticles = 25;
    system.Play(true);
    RunFrames(10, 0.03f);
    EXPECT_EQ(25, system.GetParticleCount());
    system.GetInitialModule().maxNumParticles = 10;
    RunFrames(1, 0.03f);
    EXPECT_EQ(10, system.GetParticleCount());
    system.GetInitialModule().maxNumParticles = 0;
    RunFrames(1, 0.03f);
    EXPECT_EQ(0, system.GetParticleCount());
}

// A count that rises one particle at a time, as a hovering count reaches a
// new highest now and then, grows the storage only at its doublings, and
// never beyond the system's limit.
TEST_F(ParticleSystemTest, StorageGrowsByDoublingUpToTheLimitAsTheCountRises)
{
    struct Case
    {
        int limit;
        int rising;
        int mostGrowths;
    };
    for (const Case& c : {Case{1000, 64, 7}, Case{20, 30, 6}})
    {
        ParticleSystem& system = MakeSystem(0.0f);
        system.GetInitialModule().maxNumParticles = c.limit;
        system.Play(false);
        int growths = 0;
        int capacity = system.GetParticleStorage().GetCapacity();
        for (int i = 1; i <= c.rising; ++i)
        {
            system.Emit(1);
            RunFrames(1, 0.03f);
            ASSERT_EQ(std::min(i, c.limit), system.GetParticleCount()) << "limit " << c.limit;
            const int now = system.GetParticleStorage().GetCapacity();
            EXPECT_GE(now, system.GetParticleCount());
            EXPECT_LE(now, c.limit);
            growths += now != capacity ? 1 : 0;
            capacity = now;
        }
        EXPECT_LE(growths, c.mostGrowths) << "limit " << c.limit;
    }
}

TEST_F(ParticleSystemTest, NonLoopingCycleStopsEmissionWhileParticlesLiveOn)
{
    ParticleSystem& system = MakeSystem(10.0f);
    system.GetSettings().lengthInSec = 1.0f;
    system.GetSettings().looping = false;
    system.GetInitialModule().startLifetime.SetScalar(1.5f);
    system.Play(true);
    RunFrames(60, 0.02f);
    const int atEnd = system.GetParticleCount();
    EXPECT_NEAR(10.0f, static_cast<float>(atEnd), 1.0f);
    EXPECT_TRUE(system.GetRuntime().emissionStopped);
    EXPECT_TRUE(system.IsPlaying());
    // No new particles; the old ones die within their lifetime, and then the system stops.
    RunFrames(100, 0.02f);
    EXPECT_EQ(0, system.GetParticleCount());
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, EmitOnAStoppedSystemCreatesTheParticlesAtTheNextStep)
{
    ParticleSystem& system = MakeSystem(100.0f);
    system.GetInitialModule().startLifetime.SetScalar(0.1f);
    system.Emit(10);
    EXPECT_EQ(0, system.GetParticleCount());
    RunFrames(1, 0.02f);
    // Only the requested ones: emission by rate stays off.
    EXPECT_EQ(10, system.GetParticleCount());
    EXPECT_TRUE(system.IsAlive());
    RunFrames(10, 0.02f);
    EXPECT_EQ(0, system.GetParticleCount());
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, StartDelayIsPaidBeforeAnythingIsSimulated)
{
    ParticleSystem& system = MakeSystem(100.0f);
    system.GetSettings().startDelay = 2.0f;
    system.Play(true);
    RunFrames(1, 0.5f);
    EXPECT_EQ(0, system.GetParticleCount());
    EXPECT_FLOAT_EQ(1.5f, system.GetRuntime().delayRemaining);
    EXPECT_EQ(0.0f, system.GetRuntime().time);
    RunFrames(4, 0.5f);
    EXPECT_NEAR(50.0f, static_cast<float>(system.GetParticleCount()), 1.0f);
}

TEST_F(ParticleSystemTest, PauseKeepsTheTimeAndStopRestartsTheCycle)
{
    ParticleSystem& system = MakeSystem(10.0f);
    system.Play(true);
    RunFrames(10, 0.03f);
    const float time = system.GetRuntime().time;
    EXPECT_NEAR(0.3f, time, 1e-4f);
    system.Pause();
    EXPECT_TRUE(system.IsAlive());
    RunFrames(10, 0.03f);
    EXPECT_EQ(time, system.GetRuntime().time);
    system.Play(true);
    RunFrames(1, 0.03f);
    EXPECT_NEAR(0.33f, system.GetRuntime().time, 1e-4f);
    system.Stop();
    system.Play(true);
    EXPECT_EQ(0.0f, system.GetRuntime().time);
}

TEST_F(ParticleSystemTest, ZeroOrNegativeSpeedRunsNoStep)
{
    ParticleSystem& system = MakeSystem(100.0f);
    system.Play(true);
    for (float speed : {0.0f, -2.0f})
    {
        system.GetSettings().speed = speed;
        RunFrames(5, 0.03f);
        EXPECT_EQ(0, system.GetParticleCount()) << speed;
        EXPECT_EQ(0.0f, system.GetRuntime().time) << speed;
    }
}

TEST_F(ParticleSystemTest, AFrameAtAHugeSpeedStopsAtTheStepCap)
{
    ParticleSystem& system = MakeSystem(10.0f);
    system.GetInitialModule().startLifetime.SetScalar(1000.0f);
    system.GetInitialModule().maxNumParticles = 100000;
    system.GetSettings().speed = 1.0e30f;
    system.Play(true);
    RunFrames(1, 0.1f);
    // 4096 steps of the longest step, 0.03 s, at ten particles a second.
    EXPECT_NEAR(1228.8f, static_cast<float>(system.GetParticleCount()), 2.0f);
    EXPECT_GE(system.GetRuntime().time, 0.0f);
    EXPECT_LE(system.GetRuntime().time, system.GetSettings().lengthInSec);
}

TEST_F(ParticleSystemTest, SimulateFastForwardsOnlyTheLivingPartAndLeavesThePausedSystem)
{
    ParticleSystem& system = MakeSystem(20.0f);
    system.GetInitialModule().startLifetime.SetScalar(1.0f);
    system.Simulate(3.0f);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.IsStopped());
    EXPECT_NEAR(3.0f, system.GetRuntime().time, 0.03f);
    EXPECT_NEAR(20.0f, static_cast<float>(system.GetParticleCount()), 2.0f);

    // A huge time neither hangs nor overfills: the last lifetime is simulated.
    system.Simulate(1.0e6f);
    EXPECT_LE(system.GetParticleCount(), 1000);
    EXPECT_GE(system.GetRuntime().time, 0.0f);
    EXPECT_LT(system.GetRuntime().time, system.GetSettings().lengthInSec);

    // Nor with a lifetime as huge, prewarmed: the steps stop at their cap.
    system.GetSettings().prewarm = true;
    system.GetInitialModule().startLifetime.SetScalar(1.0e30f);
    system.Simulate(1.0e30f);
    EXPECT_LE(system.GetParticleCount(), 1000);
    EXPECT_TRUE(std::isfinite(system.GetRuntime().time));
}

// The accumulator is primed over all the time before the simulated part, not
// one cycle of it: with a rate whose cycle holds no whole number of particles,
// each further cycle moves the carried fraction.
TEST_F(ParticleSystemTest, SimulatePrimesTheEmissionFractionOverEveryCycleBeforeTheLivingPart)
{
    struct Case
    {
        float rate;
        float cycle;
        float time;
        int particles;
        float fraction;
    };
    // Lifetime 1 s: time - 1 s is primed, 1 s simulated. 3.5 s at 0.3 per second primes 0.75,
    // one cycle would prime only 0.3; 6.2 s at 0.7 per second over 2 s cycles primes 3.64, not 1.4.
    // Over half an hour is primed as well: 2000.5 s at 0.3 per second leave 0.15.
    const Case cases[] = {{0.3f, 1.0f, 1.5f, 0, 0.4501f},
                          {0.3f, 1.0f, 3.5f, 1, 0.0501f},
                          {0.7f, 2.0f, 6.2f, 1, 0.3401f},
                          {0.3f, 1.0f, 2001.5f, 0, 0.4501f}};
    for (const Case& c : cases)
    {
        ParticleSystem& system = MakeSystem(c.rate);
        system.GetSettings().lengthInSec = c.cycle;
        system.GetInitialModule().startLifetime.SetScalar(1.0f);
        system.Simulate(c.time);
        EXPECT_EQ(c.particles, system.GetParticleCount()) << "time " << c.time;
        EXPECT_NEAR(c.fraction, system.GetRuntime().emissionAccumulator.fraction, 1e-3f) << "time " << c.time;
    }
}

TEST_F(ParticleSystemTest, SimulateOfAFinishedNonLoopingSystemOnlyMakesItPlay)
{
    ParticleSystem& system = MakeSystem(20.0f);
    system.GetSettings().looping = false;
    system.GetSettings().lengthInSec = 1.0f;
    system.GetInitialModule().startLifetime.SetScalar(1.0f);
    system.Simulate(3.0f);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_EQ(0, system.GetParticleCount());
}

TEST_F(ParticleSystemTest, ParticlesDieOnlyWhenTheirLifetimeGoesBelowZero)
{
    ParticleSystem& system = MakeSystem(0.0f);
    system.Play(true);
    std::vector<ParticleRecord> records(3);
    for (ParticleRecord& record : records)
    {
        record = ParticleRecord();
        record.size = 1.0f;
        record.startLifetime = 1.0f;
    }
    records[0].lifetime = 0.03f;
    records[1].lifetime = 0.02f;
    records[2].lifetime = 1.0f;
    records[2].position = Vector3f(9.0f, 0.0f, 0.0f);
    system.SetParticles(records.data(), 3);
    RunFrames(1, 0.03f);
    // Exactly zero is still alive.
    ASSERT_EQ(2, system.GetParticleCount());
    EXPECT_EQ(0.0f, system.GetParticleStorage().lifetime[0]);
    EXPECT_EQ(Vector3f(9.0f, 0.0f, 0.0f), system.GetParticleStorage().position[1]);
    RunFrames(1, 0.03f);
    EXPECT_EQ(1, system.GetParticleCount());
}

TEST_F(ParticleSystemTest, SetParticlesDropsRecordsWithNegativeLifetimes)
{
    ParticleSystem& system = MakeSystem(0.0f);
    std::vector<ParticleRecord> records(5);
    for (int i = 0; i < 5; ++i)
    {
        records[i] = ParticleRecord();
        records[i].lifetime = (i % 2 == 0) ? -1.0f : 2.0f;
        records[i].size = static_cast<float>(i);
    }
    system.SetParticles(records.data(), 5);
    ASSERT_EQ(2, system.GetParticleCount());
    std::vector<float> sizes = {system.GetParticleStorage().size[0], system.GetParticleStorage().size[1]};
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(1.0f, sizes[0]);
    EXPECT_EQ(3.0f, sizes[1]);
    EXPECT_FALSE(system.GetRuntime().proceduralOk);
}

TEST_F(ParticleSystemTest, GetParticlesCreatesTheOptionalChannelsAndCopiesWhatFits)
{
    ParticleSystem& system = MakeSystem(0.0f);
    system.Emit(4);
    RunFrames(1, 0.02f);
    ASSERT_FALSE(system.GetParticleStorage().HasAxisOfRotation());
    std::vector<ParticleRecord> records(2);
    EXPECT_EQ(2, system.GetParticles(records.data(), 2));
    EXPECT_TRUE(system.GetParticleStorage().HasAxisOfRotation());
    EXPECT_TRUE(system.GetParticleStorage().HasEmitAccumulator());
    EXPECT_EQ(Vector3f(0.0f, 1.0f, 0.0f), records[0].axisOfRotation);
    // Requested particles are born at the end of their step.
    EXPECT_FLOAT_EQ(5.0f, records[0].lifetime);
    // New particles carry the channels.
    system.Emit(1);
    RunFrames(1, 0.02f);
    EXPECT_EQ(Vector3f::zAxis, system.GetParticleStorage().axisOfRotation[4]);
}

TEST_F(ParticleSystemTest, AutomaticSeedsDifferAndFixedSeedsRepeat)
{
    auto firstRandomValue = [this](uint32_t seed) {
        ParticleSystem& system = MakeSystem(0.0f);
        system.GetSettings().randomSeed = seed;
        system.AfterLoad(0);
        system.Emit(1);
        RunFrames(1, 0.02f);
        const float value = system.GetParticleStorage().randomValue[0];
        system.Clear();
        return value;
    };
    EXPECT_NE(firstRandomValue(0), firstRandomValue(0));
    EXPECT_EQ(firstRandomValue(77), firstRandomValue(77));
}

TEST_F(ParticleSystemTest, BoundsCoverEveryParticleWithItsSize)
{
    ParticleSystem& system = MakeSystem(0.0f);
    system.GetInitialModule().startSize.SetScalar(2.0f);
    system.GetShapeModule().enabled = true;
    system.GetShapeModule().type = kParticleShapeSphereShell;
    system.GetShapeModule().radius = 3.0f;
    system.GetInitialModule().startSpeed.SetScalar(0.0f);
    system.Emit(200);
    RunFrames(1, 0.02f);
    const ParticleSystemRuntime& runtime = system.GetRuntime();
    const float margin = 2.0f * 1.42f * 0.5f;
    EXPECT_NEAR(-3.0f - margin, runtime.boundsMin.x, 0.2f);
    EXPECT_NEAR(3.0f + margin, runtime.boundsMax.y, 0.2f);
    for (int i = 0; i < system.GetParticleCount(); ++i)
    {
        const Vector3f& p = system.GetParticleStorage().position[i];
        EXPECT_TRUE(p.x >= runtime.boundsMin.x + margin - 1e-4f && p.z <= runtime.boundsMax.z - margin + 1e-4f);
    }
}

TEST_F(ParticleSystemTest, WorldSpaceSystemsEmitAtTheTransformAndInheritItsVelocity)
{
    ParticleSystem& system = MakeSystem(0.0f);
    system.GetSettings().moveWithTransform = false;
    system.GetInitialModule().startSpeed.SetScalar(0.0f);
    system.GetInitialModule().inheritVelocity = 1.0f;
    Transform& transform = *static_cast<Transform*>(system.GetGameObject().FindComponent(Transform::kClassID));
    system.Play(true);
    RunFrames(1, 0.02f);
    transform.SetPosition(Vector3f(0.2f, 0.0f, 0.0f));
    system.Emit(1);
    RunFrames(1, 0.02f);
    ASSERT_EQ(1, system.GetParticleCount());
    EXPECT_NEAR(0.2f, system.GetParticleStorage().position[0].x, 1e-4f);
    EXPECT_NEAR(10.0f, system.GetParticleStorage().velocity[0].x, 1e-3f);
}

TEST_F(ParticleSystemTest, JobsOnWorkerThreadsGiveTheSameParticlesAsInlineUpdates)
{
    auto simulate = [this] {
        std::vector<ParticleSystem*> systems;
        for (int i = 0; i < 6; ++i)
        {
            ParticleSystem& system = MakeSystem(40.0f + 10.0f * static_cast<float>(i));
            system.GetSettings().randomSeed = 100 + i;
            system.GetShapeModule().enabled = true;
            system.AfterLoad(0);
            system.Play(true);
            systems.push_back(&system);
        }
        RunFrames(40, 0.03f);
        std::vector<Vector3f> positions;
        for (ParticleSystem* system : systems)
        {
            for (int i = 0; i < system->GetParticleCount(); ++i)
                positions.push_back(system->GetParticleStorage().position[i]);
            system->Stop();
            system->Clear();
        }
        return positions;
    };
    const std::vector<Vector3f> inlined = simulate();
    CreateJobScheduler();
    const std::vector<Vector3f> threaded = simulate();
    DestroyJobScheduler();
    ASSERT_GT(inlined.size(), 300u);
    EXPECT_EQ(inlined, threaded);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsTheSystemWhenItLoadsIntoARunningWorld)
{
    ParticleSystem& quiet = MakeSystem(10.0f);
    EXPECT_TRUE(quiet.IsStopped());
    quiet.GetSettings().playOnAwake = true;
    quiet.AfterLoad(0);
    EXPECT_TRUE(quiet.IsPlaying());
    // Deactivation takes the system out of the update: nothing moves.
    quiet.Deactivate(0);
    RunFrames(10, 0.03f);
    EXPECT_EQ(0.0f, quiet.GetRuntime().time);
}

TEST_F(ParticleSystemTest, RenderValuesMadeInJobsAreThoseMadeInline)
{
    ParticleSystem& system = MakeSystem(0.0f);
    system.GetSizeModule().enabled = true;
    system.GetSizeModule().curve.maxCurve.AddKey(0.5f, 3.0f);
    system.GetSizeModule().curve.minMaxState = kMinMaxCurve;
    system.GetSizeModule().curve.BuildPolynomials();
    ColorModule& colour = system.GetColorModule();
    colour.enabled = true;
    colour.gradient.minMaxState = kMinMaxGradientGradient;
    colour.gradient.maxGradient.GetKey(1) = ColorRGBA32(0, 40, 80, 0);
    // Several jobs and a short last one.
    constexpr int kCount = 3 * 1024 + 100;
    std::vector<ParticleRecord> records(kCount);
    for (int i = 0; i < kCount; ++i)
    {
        records[i] = ParticleRecord{};
        records[i].size = 1.0f + static_cast<float>(i % 7);
        records[i].color = ColorRGBA32(255, static_cast<uint8_t>(i), 200, 255);
        records[i].startLifetime = 10.0f;
        records[i].lifetime = 10.0f * static_cast<float>(i) / kCount;
    }
    system.SetParticles(records.data(), kCount);
    auto render = [&system] {
        std::vector<ColorRGBA32> colors(kCount);
        std::vector<float> sizes(kCount);
        system.ApplyRenderModules(colors.data(), sizes.data(), nullptr);
        return std::make_pair(colors, sizes);
    };
    const auto inlined = render();
    SetProcessorCountOverride(4);
    CreateJobScheduler();
    const auto threaded = render();
    DestroyJobScheduler();
    SetProcessorCountOverride(0);
    EXPECT_EQ(inlined.first, threaded.first);
    EXPECT_EQ(inlined.second, threaded.second);
    // The curve and gradient did change them.
    EXPECT_NE(inlined.second[kCount / 2], records[kCount / 2].size);
    EXPECT_NE(inlined.first[kCount / 2], records[kCount / 2].color);
}

// Script calls outside what a system takes: a time that is not a finite
// number is refused and leaves the system as it was; a request for more than
// any system holds is taken as that many, and said so.
TEST_F(ParticleSystemTest, SimulateOfATimeThatIsNotANumberAndEmitOfTooManyAreReported)
{
    ParticleSystem& system = MakeSystem(20.0f);
    LogRecorder logs;
    for (const float t : {std::nanf(""), INFINITY, -INFINITY})
    {
        system.Simulate(t);
        EXPECT_TRUE(system.IsStopped()) << t;
        EXPECT_FALSE(system.IsPlaying()) << t;
        EXPECT_EQ(0.0f, system.GetRuntime().time) << t;
    }
    EXPECT_EQ(3u, logs.Count("A particle system takes only a finite number for Simulate; the call is ignored."));

    ParticleSystem& full = MakeSystem(0.0f);
    full.Emit(kMaxParticlesPerSystem);
    EXPECT_TRUE(logs.Containing("Emit").empty());
    ParticleSystem& flood = MakeSystem(0.0f);
    flood.Emit(10000000);
    EXPECT_EQ(1u, logs.Count("A particle system holds from 0 to 16384 particles; Emit(10000000) is taken as 16384."));
    RunFrames(1, 0.02f);
    // Then as many as its own maximum lets in.
    EXPECT_EQ(1000, flood.GetParticleCount());
    // A negative count cancels nothing asked for before.
    ParticleSystem& asked = MakeSystem(0.0f);
    asked.Emit(5);
    asked.Emit(-5);
    EXPECT_EQ(1u, logs.Count("A particle system holds from 0 to 16384 particles; Emit(-5) is taken as 0."));
    RunFrames(1, 0.02f);
    EXPECT_EQ(5, asked.GetParticleCount());
}
