// Levels load by name, asynchronously with a coroutine waiting on the
// operation, and additively; a replacing load starts the level's randomness
// afresh.

#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
// Gives the build settings among the global managers the build's level list.
void SetBuildLevels(nlohmann::json& managers, const std::vector<std::string>& levels)
{
    for (nlohmann::json& manager : managers)
    {
        if (manager["class"] == "BuildSettings")
            manager["levels"] = levels;
    }
}

nlohmann::json EmptySharedAssets(int level)
{
    return {{"path", "sharedassets" + std::to_string(level) + ".assets"},
            {"objects", {{{"id", 1}, {"class", "PreloadData"}}}}};
}

// A level file holding the one script object given, renamed to the marker's name.
nlohmann::json MarkerLevel(const std::string& path, const std::string& markerName, nlohmann::json scriptObject)
{
    scriptObject[0]["name"] = markerName;
    return {{"path", path}, {"objects", scriptObject}};
}
} // namespace

TEST_F(ScenarioTest, LevelsLoadByNameAsynchronouslyAndAdditively)
{
    nlohmann::json mainData = GlobalManagers();
    SetBuildLevels(mainData, {"Assets/First.level", "Assets/Second.level", "Assets/Third.level"});
    mainData.push_back(Script(kFirstScriptID, "LevelLoader"));
    mainData.push_back(Script(kFirstScriptID + 1, "LevelMarker"));
    AppendObjects(mainData, ScriptObjects({"LevelLoader"}, kFirstLevelObjectID));
    const nlohmann::json marker = ScriptObjects({"LevelMarker"}, 1, kFirstScriptID + 1);
    MakeBundle({{"files",
                 {{{"path", "mainData"}, {"objects", mainData}},
                  EmptySharedAssets(0),
                  MarkerLevel("level0", "SecondMarker", marker),
                  EmptySharedAssets(1),
                  MarkerLevel("level1", "ThirdMarker", marker),
                  EmptySharedAssets(2)}}});

    const ProcessResult run = RunPlayer({"--frames", "600"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const long start = run.Find("levels: 3, loaded 0");
    const long loaded = run.Find("after LoadLevel: 1 Second, SecondMarker present");
    const long async = run.Find("LoadLevelAsync resumed: done True, 2 Third, ThirdMarker present, SecondMarker absent");
    const long additive = run.Find("after LoadLevelAdditive: 2 Third, ThirdMarker present, SecondMarker present");
    ASSERT_GE(start, 0) << run.Text();
    EXPECT_GT(loaded, start) << run.Text();
    EXPECT_GT(async, loaded) << run.Text();
    EXPECT_GT(additive, async) << run.Text();
    EXPECT_EQ(run.Count("marker awake: SecondMarker"), 2) << run.Text();
    EXPECT_EQ(run.Count("marker awake: ThirdMarker"), 1) << run.Text();
}

// Index -1 and a null name name no level: refused like an unlisted index,
// where they once reloaded level 0.
TEST_F(ScenarioTest, LevelsWithoutAnIndexOrANameAreRefused)
{
    MakeBundle(ScriptBundle({"LevelRefusals"}));
    const ProcessResult run = RunPlayer({"--frames", "120"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("LoadLevel(-1) gives null")) << run.Text();
    EXPECT_TRUE(run.Has("LoadLevel(null) gives null")) << run.Text();
    EXPECT_TRUE(run.Has("LoadLevelAdditiveAsync(-1) gives null")) << run.Text();
    EXPECT_EQ(run.Count("level start 1"), 1) << run.Text();
    EXPECT_EQ(run.Count("level start 2"), 0) << run.Text();
    EXPECT_EQ(run.Count("Level '' (-1) couldn't be loaded because it has not been added to the build settings."), 3)
        << run.Text();
}

TEST_F(ScenarioTest, ReplacingALevelPausesVideoTexturesAndReleasesRenderTextureSurfaces)
{
    nlohmann::json mainData = GlobalManagers();
    SetBuildLevels(mainData, {"Assets/First.level", "Assets/Second.level"});
    mainData.push_back(Script(kFirstScriptID, "LevelCleanUpProbe"));
    AppendObjects(mainData, ScriptObjects({"LevelCleanUpProbe"}, kFirstLevelObjectID));
    MakeBundle({{"files",
                 {{{"path", "mainData"}, {"objects", mainData}},
                  EmptySharedAssets(0),
                  {{"path", "level0"}, {"objects", nlohmann::json::array()}},
                  EmptySharedAssets(1)}}});
    const std::string camera = m_Folder.File("camera");
    std::filesystem::create_directories(camera);
    m_Folder.Write("camera/picture.pgm", "P2\n2 2\n255\n0 64 128 255\n");

    const ProcessResult run = RunPlayer({"--frames", "60", "--frame-clock", "--camera", camera});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_GE(run.Find("before the load: render texture created True, camera playing True"), 0) << run.Text();
    EXPECT_GE(run.Find("after the load: render texture created False, camera playing False"), 0) << run.Text();
}

// The same level loaded twice places its legacy particles the same way, however
// much the first visit drew; its one-shot emitter and its particle system's
// burst at time 0 have emitted by the time scripts hear of the load.
TEST_F(ScenarioTest, EachLoadOfALevelStartsItsLegacyParticlesAfresh)
{
    nlohmann::json mainData = GlobalManagers();
    SetBuildLevels(mainData, {"Assets/First.level", "Assets/Second.level"});
    mainData.push_back(Script(kFirstScriptID, "LevelParticleProbe"));
    AppendObjects(mainData, ScriptObjects({"LevelParticleProbe"}, kFirstLevelObjectID));
    nlohmann::json level =
        GameObjectWith(1, "Spray", {{{"class", "Transform"}},
                                    {{"class", "EllipsoidParticleEmitter"}, {"emit", false}, {"ellipsoid", {1, 2, 3}},
                                     {"minEnergy", 1}, {"maxEnergy", 5}}});
    AppendObjects(level, GameObjectWith(10, "Burst",
                                        {{{"class", "Transform"}},
                                         {{"class", "EllipsoidParticleEmitter"}, {"oneShot", true}, {"minEmission", 7},
                                          {"maxEmission", 7}, {"minEnergy", 100}, {"maxEnergy", 100}}}));
    AppendObjects(level, GameObjectWith(20, "Pop",
                                        {{{"class", "Transform"}},
                                         {{"class", "ParticleSystem"}, {"duration", 5}, {"emissionRate", 0},
                                          {"bursts", {{0, 5}}}, {"startLifetime", 100}, {"startSpeed", 0}}}));
    MakeBundle({{"files",
                 {{{"path", "mainData"}, {"objects", mainData}},
                  EmptySharedAssets(0),
                  {{"path", "level0"}, {"objects", level}},
                  EmptySharedAssets(1)}}});

    const ProcessResult run = RunPlayer({"--frames", "60"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    std::string places[2];
    for (const std::string& line : run.lines)
    {
        for (int load = 0; load < 2; ++load)
        {
            const std::string prefix = "load " + std::to_string(load + 1) + " particles 3:";
            if (line.rfind(prefix, 0) == 0)
                places[load] = line.substr(prefix.size());
        }
    }
    ASSERT_FALSE(places[0].empty()) << run.Text();
    EXPECT_EQ(places[1], places[0]) << run.Text();
    EXPECT_EQ(run.Count("level 1 loaded, burst particles 7, pop particles 5"), 2) << run.Text();
}
