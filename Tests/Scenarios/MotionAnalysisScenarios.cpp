// The walking test character through the player: its leg rig sets itself up
// on the character's bones, analyses the walk clip the content tool made and
// a reversed copy of it, and the analysis draws over the walking character;
// the step animator walks it, alone and in crowds, onto footholds on the ground.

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

nlohmann::json BoneReference(int bone, int walker)
{
    return MainDataReference(walker + WalkerDescription::kFirstBone + 2 * bone + 1);
}

nlohmann::json Leg(int thigh, int foot, int toe, int walker)
{
    return nlohmann::json::array({BoneReference(thigh, walker), BoneReference(foot, walker), BoneReference(toe, walker), {{"float", 0.1}},
                                  {{"float", 0.25}}, {{"float", 0}}, {{"float", 0}}});
}

nlohmann::json Motion(int clip, const char* group, int kind, bool reversed, int walker = kWalker)
{
    return nlohmann::json::array({{{"string", ""}}, MainDataReference(walker + clip), {{"string", group}}, {{"int", kind}},
                                  {{"bool", false}}, {{"bool", reversed}}});
}

// The leg rig's fields on a walker: the idle clip as reference pose, the two legs and the motions.
nlohmann::json RigFields(int walker, const nlohmann::json& motions)
{
    using namespace WalkerRig;
    return {MainDataReference(walker + WalkerDescription::kIdleClip),
            {{"reference", nullptr}},
            {{"array", {Leg(kLeftThigh, kLeftFoot, kLeftToe, walker), Leg(kRightThigh, kRightFoot, kRightToe, walker)}}},
            {{"array", motions}},
            {{"float", 0}}};
}

