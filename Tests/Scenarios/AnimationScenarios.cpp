// Animation through the player: a bundled clip and clips built by scripts
// move a cube on screen, plays, cross-fades, queued plays, layered blends and
// the wrap modes are driven and read back, clip events call script functions
// with every parameter kind, curves animate a material colour and script
// fields, and a renderer-culled animation pauses while its cube is off screen.

#include <array>
#include <string>

#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/PlanePixels.h"
#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Scenarios/SkinnedStrip.h"

namespace
{
constexpr int kCubeMeshID = 40;
constexpr int kShaderID = 42;
constexpr int kRedID = 43;
constexpr int kSlideClipID = 44;
constexpr int kWaveClipID = 45;
constexpr int kCubeObjectID = 1100;

// mainData gains a unit cube mesh and a red unlit material.
void AddCubeAssets(nlohmann::json& mainData)
{
    mainData.push_back({{"id", kCubeMeshID}, {"class", "Mesh"}, {"name", "Cube"}, {"shape", "cube"}});
    mainData.push_back({{"id", kShaderID}, {"class", "Shader"}, {"script", kUnlitColourShader}});
    mainData.push_back({{"id", kRedID}, {"class", "Material"}, {"shader", kShaderID}, {"colors", {{"_Color", {1, 0, 0, 1}}}}});
}
} // namespace

class AnimationScenarioTest : public ScenarioTest
{
protected:
    // A camera with the script, ten units in front of a red cube with the name at the position.
    static nlohmann::json CameraAndCube(const std::string& scriptClass, const std::string& cubeName,
                                        const std::array<float, 3>& position)
    {
        nlohmann::json description = ScriptedCameraBundle(scriptClass, 10);
        nlohmann::json& mainData = description["files"][0]["objects"];
        AddCubeAssets(mainData);
        AppendObjects(mainData, MeshObject(kCubeObjectID, cubeName, kCubeMeshID, kRedID, position));
        return description;
    }

    // Fourteen frames of a culling watcher five units in front of the cube "Culled".
    ProcessResult RunCullingWatch(const std::string& scriptClass)
    {
        nlohmann::json description = ScriptedCameraBundle(scriptClass, 5);
        nlohmann::json& mainData = description["files"][0]["objects"];
        AddCubeAssets(mainData);
        AppendObjects(mainData, MeshObject(kCubeObjectID, "Culled", kCubeMeshID, kRedID));
        MakeBundle(description);
        return RunPlayer({"--frames", "14"});
    }
};

// A clip stored in the bundle as the Animation component's default clip
// plays by itself once the level is loaded and slides the cube from left to
// right within a second.
TEST_F(AnimationScenarioTest, ABundledClipPlaysAutomaticallyAndMovesItsCube)
{
    nlohmann::json description = CameraAndCube("BundledClipWatcher", "Slider", {-1.5f, 0, 0});
    nlohmann::json& mainData = description["files"][0]["objects"];
    mainData.push_back({{"id", kSlideClipID},
                        {"class", "AnimationClip"},
                        {"name", "Slide"},
                        {"wrapMode", 8},
                        {"positionCurves", {{{"path", ""}, {"keys", {{0, -1.5, 0, 0}, {1, 1.5, 0, 0}}}}}}});
    for (nlohmann::json& object : mainData)
        if (object["id"] == kCubeObjectID)
            object["components"].push_back(kCubeObjectID + 4);
    mainData.push_back({{"id", kCubeObjectID + 4}, {"class", "Animation"}, {"gameObject", kCubeObjectID},
                        {"clip", kSlideClipID}, {"clips", {kSlideClipID}}});
    MakeBundle(description);
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(14, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("BundledClipWatcher clip Slide playing True automatically True")) << run.Text();
    EXPECT_TRUE(run.Has("BundledClipWatcher frame 1 x -1.50")) << run.Text();
    EXPECT_TRUE(run.Has("BundledClipWatcher frame 13 x 1.50")) << run.Text();
    ASSERT_GE(frames.size(), 14u);
    const DecodedPNG first = ReadPNGAsRGB(frames[1]);
    const DecodedPNG middle = ReadPNGAsRGB(frames[6]);
    const DecodedPNG last = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(first.ok && middle.ok && last.ok);
    EXPECT_EQ(PixelOfPoint(first, -1.4, 0), kRed);
    EXPECT_EQ(PixelOfPoint(first, 1.4, 0), kBlue);
    EXPECT_NE(middle.rgb, first.rgb);
    EXPECT_NE(middle.rgb, last.rgb);
    EXPECT_EQ(PixelOfPoint(last, -1.4, 0), kBlue);
    EXPECT_EQ(PixelOfPoint(last, 1.4, 0), kRed);
}

