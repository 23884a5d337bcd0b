#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Scenarios/ScenarioPaths.h"

#include "Tests/Support/TestSigningKeys.h"

#include <algorithm>
#include <filesystem>

nlohmann::json ScenarioTest::GlobalManagers()
{
    return nlohmann::json::array({
        {{"id", 1}, {"class", "PlayerSettings"}},
        {{"id", 2}, {"class", "InputManager"}},
        {{"id", 3}, {"class", "TagManager"}},
        {{"id", 5}, {"class", "ScriptMapper"}},
        {{"id", 6}, {"class", "MonoManager"}, {"assemblies", {"ZorvoEngine.dll", "", "Assembly-CSharp.dll"}}},
        {{"id", 7}, {"class", "RenderManager"}},
        {{"id", 8}, {"class", "TimeManager"}},
        {{"id", 10}, {"class", "DelayedCallManager"}},
        {{"id", 12}, {"class", "BuildSettings"}},
        {{"id", 13}, {"class", "NotificationManager"}},
        {{"id", 14}, {"class", "QualitySettings"}},
        {{"id", 15}, {"class", "ResourceManager"}},
    });
}

nlohmann::json ScenarioTest::Script(int id, const std::string& scriptClass)
{
    return {{"id", id},           {"class", "MonoScript"},
            {"name", scriptClass}, {"className", scriptClass},
            {"namespace", ""},    {"assembly", "Assembly-CSharp.dll"}};
}

nlohmann::json ScenarioTest::ScriptObjects(const std::vector<std::string>& scriptClasses, int firstID,
                                           int firstScriptID)
{
    nlohmann::json objects = nlohmann::json::array();
    for (size_t i = 0; i < scriptClasses.size(); ++i)
    {
        const int gameObject = firstID + static_cast<int>(3 * i);
        objects.push_back({{"id", gameObject},
                           {"class", "GameObject"},
                           {"name", scriptClasses[i]},
                           {"components", {gameObject + 1, gameObject + 2}}});
        objects.push_back({{"id", gameObject + 1}, {"class", "Transform"}, {"gameObject", gameObject}});
        objects.push_back({{"id", gameObject + 2},
                           {"class", "MonoBehaviour"},
                           {"gameObject", gameObject},
                           {"script", {{"file", "mainData"}, {"id", firstScriptID + static_cast<int>(i)}}}});
    }
    return objects;
}

nlohmann::json ScenarioTest::ScriptBundle(const std::vector<std::string>& scriptClasses)
{
    nlohmann::json mainData = GlobalManagers();
    for (size_t i = 0; i < scriptClasses.size(); ++i)
        mainData.push_back(Script(kFirstScriptID + static_cast<int>(i), scriptClasses[i]));
    AppendObjects(mainData, ScriptObjects(scriptClasses, kFirstLevelObjectID));
    return {{"files",
             {{{"path", "mainData"}, {"objects", mainData}},
              {{"path", "sharedassets0.assets"}, {"objects", {{{"id", 1}, {"class", "PreloadData"}}}}}}}};
}

nlohmann::json ScenarioTest::ScriptedCameraBundle(const std::string& scriptClass, int distance)
{
    constexpr int kCamera = kFirstLevelObjectID;
    constexpr int kMainCameraTag = 5;
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& mainData = description["files"][0]["objects"];
    mainData.push_back(Script(kFirstScriptID, scriptClass));
    AppendObjects(mainData, nlohmann::json::array({
        {{"id", kCamera}, {"class", "GameObject"}, {"name", "Main Camera"}, {"tag", kMainCameraTag},
         {"components", {kCamera + 1, kCamera + 2, kCamera + 3}}},
        {{"id", kCamera + 1}, {"class", "Transform"}, {"gameObject", kCamera}, {"position", {0, 0, -distance}}},
        {{"id", kCamera + 2}, {"class", "Camera"}, {"gameObject", kCamera}, {"clearFlags", 2},
         {"backgroundColor", {0, 0, 1, 1}}},
        {{"id", kCamera + 3}, {"class", "MonoBehaviour"}, {"gameObject", kCamera},
         {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}},
    }));
    return description;
}

nlohmann::json MeshObject(int id, const std::string& name, int meshID, const nlohmann::json& material,
                          const nlohmann::json& position)
{
    nlohmann::json transform = {{"id", id + 1}, {"class", "Transform"}, {"gameObject", id}};
    if (!position.is_null())
        transform["position"] = position;
    return nlohmann::json::array({
        {{"id", id}, {"class", "GameObject"}, {"name", name}, {"components", {id + 1, id + 2, id + 3}}},
        transform,
        {{"id", id + 2}, {"class", "MeshFilter"}, {"gameObject", id}, {"mesh", meshID}},
        {{"id", id + 3}, {"class", "MeshRenderer"}, {"gameObject", id}, {"materials", {material}}},
    });
}

