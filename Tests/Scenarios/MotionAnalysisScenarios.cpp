// The walking test character through the player: its leg rig sets itself up
// on the character's bones, analyses the walk clip the content tool made and
// a reversed copy of it, and the analysis draws over the walking character.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <map>
#include <vector>
#include <string>

#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tools/ContentBuilder/WalkerDescription.h"
#include "Tools/ContentBuilder/WalkerRig.h"

namespace
{
constexpr int kWalker = 2000;
constexpr int kRigID = 2100;
constexpr int kReportID = 2101;
constexpr int kShaderID = 42;
constexpr int kGreyID = 43;
constexpr double kSample = 1.0 / 50.0;

nlohmann::json Reference(int id)
{
    return {{"reference", {{"file", "mainData"}, {"id", id}}}};
}

nlohmann::json BoneReference(int bone)
{
    return Reference(kWalker + WalkerDescription::kFirstBone + 2 * bone + 1);
}

nlohmann::json Leg(int thigh, int foot, int toe)
{
    return nlohmann::json::array({BoneReference(thigh), BoneReference(foot), BoneReference(toe), {{"float", 0.1}},
                                  {{"float", 0.25}}, {{"float", 0}}, {{"float", 0}}});
}

nlohmann::json Motion(int clip, const char* group, int kind, bool reversed)
{
    return nlohmann::json::array({{{"string", ""}}, Reference(kWalker + clip), {{"string", group}}, {{"int", kind}},
                                  {{"bool", false}}, {{"bool", reversed}}});
}

struct CycleLine
{
    double stance, lift, liftoff, postlift, preland, strike, land, distance, heelCandidate, toeCandidate;
};

// "cycle NAME leg I ..." for a motion whose name has no spaces.
std::map<int, CycleLine> Cycles(const ProcessResult& run, const std::string& motion)
{
    std::map<int, CycleLine> cycles;
    const std::string prefix = "cycle " + motion + " leg ";
    for (long at = run.FindPrefix(prefix); at >= 0; at = run.FindPrefix(prefix, at + 1))
    {
        int leg = -1;
        CycleLine c{};
        const int read = std::sscanf(run.lines[static_cast<size_t>(at)].c_str() + prefix.size(),
                                     "%d stance %lf lift %lf liftoff %lf postlift %lf preland %lf strike %lf land %lf "
                                     "distance %lf candidates %lf %lf",
                                     &leg, &c.stance, &c.lift, &c.liftoff, &c.postlift, &c.preland, &c.strike, &c.land,
                                     &c.distance, &c.heelCandidate, &c.toeCandidate);
        if (read >= 9)
            cycles[leg] = c;
    }
    return cycles;
}

double CyclicDistance(double a, double b)
{
    const double d = std::fabs(std::fmod(a - b + 10.5, 1.0) - 0.5);
    return d;
}

int CountNear(const DecodedPNG& frame, RGB colour, int tolerance)
{
    int count = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
        {
            const RGB p = PixelAt(frame, x, y);
            if (std::abs(p[0] - colour[0]) <= tolerance && std::abs(p[1] - colour[1]) <= tolerance &&
                std::abs(p[2] - colour[2]) <= tolerance)
                ++count;
        }
    return count;
}
} // namespace

class MotionAnalysisScenarioTest : public ScenarioTest
{
protected:
    // A camera on the character's right looking at it side on, with the drawer;
    // the walker in grey with its rig (the walk reversed too, the idle ungrouped) and the report.
    nlohmann::json WalkerBundle()
    {
        using namespace WalkerRig;
        nlohmann::json description = ScriptedCameraBundle("MotionAnalysisDrawer");
        nlohmann::json& mainData = description["files"][0]["objects"];
        for (nlohmann::json& object : mainData)
            if (object["id"] == 1001)
            {
                object["position"] = {3, 0.8, 0};
                object["rotation"] = {0, -0.70710678, 0, 0.70710678};
            }
        mainData.push_back(Script(101, "LegRig"));
        mainData.push_back(Script(102, "MotionAnalysisReport"));
        mainData.push_back({{"id", kShaderID}, {"class", "Shader"}, {"script", kUnlitColourShader}});
        mainData.push_back({{"id", kGreyID}, {"class", "Material"}, {"name", "Grey"}, {"shader", kShaderID},
                            {"colors", {{"_Color", {0.5, 0.5, 0.5, 1}}}}});
        mainData.push_back({{"id", kWalker}, {"class", "Walker"}, {"material", kGreyID}, {"components", {kRigID, kReportID}}});
        mainData.push_back(
            {{"id", kRigID},
             {"class", "MonoBehaviour"},
             {"gameObject", kWalker},
             {"script", {{"file", "mainData"}, {"id", 101}}},
             {"fields",
              {Reference(kWalker + WalkerDescription::kIdleClip),
               {{"reference", nullptr}},
               {{"array", {Leg(kLeftThigh, kLeftFoot, kLeftToe), Leg(kRightThigh, kRightFoot, kRightToe)}}},
               {{"array",
                 {Motion(WalkerDescription::kWalkClip, "locomotion", 0, true), Motion(WalkerDescription::kIdleClip, "", 1, false)}}},
               {{"float", 0}}}}});
        mainData.push_back({{"id", kReportID},
                            {"class", "MonoBehaviour"},
                            {"gameObject", kWalker},
                            {"script", {{"file", "mainData"}, {"id", 102}}}});
        return description;
    }
};

