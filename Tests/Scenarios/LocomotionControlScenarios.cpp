// Characters steered through their motors by the player's keys, by a target
// to follow and by random wandering; legs bent onto targets; an animated
// character mirrored. Each script prints what it does frame by frame.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Tests/Scenarios/PhysicsLevels.h"
#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
// The numbers of every line that starts with the prefix, in order; words are skipped.
std::vector<std::vector<double>> NumbersOf(const ProcessResult& run, const std::string& prefix)
{
    std::vector<std::vector<double>> rows;
    for (long line = run.FindPrefix(prefix); line >= 0; line = run.FindPrefix(prefix, line + 1))
    {
        std::istringstream words(run.lines[static_cast<size_t>(line)].substr(prefix.size()));
        std::vector<double> numbers;
        for (std::string word; words >> word;)
        {
            char* end = nullptr;
            const double value = std::strtod(word.c_str(), &end);
            if (end != word.c_str() && *end == '\0')
                numbers.push_back(value);
        }
        rows.push_back(numbers);
    }
    return rows;
}

class LocomotionControlScenario : public ScenarioTest
{
protected:
    // A level with a floor under y = 0 and the scripted character: a capsule of
    // radius 0.3 and height 2 standing on the floor at the origin.
    static nlohmann::json CharacterLevel(const std::string& scriptClass, const nlohmann::json& extraParts);
    // The player for at most the frames, with the input script's lines.
    ProcessResult RunWithInput(const char* frames, const std::string& input)
    {
        m_Folder.Write("input.txt", input);
        return RunPlayer({"--frames", frames, "--frame-clock", "--input", m_Folder.File("input.txt")});
    }
};

nlohmann::json LocomotionControlScenario::CharacterLevel(const std::string& scriptClass, const nlohmann::json& extraParts)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, scriptClass));
    const nlohmann::json script = {{"class", "MonoBehaviour"}, {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}};
    AppendObjects(objects, GameObjectWith(2000, "Floor", {{{"class", "Transform"}, {"position", {0, -0.5, 10}}},
                                                          {{"class", "BoxCollider"}, {"size", {40, 1, 60}}}}));
    AppendObjects(objects, GameObjectWith(2050, "Character", {{{"class", "Transform"}, {"position", {0, 1.05, 0}}},
                                                              {{"class", "CharacterController"}, {"radius", 0.3}, {"height", 2}},
                                                              script}));
    for (const nlohmann::json& part : extraParts)
        AppendObjects(objects, part);
    return description;
}

nlohmann::json Box(int id, const std::string& name, const nlohmann::json& position, const nlohmann::json& size,
                   const nlohmann::json& rotation = {0, 0, 0, 1})
{
    return GameObjectWith(id, name, {{{"class", "Transform"}, {"position", position}, {"rotation", rotation}},
                                     {{"class", "BoxCollider"}, {"size", size}}});
}
} // namespace