void AddVertexColourMaterial(nlohmann::json& objects, int shaderID, int materialID, const std::string& name,
                             const std::string& renderState)
{
    objects.push_back({{"id", shaderID}, {"class", "Shader"},
                       {"script", "Shader \"Scenario/" + name + "\" { SubShader { Pass { Lighting Off Cull Off " + renderState +
                                      " BindChannels { Bind \"vertex\", vertex Bind \"color\", color } "
                                      "SetTexture [_Dummy] { combine primary } } } }"}});
    objects.push_back({{"id", materialID}, {"class", "Material"}, {"name", name}, {"shader", shaderID}});
}

void AppendObjects(nlohmann::json& objects, const nlohmann::json& more)
{
    for (const nlohmann::json& object : more)
        objects.push_back(object);
}

void ScenarioTest::AddSteadyFrames(nlohmann::json& description)
{
    constexpr int kScriptID = 190;
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kScriptID, "SteadyFrames"));
    AppendObjects(objects, GameObjectWith(9000, "Steady",
                                          {{{"class", "Transform"}},
                                           {{"class", "MonoBehaviour"}, {"script", {{"file", "mainData"}, {"id", kScriptID}}}}}));
}

nlohmann::json MainDataReference(int id)
{
    return {{"reference", {{"file", "mainData"}, {"id", id}}}};
}

void SetResources(nlohmann::json& objects, const std::vector<std::pair<std::string, int>>& resources)
{
    nlohmann::json container = nlohmann::json::array();
    for (const auto& [name, id] : resources)
        container.push_back(nlohmann::json::array({name, id}));
    for (nlohmann::json& object : objects)
        if (object["class"] == "ResourceManager")
            object["container"] = container;
}

void ScenarioTest::MakeBundle(const nlohmann::json& description)
{
    std::filesystem::remove_all(BundleFolder());
    m_Folder.Write("description.json", description.dump(2));
    const ProcessResult made = RunProcess({ScenarioPaths::contentTool, m_Folder.File("description.json"), DataFolder(),
                                           ScenarioPaths::engineAssembly, ScenarioPaths::scenarioAssembly},
                                          m_Folder.Path(), kHungRunSeconds);
    ASSERT_EQ(made.exitStatus, 0) << made.Text();
}

ProcessResult ScenarioTest::RunProbeScript(const std::string& probe, const std::string& objectName)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, probe));
    AppendObjects(objects,
                  GameObjectWith(2000, objectName,
                                 {{{"class", "Transform"}},
                                  {{"class", "MonoBehaviour"}, {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}}}));
    MakeBundle(description);
    return RunPlayer({"--frames", "3"});
}

ProcessResult ScenarioTest::RunPlayer(std::vector<std::string> options)
{
    options.insert(options.begin(),
                   {ScenarioPaths::player, "--bundle", BundleFolder(), "--data-root", m_Folder.File("home")});
    if (!m_WithoutPublisherKey)
        options.insert(options.begin() + 1, {"--publisher-key", TestPublisherKeys().publicKey});
    return RunProcess(options, m_Folder.Path(), kHungRunSeconds);
}

ProcessResult ScenarioTest::RunDataSetTool(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), {ScenarioPaths::dataSetTool, "--key", TestPublisherKeys().privateKey});
    return RunProcess(arguments, m_Folder.Path(), kHungRunSeconds);
}

std::vector<std::string> ScenarioTest::CaptureFrames(int frameCount, ProcessResult& run,
                                                     std::vector<std::string> options)
{
    // A run that writes nothing must not find an earlier run's frames.
    const std::string captures = m_Folder.File("captures");
    std::filesystem::remove_all(captures);
    std::filesystem::create_directories(captures);
    options.insert(options.end(), {"--frames", std::to_string(frameCount), "--capture", captures});
    run = RunPlayer(options);
    std::vector<std::string> frames;
    for (const auto& entry : std::filesystem::directory_iterator(captures))
        frames.push_back(entry.path().string());
    std::sort(frames.begin(), frames.end());
    return frames;
}

