// A bundled script's curve and layer-mask fields, written by the content tool,
// are what the script reads back.

#include "Tests/Scenarios/ScenarioFixture.h"

TEST_F(ScenarioTest, ScriptsEvaluateTheCurvesAndMasksStoredInTheirFields)
{
    nlohmann::json description = ScriptBundle({"CurveFieldReader"});
    for (nlohmann::json& object : description["files"][0]["objects"])
    {
        if (object["class"] != "MonoBehaviour")
            continue;
        object["fields"] = {
            // A ramp of slope 2 that repeats before its keys and ping-pongs after them.
            {{"curve", {{"keys", {{0, 0, 2, 2}, {1, 2, 2, 2}}}, {"preWrapMode", 2}, {"postWrapMode", 4}}}},
            // Three keys smoothed by the tool, held at the ends.
            {{"curve", {{"keys", {{0, 1}, {0.5, 3}, {1, 1}}}}}},
            {{"int", (1 << 4) | (1 << 8)}},
        };
    }
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "60"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("created keys 2, pre Loop, post PingPong, values -0.25:1.5 0:0 0.5:1 1:2 1.5:1 3:2"))
        << run.Text();
    EXPECT_TRUE(run.Has("replaced keys 3, pre ClampForever, post ClampForever, values -0.25:1 0:1 0.5:3 1:1 1.5:1 3:1"))
        << run.Text();
    EXPECT_TRUE(run.Has("replaced last key 1 1 slopes -4 -4")) << run.Text();
    EXPECT_TRUE(run.Has("mask 272, layer 8 True")) << run.Text();
}

// Object references, serializable classes and arrays in a script's fields,
// written by the content tool, are what the script reads back.
TEST_F(ScenarioTest, ScriptsReadTheReferencesClassesAndArraysStoredInTheirFields)
{
    constexpr int kPictureID = 500;
    nlohmann::json description = ScriptBundle({"NestedFieldReader"});
    nlohmann::json& mainData = description["files"][0]["objects"];
    mainData.push_back({{"id", kPictureID}, {"class", "Texture2D"}, {"name", "Tiny"}, {"width", 2}, {"height", 1},
                        {"format", "RGBA32"}, {"pixels", {255, 0, 0, 255, 0, 255, 0, 255}}});
    for (nlohmann::json& object : mainData)
    {
        if (object["class"] != "MonoBehaviour")
            continue;
        object["fields"] = {
            {{"reference", {{"file", "mainData"}, {"id", kPictureID}}}},
            {{"class", {{{"int", 7}}, {{"string", "seven"}}}}},
            {{"array", {{{{"int", 3}}}, {{{"int", 4}}}, {{{"int", 5}}}}}},
            {{"array", {{{{"int", 1}}, {{"string", "a"}}}, {{{"int", 2}}, {{"string", "b"}}}}}},
        };
    }
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "30"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("NestedFieldReader picture Tiny 2x1")) << run.Text();
    EXPECT_TRUE(run.Has("NestedFieldReader entry 7 seven")) << run.Text();
    EXPECT_TRUE(run.Has("NestedFieldReader numbers 3 4 5")) << run.Text();
    EXPECT_TRUE(run.Has("NestedFieldReader entries a:1 b:2")) << run.Text();
}
