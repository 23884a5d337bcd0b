#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Tests/Platform/Foundation/TemporaryFolder.h"
#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Support/PlayerProcess.h"

// A scenario makes a bundle with the content tool from a description and the
// scenario scripts (Tests/Scenarios/Scripts, compiled into one
// Assembly-CSharp.dll), runs the real zorvo-player headless over it and
// checks what the scripts print and how the player ends.
class ScenarioTest : public ::testing::Test
{
protected:
    // Local IDs in mainData: managers below 100, the MonoScripts of a script
    // bundle from 100, its level objects from 1000.
    static constexpr int kFirstScriptID = 100;
    static constexpr int kFirstLevelObjectID = 1000;

    // The global managers of mainData, with the engine and script assemblies.
    static nlohmann::json GlobalManagers();
    // A MonoScript for the class, at the local ID given.
    static nlohmann::json Script(int id, const std::string& scriptClass);
    // A game object named after each script class, with a Transform and that
    // script, whose MonoScript is mainData's object firstScriptID + i; local IDs
    // from firstID, three per object.
    static nlohmann::json ScriptObjects(const std::vector<std::string>& scriptClasses, int firstID,
                                        int firstScriptID = kFirstScriptID);
    // mainData with the global managers and level 0 holding one game object
    // per script class, and an empty sharedassets0.assets.
    static nlohmann::json ScriptBundle(const std::vector<std::string>& scriptClasses);
    // mainData of a script bundle without script objects, holding the script
    // class on a main camera that stands distance units back and clears to
    // blue; the camera's game object has the local ID kFirstLevelObjectID.
    static nlohmann::json ScriptedCameraBundle(const std::string& scriptClass, int distance = 0);
    // Adds to mainData's objects the SteadyFrames script on an object of its own:
    // every frame after the first then stands for a thirtieth of a second of
    // game time, whatever the wall clock, and so for kSteadyFrameSamples of the mix.
    static void AddSteadyFrames(nlohmann::json& description);

    // Writes the bundle's Data folder; fails the test when the content tool does.
    void MakeBundle(const nlohmann::json& description);
    // zorvo-player over the bundle with the options; the data root (preferences,
    // caches) belongs to the test and survives between its runs. The player
    // checks data sets with the publisher's test key unless
    // m_WithoutPublisherKey is set.
    ProcessResult RunPlayer(std::vector<std::string> options = {});
    // The player for three frames over a bundle of one game object, named objectName, holding the probe script.
    ProcessResult RunProbeScript(const std::string& probe, const std::string& objectName);
    // zedi-dataset with the arguments, signing with the publisher's test key.
    ProcessResult RunDataSetTool(std::vector<std::string> arguments);

    // Runs the player for the frames, capturing each, with the options
    // given besides; the captured frames in order.
    std::vector<std::string> CaptureFrames(int frameCount, ProcessResult& run, std::vector<std::string> options = {});
    // Makes the bundle and returns the third of the four frames the player
    // draws of it, once the first have settled; not ok when the run failed.
    DecodedPNG SettledFrameOf(const nlohmann::json& description, ProcessResult& run, std::vector<std::string> options = {});

    std::string BundleFolder() const { return m_Folder.File("bundle"); }
    std::string DataFolder() const { return m_Folder.File("bundle/Data"); }

    TemporaryFolder m_Folder;
    bool m_WithoutPublisherKey = false;
};

// How long a scenario's program may run before it counts as hung: far beyond
// what any run takes on a loaded machine or under ThreadSanitizer, so that
// only a hang ever reaches it.
inline constexpr int kHungRunSeconds = 900;

// The plain colours the scenarios' cameras clear to and their materials show.
inline constexpr RGB kBlue{0, 0, 255};
inline constexpr RGB kRed{255, 0, 0};
inline constexpr RGB kGreen{0, 255, 0};
inline constexpr RGB kYellow{255, 255, 0};

// The pixel at fractions of the frame's width and of its height from the top.
inline RGB PixelAtFraction(const DecodedPNG& image, double xFraction, double yFractionFromTop)
{
    return PixelAt(image, static_cast<int>(xFraction * image.width), static_cast<int>(yFractionFromTop * image.height));
}

// One step of a probe script, which prints "<probe> begin <step>" before it
// and "<probe> end <step> <result>" after it: part of a message the step must
// have said between the two, and its result (either null when not checked).
struct ProbeStepExpectation
{
    const char* step;
    const char* said;
    const char* result;
};
void ExpectProbeSteps(const ProcessResult& run, const std::string& probe,
                      const std::vector<ProbeStepExpectation>& expectations);

// A script field's reference to mainData's object at the local ID.
nlohmann::json MainDataReference(int id);

// A flat colour, lit by nothing.
inline constexpr const char* kUnlitColourShader =
    "Shader \"Scenario/Colour\" { Properties { _Color (\"Colour\", Color) = (1, 1, 1, 1) } "
    "SubShader { Pass { Lighting Off SetTexture [_Dummy] { constantColor [_Color] combine constant } } } }";

// Appends a shader drawing the vertices' colours, unlit, with the pass's extra
// render state, and a material of it, at shaderID and materialID.
void AddVertexColourMaterial(nlohmann::json& objects, int shaderID, int materialID, const std::string& name,
                             const std::string& renderState = "");
// Appends the objects of a JSON array to another.
void AppendObjects(nlohmann::json& objects, const nlohmann::json& more);
// Sample frames a headless mix holds for a frame of a bundle with steady frames.
inline constexpr size_t kSteadyFrameSamples = 1600;
// A game object at local ID id with the components, which take the IDs after it.
nlohmann::json GameObjectWith(int id, const std::string& name, nlohmann::json components);
// Terrain heights row by row for a square grid of the resolution, rising along x from 0 to top.
nlohmann::json TerrainRampRows(int resolution, double top);
// The Terrain behaviour's script (local ID scriptID) and a game object "Terrain" (local IDs id
// to id + 3) with the behaviour, its fields as a new one has them but for the data it draws (none
// when dataInBehaviour is false) and the tree billboard distance, and a terrain collider on the data.
nlohmann::json TerrainObjects(int id, int scriptID, int terrainDataID, bool dataInBehaviour, double treeBillboardStart);
// A red 2 x 2 splat texture and a 16 x 16 alpha map that weighs it fully.
nlohmann::json RedSplatObjects(int textureID, int alphamapID);
// Lists the resources in the objects' ResourceManager: the name a script loads
// each by, with its local ID.
void SetResources(nlohmann::json& objects, const std::vector<std::pair<std::string, int>>& resources);
// A game object with a Transform (at the position, when one is given), a
// MeshFilter naming meshID and a MeshRenderer with the material reference;
// local IDs id to id + 3.
nlohmann::json MeshObject(int id, const std::string& name, int meshID, const nlohmann::json& material,
                          const nlohmann::json& position = nullptr);
