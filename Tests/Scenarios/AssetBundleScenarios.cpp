// An asset bundle opens from a file, gives its assets at once and to a
// waiting coroutine, and unloads.

#include "Tests/Scenarios/ScenarioFixture.h"

TEST_F(ScenarioTest, AssetBundleOpensFromAFile)
{
    nlohmann::json description = ScriptBundle({"BundleReader"});
    const nlohmann::json bundleObjects = nlohmann::json::array({
        {{"id", 1},
         {"class", "AssetBundle"},
         {"preload", {2, 3}},
         {"container",
          nlohmann::json::array({nlohmann::json::array(
              {"assets/cube.prefab", {{"preloadIndex", 0}, {"preloadSize", 2}, {"asset", 2}}})})},
         {"main", {{"preloadIndex", 0}, {"preloadSize", 2}, {"asset", 2}}}},
        {{"id", 2}, {"class", "GameObject"}, {"name", "BundledCube"}, {"components", {3}}},
        {{"id", 3}, {"class", "Transform"}, {"gameObject", 2}},
    });
    description["files"].push_back({{"path", "CustomAssetBundle-things"}, {"objects", bundleObjects}});
    description["containers"] = nlohmann::json::array(
        {{{"path", "things.bundle"}, {"files", nlohmann::json::array({"CustomAssetBundle-things"})}}});
    MakeBundle(description);

    const ProcessResult run = RunPlayer({"--frames", "60"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("bundle opened: True")) << run.Text();
    EXPECT_TRUE(run.Has("second open refused: True")) << run.Text();
    EXPECT_TRUE(run.Has("contains cube: True, main asset BundledCube")) << run.Text();
    EXPECT_TRUE(run.Has("loaded BundledCube, instantiated BundledCube(Clone)")) << run.Text();
    EXPECT_TRUE(run.Has("LoadAsync resumed: done True, asset BundledCube")) << run.Text();
    EXPECT_TRUE(run.Has("copy kept after unload: True")) << run.Text();
    EXPECT_TRUE(run.Has("reopened after unload: True")) << run.Text();
}