// The player's keys, from its input script, walk a character through the local
// movement input and its controller motor: at the forward limit, at half speed
// while the walk key is held, up a step and a 15-degree slope, and one jump
// that lands again.
TEST_F(LocomotionControlScenario, KeysWalkACharacterUpAStepAndASlopeAndJumpIt)
{
    // A step 0.2 high from z = 8 to 14, then a slope rising 15 degrees along +z
    // from the step's top at z = 14.
    const double rise = 15.0 * M_PI / 180.0;
    const double half = -rise / 2.0;
    const double rampLength = 8.0, thickness = 0.2;
    const double centreZ = 14.0 - std::sin(-rise) * thickness / 2.0 + std::cos(rise) * rampLength / 2.0;
    const double centreY = 0.2 - std::cos(rise) * thickness / 2.0 + std::sin(rise) * rampLength / 2.0;
    MakeBundle(CharacterLevel(
        "InputWalk", {Box(2100, "Step", {0, 0.1, 11}, {40, 0.2, 6}),
                      Box(2150, "Slope", {0, centreY, centreZ}, {40, thickness, rampLength}, {std::sin(half), 0, 0, std::cos(half)})}));
    const ProcessResult run = RunWithInput("1200", "0.3 key down up\n"
                                                   "1.5 key down left shift\n"
                                                   "2.5 key up left shift\n"
                                                   "3.5 key down space\n"
                                                   "3.7 key up space\n");
    ASSERT_EQ(run.exitStatus, 0) << run.Text();

    // time, x, y, z, grounded, jumping, wish x, wish z, facing x, facing z
    const std::vector<std::vector<double>> frames = NumbersOf(run, "input walk time ");
    ASSERT_GT(frames.size(), 100u) << run.Text();
    for (const std::vector<double>& f : frames)
        ASSERT_EQ(f.size(), 10u);
    // It faces where it looked at start-up, walks only ahead and ends on the slope.
    EXPECT_NEAR(frames.back()[8], 0.0, 1e-6);
    EXPECT_NEAR(frames.back()[9], 1.0, 1e-6);
    EXPECT_GT(frames.back()[3], 20.0) << run.Text();

    int jumps = 0;
    bool walkedSlowly = false, landed = false;
    size_t takeOff = 0;
    double peak = 0.0;
    for (size_t i = 1; i < frames.size(); ++i)
    {
        const std::vector<double>& f = frames[i];
        SCOPED_TRACE("time " + std::to_string(f[0]));
        EXPECT_NEAR(f[1], 0.0, 1e-3) << "strays sideways";
        EXPECT_NEAR(f[6], 0.0, 1e-6);
        EXPECT_LE(f[7], 1.0 + 1e-6);
        walkedSlowly = walkedSlowly || std::fabs(f[7] - 0.5) < 1e-6;
        if (f[5] != 0.0)
        {
            ++jumps;
            takeOff = i;
            peak = f[2];
        }
        if (takeOff > 0 && !landed)
        {
            peak = std::max(peak, f[2]);
            landed = f[4] != 0.0 && i > takeOff;
        }
    }
    EXPECT_TRUE(walkedSlowly) << "the walk key never halved the wish";
    EXPECT_EQ(jumps, 1);
    ASSERT_GT(takeOff, 0u);
    EXPECT_LT(frames[takeOff][3], 7.7) << "jumped only on the step";
    // The damping by the tracked climb rate keeps it well below the 1 unit of the take-off speed alone.
    EXPECT_GT(peak - frames[takeOff][2], 0.08);
    EXPECT_LT(peak - frames[takeOff][2], 1.0);
    EXPECT_TRUE(landed);

    // Speeds over stretches on level ground: the full wish at the forward
    // limit of 1.5, the walk key's half wish at half of it.
    const auto speedBetween = [&](double from, double to) {
        size_t a = 0, b = 0;
        for (size_t i = 0; i < frames.size(); ++i)
        {
            if (frames[i][3] < from)
                a = i;
            if (frames[i][3] < to)
                b = i;
        }
        return std::make_pair((frames[b][3] - frames[a][3]) / (frames[b][0] - frames[a][0]), std::make_pair(a, b));
    };
    // The walk key's stretch of half the wish, after the full wish: the wish
    // passes a half as it ramps up at the start too.
    size_t slowStart = 0, slowEnd = 0;
    bool fullWish = false;
    for (size_t i = 0; i < frames.size(); ++i)
    {
        fullWish = fullWish || frames[i][7] > 1.0 - 1e-6;
        if (fullWish && std::fabs(frames[i][7] - 0.5) < 1e-6)
        {
            slowStart = slowStart == 0 ? i : slowStart;
            slowEnd = i;
        }
    }
    ASSERT_GT(slowEnd, slowStart + 10);
    // Past the bounded change of velocity (0.2 a frame) from 1.5 down to 0.75.
    const size_t settled = slowStart + 6;
    EXPECT_NEAR((frames[slowEnd][3] - frames[settled][3]) / (frames[slowEnd][0] - frames[settled][0]), 0.75, 0.08);
    EXPECT_NEAR(speedBetween(9.0, 13.0).first, 1.5, 0.1) << "on the step";

    // Height: on the floor, then on the step 0.2 higher, then rising along the
    // slope by tan 15 degrees per unit ahead.
    for (const std::vector<double>& f : frames)
    {
        if (f[4] == 0.0)
            continue;
        SCOPED_TRACE("grounded at z " + std::to_string(f[3]));
        if (f[3] < 7.5)
        {
            EXPECT_NEAR(f[2], 1.05, 0.05);
        }
        else if (f[3] > 8.5 && f[3] < 13.5)
        {
            EXPECT_NEAR(f[2], 1.25, 0.05);
        }
    }
    const auto heightAt = [&](double z) {
        for (const std::vector<double>& f : frames)
            if (f[3] >= z)
                return f[2];
        return 0.0;
    };
    EXPECT_NEAR((heightAt(19.0) - heightAt(16.0)) / 3.0, std::tan(rise), 0.03);
}

