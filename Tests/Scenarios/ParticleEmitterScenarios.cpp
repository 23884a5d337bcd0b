// The legacy particle family through the player: an ellipsoid emitter with
// its animator and renderer colours its particles from green at birth to red
// at death and grows them while they live; a script reads them back and they
// cover the centre of the frame. A world collider bounces an emitter's
// particles off a floor and tells both game objects' scripts.

#include <array>
#include <cmath>
#include <sstream>

#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/PhysicsLevels.h"
#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
constexpr float kBirthSize = 0.2f;
constexpr float kSizeGrow = 1.0f;

struct ReadParticle
{
    float energy, startEnergy, size, r, g, b;
};
}

class ParticleEmitterScenarioTest : public ScenarioTest
{
protected:
    static nlohmann::json EmitterBundle();
};

// A camera five units back clearing to blue with the probe script; the
// "Ember" emitter at the origin, all its particles born there; and a
// "Spare" emitter that emits nothing by itself, for the script.
nlohmann::json ParticleEmitterScenarioTest::EmitterBundle()
{
    constexpr int kTintShaderID = 1990, kTintID = 1991, kEmberID = 2000, kSpareID = 2010;
    nlohmann::json description = ScriptedCameraBundle("ParticleEmitterProbe", 5);
    nlohmann::json& objects = description["files"][0]["objects"];
    AddVertexColourMaterial(objects, kTintShaderID, kTintID, "Tint");
    const nlohmann::json greenToRed = {{0, 1, 0, 1}, {0.25, 0.75, 0, 1}, {0.5, 0.5, 0, 1}, {0.75, 0.25, 0, 1}, {1, 0, 0, 1}};
    for (const auto& [id, name, emit, x] : {std::tuple{kEmberID, "Ember", true, 0}, std::tuple{kSpareID, "Spare", false, 100}})
    {
        objects.push_back({{"id", id}, {"class", "GameObject"}, {"name", name}, {"components", {id + 1, id + 2, id + 3, id + 4}}});
        objects.push_back({{"id", id + 1}, {"class", "Transform"}, {"gameObject", id}, {"position", {x, 0, 0}}});
        objects.push_back({{"id", id + 2}, {"class", "EllipsoidParticleEmitter"}, {"gameObject", id}, {"emit", emit},
                           {"ellipsoid", {0, 0, 0}}, {"minSize", kBirthSize}, {"maxSize", kBirthSize}, {"minEnergy", 1},
                           {"maxEnergy", 1}, {"minEmission", 30}, {"maxEmission", 30}});
        objects.push_back({{"id", id + 3}, {"class", "ParticleAnimator"}, {"gameObject", id}, {"sizeGrow", kSizeGrow},
                           {"colorAnimation", greenToRed}});
        objects.push_back({{"id", id + 4}, {"class", "ParticleRenderer"}, {"gameObject", id}, {"materials", {kTintID}},
                           {"maxParticleSize", 1}});
    }
    return description;
}

