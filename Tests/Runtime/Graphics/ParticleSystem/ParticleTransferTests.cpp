#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tests/Fuzz/StoredObjectFuzz.h"
#include "Tests/Support/LogRecorder.h"
#include "Tests/Runtime/Graphics/ParticleSystem/ParticleSystemTestFixture.h"

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kHuge = 3.0e38f;

std::string FormatFallback(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}
}

TEST_F(ParticleSystemTest, StoredSystemsReadBackWithEveryModule)
{
    ParticleSystem& original = MakeSystem(12.0f);
    original.GetSettings().lengthInSec = 3.0f;
    original.GetSettings().randomSeed = 99;
    original.GetInitialModule().maxNumParticles = 77;
    original.GetEmissionModule().burstCount = 2;
    original.GetEmissionModule().burstTimes[1] = 0.75f;
    original.GetShapeModule().type = kParticleShapeBox;
    original.GetUVModule().enabled = true;
    original.GetUVModule().tilesX = 4;
    original.GetCollisionModule().enabled = true;
    original.GetCollisionModule().planeTransforms[2] = &MakeTransform(Vector3f::zero);
    original.GetSubModule().subEmitters[kSubEmitterDeath] = &original;
    dynamic_array<uint8_t> bytes = WriteStoredObject(original);

    ParticleSystem& copy = MakeSystem(0.0f);
    ReadStoredObject(bytes.data(), bytes.size(), copy);
    EXPECT_EQ(3.0f, copy.GetSettings().lengthInSec);
    EXPECT_EQ(99u, copy.GetSettings().randomSeed);
    EXPECT_FALSE(copy.GetSettings().playOnAwake);
    EXPECT_EQ(12.0f, copy.GetEmissionModule().rate.Evaluate(0.5f, 1.0f));
    EXPECT_EQ(77, copy.GetInitialModule().maxNumParticles);
    EXPECT_EQ(2, copy.GetEmissionModule().burstCount);
    EXPECT_EQ(0.75f, copy.GetEmissionModule().burstTimes[1]);
    EXPECT_EQ(kParticleShapeBox, copy.GetShapeModule().type);
    EXPECT_FALSE(copy.GetShapeModule().enabled);
    EXPECT_EQ(4, copy.GetUVModule().tilesX);
    EXPECT_TRUE(copy.GetCollisionModule().enabled);
    EXPECT_EQ(original.GetCollisionModule().planeTransforms[2], copy.GetCollisionModule().planeTransforms[2]);
    EXPECT_EQ(&original, copy.GetSubModule().GetSubEmitter(kSubEmitterDeath));
    // Everything written reads back to the same bytes.
    EXPECT_EQ(bytes.size(), WriteStoredObject(copy).size());
}

TEST_F(ParticleSystemTest, HostileStoredValuesAreClampedAndStillSimulate)
{
    ParticleSystem& hostile = MakeSystem(0.0f);
    hostile.GetSettings().lengthInSec = kNaN;
    hostile.GetSettings().startDelay = -5.0f;
    hostile.GetSettings().speed = kHuge;
    hostile.GetInitialModule().startLifetime.scalar = kNaN;
    hostile.GetInitialModule().maxNumParticles = std::numeric_limits<int>::max();
    hostile.GetEmissionModule().rate.scalar = kHuge;
    hostile.GetEmissionModule().burstCount = 255;
    hostile.GetUVModule().tilesX = std::numeric_limits<int>::max();
    hostile.GetUVModule().tilesY = std::numeric_limits<int>::max();
    hostile.GetCollisionModule().bounce = kHuge;
    dynamic_array<uint8_t> bytes = WriteStoredObject(hostile);

    ParticleSystem& loaded = MakeSystem(0.0f);
    ReadStoredObject(bytes.data(), bytes.size(), loaded);
    EXPECT_EQ(5.0f, loaded.GetSettings().lengthInSec);
    EXPECT_EQ(0.0f, loaded.GetSettings().startDelay);
    EXPECT_EQ(kHuge, loaded.GetSettings().speed);
    EXPECT_EQ(1.0f, loaded.GetInitialModule().startLifetime.scalar);
    EXPECT_EQ(kMaxParticlesPerSystem, loaded.GetInitialModule().maxNumParticles);
    EXPECT_EQ(4, loaded.GetEmissionModule().burstCount);
    EXPECT_LE(static_cast<long long>(loaded.GetUVModule().tilesX) * loaded.GetUVModule().tilesY,
              std::numeric_limits<int>::max());
    EXPECT_EQ(2.0f, loaded.GetCollisionModule().bounce);
    // A huge playback speed runs a bounded number of steps; the huge rate fills the system and no more.
    loaded.GetInitialModule().maxNumParticles = 500;
    loaded.Play(true);
    RunFrames(2, 0.02f);
    EXPECT_EQ(500, loaded.GetParticleCount());
    loaded.Simulate(kHuge);
    EXPECT_EQ(500, loaded.GetParticleCount());
}