// A walker that steps by itself: its rig (script 101) with the motions, a character controller and the
// script that adds the tracker, motor and step animator.
void AppendSteppingWalker(nlohmann::json& objects, int walker, const nlohmann::json& position, const nlohmann::json& motions,
                          int script)
{
    objects.push_back(
        {{"id", walker}, {"class", "Walker"}, {"position", position}, {"components", {walker + 60, walker + 61, walker + 62}}});
    objects.push_back({{"id", walker + 60},
                       {"class", "MonoBehaviour"},
                       {"gameObject", walker},
                       {"script", {{"file", "mainData"}, {"id", 101}}},
                       {"fields", RigFields(walker, motions)}});
    objects.push_back({{"id", walker + 61}, {"class", "CharacterController"}, {"gameObject", walker}, {"radius", 0.3},
                       {"height", 1.8}, {"center", {0, 0.95, 0}}});
    objects.push_back(
        {{"id", walker + 62}, {"class", "MonoBehaviour"}, {"gameObject", walker}, {"script", {{"file", "mainData"}, {"id", script}}}});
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
    // A camera without a script: the bundle's script class goes on other objects.
    nlohmann::json BareCameraBundle(const std::string& scriptClass)
    {
        nlohmann::json description = ScriptedCameraBundle(scriptClass);
        nlohmann::json& mainData = description["files"][0]["objects"];
        mainData.erase(std::remove_if(mainData.begin(), mainData.end(), [](const nlohmann::json& o) { return o["id"] == 1003; }),
                       mainData.end());
        for (nlohmann::json& object : mainData)
            if (object["id"] == 1000)
                object["components"] = {1001, 1002};
        return description;
    }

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
              RigFields(kWalker, {Motion(WalkerDescription::kWalkClip, "locomotion", 0, true),
                                  Motion(WalkerDescription::kIdleClip, "", 1, false)})}});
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
    const ProcessResult run = RunPlayer({"--frames", "5", "--frame-clock"});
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
    const std::vector<std::string> frames = CaptureFrames(40, run, {"--frame-clock"});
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
    nlohmann::json description = BareCameraBundle("MotionAnalysisDrawer");
    nlohmann::json& mainData = description["files"][0]["objects"];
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
            component["fields"] = {MainDataReference(kWalker + WalkerDescription::kWalkClip),
                                   MainDataReference(kWalker + WalkerDescription::kIdleClip), {{"float", 0.25}}, {{"float", 0.2}}};
        mainData.push_back(component);
        components.push_back(2200 + i);
    }
    mainData.push_back({{"id", kWalker}, {"class", "Walker"}, {"components", components}});
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "300", "--frame-clock"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    // On the frame clock every frame after the first steps a thirtieth of a
    // second: the times below are those frames', as the script prints them
    // (to the thousandth).
    const std::vector<JumpIdleFrame> frames = JumpIdleFrames(run);
    ASSERT_EQ(frames.size(), 300u) << run.Text();
    const auto firstFrom = [&](size_t from, auto holds) {
        while (from < frames.size() && !holds(frames[from]))
            ++from;
        return from;
    };
    // The motor jumps in the first frame from half a second on.
    const size_t jumped = firstFrom(0, [](const JumpIdleFrame& f) { return f.jumping == "True"; });
    ASSERT_LT(jumped + 1, frames.size()) << run.Text();
    EXPECT_NEAR(frames[jumped].t, 0.553, 1e-9);
    // The take-off frame: the jump state runs again from its start time,
    // advanced by this frame's thirtieth.
    const JumpIdleFrame& takeOff = frames[jumped + 1];
    EXPECT_EQ(takeOff.jumpEnabled, "True");
    EXPECT_NEAR(takeOff.jumpTime, 0.25 + 1.0 / 30, 5e-4);
    EXPECT_EQ(takeOff.idle, "False");
    const size_t landed = firstFrom(jumped + 1, [](const JumpIdleFrame& f) { return f.grounded == "True"; });
    ASSERT_LT(landed, frames.size()) << run.Text();
    EXPECT_NEAR(frames[landed].t, 1.053, 1e-9);
    EXPECT_EQ(frames[landed].air, 0.0);
    // In the air the jump's fall fades in.
    EXPECT_TRUE(std::any_of(frames.begin() + long(jumped), frames.begin() + long(landed),
                            [](const JumpIdleFrame& f) { return f.air >= 0.2; }))
        << run.Text();
    // Idle on the first frame after three seconds of standing still (the jump
    // moved nobody), its timer then drawn from -6 to -2 seconds.
    const size_t idled = firstFrom(0, [](const JumpIdleFrame& f) { return f.idle == "True"; });
    ASSERT_LT(idled, frames.size()) << run.Text();
    ASSERT_GT(idled, 0u) << run.Text();
    EXPECT_NEAR(frames[idled].t, 2.987, 1e-9);
    EXPECT_GT(frames[idled - 1].timer, 2.9);
    EXPECT_LE(frames[idled - 1].timer, 3.0);
    EXPECT_EQ(frames[idled].restEnabled, "True");
    EXPECT_LT(frames[idled].timer, -2.0);
    EXPECT_GE(frames[idled].timer, -6.0);
    // The script moves the character at three and a half seconds: the idle ends at once.
    const size_t idleGone = firstFrom(idled, [](const JumpIdleFrame& f) { return f.idle == "False"; });
    ASSERT_LT(idleGone, frames.size()) << run.Text();
    EXPECT_NEAR(frames[idleGone].t, 3.553, 1e-9);
    EXPECT_EQ(frames[idleGone].timer, 0.0);
    for (const JumpIdleFrame& f : frames)
    {
        SCOPED_TRACE("t " + std::to_string(f.t));
        // The locomotion state is held at full weight after every frame.
        if (f.locoEnabled == "True")
        {
            EXPECT_NEAR(f.locoWeight, 1.0, 1e-6);
        }
    }
}

namespace
{
struct StepSample
{
    double t;
    int leg, stance;
    double foothold[3], reached[3], heel[3], ground;
};

std::vector<StepSample> StepSamples(const ProcessResult& run)
{
    std::vector<StepSample> samples;
    for (long at = run.FindPrefix("step t "); at >= 0; at = run.FindPrefix("step t ", at + 1))
    {
        StepSample s{};
        if (std::sscanf(run.lines[static_cast<size_t>(at)].c_str(),
                        "step t %lf leg %d stance %d foothold %lf %lf %lf reached %lf %lf %lf heel %lf %lf %lf ground %lf", &s.t,
                        &s.leg, &s.stance, &s.foothold[0], &s.foothold[1], &s.foothold[2], &s.reached[0], &s.reached[1],
                        &s.reached[2], &s.heel[0], &s.heel[1], &s.heel[2], &s.ground) == 13)
            samples.push_back(s);
    }
    return samples;
}

double Distance(const double a[3], const double b[3])
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}
} // namespace