TEST_F(MotionAnalysisScenarioTest, TheLegRigSetsUpOnTheWalkerAndFindsTheWalkItWasMadeWith)
{
    using namespace WalkerRig;
    MakeBundle(WalkerBundle());
    const ProcessResult run = RunPlayer({"--frames", "5"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();

    // The rig: root bone found above the hips, three-bone legs of 0.9 with a two-bone foot, feet on the ground.
    EXPECT_TRUE(run.Has("rig initialized True root Hips hips 0 0.9 0 ground 0 0 0")) << run.Text();
    EXPECT_TRUE(run.Has("leg 0 chain 3 LeftThigh LeftFoot foot 2 length 0.9 colour 1 0 0 heel -0.15 0 -0.06 tip -0.15 0 0.19"))
        << run.Text();
    EXPECT_TRUE(run.Has("leg 1 chain 3 RightThigh RightFoot foot 2 length 0.9 colour -0.33333 0.66667 0.66667 heel 0.15 0 -0.06 "
                        "tip 0.15 0 0.19"))
        << run.Text();

    // The walk: both legs planted under the hip at the times the clip was made with, half a cycle apart,
    // lifting where the foot left the ground, travelling the distance the foot slid.
    const std::map<int, CycleLine> walk = Cycles(run, "Walk");
    ASSERT_EQ(walk.size(), 2u) << run.Text();
    long motionLine = run.FindPrefix("motion Walk kind 0 group 'locomotion' samples 50 duration 1.2 ");
    ASSERT_GE(motionLine, 0) << run.Text();
    double distance = 0, speed = 0, dx = 0, dy = 0, dz = 0, offset = 0;
    ASSERT_EQ(std::sscanf(run.lines[static_cast<size_t>(motionLine)].c_str(),
                          "motion Walk kind 0 group 'locomotion' samples 50 duration 1.2 distance %lf speed %lf direction "
                          "%lf %lf %lf offset %lf",
                          &distance, &speed, &dx, &dy, &dz, &offset),
              6)
        << run.lines[static_cast<size_t>(motionLine)];
    EXPECT_NEAR(distance, kWalkCycleDistance, 0.02 * kWalkCycleDistance);
    EXPECT_NEAR(speed, kWalkCycleDistance / kWalkCycleSeconds, 0.02 * kWalkCycleDistance / kWalkCycleSeconds);
    EXPECT_NEAR(dx, 0.0, 1e-3);
    EXPECT_NEAR(dy, 0.0, 1e-3);
    EXPECT_NEAR(dz, 1.0, 1e-3);
    for (const auto& [leg, cycle] : walk)
    {
        SCOPED_TRACE("leg " + std::to_string(leg));
        // Stance times were shifted by the motion's offset when the walking motions were synchronised.
        const double madeStance = kWalkStanceTime + (leg == 1 ? 0.5 : 0.0);
        EXPECT_LE(CyclicDistance(cycle.stance - offset, madeStance), kSample + 1e-4);
        const double madeLift = kWalkLiftTime - kWalkStanceTime;
        EXPECT_LE(std::fabs(cycle.heelCandidate - madeLift), kSample + 1e-4);
        EXPECT_LE(std::fabs(cycle.toeCandidate - madeLift), kSample + 1e-4);
        const double madeLand = kWalkLandTime - kWalkStanceTime;
        EXPECT_LE(cycle.lift, cycle.liftoff);
        EXPECT_LE(cycle.liftoff, cycle.postlift);
        EXPECT_LE(cycle.preland, cycle.strike);
        EXPECT_LE(cycle.strike, cycle.land);
        EXPECT_LE(cycle.liftoff, madeLift + kSample + 1e-4);
        EXPECT_GE(cycle.strike, madeLand - kSample - 1e-4);
        EXPECT_NEAR(cycle.distance, kWalkCycleDistance, 0.02 * kWalkCycleDistance);
    }

    // The reversed copy mirrors the times, goes the other way and joins the walk's group; the two walking
    // motions' offsets pull their stances together, the shorter way round the cycle.
    const std::map<int, CycleLine> reversed = Cycles(run, "Walk (reversed)");
    long reversedLine = run.FindPrefix("motion Walk (reversed) kind 0 group 'locomotion' samples 50 duration 1.2 ");
    ASSERT_GE(reversedLine, 0) << run.Text();
    double reversedOffset = 0;
    const char* reversedText = run.lines[static_cast<size_t>(reversedLine)].c_str();
    ASSERT_EQ(std::sscanf(std::strstr(reversedText, "direction"), "direction %lf %lf %lf offset %lf", &dx, &dy, &dz,
                          &reversedOffset),
              4)
        << reversedText;
    EXPECT_NEAR(dz, -1.0, 1e-3);
    ASSERT_EQ(reversed.size(), 2u) << run.Text();
    for (const auto& [leg, cycle] : reversed)
    {
        SCOPED_TRACE("reversed leg " + std::to_string(leg));
        const CycleLine& forward = walk.at(leg);
        EXPECT_NEAR(cycle.lift, 1.0 - forward.land, 1e-5);
        EXPECT_NEAR(cycle.land, 1.0 - forward.lift, 1e-5);
        EXPECT_NEAR(cycle.liftoff, 1.0 - forward.strike, 1e-5);
        EXPECT_NEAR(cycle.strike, 1.0 - forward.liftoff, 1e-5);
        EXPECT_NEAR(cycle.postlift, 1.0 - forward.preland, 1e-5);
        EXPECT_NEAR(cycle.preland, 1.0 - forward.postlift, 1e-5);
        EXPECT_NEAR(cycle.distance, forward.distance, 1e-5);
        EXPECT_LE(CyclicDistance(cycle.stance - reversedOffset, 1.0 - (forward.stance - offset)), 1e-4);
        // Synchronised: both motions plant this foot at nearly the same cycle time (the pull of
        // both legs overshoots and is still settling after the hundred rounds).
        EXPECT_LE(CyclicDistance(cycle.stance, forward.stance), 0.03);
    }
    EXPECT_NEAR(offset, 0.2, 0.02);
    EXPECT_NEAR(reversedOffset, -0.2, 0.02);
    EXPECT_TRUE(run.Has("group locomotion motions 2")) << run.Text();
    EXPECT_TRUE(run.Has("legless cycles 0 distance 0 direction 0 0 0 speed 0")) << run.Text();

    // The analysis's lookups: nearest sample wrapped, trapezoid lifts, the track read from the stance on
    // without wrapping at the end, flight from lift-off (z 0) to the strike (z 1), the reversed copy mirrored.
    EXPECT_TRUE(run.Has("index 0.999 0 -0.005 0 0.51 26 time 7 0.14")) << run.Text();
    EXPECT_TRUE(run.Has("lifts at lift 0 0 at land 0 0 mid-flight 1")) << run.Text();
    EXPECT_TRUE(run.Has("lookup end True start True shared end True")) << run.Text();
    double fromX = 0, fromY = 0, fromZ = 0, toX = 0, toY = 0, toZ = 0;
    const long flight = run.FindPrefix("flight from ");
    ASSERT_GE(flight, 0) << run.Text();
    ASSERT_EQ(std::sscanf(run.lines[static_cast<size_t>(flight)].c_str(), "flight from %lf %lf %lf to %lf %lf %lf", &fromX,
                          &fromY, &fromZ, &toX, &toY, &toZ),
              6);
    EXPECT_NEAR(fromZ, 0.0, 0.1);
    EXPECT_NEAR(toZ, 1.0, 0.1);
    EXPECT_NEAR(fromX, 0.0, 1e-3);
    EXPECT_TRUE(run.Has("reversed flight True velocity True vector True samples 50")) << run.Text();
    EXPECT_TRUE(run.Has("idle flight 0 0 0 0 0 0.5 0 0 1 bounds 0 0")) << run.Text();
    EXPECT_TRUE(run.Has("ungrouped 1 walking 2")) << run.Text();
    EXPECT_GE(run.FindPrefix("motion Idle kind 1 group '' samples 50 duration 2 distance 0 speed 0 direction 0 0 0"), 0)
        << run.Text();
}

TEST_F(MotionAnalysisScenarioTest, TheMotionAnalysisDrawsOverTheWalkingCharacter)
{
    MakeBundle(WalkerBundle());
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(40, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_FALSE(frames.empty()) << run.Text();
    const DecodedPNG frame = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(frame.ok) << frames.back();
    // The heel's and toe's markers, tracks and graph curves.
    EXPECT_GT(CountNear(frame, {204, 0, 0}, 3), 50) << frames.back();
    EXPECT_GT(CountNear(frame, {0, 179, 0}, 3), 50) << frames.back();
    // The screen area's square, drawn 10 to 60 pixels from the bottom-left corner.
    EXPECT_EQ(PixelAt(frame, 35, frame.height - 35), (RGB{255, 255, 0})) << frames.back();
    EXPECT_EQ(PixelAt(frame, 70, frame.height - 35), (RGB{0, 0, 255})) << frames.back();
    // The toe's trail fades into the blue background.
    int trail = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
        {
            const RGB p = PixelAt(frame, x, y);
            trail += p[0] == 0 && p[1] > 60 && p[1] < 250 && p[2] == 255;
        }
    EXPECT_GT(trail, 10) << frames.back();
    // Outlines are vertex pairs, four edges and twelve; the rectangle runs round from a, the diamond through
    // the edge midpoints.
    EXPECT_TRUE(run.Has("outlines 8 24 quads 1,2 1,4 3,4 3,2 1,3 2,4 3,3 2,2")) << run.Text();
    // The text label above the character.
    EXPECT_TRUE(run.Has("label Label: WALK at 0 1.9 0.4 scale 0.05 text WALK")) << run.Text();
    int magenta = 0;
    for (int y = 0; y < frame.height / 3; ++y)
        for (int x = 0; x < frame.width; ++x)
        {
            const RGB p = PixelAt(frame, x, y);
            magenta += p[0] > 200 && p[1] < 60 && p[2] > 200;
        }
    EXPECT_GT(magenta, 20) << frames.back();
    // The drawing builds no meshes and allocates nothing per vertex: 30 frames of it stay far below
    // what one small object per emitted vertex would take.
    const long drawer = run.FindPrefix("drawer frames 40 trail ");
    ASSERT_GE(drawer, 0) << run.Text();
    long points = 0, grew = 0;
    ASSERT_EQ(std::sscanf(run.lines[static_cast<size_t>(drawer)].c_str(), "drawer frames 40 trail %ld memory grew %ld",
                          &points, &grew),
              2);
    EXPECT_GT(points, 1);
    EXPECT_LT(grew, 65536);
}

namespace
{
struct JumpIdleFrame
{
    double t;
    std::string jumping, grounded, idle;
    std::string jumpEnabled, restEnabled, locoEnabled;
    double air, timer, jumpWeight, jumpTime, restWeight, restTime, locoWeight, locoTime;
};

std::vector<JumpIdleFrame> JumpIdleFrames(const ProcessResult& run)
{
    std::vector<JumpIdleFrame> frames;
    for (long at = run.FindPrefix("jumpidle "); at >= 0; at = run.FindPrefix("jumpidle ", at + 1))
    {
        JumpIdleFrame f{};
        char jumping[8], grounded[8], idle[8], jumpEnabled[8], restEnabled[8], locoEnabled[8];
        if (std::sscanf(run.lines[static_cast<size_t>(at)].c_str(),
                        "jumpidle t %lf jumping %7s grounded %7s air %lf idle %7s timer %lf jump %7s %lf %lf rest %7s %lf "
                        "%lf loco %7s %lf %lf",
                        &f.t, jumping, grounded, &f.air, idle, &f.timer, jumpEnabled, &f.jumpWeight, &f.jumpTime,
                        restEnabled, &f.restWeight, &f.restTime, locoEnabled, &f.locoWeight, &f.locoTime) != 15)
            continue;
        f.jumping = jumping;
        f.grounded = grounded;
        f.idle = idle;
        f.jumpEnabled = jumpEnabled;
        f.restEnabled = restEnabled;
        f.locoEnabled = locoEnabled;
        frames.push_back(f);
    }
    return frames;
}
} // namespace

// The jump and idle animator on the walker: the jump clip fades in on the
// take-off frame from its start time and stays while in the air, the landing
// fades back to the locomotion state, and the idle clip comes only after more
// than three seconds without moving and goes as soon as the character moves.
TEST_F(MotionAnalysisScenarioTest, TheJumpAndIdleAnimatorFollowsTheMotorAndTheTracker)
{
    nlohmann::json description = ScriptedCameraBundle("MotionAnalysisDrawer");
    nlohmann::json& mainData = description["files"][0]["objects"];
    mainData.erase(std::remove_if(mainData.begin(), mainData.end(), [](const nlohmann::json& o) { return o["id"] == 1003; }),
                   mainData.end());
    for (nlohmann::json& object : mainData)
        if (object["id"] == 1000)
            object["components"] = {1001, 1002};
    const char* scripts[] = {"MotorBase", "MotionTracker", "JumpIdleAnimator", "JumpIdleCheck"};
    nlohmann::json components = nlohmann::json::array();
    for (int i = 0; i < 4; ++i)
    {
        mainData.push_back(Script(110 + i, scripts[i]));
        nlohmann::json component = {{"id", 2200 + i},
                                    {"class", "MonoBehaviour"},
                                    {"gameObject", kWalker},
                                    {"script", {{"file", "mainData"}, {"id", 110 + i}}}};
        if (i == 2)
            component["fields"] = {Reference(kWalker + WalkerDescription::kWalkClip),
                                   Reference(kWalker + WalkerDescription::kIdleClip), {{"float", 0.25}}, {{"float", 0.2}}};
        mainData.push_back(component);
        components.push_back(2200 + i);
    }
    mainData.push_back({{"id", kWalker}, {"class", "Walker"}, {"components", components}});
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "300"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const std::vector<JumpIdleFrame> frames = JumpIdleFrames(run);
    ASSERT_GT(frames.size(), 200u) << run.Text();
    ASSERT_GT(frames.back().t, 3.7) << run.Text();

    bool tookOff = false, fellIn = false, landed = false, idled = false, idleGone = false;
    for (size_t i = 1; i < frames.size(); ++i)
    {
        const JumpIdleFrame& f = frames[i];
        const JumpIdleFrame& before = frames[i - 1];
        SCOPED_TRACE("t " + std::to_string(f.t));
        if (before.jumping == "True" && !tookOff)
        {
            // The take-off frame: the jump state runs again from its start time.
            tookOff = true;
            EXPECT_EQ(f.jumpEnabled, "True");
            EXPECT_NEAR(f.jumpTime, 0.25, 0.05);
            EXPECT_EQ(f.idle, "False");
        }
        if (tookOff && !fellIn && f.air >= 0.2)
            fellIn = true;
        if (before.grounded == "True" && f.t > 1.0 && !landed && tookOff)
        {
            landed = true;
            EXPECT_NEAR(f.air, 0.0, 1e-6);
        }
        if (f.t <= 2.9)
        {
            EXPECT_EQ(f.idle, "False");
        }
        if (f.idle == "True" && !idled)
        {
            // On the first frame after three seconds of standing still (the jump moved nobody).
            idled = true;
            EXPECT_GT(before.timer, 2.9);
            EXPECT_LE(before.timer, 3.0);
            EXPECT_LT(f.t, 3.2);
            EXPECT_EQ(f.restEnabled, "True");
            EXPECT_LT(f.timer, -2.0);
            EXPECT_GE(f.timer, -6.0);
        }
        if (idled && f.t > 3.6 && !idleGone)
        {
            idleGone = true;
            EXPECT_EQ(f.idle, "False");
            EXPECT_NEAR(f.timer, 0.0, 1e-6);
        }
        // The locomotion state is held at full weight after every frame.
        if (f.locoEnabled == "True")
        {
            EXPECT_NEAR(f.locoWeight, 1.0, 1e-6);
        }
    }
    EXPECT_TRUE(tookOff && fellIn && landed && idled && idleGone) << run.Text();
}