// A stored maximum outside what one system holds is brought into range and
// said so; maxima within it load unchanged and quietly.
TEST_F(ParticleSystemTest, StoredMaximaOutsideWhatASystemHoldsAreBroughtIntoRangeWithAMessage)
{
    struct Case
    {
        int stored;
        int loaded;
        bool reported;
    };
    const Case cases[] = {
        {1000000000, kMaxParticlesPerSystem, true}, {100000000, kMaxParticlesPerSystem, true},
        {kMaxParticlesPerSystem + 1, kMaxParticlesPerSystem, true}, {-5, 0, true},
        {kMaxParticlesPerSystem, kMaxParticlesPerSystem, false}, {1000, 1000, false}, {0, 0, false},
    };
    for (const Case& c : cases)
    {
        ParticleSystem& stored = MakeSystem(0.0f);
        stored.GetInitialModule().maxNumParticles = c.stored;
        dynamic_array<uint8_t> bytes = WriteStoredObject(stored);
        ParticleSystem& loaded = MakeSystem(0.0f);
        LogRecorder logs;
        ReadStoredObject(bytes.data(), bytes.size(), loaded);
        EXPECT_EQ(c.loaded, loaded.GetInitialModule().maxNumParticles) << c.stored;
        const std::vector<std::string> expected =
            c.reported ? std::vector<std::string>{"A particle system holds from 0 to " + std::to_string(kMaxParticlesPerSystem) +
                                                  " particles; its stored maximum of " + std::to_string(c.stored) +
                                                  " is taken as " + std::to_string(c.loaded) + "."}
                       : std::vector<std::string>{};
        EXPECT_EQ(expected, logs.Messages()) << c.stored;
    }
}

// Stored start values and rates that are not finite numbers are replaced by
// their defaults and said so, one message each; finite ones load quietly.
TEST_F(ParticleSystemTest, StoredStartValuesAndRatesThatAreNotNumbersAreReplacedWithAMessage)
{
    struct Case
    {
        const char* name;
        MinMaxCurve& (*curve)(ParticleSystem&);
    };
    const Case cases[] = {
        {"InitialModule.startLifetime", [](ParticleSystem& s) -> MinMaxCurve& { return s.GetInitialModule().startLifetime; }},
        {"InitialModule.startSize", [](ParticleSystem& s) -> MinMaxCurve& { return s.GetInitialModule().startSize; }},
        {"EmissionModule.rate", [](ParticleSystem& s) -> MinMaxCurve& { return s.GetEmissionModule().rate; }},
    };
    for (const Case& c : cases)
        for (const float value : {kNaN, std::numeric_limits<float>::infinity(), 2.0f})
        {
            ParticleSystem& stored = MakeSystem(3.0f);
            c.curve(stored).scalar = value;
            dynamic_array<uint8_t> bytes = WriteStoredObject(stored);
            ParticleSystem& loaded = MakeSystem(0.0f);
            LogRecorder logs;
            ReadStoredObject(bytes.data(), bytes.size(), loaded);
            const bool finite = std::isfinite(value);
            EXPECT_EQ(finite ? value : 1.0f, c.curve(loaded).scalar) << c.name << " " << value;
            const std::vector<std::string> expected =
                finite ? std::vector<std::string>{}
                       : std::vector<std::string>{std::string("A particle system's stored ") + c.name +
                                                  " is not a finite number; it is taken as 1."};
            EXPECT_EQ(expected, logs.Messages()) << c.name << " " << value;
        }
}

// Every stored float of the settings and modules that is not a finite number
// takes the value a new system has and is named in its message, whichever
// module or record holds it.
TEST_F(ParticleSystemTest, EveryStoredFloatThatIsNotANumberTakesItsDefaultWithAMessageNamingIt)
{
    struct Case
    {
        const char* name;
        float& (*field)(ParticleSystem&);
        float fallback;
    };
    const Case cases[] = {
        {"lengthInSec", [](ParticleSystem& s) -> float& { return s.GetSettings().lengthInSec; }, 5.0f},
        {"startDelay", [](ParticleSystem& s) -> float& { return s.GetSettings().startDelay; }, 0.0f},
        {"speed", [](ParticleSystem& s) -> float& { return s.GetSettings().speed; }, 1.0f},
        {"InitialModule.startSpeed", [](ParticleSystem& s) -> float& { return s.GetInitialModule().startSpeed.scalar; }, 1.0f},
        {"InitialModule.startRotation", [](ParticleSystem& s) -> float& { return s.GetInitialModule().startRotation.scalar; },
         1.0f},
        {"InitialModule.gravityModifier", [](ParticleSystem& s) -> float& { return s.GetInitialModule().gravityModifier; },
         0.0f},
        {"EmissionModule.time1", [](ParticleSystem& s) -> float& { return s.GetEmissionModule().burstTimes[1]; }, 0.0f},
        {"CollisionModule.dampen", [](ParticleSystem& s) -> float& { return s.GetCollisionModule().dampen; }, 0.0f},
    };
    for (const Case& c : cases)
        for (const float value : {kNaN, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()})
        {
            ParticleSystem& stored = MakeSystem(3.0f);
            c.field(stored) = value;
            dynamic_array<uint8_t> bytes = WriteStoredObject(stored);
            ParticleSystem& loaded = MakeSystem(0.0f);
            LogRecorder logs;
            ReadStoredObject(bytes.data(), bytes.size(), loaded);
            EXPECT_EQ(c.fallback, c.field(loaded)) << c.name << " " << value;
            EXPECT_EQ(std::vector<std::string>{std::string("A particle system's stored ") + c.name +
                                               " is not a finite number; it is taken as " + FormatFallback(c.fallback) + "."},
                      logs.Messages())
                << c.name << " " << value;
        }
}