// The step animator on the walker, walked by its controller motor over a floor
// with low boards across the way: every stance foot stands within 2 cm of its
// foothold, the footholds lie on the floor or a board, the feet step (the four
// footstep messages come in turn), the debug displays draw, and the stage
// allocates nothing per frame once warmed up.
TEST_F(MotionAnalysisScenarioTest, TheStepAnimatorPlantsTheFeetOnTheirFootholdsOverBumpyGround)
{
    using namespace WalkerRig;
    nlohmann::json description = WalkerBundle();
    nlohmann::json& mainData = description["files"][0]["objects"];
    mainData.erase(std::remove_if(mainData.begin(), mainData.end(),
                                  [](const nlohmann::json& o) { return o["id"] == 1003 || o["id"] == kReportID; }),
                   mainData.end());
    for (nlohmann::json& object : mainData)
    {
        if (object["id"] == 1000)
            object["components"] = {1001, 1002};
        if (object["id"] == 1001)
        {
            // On the walker's right, looking down at 45 degrees at where it is at the end.
            object["position"] = {2.5, 2, 5.2};
            object["rotation"] = {0.27059805, -0.65328148, 0.27059805, 0.65328148};
        }
        if (object["id"] == kWalker)
            object["components"] = {kRigID, 2200, 2201};
        if (object["id"] == kRigID)
        {
            nlohmann::json walk = Motion(WalkerDescription::kWalkClip, "locomotion", 0, true);
            walk[0] = {{"string", "Walk"}};
            object["fields"][3] = {{"array", {walk}}};
        }
    }
    mainData.push_back({{"id", 2200}, {"class", "CharacterController"}, {"gameObject", kWalker}, {"radius", 0.3},
                        {"height", 1.8}, {"center", {0, 0.95, 0}}, {"stepOffset", 0.3}});
    mainData.push_back(Script(110, "StepWalkCheck"));
    mainData.push_back(
        {{"id", 2201}, {"class", "MonoBehaviour"}, {"gameObject", kWalker}, {"script", {{"file", "mainData"}, {"id", 110}}}});
    // The floor's top at 0 and boards 4 and 7 cm high across the way.
    const double boards[][3] = {{1.2, 0.04, 0.5}, {2.3, 0.07, 0.6}, {3.4, 0.04, 0.4}, {4.3, 0.07, 0.5}};
    nlohmann::json ground = GameObjectWith(3000, "Floor", {{{"class", "Transform"}, {"position", {0, -0.5, 0}}},
                                                           {{"class", "BoxCollider"}, {"size", {20, 1, 40}}}});
    for (int b = 0; b < 4; ++b)
        for (const nlohmann::json& object :
             GameObjectWith(3010 + 10 * b, "Board",
                            {{{"class", "Transform"}, {"position", {0, boards[b][1] / 2, boards[b][0]}}},
                             {{"class", "BoxCollider"}, {"size", {4, boards[b][1], boards[b][2]}}}}))
            ground.push_back(object);
    for (const nlohmann::json& object : ground)
        mainData.push_back(object);
    MakeBundle(description);

    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(400, run, {"--frame-clock"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const std::vector<StepSample> samples = StepSamples(run);
    ASSERT_EQ(samples.size(), 700u) << run.Text();

    int stanceFrames = 0;
    double worst = 0.0, worstLevel = 0.0;
    for (const StepSample& s : samples)
    {
        if (!s.stance || s.t < 1.0)
            continue;
        ++stanceFrames;
        worst = std::max(worst, Distance(s.reached, s.foothold));
        // A foothold on the floor or on a board; over a board's edge the foot stands level with the board.
        double level = std::fabs(s.foothold[1]);
        for (const double* board : boards)
            level = std::min(level, std::fabs(s.foothold[1] - board[1]));
        worstLevel = std::max(worstLevel, level);
        if (s.ground == s.ground)
        {
            EXPECT_GE(s.heel[1], s.ground - 0.02) << "a heel below the ground at t " << s.t;
        }
    }
    EXPECT_GT(stanceFrames, 200) << run.Text();
    EXPECT_LT(worst, 0.02) << run.Text();
    EXPECT_LT(worstLevel, 0.01) << run.Text();
    // Some footholds stand on the boards.
    EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](const StepSample& s) { return s.stance && s.foothold[1] > 0.03; }))
        << run.Text();

    double x = 0, y = 0, z = 0;
    ASSERT_GE(run.FindPrefix("walker at "), 0) << run.Text();
    ASSERT_EQ(std::sscanf(run.lines[static_cast<size_t>(run.FindPrefix("walker at "))].c_str(), "walker at %lf %lf %lf", &x, &y, &z), 3);
    EXPECT_GT(z, 3.0) << "the motor walked the character over the boards";

    int lift = 0, liftoff = 0, strike = 0, land = 0;
    ASSERT_GE(run.FindPrefix("footsteps "), 0) << run.Text();
    ASSERT_EQ(std::sscanf(run.lines[static_cast<size_t>(run.FindPrefix("footsteps "))].c_str(),
                          "footsteps lift %d liftoff %d strike %d land %d", &lift, &liftoff, &strike, &land),
              4);
    EXPECT_GE(land, 6);
    // Each leg goes through the four phases in turn, so the counts differ by at most one per leg.
    EXPECT_LE(lift - land, 2);
    EXPECT_GE(lift - land, 0);
    EXPECT_TRUE(lift >= liftoff && liftoff >= strike && strike >= land) << lift << " " << liftoff << " " << strike << " " << land;

    long grew = -1, blending = -1;
    ASSERT_GE(run.FindPrefix("step memory grew "), 0) << run.Text();
    ASSERT_EQ(std::sscanf(run.lines[static_cast<size_t>(run.FindPrefix("step memory grew "))].c_str(),
                          "step memory grew %ld in the pose stage and %ld in blending", &grew, &blending),
              2);
    // The heap grows in 4 kB blocks: the legs' loops, rays and solvers allocate nothing in 200 frames. The
    // blending allocates only the motion weights of a velocity that changed, a few small arrays.
    EXPECT_LT(grew, 4096) << "200 frames of stepping";
    EXPECT_LT(blending, 200 * 256) << "200 frames of blending";

    ASSERT_FALSE(frames.empty());
    const DecodedPNG frame = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(frame.ok) << frames.back();
    // The step dial in the bottom-right corner: its grey circle over the darkened square.
    const int h = frame.height, w = frame.width;
    int ring = 0, shade = 0;
    for (int py = h - static_cast<int>(0.49 * h); py < h - static_cast<int>(0.01 * h); ++py)
        for (int px = w - static_cast<int>(0.49 * h); px < w - static_cast<int>(0.01 * h); ++px)
        {
            const RGB p = PixelAt(frame, px, py);
            ring += std::abs(p[0] - 179) <= 6 && std::abs(p[1] - 179) <= 6 && std::abs(p[2] - 179) <= 6;
            shade += p[0] == 0 && p[1] == 0 && p[2] > 190 && p[2] < 215;
        }
    EXPECT_GT(ring, 100) << frames.back();
    EXPECT_GT(shade, 1000) << frames.back();
    // The foot markers of the first leg, in its red, above the dial.
    int markers = 0;
    for (int py = 0; py < h - static_cast<int>(0.49 * h); ++py)
        for (int px = 0; px < w; ++px)
        {
            const RGB p = PixelAt(frame, px, py);
            markers += p[0] > 90 && p[1] < 20 && p[2] < 80;
        }
    EXPECT_GT(markers, 30) << frames.back();
}