TEST_F(ParticleEmitterScenarioTest, AnEllipsoidEmitterWithItsAnimatorColoursAndGrowsParticlesOverTheirLife)
{
    MakeBundle(EmitterBundle());
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(24, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    for (const char* line : {"ParticleEmitterProbe limits 0 -2", "ParticleEmitterProbe emitted 1 90 128 3",
                             "ParticleEmitterProbe four colours refused: Array needs to contain exactly 5 Colors for colorAnimation. 5",
                             "ParticleEmitterProbe not numbers 0.2 4",
                             "A particle emitter takes only a finite number for maxSize; the call is ignored.",
                             "A particle emitter takes only a finite number for Simulate; the call is ignored."})
        EXPECT_TRUE(run.Has(line)) << line << "\n" << run.Text();

    std::vector<ReadParticle> particles;
    for (const std::string& line : run.lines)
        if (line.rfind("ParticleEmitterProbe particle ", 0) == 0)
        {
            std::istringstream fields(line.substr(std::string("ParticleEmitterProbe particle ").size()));
            ReadParticle p{};
            fields >> p.energy >> p.startEnergy >> p.size >> p.r >> p.g >> p.b;
            particles.push_back(p);
        }
    // Twenty frames at 30 particles a second, none old enough to die unless the frames were long.
    ASSERT_GE(particles.size(), 3u) << run.Text();
    EXPECT_TRUE(run.Has("ParticleEmitterProbe count " + std::to_string(particles.size()) + " 0")) << run.Text();
    bool sawAged = false;
    for (const ReadParticle& p : particles)
    {
        const float lifeLeft = p.energy / p.startEnergy;
        ASSERT_GT(lifeLeft, 0.0f);
        // Green at birth fading linearly to red at death, within the 8-bit keys.
        EXPECT_NEAR(p.g, std::min(lifeLeft, 1.0f), 0.03f) << lifeLeft;
        EXPECT_NEAR(p.r, 1.0f - std::min(lifeLeft, 1.0f), 0.03f) << lifeLeft;
        EXPECT_EQ(p.b, 0.0f);
        // Doubling every second since birth; the first frame's step and the
        // thousandth of a second a particle is born with beyond its life are
        // not in the age, and a frame steps at most a third of a second.
        const float age = p.startEnergy - p.energy;
        const float grown = p.size / (kBirthSize * std::pow(1.0f + kSizeGrow, age));
        EXPECT_GE(grown, 0.999f) << age;
        EXPECT_LE(grown, std::pow(1.0f + kSizeGrow, 1.0f / 3.0f + 0.001f)) << age;
        sawAged = sawAged || age > 0.2f;
    }
    EXPECT_TRUE(sawAged) << run.Text();

    ASSERT_FALSE(frames.empty());
    const DecodedPNG frame = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(frame.ok && frame.width > 16 && frame.height > 16);
    const auto pixel = [&frame](double xFraction, double yFraction) {
        const size_t at = (static_cast<size_t>(yFraction * frame.height) * static_cast<size_t>(frame.width) +
                           static_cast<size_t>(xFraction * frame.width)) * 3;
        return std::array<int, 3>{frame.rgb[at], frame.rgb[at + 1], frame.rgb[at + 2]};
    };
    // The particles at the origin cover the centre in their green-to-red colours; the rest is the clear colour.
    const std::array<int, 3> centre = pixel(0.5, 0.5);
    EXPECT_EQ(centre[2], 0);
    EXPECT_GT(centre[0] + centre[1], 200);
    EXPECT_EQ(pixel(0.75, 0.5), (std::array<int, 3>{0, 0, 255}));
}

// Sparks emitted three units above a floor fall at 10 units a second; the
// world collider bounces them off it and both game objects' scripts hear of it.
TEST_F(ParticleEmitterScenarioTest, TheWorldColliderBouncesParticlesOffTheFloorAndTellsBothGameObjects)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, "ParticleCollisionProbe"));
    const nlohmann::json probe = {{"class", "MonoBehaviour"}, {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}};
    const nlohmann::json parts[] = {
        GameObjectWith(2000, "Floor",
                       {{{"class", "Transform"}, {"position", {0, -0.5, 0}}}, {{"class", "BoxCollider"}, {"size", {20, 1, 20}}},
                        probe}),
        GameObjectWith(2010, "Sparks",
                       {{{"class", "Transform"}, {"position", {0, 3, 0}}},
                        {{"class", "EllipsoidParticleEmitter"}, {"ellipsoid", {0, 0, 0}}, {"worldVelocity", {0, -10, 0}},
                         {"minSize", 0.2}, {"maxSize", 0.2}, {"minEnergy", 2}, {"maxEnergy", 2}, {"minEmission", 20},
                         {"maxEmission", 20}},
                        {{"class", "ParticleAnimator"}},
                        {{"class", "WorldParticleCollider"}, {"bounceFactor", 0.5}, {"sendCollisionMessage", true}},
                        probe}),
        GameObjectWith(2020, "Fountain",
                       {{{"class", "Transform"}, {"position", {50, 0, 0}}},
                        {{"class", "ParticleSystem"}, {"playOnAwake", false}, {"shape", {{"enabled", false}}}}}),
    };
    for (const nlohmann::json& part : parts)
        AppendObjects(objects, part);
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "120"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    for (const char* line : {"ParticleCollisionProbe shortcuts True True True True True",
                             "ParticleCollisionProbe Sparks first hit with Floor", "ParticleCollisionProbe Floor first hit with Sparks",
                             "ParticleCollisionProbe Sparks heard True", "ParticleCollisionProbe Floor heard True",
                             "ParticleCollisionProbe bounced True below 0"})
        EXPECT_TRUE(run.Has(line)) << line << "\n" << run.Text();
}