// The content tool's waving clip on the strip's upper bone swings it 45
// degrees to the left at 0.5 s and to the right at 1.5 s, and the skinned
// strip bends with it.
TEST_F(AnimationScenarioTest, ABundledClipOnABoneBendsTheSkinnedStrip)
{
    constexpr int kUpperBoneID = SkinnedStrip::kUpperBoneID;
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& mainData = description["files"][0]["objects"];
    SkinnedStrip::AddSkinnedStrip(mainData, kFirstScriptID);
    mainData.push_back(Script(kFirstScriptID, "StripWaveWatcher"));
    mainData.push_back({{"id", kWaveClipID}, {"class", "AnimationClip"}, {"name", "Wave"},
                        {"generator", "wavingStrip"}, {"path", ""}});
    for (nlohmann::json& object : mainData)
        if (object["id"] == kUpperBoneID)
            object["components"].push_back(kUpperBoneID + 2);
    mainData.push_back({{"id", kUpperBoneID + 2}, {"class", "Animation"}, {"gameObject", kUpperBoneID},
                        {"clip", kWaveClipID}, {"clips", {kWaveClipID}}});
    MakeBundle(description);
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(17, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("StripWaveWatcher playing True")) << run.Text();
    EXPECT_TRUE(run.Has("StripWaveWatcher frame 1 angle 0")) << run.Text();
    EXPECT_TRUE(run.Has("StripWaveWatcher frame 6 angle 45")) << run.Text();
    EXPECT_TRUE(run.Has("StripWaveWatcher frame 16 angle -45")) << run.Text();
    ASSERT_GE(frames.size(), 17u);
    const DecodedPNG straight = ReadPNGAsRGB(frames[1]);
    const DecodedPNG left = ReadPNGAsRGB(frames[6]);
    const DecodedPNG right = ReadPNGAsRGB(frames[16]);
    ASSERT_TRUE(straight.ok && left.ok && right.ok);
    // Three units up the upper bone, turned either way, and straight up.
    EXPECT_EQ(SkinnedStrip::StripPixel(straight, 0.0f, 7.0f), kRed);
    EXPECT_EQ(SkinnedStrip::StripPixel(straight, -2.1f, 6.1f), kBlue);
    EXPECT_EQ(SkinnedStrip::StripPixel(left, 0.0f, 7.0f), kBlue);
    EXPECT_EQ(SkinnedStrip::StripPixel(left, -2.1f, 6.1f), kRed);
    EXPECT_EQ(SkinnedStrip::StripPixel(right, 2.1f, 6.1f), kRed);
    EXPECT_EQ(SkinnedStrip::StripPixel(right, -2.1f, 6.1f), kBlue);
    // The lower half stands still.
    EXPECT_EQ(SkinnedStrip::StripPixel(left, 0.0f, 1.0f), kRed);
    EXPECT_EQ(SkinnedStrip::StripPixel(right, 0.0f, 1.0f), kRed);
}

