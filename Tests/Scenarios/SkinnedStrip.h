#pragma once

// A red two-bone strip 2 wide and 8 high standing on the origin, bones
// "Lower" and "Upper" at heights 0 and 4, seen by an orthographic camera
// showing heights -4 to 12; the strip's object carries the scenario's script.

#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/ScenarioFixture.h"

namespace SkinnedStrip
{
inline constexpr int kShaderID = 42;
inline constexpr int kMaterialID = 43;
inline constexpr int kStripMeshID = 50;
inline constexpr int kCameraObjectID = 1000;
inline constexpr int kStripObjectID = 1100;
inline constexpr int kLowerBoneID = 1110;
inline constexpr int kUpperBoneID = 1120;

// mainData gains the strip's mesh, shader and red material and the level.
inline void AddSkinnedStrip(nlohmann::json& mainData, int scriptID)
{
    mainData.push_back({{"id", kStripMeshID}, {"class", "Mesh"}, {"name", "Strip"}, {"shape", "skinnedStrip"}});
    mainData.push_back({{"id", kShaderID}, {"class", "Shader"}, {"script", kUnlitColourShader}});
    mainData.push_back({{"id", kMaterialID}, {"class", "Material"}, {"name", "Red"}, {"shader", kShaderID},
                        {"colors", {{"_Color", {1, 0, 0, 1}}}}});
    AppendObjects(mainData, nlohmann::json::array({
        {{"id", kCameraObjectID}, {"class", "GameObject"}, {"name", "Main Camera"},
         {"components", {kCameraObjectID + 1, kCameraObjectID + 2}}},
        {{"id", kCameraObjectID + 1}, {"class", "Transform"}, {"gameObject", kCameraObjectID},
         {"position", {0, 4, -10}}},
        {{"id", kCameraObjectID + 2}, {"class", "Camera"}, {"gameObject", kCameraObjectID}, {"clearFlags", 2},
         {"backgroundColor", {0, 0, 1, 1}}, {"orthographic", true}, {"orthographicSize", 8}},
        {{"id", kLowerBoneID}, {"class", "GameObject"}, {"name", "Lower"}, {"components", {kLowerBoneID + 1}}},
        {{"id", kLowerBoneID + 1}, {"class", "Transform"}, {"gameObject", kLowerBoneID}},
        {{"id", kUpperBoneID}, {"class", "GameObject"}, {"name", "Upper"}, {"components", {kUpperBoneID + 1}}},
        {{"id", kUpperBoneID + 1}, {"class", "Transform"}, {"gameObject", kUpperBoneID}, {"position", {0, 4, 0}}},
        {{"id", kStripObjectID}, {"class", "GameObject"}, {"name", "Strip"},
         {"components", {kStripObjectID + 1, kStripObjectID + 2, kStripObjectID + 3}}},
        {{"id", kStripObjectID + 1}, {"class", "Transform"}, {"gameObject", kStripObjectID}},
        {{"id", kStripObjectID + 2}, {"class", "SkinnedMeshRenderer"}, {"gameObject", kStripObjectID},
         {"materials", {kMaterialID}}, {"mesh", kStripMeshID}, {"quality", 2},
         {"bones", {kLowerBoneID + 1, kUpperBoneID + 1}}},
        {{"id", kStripObjectID + 3}, {"class", "MonoBehaviour"}, {"gameObject", kStripObjectID},
         {"script", {{"file", "mainData"}, {"id", scriptID}}}},
    }));
}

// The pixel of world point (x, y) in a frame of the strip's camera: 16 units over the height, 12 at the top.
inline RGB StripPixel(const DecodedPNG& image, float x, float y)
{
    const float unit = static_cast<float>(image.height) / 16.0f;
    return PixelAt(image, image.width / 2 + static_cast<int>(x * unit), static_cast<int>((12.0f - y) * unit));
}
} // namespace SkinnedStrip
