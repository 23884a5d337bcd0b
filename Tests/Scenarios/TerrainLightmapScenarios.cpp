// An additive level brings a terrain baked into its own first lightmap: its
// lightmaps go after the current level's, and its terrain shifts its index
// by as many.

#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
nlohmann::json Lightmap(int id)
{
    return {{"id", id}, {"class", "Texture2D"}, {"name", "lightmap"}, {"width", 2}, {"height", 2}, {"format", "RGBA32"},
            {"pixels", std::vector<int>(16, 128)}};
}
}

TEST_F(ScenarioTest, AnAdditiveLevelsTerrainShiftsItsLightmapIndexPastTheCurrentLightmaps)
{
    constexpr int kTerrainScript = kFirstScriptID + 1;
    nlohmann::json mainData = GlobalManagers();
    for (nlohmann::json& manager : mainData)
        if (manager["class"] == "BuildSettings")
            manager["levels"] = {"Assets/Main.level", "Assets/Added.level"};
    mainData.push_back(Script(kFirstScriptID, "TerrainLightmapShift"));
    mainData.push_back({{"id", kTerrainScript}, {"class", "MonoScript"}, {"name", "Terrain"}, {"className", "Terrain"},
                        {"namespace", "ZorvoEngine"}, {"assembly", "ZorvoEngine.dll"}});
    AppendObjects(mainData, ScriptObjects({"TerrainLightmapShift"}, kFirstLevelObjectID));
    mainData.push_back(Lightmap(1990));
    mainData.push_back(Lightmap(1991));
    mainData.push_back({{"id", 1999}, {"class", "LightmapSettings"}, {"lightmaps", {{{"lightmap", 1990}}, {{"lightmap", 1991}}}}});

    // The added terrain's fields, lightmap index 0 among them.
    const nlohmann::json fields = {{{"reference", nullptr}}, {{"float", 5000.0}}, {{"float", 50.0}}, {{"float", 5.0}},
                                   {{"int", 50}},           {{"float", 80.0}},   {{"float", 1.0}},  {{"float", 5.0}},
                                   {{"float", 1000.0}},     {{"int", 0}},        {{"bool", true}},  {{"int", 0}},
                                   {{"int", 1024}},         {{"bool", true}}};
    nlohmann::json added = nlohmann::json::array({
        Lightmap(90),
        {{"id", 99}, {"class", "LightmapSettings"}, {"lightmaps", {{{"lightmap", 90}}}}},
        {{"id", 1}, {"class", "GameObject"}, {"name", "Added Terrain"}, {"components", {2, 3}}},
        {{"id", 2}, {"class", "Transform"}, {"gameObject", 1}},
        {{"id", 3}, {"class", "MonoBehaviour"}, {"gameObject", 1},
         {"script", {{"file", "mainData"}, {"id", kTerrainScript}}}, {"fields", fields}},
    });
    MakeBundle({{"files",
                 {{{"path", "mainData"}, {"objects", mainData}},
                  {{"path", "sharedassets0.assets"}, {"objects", {{{"id", 1}, {"class", "PreloadData"}}}}},
                  {{"path", "level0"}, {"objects", added}},
                  {{"path", "sharedassets1.assets"}, {"objects", {{{"id", 1}, {"class", "PreloadData"}}}}}}}});

    const ProcessResult run = RunPlayer({"--frames", "10"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("lightmaps before 2")) << run.Text();
    EXPECT_TRUE(run.Has("lightmaps after 3, added terrain lightmap index 2")) << run.Text();
}