nlohmann::json TerrainObjects(int id, int scriptID, int terrainDataID, bool dataInBehaviour, double treeBillboardStart)
{
    const nlohmann::json data = dataInBehaviour ? nlohmann::json{{"file", "mainData"}, {"id", terrainDataID}} : nullptr;
    const nlohmann::json fields = {{{"reference", data}},     {{"float", 5000.0}}, {{"float", treeBillboardStart}},
                                   {{"float", 5.0}},          {{"int", 50}},       {{"float", 80.0}},
                                   {{"float", 1.0}},          {{"float", 5.0}},    {{"float", 1000.0}},
                                   {{"int", 0}},              {{"bool", true}},    {{"int", -1}},
                                   {{"int", 1024}},           {{"bool", true}}};
    return nlohmann::json::array({
        {{"id", scriptID}, {"class", "MonoScript"}, {"name", "Terrain"}, {"className", "Terrain"},
         {"namespace", "ZorvoEngine"}, {"assembly", "ZorvoEngine.dll"}},
        {{"id", id}, {"class", "GameObject"}, {"name", "Terrain"}, {"components", {id + 1, id + 2, id + 3}}},
        {{"id", id + 1}, {"class", "Transform"}, {"gameObject", id}},
        {{"id", id + 2}, {"class", "MonoBehaviour"}, {"gameObject", id},
         {"script", {{"file", "mainData"}, {"id", scriptID}}}, {"fields", fields}},
        {{"id", id + 3}, {"class", "TerrainCollider"}, {"gameObject", id}, {"terrainData", terrainDataID}},
    });
}

nlohmann::json RedSplatObjects(int textureID, int alphamapID)
{
    nlohmann::json weights = nlohmann::json::array();
    for (int i = 0; i < 16 * 16; ++i)
        for (int channel : {255, 0, 0, 0})
            weights.push_back(channel);
    return nlohmann::json::array({
        {{"id", textureID}, {"class", "Texture2D"}, {"name", "red"}, {"width", 2}, {"height", 2}, {"format", "RGBA32"},
         {"pixels", {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255}}},
        {{"id", alphamapID}, {"class", "Texture2D"}, {"name", "SplatAlpha 0"}, {"width", 16}, {"height", 16},
         {"format", "RGBA32"}, {"pixels", weights}},
    });
}

nlohmann::json TerrainRampRows(int resolution, double top)
{
    nlohmann::json rows = nlohmann::json::array();
    for (int z = 0; z < resolution; ++z)
    {
        nlohmann::json row = nlohmann::json::array();
        for (int x = 0; x < resolution; ++x)
            row.push_back(x / double(resolution - 1) * top);
        rows.push_back(row);
    }
    return rows;
}

nlohmann::json GameObjectWith(int id, const std::string& name, nlohmann::json components)
{
    nlohmann::json ids = nlohmann::json::array();
    for (size_t i = 1; i <= components.size(); ++i)
        ids.push_back(id + static_cast<int>(i));
    nlohmann::json objects = nlohmann::json::array({{{"id", id}, {"class", "GameObject"}, {"name", name}, {"components", ids}}});
    for (size_t i = 0; i < components.size(); ++i)
    {
        nlohmann::json component = components[i];
        component["id"] = id + static_cast<int>(i) + 1;
        component["gameObject"] = id;
        objects.push_back(component);
    }
    return objects;
}

DecodedPNG ScenarioTest::SettledFrameOf(const nlohmann::json& description, ProcessResult& run,
                                        std::vector<std::string> options)
{
    MakeBundle(description);
    const std::vector<std::string> frames = CaptureFrames(4, run, std::move(options));
    EXPECT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_GE(frames.size(), 3u) << run.Text();
    return run.exitStatus == 0 && frames.size() >= 3 ? ReadPNGAsRGB(frames[2]) : DecodedPNG{};
}

namespace
{
// The lines the player printed between a step's begin and end markers, and the end line.
std::string ProbeStep(const std::string& text, const std::string& probe, const std::string& step)
{
    const size_t begin = text.find(probe + " begin " + step + "\n");
    const size_t end = text.find(probe + " end " + step + " ", begin);
    if (begin == std::string::npos || end == std::string::npos)
        return std::string();
    return text.substr(begin, text.find('\n', end) - begin);
}
} // namespace

void ExpectProbeSteps(const ProcessResult& run, const std::string& probe,
                      const std::vector<ProbeStepExpectation>& expectations)
{
    const std::string text = run.Text();
    for (const ProbeStepExpectation& e : expectations)
    {
        const std::string step = ProbeStep(text, probe, e.step);
        ASSERT_FALSE(step.empty()) << e.step << "\n" << text;
        if (e.said != nullptr)
        {
            EXPECT_NE(step.find(e.said), std::string::npos) << e.step << "\n" << step;
        }
        if (e.result != nullptr)
        {
            EXPECT_NE(step.find(probe + " end " + e.step + " " + e.result), std::string::npos) << e.step << "\n" << step;
        }
    }
}