// A character following a target that moves away along +x closes in, then
// keeps a unit behind it, always facing it.
TEST_F(LocomotionControlScenario, ATargetFollowerCatchesUpWithAMovingTargetAndHoldsItsDistance)
{
    MakeBundle(CharacterLevel(
        "FollowTarget", nlohmann::json::array({GameObjectWith(2200, "Target", {{{"class", "Transform"}, {"position", {-4, 1, 6}}}})})));
    const ProcessResult run = RunPlayer({"--frames", "900"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();

    // time, x, z, target x, target z, forward x, forward z, wish length, facing length
    const std::vector<std::vector<double>> frames = NumbersOf(run, "follow time ");
    ASSERT_GT(frames.size(), 150u) << run.Text();
    double closest = 1e9;
    // The first line comes before the follower's first update.
    for (size_t i = 1; i < frames.size(); ++i)
    {
        const std::vector<double>& f = frames[i];
        ASSERT_EQ(f.size(), 9u);
        SCOPED_TRACE("time " + std::to_string(f[0]));
        EXPECT_LE(f[7], 1.0 + 1e-6);
        EXPECT_NEAR(f[8], 1.0, 1e-5) << "faces its target at full strength";
        const double distance = std::hypot(f[3] - f[1], f[4] - f[2]);
        closest = std::min(closest, distance);
        if (f[0] > 8.0)
        {
            // Following at the target's half unit a second takes a small lag
            // beyond the distance kept: the wish 2 (d - 1) asks for 1.5 d - 1.5.
            EXPECT_NEAR(distance, 1.0 + 0.5 / 3.0, 0.1);
            const double toward = ((f[3] - f[1]) * f[5] + (f[4] - f[2]) * f[6]) / distance;
            EXPECT_GT(toward, 0.99) << "looks away from the target";
        }
    }
    EXPECT_GT(closest, 0.9) << "ran into the target";
    EXPECT_NEAR(frames.back()[3] - frames.front()[3], 0.5 * (frames.back()[0] - frames.front()[0]), 0.1);
}

// A wanderer from a fixed seed walks straight along +z for the first five
// seconds, then drifts, its state always inside its ranges, and walls keep it
// in its yard.
TEST_F(LocomotionControlScenario, ARandomWandererKeepsItsStateInRangeAndStaysInItsYard)
{
    MakeBundle(CharacterLevel("Wander", {Box(2300, "North", {0, 1, 10.5}, {22, 2, 1}), Box(2350, "South", {0, 1, -10.5}, {22, 2, 1}),
                                         Box(2400, "East", {10.5, 1, 0}, {1, 2, 22}), Box(2450, "West", {-10.5, 1, 0}, {1, 2, 22})}));
    const ProcessResult run = RunPlayer({"--frames", "900"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();

    // time, x, z, heading, facing, speed, heading rate, facing rate, speed change, wish, facing wish
    const std::vector<std::vector<double>> frames = NumbersOf(run, "wander time ");
    ASSERT_GT(frames.size(), 300u) << run.Text();
    double farthest = 0.0, turned = 0.0;
    for (size_t i = 1; i < frames.size(); ++i)
    {
        const std::vector<double>& f = frames[i];
        ASSERT_EQ(f.size(), 11u);
        SCOPED_TRACE("time " + std::to_string(f[0]));
        EXPECT_LT(std::fabs(f[1]), 10.0);
        EXPECT_LT(std::fabs(f[2]), 10.0);
        for (int column : {3, 4})
        {
            EXPECT_GE(f[column], 0.0);
            EXPECT_LT(f[column], 1.0);
        }
        EXPECT_GE(f[5], 0.0);
        EXPECT_LE(f[5], 1.0);
        for (int column : {6, 7, 8})
            EXPECT_LE(std::fabs(f[column]), 1.0);
        EXPECT_LE(f[9], 1.0 + 1e-6);
        EXPECT_NEAR(f[10], 1.0, 1e-5);
        if (f[0] < 4.9)
        {
            EXPECT_EQ(f[3], 0.0);
            EXPECT_EQ(f[5], 1.0);
            // Speed 1 past the dead zone of 0.1 is the whole wish.
            EXPECT_NEAR(f[9], 1.0, 1e-5);
            // Turning toward the wandering facing while the wish stays along
            // world +z costs a little sideways drift.
            EXPECT_NEAR(f[1], 0.0, 0.3) << "left the straight line along +z";
        }
        else
        {
            turned = std::max(turned, std::fabs(std::remainder(f[3], 1.0)));
        }
        farthest = std::max(farthest, std::hypot(f[1], f[2]));
    }
    EXPECT_GT(frames.back()[0], 11.0);
    EXPECT_GT(farthest, 6.0) << "never went far";
    EXPECT_GT(turned, 0.0) << "its heading never drifted";
}

// The two-bone solver puts the ankle on a reachable target and stretches the
// leg toward one out of reach; the chain solver does the same for four bones,
// bending more where the target is near, one solver for every chain, and
// solving a leg frame after frame allocates nothing. Bone lengths never change.
TEST_F(LocomotionControlScenario, LegSolversPlaceTheFootOnReachableTargetsAndStretchTowardOthers)
{
    MakeBundle(ScriptBundle({"LegReach"}));
    const ProcessResult run = RunPlayer({"--frames", "30"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();

    struct Vec
    {
        double x, y, z;
    };
    const auto bones = [](const std::vector<double>& row) {
        std::vector<Vec> points;
        for (size_t i = 0; i + 2 < row.size(); i += 3)
            points.push_back({row[i], row[i + 1], row[i + 2]});
        return points;
    };
    const auto distance = [](const Vec& a, const Vec& b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z)); };
    const auto bend = [](const Vec& a, const Vec& b, const Vec& c) {
        const Vec u{b.x - a.x, b.y - a.y, b.z - a.z}, v{c.x - b.x, c.y - b.y, c.z - b.z};
        return std::acos((u.x * v.x + u.y * v.y + u.z * v.z) / std::sqrt((u.x * u.x + u.y * u.y + u.z * u.z) * (v.x * v.x + v.y * v.y + v.z * v.z)));
    };
    struct Case
    {
        const char* name;
        bool reachable;
        bool onlyAimed;
    };
    for (const Case& c : {Case{"two reach", true, false}, Case{"two stretch", false, false}, Case{"chain reach", true, false},
                          Case{"chain bend", true, false}, Case{"chain stretch", false, false}, Case{"chain aim", true, true}})
    {
        SCOPED_TRACE(c.name);
        const std::vector<std::vector<double>> before = NumbersOf(run, std::string("leg ") + c.name + " before ");
        const std::vector<std::vector<double>> after = NumbersOf(run, std::string("leg ") + c.name + " after ");
        ASSERT_EQ(before.size(), 1u) << run.Text();
        ASSERT_EQ(after.size(), 1u) << run.Text();
        const std::vector<Vec> old = bones(before[0]);
        const std::vector<Vec> now = bones(after[0]);
        ASSERT_EQ(now.size(), old.size());
        const Vec target = now.back();
        const std::vector<Vec> chain(now.begin(), now.end() - 1);
        const std::vector<Vec> start(old.begin(), old.end() - 1);
        double length = 0.0;
        for (size_t i = 1; i < chain.size(); ++i)
        {
            EXPECT_NEAR(distance(chain[i], chain[i - 1]), distance(start[i], start[i - 1]), 1e-4) << "bone " << i;
            length += distance(start[i], start[i - 1]);
        }
        EXPECT_NEAR(distance(chain[0], start[0]), 0.0, 1e-6) << "the hip moved";
        if (c.onlyAimed)
        {
            for (size_t i = 1; i + 1 < chain.size(); ++i)
                EXPECT_NEAR(bend(chain[i - 1], chain[i], chain[i + 1]), bend(start[i - 1], start[i], start[i + 1]), 1e-4) << "joint " << i;
        }
        const Vec& ankle = chain.back();
        if (c.reachable)
        {
            EXPECT_NEAR(distance(ankle, target), 0.0, 0.002 * length) << run.Text();
            continue;
        }
        // Out of reach: nearly straight, and pointing at the target.
        const Vec& hip = chain[0];
        const double reach = distance(ankle, hip);
        EXPECT_GT(reach, 0.99 * length);
        const double toward = ((ankle.x - hip.x) * (target.x - hip.x) + (ankle.y - hip.y) * (target.y - hip.y) +
                               (ankle.z - hip.z) * (target.z - hip.z)) /
                              (reach * distance(target, hip));
        EXPECT_GT(toward, std::cos(2.0 * M_PI / 180.0));
    }
    const long memory = run.FindPrefix("chain solver memory grew ");
    ASSERT_GE(memory, 0) << run.Text();
    long grew = -1;
    ASSERT_EQ(std::sscanf(run.lines[static_cast<size_t>(memory)].c_str(), "chain solver memory grew %ld", &grew), 1);
    // The heap grows in 4 kB blocks; three scratch arrays per solve would take some 40 kB.
    EXPECT_LT(grew, 4096);
}

// A mirror picks up the source's playing state on the first copy and from
// then on shows the same pose, five units aside and turned the same way; the
// source's later change of speed alone is not copied.
TEST_F(LocomotionControlScenario, AnAnimationMirrorCopiesTheSourcesStatesAndPose)
{
    MakeBundle(ScriptBundle({"MirrorPose"}));
    const ProcessResult run = RunPlayer({"--frames", "120"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_EQ(run.Count("mirror copied time True weight 1"), 44) << run.Text();

    int compared = 0;
    for (long line = run.FindPrefix("mirror frame "); line >= 0; line = run.FindPrefix("mirror frame ", line + 1))
    {
        int frame = 0;
        double source = 0, mirror = 0, offsetX = 0, offsetZ = 0;
        char state[8] = {}, speed[32] = {}, sourceSpeed[32] = {}, turned[8] = {};
        const std::string& text = run.lines[static_cast<size_t>(line)];
        ASSERT_EQ(std::sscanf(text.c_str(), "mirror frame %d bones %lf %lf state %7s speed %31s source speed %31s offset %lf %lf turned %7s",
                              &frame, &source, &mirror, state, speed, sourceSpeed, &offsetX, &offsetZ, turned),
                  9)
            << text;
        SCOPED_TRACE(text);
        if (frame == 1)
        {
            EXPECT_STREQ(state, "False");
            continue;
        }
        EXPECT_STREQ(state, "True");
        EXPECT_NEAR(offsetX, 5.0, 1e-5);
        EXPECT_NEAR(offsetZ, 0.0, 1e-5);
        EXPECT_STREQ(turned, "True");
        EXPECT_STREQ(speed, "1") << "a change of speed alone was copied";
        if (frame > 2 && frame <= 30)
        {
            EXPECT_GT(source, 0.0);
            EXPECT_NEAR(mirror, source, 1e-4) << "the mirrored bone does not follow";
            ++compared;
        }
    }
    EXPECT_EQ(compared, 28);
}

// Every input controller on its own character, fed by the player's keys and a
// finger: the throttle integrates the forward axis and holds it, the local and
// camera-relative wishes follow the axis (squared through the camera) with
// the walk key's half speed, the camera plane lays the stick onto the ground,
// the look angles wrap and stop at their limits. A controller without a motor
// says so once. No controller or steering script allocates per update.
TEST_F(LocomotionControlScenario, InputControllersTurnKeysAndTouchesIntoWishes)
{
    nlohmann::json description = ScriptedCameraBundle("InputControllers", 5);
    for (nlohmann::json& object : description["files"][0]["objects"])
        if (object["class"] == "InputManager")
            object["axes"] = {{{"name", "Stick X"}, {"positive", "l"}, {"negative", "j"}},
                              {{"name", "Stick Y"}, {"positive", "i"}, {"negative", "k"}}};
    MakeBundle(description);
    const ProcessResult run = RunWithInput("400", "0.5 key down up\n"
                                                  "1.0 key down left shift\n"
                                                  "1.5 key up left shift\n"
                                                  "2.0 key up up\n"
                                                  "2.2 key down l\n"
                                                  "2.8 key up l\n"
                                                  "3.0 touch 1 began 100 100\n"
                                                  "3.1 touch 1 moved 140 60\n"
                                                  "3.2 touch 1 moved 180 40\n"
                                                  "3.3 touch 1 ended 180 40\n");
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_EQ(run.Count("No motor found on the character for its input controller"), 1) << run.Text();

    const std::vector<std::vector<double>> frames = NumbersOf(run, "controls dt ");
    ASSERT_GT(frames.size(), 140u) << run.Text();
    double throttle = 0.0, stickYaw = 0.0;
    bool slow = false, fast = false, stick = false, pitchLimited = false, throttlePitchLimited = false;
    for (size_t i = 2; i < frames.size(); ++i)
    {
        const std::vector<double>& f = frames[i];
        const std::vector<double>& last = frames[i - 1];
        ASSERT_EQ(f.size(), 25u);
        SCOPED_TRACE("frame " + std::to_string(i));
        const double dt = f[0], vertical = f[2], stickX = f[3];
        const bool shift = f[5] != 0.0;
        // Throttle: the forward axis times the frame time adds up, to at most 1.
        throttle = std::min(1.0, last[8] + vertical * dt);
        EXPECT_NEAR(f[8], throttle, 1e-5);
        EXPECT_EQ(f[6], 0.0);
        // Local, walking by default: half the axis unless the walk key is held.
        EXPECT_NEAR(f[18], vertical * (shift ? 1.0 : 0.5), 1e-6);
        slow = slow || (!shift && vertical > 0.99);
        fast = fast || (shift && vertical > 0.99);
        // Relative to the camera looking along +z: screen up is ahead, squared, halved while walking.
        EXPECT_NEAR(f[21], vertical * vertical * (shift ? 0.5 : 1.0), 1e-5);
        EXPECT_NEAR(f[19], 0.0, 1e-6);
        EXPECT_NEAR(f[20], 0.0, 1e-5);
        // The camera plane's stick right is the ground's right.
        EXPECT_NEAR(f[22], stickX, 1e-5);
        EXPECT_NEAR(f[24], 0.0, 1e-5);
        stick = stick || stickX > 0.99;
        // Look angles stay in their ranges; the facing follows yaw and pitch.
        for (int yaw : {9, 11})
        {
            EXPECT_GE(f[yaw], 0.0);
            EXPECT_LT(f[yaw], 360.0);
        }
        EXPECT_LE(std::fabs(f[10]), 90.0);
        EXPECT_LE(std::fabs(f[12]), 85.0);
        throttlePitchLimited = throttlePitchLimited || std::fabs(f[10]) == 90.0;
        pitchLimited = pitchLimited || std::fabs(f[12]) == 85.0;
        const double yaw = f[11] * M_PI / 180.0, pitch = f[12] * M_PI / 180.0;
        EXPECT_NEAR(f[13], std::cos(pitch) * std::sin(yaw), 1e-4);
        EXPECT_NEAR(f[14], std::sin(pitch), 1e-4);
        EXPECT_NEAR(f[15], std::cos(pitch) * std::cos(yaw), 1e-4);
        // Until the finger comes, only the stick turns the look, 300 degrees a second.
        if (f[12] == 0.0 && last[12] == 0.0)
        {
            stickYaw = std::fmod(last[11] + stickX * dt * 300.0, 360.0);
            EXPECT_NEAR(f[11], stickYaw, 1e-3);
        }
    }
    EXPECT_NEAR(frames.back()[8], 1.0, 1e-6) << "the throttle does not hold after the key is released";
    EXPECT_EQ(frames.back()[2], 0.0);
    EXPECT_TRUE(slow && fast) << "the walk key never changed the speed";
    EXPECT_TRUE(stick) << "the stick axis never moved";
    EXPECT_GT(stickYaw, 100.0);
    EXPECT_TRUE(pitchLimited && throttlePitchLimited) << "the finger never reached the pitch limits";

    for (const char* name : {"ThrottleLookInput", "LookInput", "LocalMoveInput", "CameraRelativeMoveInput", "CameraPlaneFacingInput",
                             "TargetFollower", "RandomWanderer"})
        EXPECT_TRUE(run.Has(std::string("controls allocated ") + name + " 0")) << name << "\n" << run.Text();
}

// The steering scripts' edge cases: a target straight overhead asks for
// nothing; the follower's wish falls from full speed to nothing over the last
// half unit before the distance it keeps and points away when closer; the
// wanderer's dead zone scales the speed past it, and still wishes or a dead
// zone swallowing all speed ask for no movement instead of a non-finite one;
// headings wrap into [0, 1).
TEST_F(LocomotionControlScenario, SteeringEdgeCasesAskForTheRightWishes)
{
    MakeBundle(ScriptBundle({"SteeringCases"}));
    const ProcessResult run = RunPlayer({"--frames", "200"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const std::vector<std::vector<double>> step = NumbersOf(run, "steering dt ");
    ASSERT_EQ(step.size(), 1u) << run.Text();
    const double dt = step[0][0];

    struct FollowCase
    {
        const char* name;
        double wishX, facingX;
    };
    for (const FollowCase& c : {FollowCase{"above", 0, 0}, FollowCase{"far", 1, 1}, FollowCase{"slowing", 0.5, 1}, FollowCase{"kept", 0, 1},
                                FollowCase{"close", -1, 1}})
    {
        SCOPED_TRACE(c.name);
        const std::vector<std::vector<double>> rows = NumbersOf(run, std::string("follow ") + c.name + " wish ");
        ASSERT_EQ(rows.size(), 1u) << run.Text();
        const std::vector<double> expected = {c.wishX, 0, 0, c.facingX, 0, 0};
        ASSERT_EQ(rows[0].size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(rows[0][i], expected[i], 1e-5) << i;
    }

    // speed, heading, rate, wish x y z, facing x y z
    const auto wander = [&](const char* name) {
        const std::vector<std::vector<double>> rows = NumbersOf(run, std::string("wander ") + name + " speed ");
        EXPECT_EQ(rows.size(), 1u) << run.Text();
        return rows.empty() ? std::vector<double>(9, NAN) : rows[0];
    };
    const auto length = [](const std::vector<double>& row, size_t first) { return std::hypot(row[first], row[first + 1], row[first + 2]); };
    const std::vector<double> dead = wander("dead zone");
    EXPECT_NEAR(dead[0], 0.55, 0.006);
    EXPECT_NEAR(length(dead, 3), (dead[0] - 0.1) / 0.9, 1e-5);
    EXPECT_NEAR(length(dead, 6), 1.0, 1e-5);
    const std::vector<double> below = wander("below");
    EXPECT_LT(below[0], 0.1);
    EXPECT_EQ(length(below, 3), 0.0);
    EXPECT_EQ(length(below, 6), 0.0);
    for (const auto& [name, speed] : {std::pair<const char*, double>{"all dead", 1.0}, {"still", 0.0}})
    {
        SCOPED_TRACE(name);
        const std::vector<double> row = wander(name);
        EXPECT_EQ(row[0], speed);
        EXPECT_EQ(length(row, 3), 0.0);
        EXPECT_NEAR(length(row, 6), 1.0, 1e-5);
    }
    for (const auto& [name, start] : {std::pair<const char*, double>{"wrap up", 0.98}, {"wrap down", 0.01}})
    {
        SCOPED_TRACE(name);
        const std::vector<double> row = wander(name);
        EXPECT_GE(row[1], 0.0);
        EXPECT_LT(row[1], 1.0);
        const double expected = start + row[2] * dt;
        EXPECT_NEAR(row[1], expected - std::floor(expected), 1e-5);
        EXPECT_TRUE(expected > 1.0 || expected < 0.0) << "the case did not cross the wrap";
    }
}