// A clip made by a script slides the cube across the screen: red on the left
// in the first frames, on the right once the clip has run.
TEST_F(AnimationScenarioTest, AScriptBuiltClipMovesTheCubeAcrossTheScreen)
{
    MakeBundle(CameraAndCube("ClipMover", "Mover", {-1.5f, 0, 0}));
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(14, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("ClipMover playing True True states 1")) << run.Text();
    EXPECT_TRUE(run.Has("ClipMover frame 5 x -0.30")) << run.Text();
    EXPECT_TRUE(run.Has("ClipMover frame 12 x 1.50")) << run.Text();
    ASSERT_GE(frames.size(), 14u);
    const DecodedPNG first = ReadPNGAsRGB(frames[1]);
    const DecodedPNG last = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(first.ok && last.ok);
    EXPECT_EQ(PixelOfPoint(first, -1.4, 0), kRed);
    EXPECT_EQ(PixelOfPoint(first, 1.4, 0), kBlue);
    EXPECT_EQ(PixelOfPoint(last, -1.4, 0), kBlue);
    EXPECT_EQ(PixelOfPoint(last, 1.4, 0), kRed);
}

// A key that holds no number is refused by a script curve however it comes:
// added (its neighbours' smoothed slopes would hold none either), moved to, or
// in the keys given or made with; the curve keeps its sound keys, and the clip
// made of it plays them.
TEST_F(AnimationScenarioTest, AScriptCurveWithAKeyWithoutANumberIsRefused)
{
    MakeBundle(CameraAndCube("NumberlessCurveMover", "Mover", {-1.5f, 0, 0}));
    const ProcessResult run = RunPlayer({"--frames", "14"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("NumberlessCurveMover added -1 -1 keys 2")) << run.Text();
    EXPECT_EQ(run.Count("Can't add key because it has a time, value or slope that is not a number."), 2) << run.Text();
    EXPECT_TRUE(run.Has("NumberlessCurveMover moved to 1 keys 2 last at 1.00")) << run.Text();
    EXPECT_EQ(run.Count("Can't move key because it has a time, value or slope that is not a number."), 1) << run.Text();
    EXPECT_TRUE(run.Has("NumberlessCurveMover set keys 2 made keys 0")) << run.Text();
    EXPECT_EQ(run.Count("Can't set keys because key 1 has a time, value or slope that is not a number."), 2)
        << run.Text();
    EXPECT_EQ(run.FindPrefix("Can't assign curve"), -1) << run.Text();
    EXPECT_TRUE(run.Has("NumberlessCurveMover at the end x 1.50 y 1.00")) << run.Text();
    EXPECT_LT(run.Find("NaN"), 0) << run.Text();
}

// A linear curve over no time span is still a curve of two keys: flat without
// a rise, a step with one.
TEST_F(AnimationScenarioTest, ALinearCurveOverNoTimeSpanKeepsItsKeys)
{
    MakeBundle(ScriptBundle({"LinearCurveMaker"}));
    const ProcessResult run = RunPlayer({"--frames", "5"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("LinearCurveMaker ramp keys 2 (0 0 0 2) (2 4 2 0) at 1 2.00")) << run.Text();
    EXPECT_TRUE(run.Has("LinearCurveMaker point keys 2 (1 1 0 0) (1 1 0 0) at 0 1.00 at 1 1.00 at 2 1.00")) << run.Text();
    EXPECT_TRUE(run.Has("LinearCurveMaker step keys 2 (1 1 0 Infinity) (1 3 Infinity 0) at 0 1.00 at 2 3.00"))
        << run.Text();
    EXPECT_EQ(run.FindPrefix("Can't set keys"), -1) << run.Text();
}

TEST_F(AnimationScenarioTest, PlaysCrossFadesQueuesBlendsStopsAndWrapsStates)
{
    MakeBundle(ScriptBundle({"AnimationDirector"}));
    const ProcessResult run = RunPlayer({"--frames", "90"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("AnimationDirector states 4 missing True default False")) << run.Text();
    EXPECT_TRUE(run.Has("The animation state missing could not be played because it couldn't be found!")) << run.Text();
    EXPECT_TRUE(run.Has("AnimationDirector play a True 1.00 b False")) << run.Text();
    // Both fades began with the call and have run for three updates of 0.05 s
    // out of 0.3 s: a is half down, b half up.
    EXPECT_TRUE(run.Has("AnimationDirector crossfade a 0.50 b 0.50")) << run.Text();
    EXPECT_TRUE(run.Has("AnimationDirector crossfaded a False b 1.00")) << run.Text();
    EXPECT_TRUE(run.Has("AnimationDirector stopped False")) << run.Text();
    EXPECT_TRUE(run.Has("AnimationDirector queued once - Queued Clone count 5 enabled False")) << run.Text();
    EXPECT_TRUE(run.Has("AnimationDirector queued started after False playing True")) << run.Text();
    // The copy is deleted in the update that passes its end, without the final
    // sample a stopped state gets, so the pose is the one sampled a frame
    // before the end.
    EXPECT_TRUE(run.Has("AnimationDirector queued done count 4 x 0.95")) << run.Text();
    EXPECT_TRUE(run.Has("AnimationDirector blend layers a 1.00 b 0.25 playing True True")) << run.Text();
    EXPECT_TRUE(run.Has("AnimationDirector wrap Once x 1.00")) << run.Text();
    EXPECT_TRUE(run.Has("AnimationDirector wrap Loop x 0.25")) << run.Text();
    EXPECT_TRUE(run.Has("AnimationDirector wrap PingPong x 0.75")) << run.Text();
    EXPECT_TRUE(run.Has("AnimationDirector wrap ClampForever x 1.00")) << run.Text();
    EXPECT_TRUE(run.Has("AnimationDirector once ended playing False time 0 x 1.00")) << run.Text();
    EXPECT_TRUE(run.Has("AnimationDirector clamp forever playing True x 1.00")) << run.Text();
    EXPECT_TRUE(run.Has("AnimationDirector rewound time 0")) << run.Text();
    EXPECT_TRUE(run.Has("AnimationDirector sampled x 0.00")) << run.Text();
    EXPECT_TRUE(run.Has("AnimationDirector stopped wrap False enabled False")) << run.Text();
    EXPECT_TRUE(run.Has("AnimationDirector done")) << run.Text();
}

TEST_F(AnimationScenarioTest, ClipEventsCallScriptFunctionsOnceWithEveryParameterKind)
{
    MakeBundle(ScriptBundle({"AnimationEventReceiver"}));
    const ProcessResult run = RunPlayer({"--frames", "14"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("AnimationEventReceiver fresh 0 '' True True True")) << run.Text();
    for (const char* line : {"AnimationEventReceiver none", "AnimationEventReceiver float 2.5", "AnimationEventReceiver int 7",
                             "AnimationEventReceiver string hello", "AnimationEventReceiver enum PingPong",
                             "AnimationEventReceiver object AnimationEventReceiver",
                             "AnimationEventReceiver event evt state events time 0.25",
                             "AnimationEventReceiver event read-only: AnimationEvents sent by an Animation Event callback "
                             "may not modify the AnimationEvent data",
                             "AnimationEventReceiver kept out of scope: Animation Event is out of scope"})
    {
        EXPECT_TRUE(run.Has(line)) << line << "\n" << run.Text();
        EXPECT_EQ(run.Text().find(line), run.Text().rfind(line)) << line << " more than once\n" << run.Text();
    }
    EXPECT_TRUE(run.Has("InvalidOperationException: thrown inside an event")) << run.Text();
    // A double, a bool, a structure and two parameters are refused.
    for (const std::string function : {"WithDouble", "WithBool", "WithVector", "WithTwo"})
    {
        EXPECT_TRUE(run.Has("Failed to call AnimationEvent " + function + " of class AnimationEventReceiver.")) << run.Text();
        EXPECT_FALSE(run.Has("AnimationEventReceiver " + function + " called")) << run.Text();
    }
    // The exception stopped neither the other events nor the player.
    EXPECT_TRUE(run.Has("AnimationEventReceiver later at 0.8")) << run.Text();
}

// An event function that grows its own clip's event list leaves the event
// whole for the next script; one that removes its playing clip stops that
// clip's later events of the same update, and the other clip plays on.
TEST_F(AnimationScenarioTest, EventFunctionsMayChangeTheClipAndTheComponentThatCallThem)
{
    MakeBundle(ScriptBundle({"AnimationEventReentry"}));
    const ProcessResult run = RunPlayer({"--frames", "14"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("AnimationEventReentry grew from first")) << run.Text();
    EXPECT_TRUE(run.Has("AnimationEventEcho got Grow first at 0.25")) << run.Text();
    // Both scripts with the function get the event, in component order.
    EXPECT_LT(run.Text().find("AnimationEventReentry grew"), run.Text().find("AnimationEventEcho got")) << run.Text();
    EXPECT_TRUE(run.Has("AnimationEventReentry removed doomed, state gone True")) << run.Text();
    EXPECT_FALSE(run.Has("after removal called")) << run.Text();
    EXPECT_TRUE(run.Has("AnimationEventReentry extra events 40 states 1 playing True")) << run.Text();
}

// Immediate destruction from an event function would delete the component
// while it delivers the event; it is refused, and the ordinary one works.
TEST_F(AnimationScenarioTest, AnEventFunctionCannotDestroyItsComponentAtOnceButCanLater)
{
    MakeBundle(ScriptBundle({"AnimationEventDestroyer"}));
    const ProcessResult run = RunPlayer({"--frames", "12"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("Destroying object immediately is not permitted during animation event callbacks. You must "
                        "use Destroy instead."))
        << run.Text();
    EXPECT_TRUE(run.Has("AnimationEventDestroyer refused, component kept True")) << run.Text();
    EXPECT_TRUE(run.Has("AnimationEventDestroyer destruction asked")) << run.Text();
    EXPECT_TRUE(run.Has("AnimationEventDestroyer later component gone True")) << run.Text();
}

// Events a looping clip passes at its end and start fire in time order; a
// callback that stops the state holds it on its event and does not fire that
// event again when the state moves on; one that sets the time skips the rest
// of the update's events.
TEST_F(AnimationScenarioTest, EventsResumeWhereACallbackLeavesTheState)
{
    MakeBundle(ScriptBundle({"AnimationEventCursor"}));
    const ProcessResult run = RunPlayer({"--frames", "18"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("AnimationEventCursor loop marks 'start end start' calls 0")) << run.Text();
    EXPECT_TRUE(run.Has("AnimationEventCursor pause held at 0.25 marks ''")) << run.Text();
    EXPECT_TRUE(run.Has("AnimationEventCursor pause marks 'after' calls 1")) << run.Text();
    EXPECT_TRUE(run.Has("AnimationEventCursor settime marks 'after' calls 1")) << run.Text();
}

TEST_F(AnimationScenarioTest, ScriptsEditCurvesAndDriveQueuedFadesSyncedLayersMixingAndClips)
{
    MakeBundle(ScriptBundle({"AnimationScriptApi"}));
    const ProcessResult run = RunPlayer({"--frames", "60"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    for (const char* line : {
             "curve added 0 1 -1 1 length 3", "curve moved to 2 last 2.00 1.00", "curve removed length 2 first 1.00",
             // Clamp, the stored default, reads back as ClampForever.
             "curve wraps ClampForever ClampForever", "curve at keys 2.00 1.00 clamped 1.00",
             "curve smoothed True value 2.00", "curve keys sorted 0.00 1.00",
             "linear 0.00 2.00 2.00 0.00 at 1 2.00 copy kept 0.00", "linear assigned 9.00",
             "pre wraps ClampForever Loop PingPong", "ease 2 0.50 slopes 0.00 0.00",
             "current before the first step refused",
             "only if visible False True extent 0.00 False False bounds set type BasedOnUserBounds",
             "queued twice distinct True walk - Queued Clone",
             "clip by name True missing True", "animate physics True", "queued walk - Queued Clone enabled False",
             "queued started with hop at 0.50", "synced True True",
             "long time 0.50 speed 2.00 normalized 0.25 1.00 Additive", "mixed root y 0.00 child x 0.50",
             // A clip without curves or events spans (0, 1).
             "cleared length 2.00 1.00", "continuous turn from the first key 1.00",
             "event options DontRequireReceiver", "done"})
        EXPECT_TRUE(run.Has(std::string("AnimationScriptApi ") + line)) << line << "\n" << run.Text();
    EXPECT_TRUE(run.Has("RemoveMixingTransform couldn't find transform 'AnimationScriptApi' in a list of mixing "
                        "transforms. You can only remove transforms that have been added through AddMixingTransform"))
        << run.Text();
}

TEST_F(AnimationScenarioTest, ACurveAnimatesAMaterialColourAndScriptFieldsAndSampleAnimationPoses)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& mainData = description["files"][0]["objects"];
    mainData.push_back(Script(kFirstScriptID, "AnimatedProperties"));
    // A curve names its script class through the scripts the player knows.
    for (nlohmann::json& object : mainData)
        if (object["class"] == "MonoManager")
            object["scripts"] = {{{"file", "mainData"}, {"id", kFirstScriptID}}};
    AddCubeAssets(mainData);
    nlohmann::json cube = MeshObject(kCubeObjectID, "Glowing", kCubeMeshID, kRedID);
    cube[0]["components"].push_back(kCubeObjectID + 4);
    cube.push_back({{"id", kCubeObjectID + 4}, {"class", "MonoBehaviour"}, {"gameObject", kCubeObjectID},
                    {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}},
                    {"fields", {{{"float", 0}}, {{"bool", false}}}}});
    AppendObjects(mainData, cube);
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "8"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("AnimatedProperties posed y 2")) << run.Text();
    EXPECT_TRUE(run.Has("AnimatedProperties frame 6 red 0.5 level 5.0 lit True")) << run.Text();
}

// Culled by its renderer, the clip stands still while the camera looks away
// and has caught up with the time that passed as soon as the cube is seen
// again. The camera turns in frame 5's Update, after which that frame's
// animation update still runs (0.4) and its render finds the cube unseen;
// frame 10's render sees it again, so frame 11 reads the caught-up time.
TEST_F(AnimationScenarioTest, ARendererCulledAnimationPausesOffScreenAndCatchesUp)
{
    const ProcessResult run = RunCullingWatch("CullingWatcher");
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("CullingWatcher type BasedOnRenderers only if visible True")) << run.Text();
    EXPECT_TRUE(run.Has("CullingWatcher frame 4 time 0.3")) << run.Text();
    EXPECT_TRUE(run.Has("CullingWatcher frame 6 time 0.4")) << run.Text();
    EXPECT_TRUE(run.Has("CullingWatcher frame 9 time 0.4")) << run.Text();
    EXPECT_TRUE(run.Has("CullingWatcher frame 11 time 1.0")) << run.Text();
}

// The same watch with the animation culled by user bounds around the cube.
// The scene finds the box unseen only when the next culling starts, so frame
// 6's update still runs and the pause begins a frame later than with the
// renderer; seeing it again takes effect at once.
TEST_F(AnimationScenarioTest, AnAnimationCulledByItsOwnBoundsPausesOffScreenAndCatchesUp)
{
    const ProcessResult run = RunCullingWatch("BoundsCullingWatcher");
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("BoundsCullingWatcher type BasedOnUserBounds only if visible False")) << run.Text();
    EXPECT_TRUE(run.Has("BoundsCullingWatcher frame 4 time 0.3")) << run.Text();
    EXPECT_TRUE(run.Has("BoundsCullingWatcher frame 6 time 0.5")) << run.Text();
    EXPECT_TRUE(run.Has("BoundsCullingWatcher frame 9 time 0.5")) << run.Text();
    EXPECT_TRUE(run.Has("BoundsCullingWatcher frame 11 time 1.0")) << run.Text();
}