// Crowds of 1, 10 and 50 walkers, each stepping with its own step animator:
// the time of the animators' stages per frame is printed for information
// (never judged here), and every crowd walks.
TEST_F(MotionAnalysisScenarioTest, CrowdsOfWalkersStepAndReportTheStepAnimationTime)
{
    for (const int count : {1, 10, 50})
    {
        SCOPED_TRACE("crowd " + std::to_string(count));
        nlohmann::json description = BareCameraBundle("StepCrowdWalker");
        nlohmann::json& mainData = description["files"][0]["objects"];
        mainData.push_back(Script(101, "LegRig"));
        for (const nlohmann::json& object : GameObjectWith(3000, "Floor", {{{"class", "Transform"}, {"position", {0, -0.5, 0}}},
                                                                          {{"class", "BoxCollider"}, {"size", {60, 1, 80}}}}))
            mainData.push_back(object);
        for (int k = 0; k < count; ++k)
        {
            const int walker = 4000 + 100 * k;
            nlohmann::json walk = Motion(WalkerDescription::kWalkClip, "locomotion", 0, true, walker);
            walk[0] = {{"string", "Walk"}};
            AppendSteppingWalker(mainData, walker, {1.5 * (k % 10), 0, 2.0 * (k / 10)}, nlohmann::json::array({walk}),
                                 kFirstScriptID);
        }
        MakeBundle(description);
        const ProcessResult run = RunPlayer({"--frames", "400", "--frame-clock"});
        ASSERT_EQ(run.exitStatus, 0) << run.Text();
        const long line = run.FindPrefix("crowd ");
        ASSERT_GE(line, 0) << run.Text();
        int walkers = 0;
        double milliseconds = -1;
        char walking[8] = {};
        ASSERT_EQ(std::sscanf(run.lines[static_cast<size_t>(line)].c_str(), "crowd %d step animation ms per frame %lf walking %7s",
                              &walkers, &milliseconds, walking),
                  3)
            << run.lines[static_cast<size_t>(line)];
        EXPECT_EQ(walkers, count);
        EXPECT_STREQ(walking, "True");
        EXPECT_GT(milliseconds, 0.0);
        std::printf("step animation of %d walkers: %.3f ms per frame\n", walkers, milliseconds);
    }
}

