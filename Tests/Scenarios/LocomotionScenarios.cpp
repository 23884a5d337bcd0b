// The locomotion helpers from a game script in the player: a smoothed
// vector, cyclic phase arithmetic and bounded-rate turning, checked against
// the same rules worked out here.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Tests/Scenarios/PhysicsLevels.h"
#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
struct LocomotionFrame
{
    double dt, target, value, velocity, phase, advance, facingX, facingZ;
};
}

TEST_F(ScenarioTest, LocomotionHelpersSmoothWrapAndTurnFrameByFrame)
{
    MakeBundle(ScriptBundle({"LocomotionCheck"}));
    const ProcessResult run = RunPlayer({"--frames", "150"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();

    std::vector<LocomotionFrame> frames;
    for (long line = run.FindPrefix("locomotion "); line >= 0; line = run.FindPrefix("locomotion ", line + 1))
    {
        LocomotionFrame f{};
        ASSERT_EQ(std::sscanf(run.lines[static_cast<size_t>(line)].c_str(),
                              "locomotion dt %lf target %lf value %lf velocity %lf phase %lf advance %lf facing %lf %lf",
                              &f.dt, &f.target, &f.value, &f.velocity, &f.phase, &f.advance, &f.facingX, &f.facingZ),
                  8)
            << run.lines[static_cast<size_t>(line)];
        frames.push_back(f);
    }
    ASSERT_EQ(frames.size(), 90u) << run.Text();

    // The smoothed vector's rule: smoothing time 0.25 s, prediction 1, reset at 0.
    double lastTarget = 0.0, value = 0.0, velocity = 0.0, phase = 0.75, turned = 0.0;
    bool wrapped = false;
    for (size_t i = 0; i < frames.size(); ++i)
    {
        const LocomotionFrame& f = frames[i];
        SCOPED_TRACE("frame " + std::to_string(i));
        if (f.dt > 0.0)
        {
            const double targetVelocity = (f.target - lastTarget) / f.dt;
            lastTarget = f.target;
            const double t = std::min(1.0, f.dt / 0.25);
            velocity = velocity * (1.0 - t) + (f.target + targetVelocity - value) * t;
            value += velocity * f.dt;
        }
        EXPECT_NEAR(f.velocity, velocity, 1e-4 * (1.0 + std::fabs(velocity)));
        EXPECT_NEAR(f.value, value, 1e-4 * (1.0 + std::fabs(value)));

        // The phase stays in [0, 1) and its forward distance is the frame's advance, across the wrap too.
        const double next = std::fmod(phase + 1.5 * f.dt, 1.0);
        wrapped = wrapped || next < phase;
        EXPECT_GE(f.phase, 0.0);
        EXPECT_LT(f.phase, 1.0);
        EXPECT_NEAR(f.phase, next, 1e-4);
        phase = f.phase;
        EXPECT_NEAR(f.advance, 1.5 * f.dt, 1e-4);

        // The facing turns from +z toward +x by 90 degrees a second and then holds.
        turned = std::min(90.0, turned + 90.0 * f.dt);
        const double angleFromX = std::atan2(f.facingZ, f.facingX) * 180.0 / M_PI;
        EXPECT_NEAR(angleFromX, 90.0 - turned, 0.05);
        EXPECT_NEAR(std::hypot(f.facingX, f.facingZ), 1.0, 1e-4);
    }
    EXPECT_TRUE(wrapped) << "the phase never wrapped";
    EXPECT_NEAR(turned, 90.0, 1e-9) << "the facing never reached +x";
    // Following a steady target, the smoothed value has caught up with it.
    EXPECT_NEAR(frames.back().value, frames.back().target, 0.05 * frames.back().target);
}

// A motor's wishes are clamped to unit length, and the velocity a movement
// wish asks for follows the ellipse of the speed limits, turned into the world
// by the character's rotation.
TEST_F(ScenarioTest, MotorWishesAreClampedAndAskForTheSpeedOfTheLimitEllipse)
{
    MakeBundle(ScriptBundle({"MotorCheck"}));
    const ProcessResult run = RunPlayer({"--frames", "30"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("alignment 0 0 0 1")) << run.Text();
    EXPECT_TRUE(run.Has("stored 0.6 0 0.8 facing 0.6 0 0.8")) << run.Text();
    EXPECT_TRUE(run.Has("stored 0 0 1 facing 0 0 1")) << run.Text();
    EXPECT_TRUE(run.Has("stored 0.5 0 0 facing 1 0 0")) << run.Text();

    // Limits forward 2, backward 1, sideways 1. For (0.6, 0, 0.8) the speed is
    // a·b / sqrt((x·a)² + (z·b)²) = 2 / sqrt(1.44 + 0.64).
    const double slanted = 2.0 / std::sqrt(2.08);
    struct Expected
    {
        double x, y, z;
    };
    std::vector<Expected> expected = {
        {0, 0, 2}, {1, 0, 0}, {0.6 * slanted, 0, 0.8 * slanted}, {0, 0, -1}, {0, 0, 0},
    };
    // A quarter turn about up takes local (x, y, z) to world (z, y, -x).
    for (size_t i = 0; i < 5; ++i)
        expected.push_back({expected[i].z, expected[i].y, -expected[i].x});
    expected.push_back({0, 0, 0.75});
    // With no sideways or backward speed: forward is still 1.5, a slanted wish and
    // the blocked directions give no speed, never a non-finite one.
    expected.push_back({0, 0, 1.5});
    expected.push_back({0, 0, 0});
    expected.push_back({0, 0, 0});
    expected.push_back({0, 0, 0});

    size_t i = 0;
    for (long line = run.FindPrefix("desired "); line >= 0; line = run.FindPrefix("desired ", line + 1), ++i)
    {
        ASSERT_LT(i, expected.size()) << run.Text();
        Expected got{};
        ASSERT_EQ(std::sscanf(run.lines[static_cast<size_t>(line)].c_str(), "desired %lf %lf %lf", &got.x, &got.y, &got.z), 3)
            << run.lines[static_cast<size_t>(line)];
        EXPECT_NEAR(got.x, expected[i].x, 1e-5) << "case " << i;
        EXPECT_NEAR(got.y, expected[i].y, 1e-5) << "case " << i;
        EXPECT_NEAR(got.z, expected[i].z, 1e-5) << "case " << i;
    }
    EXPECT_EQ(i, expected.size()) << run.Text();
}

// The motion tracker derives velocity from the position change, reads a turn
// past half a circle as the shorter turn back, and smooths once per frame
// however often it is driven.
TEST_F(ScenarioTest, MotionTrackerMeasuresVelocityTurnsAndSmoothsOncePerFrame)
{
    MakeBundle(ScriptBundle({"TrackerCheck"}));
    const ProcessResult run = RunPlayer({"--frames", "60"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();

    double smoothed = 0.0, lastVelocity = 0.0;
    int measured = 0;
    size_t frame = 0;
    for (long line = run.FindPrefix("tracker "); line >= 0; line = run.FindPrefix("tracker ", line + 1), ++frame)
    {
        double dt = 0, position = 0, velocity = 0, acceleration = 0, once = 0, twice = 0, ax = 0, ay = 0, az = 0;
        char controller[16] = {};
        ASSERT_EQ(std::sscanf(run.lines[static_cast<size_t>(line)].c_str(),
                              "tracker dt %lf position %lf velocity %lf acceleration %lf smoothed %lf %lf angular %lf %lf %lf "
                              "controller %15s",
                              &dt, &position, &velocity, &acceleration, &once, &twice, &ax, &ay, &az, controller),
                  10)
            << run.lines[static_cast<size_t>(line)];
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_STREQ(controller, "none");
        // The first measurement only records where the object is.
        if (frame > 0 && dt > 0.0)
        {
            ++measured;
            EXPECT_NEAR(velocity, 3.0, 1e-3);
            EXPECT_NEAR(acceleration, (velocity - lastVelocity) / dt, 1e-2 * (1.0 + std::fabs(acceleration)));
            // 350 degrees about up between frames is 10 degrees back.
            EXPECT_NEAR(ax, 0.0, 1e-3);
            EXPECT_NEAR(ay, -10.0 / dt, 1e-2 * 10.0 / dt);
            EXPECT_NEAR(az, 0.0, 1e-3);
        }
        lastVelocity = velocity;
        smoothed += (velocity - smoothed) * std::clamp(dt * 10.0, 0.0, 1.0);
        EXPECT_NEAR(once, smoothed, 1e-4 * (1.0 + std::fabs(smoothed)));
        EXPECT_EQ(twice, once) << "a second call in the same frame smoothed again";
    }
    EXPECT_EQ(frame, 30u) << run.Text();
    EXPECT_GE(measured, 25) << run.Text();

    // Measured while time stands still, the tracker keeps its last rates instead of dividing by zero.
    const long paused = run.FindPrefix("paused ");
    ASSERT_GE(paused, 0) << run.Text();
    double velocity = 0, acceleration = 0, angular = 0;
    ASSERT_EQ(std::sscanf(run.lines[static_cast<size_t>(paused)].c_str(), "paused velocity %lf acceleration %lf angular %lf",
                          &velocity, &acceleration, &angular),
              3)
        << run.lines[static_cast<size_t>(paused)];
    EXPECT_NEAR(velocity, 3.0, 1e-3);
    EXPECT_TRUE(std::isfinite(acceleration));
    EXPECT_TRUE(std::isfinite(angular));
    EXPECT_LT(angular, 0.0);
}

// A controller motor on a character over a floor: it turns toward the facing
// wish at its turn rate, walks at the forward limit reached in bounded steps,
// stays grounded, and takes one jump on request, landing again.
TEST_F(ScenarioTest, ControllerMotorTurnsWalksAndJumpsOnRequest)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, "MotorWalk"));
    const nlohmann::json walker = {{"class", "MonoBehaviour"}, {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}};
    for (const nlohmann::json& part :
         {GameObjectWith(2000, "Floor", {{{"class", "Transform"}, {"position", {0, -0.5, 0}}},
                                         {{"class", "BoxCollider"}, {"size", {60, 1, 60}}}}),
          GameObjectWith(2050, "Walker", {{{"class", "Transform"}, {"position", {0, 1.05, 0}}},
                                          {{"class", "CharacterController"}, {"radius", 0.3}, {"height", 2}},
                                          walker})})
        for (const nlohmann::json& object : part)
            objects.push_back(object);
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "200"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();

    struct Frame
    {
        double dt, x, y, z, fx, fz;
        int grounded, jumping;
    };
    std::vector<Frame> frames;
    for (long line = run.FindPrefix("motor "); line >= 0; line = run.FindPrefix("motor ", line + 1))
    {
        Frame f{};
        ASSERT_EQ(std::sscanf(run.lines[static_cast<size_t>(line)].c_str(),
                              "motor dt %lf position %lf %lf %lf forward %lf %lf grounded %d jumping %d", &f.dt, &f.x, &f.y,
                              &f.z, &f.fx, &f.fz, &f.grounded, &f.jumping),
                  8)
            << run.lines[static_cast<size_t>(line)];
        frames.push_back(f);
    }
    ASSERT_EQ(frames.size(), 120u) << run.Text();

    int jumps = 0;
    size_t takeOff = 0;
    double highest = -1.0;
    for (size_t i = 1; i < frames.size(); ++i)
    {
        SCOPED_TRACE("frame " + std::to_string(i));
        const Frame& f = frames[i];
        const double turn = std::fabs(std::atan2(f.fx, f.fz) - std::atan2(frames[i - 1].fx, frames[i - 1].fz)) * 180.0 / M_PI;
        // The print may come before or after the motor's update in a frame.
        EXPECT_LE(turn, 270.0 * std::max(f.dt, frames[i - 1].dt) + 0.01);
        if (f.jumping)
        {
            ++jumps;
            takeOff = i;
        }
        if (takeOff > 0)
            highest = std::max(highest, f.y);
    }
    // Faces +x and walks there at the forward limit of 1.5 units a second.
    EXPECT_NEAR(frames.back().fx, 1.0, 1e-3);
    const Frame& a = frames[40];
    EXPECT_NEAR(frames.back().z, a.z, 0.01) << "strays from +x after the turn";
    const Frame& b = frames[55];
    double walked = 0.0;
    for (size_t i = 41; i <= 55; ++i)
        walked += frames[i].dt;
    EXPECT_NEAR((b.x - a.x) / walked, 1.5, 0.1);
    EXPECT_EQ(a.grounded, 1);
    EXPECT_EQ(b.grounded, 1);
    // One jump, on request. The take-off speed sqrt(2 * 10 * 1) alone would rise
    // 1 unit; the damping by the tracked climb rate keeps it lower.
    EXPECT_EQ(jumps, 1);
    EXPECT_GE(takeOff, 59u);
    EXPECT_GT(highest - a.y, 0.15);
    EXPECT_LT(highest - a.y, 1.0);
    EXPECT_EQ(frames.back().grounded, 1) << "never landed";
    EXPECT_NEAR(frames.back().y, a.y, 0.05);
}

// A physics motor on a rigid body over a floor: it sets the body up to be
// moved by the motor alone, walks it forward at the forward limit, keeps it
// upright over level ground and puts it back on its own layer after every
// ground cast.
TEST_F(ScenarioTest, PhysicsMotorWalksItsBodyUprightAtTheForwardLimit)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, "PhysicsMotorWalk"));
    const nlohmann::json walker = {{"class", "MonoBehaviour"}, {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}};
    for (const nlohmann::json& part :
         {GameObjectWith(2000, "Floor", {{{"class", "Transform"}, {"position", {0, -0.5, 0}}},
                                         {{"class", "BoxCollider"}, {"size", {60, 1, 60}}}}),
          GameObjectWith(2050, "Walker", {{{"class", "Transform"}, {"position", {0, 0.5, 0}}},
                                          {{"class", "SphereCollider"}, {"radius", 0.5}},
                                          {{"class", "Rigidbody"}},
                                          walker}),
          // A slab tilted 20 degrees about z, its top face through about (10, 0).
          GameObjectWith(2100, "Tilted", {{{"class", "Transform"}, {"position", {10.17101, -0.46985, 0}},
                                           {"rotation", {0, 0, 0.17364818, 0.98480775}}},
                                          {{"class", "BoxCollider"}, {"size", {8, 1, 8}}}}),
          GameObjectWith(2150, "Leaner", {{{"class", "Transform"}, {"position", {10, 0.6, 0}}},
                                          {{"class", "SphereCollider"}, {"radius", 0.5}},
                                          {{"class", "Rigidbody"}},
                                          walker})})
        for (const nlohmann::json& object : part)
            objects.push_back(object);
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "150"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("body frozen True gravity False")) << run.Text();

    struct Frame
    {
        double time, x, y, z, upY;
        int layer;
    };
    std::vector<Frame> frames;
    for (long line = run.FindPrefix("physics motor "); line >= 0; line = run.FindPrefix("physics motor ", line + 1))
    {
        Frame f{};
        ASSERT_EQ(std::sscanf(run.lines[static_cast<size_t>(line)].c_str(),
                              "physics motor time %lf position %lf %lf %lf up %lf layer %d", &f.time, &f.x, &f.y, &f.z, &f.upY,
                              &f.layer),
                  6)
            << run.lines[static_cast<size_t>(line)];
        frames.push_back(f);
    }
    ASSERT_EQ(frames.size(), 90u) << run.Text();
    for (const Frame& f : frames)
    {
        EXPECT_EQ(f.layer, 0) << "left on the ignore layer at " << f.time;
        EXPECT_NEAR(f.upY, 1.0, 1e-3) << "tilted over level ground at " << f.time;
        EXPECT_NEAR(f.x, 0.0, 0.01) << f.time;
    }
    // After speeding up in bounded steps it walks along its forward (+z) near the
    // limit of 1.5 units a second; the floor's friction takes a little off each step.
    const Frame& a = frames[60];
    const Frame& b = frames.back();
    const double speed = (b.z - a.z) / (b.time - a.time);
    EXPECT_GT(speed, 1.2) << run.Text();
    EXPECT_LT(speed, 1.55) << run.Text();
    EXPECT_NEAR(b.y, 0.5, 0.05);

    // Standing on the tilted slab, its up axis turns toward the slab's normal
    // (-sin 20, cos 20) and never past it, and each cast ends back on its own layer.
    long lean = -1;
    for (long line = run.FindPrefix("lean "); line >= 0; line = run.FindPrefix("lean ", line + 1))
    {
        double upX = 0, upY = 0;
        int layer = -1;
        ASSERT_EQ(std::sscanf(run.lines[static_cast<size_t>(line)].c_str(), "lean up %lf %lf layer %d", &upX, &upY, &layer), 3);
        EXPECT_EQ(layer, 0);
        lean = line;
    }
    ASSERT_GE(lean, 0) << run.Text();
    double upX = 0, upY = 0;
    int layer = -1;
    std::sscanf(run.lines[static_cast<size_t>(lean)].c_str(), "lean up %lf %lf layer %d", &upX, &upY, &layer);
    EXPECT_LT(upX, -0.1) << run.Text();
    EXPECT_GE(upX, -0.34202 - 0.01) << run.Text();
    EXPECT_NEAR(upX * upX + upY * upY, 1.0, 1e-3) << run.Text();
}