// The step animator standing, turning on the spot and walking backwards: the
// parked legs stop the cycle time, a turn alone makes the feet step, the
// reversed walk's state time is 1 - (cycle time - offset), and a mirror holds
// the states the animator set.
TEST_F(MotionAnalysisScenarioTest, TheStepAnimatorParksStandingLegsStepsInATurnAndRunsTheReversedWalkBackwards)
{
    nlohmann::json description = BareCameraBundle("StepCases");
    nlohmann::json& mainData = description["files"][0]["objects"];
    mainData.push_back(Script(101, "LegRig"));
    for (const nlohmann::json& object : GameObjectWith(3000, "Floor", {{{"class", "Transform"}, {"position", {0, -0.5, 0}}},
                                                                      {{"class", "BoxCollider"}, {"size", {20, 1, 20}}}}))
        mainData.push_back(object);
    // The walk, its reversed copy and, for standing, the idle clip on the spot in the same group.
    nlohmann::json walk = Motion(WalkerDescription::kWalkClip, "locomotion", 0, true);
    walk[0] = {{"string", "Walk"}};
    nlohmann::json idle = Motion(WalkerDescription::kIdleClip, "locomotion", 1, false);
    idle[0] = {{"string", "Idle"}};
    AppendSteppingWalker(mainData, kWalker, {0, 0, 0}, nlohmann::json::array({walk, idle}), kFirstScriptID);
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "1000", "--frame-clock"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();

    struct Case
    {
        double t, cycle, x, z, reversed, offset;
        int parked0, parked1, steps0, steps1;
    };
    std::vector<Case> cases;
    for (long at = run.FindPrefix("case t "); at >= 0; at = run.FindPrefix("case t ", at + 1))
    {
        Case c{};
        if (std::sscanf(run.lines[static_cast<size_t>(at)].c_str(),
                        "case t %lf cycle %lf parked %d %d steps %d %d at %lf %lf reversed %lf offset %lf", &c.t, &c.cycle,
                        &c.parked0, &c.parked1, &c.steps0, &c.steps1, &c.x, &c.z, &c.reversed, &c.offset) == 10)
            cases.push_back(c);
    }
    ASSERT_GT(cases.size(), 100u) << run.Text();
    auto at = [&](double t) {
        return *std::find_if(cases.begin(), cases.end(), [t](const Case& c) { return c.t >= t; });
    };
    ASSERT_GT(cases.back().t, 7.5) << run.Text();

    // Standing: both legs parked, the cycle time stands still.
    const Case standing = at(1.5), stillStanding = at(2.4);
    EXPECT_EQ(standing.parked0 + standing.parked1, 2) << run.Text();
    EXPECT_EQ(standing.cycle, stillStanding.cycle);
    // Turning on the spot by 225 degrees: the feet step, the body stays where it is.
    const Case turned = at(4.9);
    EXPECT_GT(turned.steps0 + turned.steps1, stillStanding.steps0 + stillStanding.steps1) << run.Text();
    EXPECT_LT(std::hypot(turned.x - stillStanding.x, turned.z - stillStanding.z), 0.1);
    // Walking backwards: the reversed walk's time runs from the end of its clip.
    int backwardFrames = 0;
    for (const Case& c : cases)
    {
        if (c.t < 6.0)
            continue;
        ++backwardFrames;
        EXPECT_LT(CyclicDistance(c.reversed, 1.0 - (c.cycle - c.offset)), 1e-4) << "t " << c.t;
    }
    EXPECT_GT(backwardFrames, 20);
    const Case back = cases.back();
    EXPECT_GT(std::hypot(back.x - turned.x, back.z - turned.z), 0.5) << "walked backwards";

    // The mirror holds the reversed walk's weight and time as the animator left them.
    int mirrored = 0, weighted = 0;
    for (long line = run.FindPrefix("mirror t "); line >= 0; line = run.FindPrefix("mirror t ", line + 1))
    {
        double t = 0, weight = -1, time = -1, copyWeight = -2, copyTime = -2;
        if (std::sscanf(run.lines[static_cast<size_t>(line)].c_str(), "mirror t %lf walk %lf %lf copy %lf %lf", &t, &weight, &time,
                        &copyWeight, &copyTime) != 5 || t < 6.0)
            continue;
        ++mirrored;
        weighted += weight > 0.5;
        EXPECT_EQ(weight, copyWeight) << "t " << t;
        EXPECT_EQ(time, copyTime) << "t " << t;
    }
    EXPECT_GT(mirrored, 20) << run.Text();
    EXPECT_GT(weighted, 20) << run.Text();
}
