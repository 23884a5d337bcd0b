#include "Tools/ContentBuilder/TerrainObjectBuilders.h"

#include <vector>

#include "Runtime/Terrain/PerlinNoise.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/WindZone.h"
#include "Tools/ContentBuilder/ContentBuilder.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"

namespace
{
// Local IDs of the splat shaders in the file that holds the shader name map.
constexpr int kFirstTerrainShaderID = 990001;

bool Fail(const char* message, std::string& error)
{
    error = message;
    return false;
}

// {"perlin": {"frequency", "amplitude", "base", "offset": [x, z]}}: base + amplitude * noise, per sample.
bool GeneratePerlinHeights(const nlohmann::json& perlin, Heightmap& map, std::string& error)
{
    float frequency = 0.1f, amplitude = 1.0f, base = 0.0f, offset[2] = {0, 0};
    if (!perlin.is_object() || !ReadOptionalFloat(perlin, "frequency", frequency, error) ||
        !ReadOptionalFloat(perlin, "amplitude", amplitude, error) || !ReadOptionalFloat(perlin, "base", base, error) ||
        !ReadOptionalFloats(perlin, "offset", offset, 2, error))
        return error.empty() ? Fail("\"perlin\" must be an object", error) : false;
    const int width = map.GetWidth(), height = map.GetHeight();
    std::vector<float> heights(static_cast<size_t>(width) * height);
    for (int z = 0; z < height; ++z)
        for (int x = 0; x < width; ++x)
            heights[static_cast<size_t>(z) * width + x] =
                base + amplitude * PerlinNoise::Noise01(offset[0] + x * frequency, offset[1] + z * frequency);
    map.SetHeights(0, 0, width, height, heights.data(), false);
    return true;
}

// "rows": one row per z, each with one normalised height per x.
bool ReadHeightRows(const nlohmann::json& description, Heightmap& map, std::string& error)
{
    std::vector<std::vector<float>> rows;
    if (!ReadNumberRows(description, "rows", static_cast<size_t>(map.GetWidth()), rows, error))
        return false;
    if (rows.size() != static_cast<size_t>(map.GetHeight()))
        return Fail("\"heights\" \"rows\" must hold one row per sample along z", error);
    std::vector<float> heights;
    for (const std::vector<float>& row : rows)
        heights.insert(heights.end(), row.begin(), row.end());
    map.SetHeights(0, 0, map.GetWidth(), map.GetHeight(), heights.data(), false);
    return true;
}

bool ReadSplats(const nlohmann::json& description, ContentBuildContext& context, SplatDatabase& splats,
                std::string& error)
{
    if (!description.contains("splats"))
        return true;
    if (!description["splats"].is_array())
        return Fail("\"splats\" must be an array", error);
    for (const nlohmann::json& entry : description["splats"])
    {
        SplatPrototype splat;
        if (!entry.is_object() || !ReadReference(entry, "texture", context, splat.texture, error) ||
            !ReadOptionalFloats(entry, "tileSize", &splat.tileSize.x, 2, error) ||
            !ReadOptionalFloats(entry, "tileOffset", &splat.tileOffset.x, 2, error))
            return error.empty() ? Fail("a splat must be an object", error) : false;
        splats.GetSplatPrototypes().push_back(splat);
    }
    return ReadReferences(description, "alphamaps", context, splats.GetAlphaTexturesForEditing(), error);
}

// "color" and "lightmapColor" as four bytes, white when left out.
bool ReadColorBytes(const nlohmann::json& description, const char* key, ColorRGBA32& color, std::string& error)
{
    float bytes[4] = {255, 255, 255, 255};
    if (!ReadOptionalFloats(description, key, bytes, 4, error))
        return false;
    color = ColorRGBA32(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]), static_cast<uint8_t>(bytes[2]),
                        static_cast<uint8_t>(bytes[3]));
    return true;
}

// "trees": {"prototypes": [{"prefab", "bendFactor"}], "instances": [{"position": [x, z] (on the surface) or
// [x, y, z], "widthScale", "heightScale", "color", "lightmapColor", "prototype"}]}, positions normalised.
bool ReadTrees(const nlohmann::json& description, ContentBuildContext& context, TerrainData& terrain, std::string& error)
{
    if (!description.contains("trees"))
        return true;
    const nlohmann::json& trees = description["trees"];
    if (!trees.is_object())
        return Fail("\"trees\" must be an object", error);
    TreeDatabase& database = terrain.GetTreeDatabase();
    for (const nlohmann::json& entry : trees.value("prototypes", nlohmann::json::array()))
    {
        TreePrototype prototype;
        if (!entry.is_object() || !ReadReference(entry, "prefab", context, prototype.prefab, error) ||
            !ReadOptionalFloat(entry, "bendFactor", prototype.bendFactor, error))
            return error.empty() ? Fail("a tree prototype must be an object", error) : false;
        database.GetTreePrototypes().push_back(prototype);
    }
    const Heightmap& map = terrain.GetHeightmap();
    for (const nlohmann::json& entry : trees.value("instances", nlohmann::json::array()))
    {
        TreeInstance tree = {};
        tree.widthScale = tree.heightScale = 1.0f;
        int64_t prototype = 0;
        float position[3] = {0, 0, 0};
        const bool onSurface = entry.is_object() && entry.contains("position") && entry["position"].size() == 2;
        if (!entry.is_object() || !ReadOptionalFloats(entry, "position", position, onSurface ? 2 : 3, error) ||
            !ReadOptionalFloat(entry, "widthScale", tree.widthScale, error) ||
            !ReadOptionalFloat(entry, "heightScale", tree.heightScale, error) ||
            !ReadColorBytes(entry, "color", tree.color, error) ||
            !ReadColorBytes(entry, "lightmapColor", tree.lightmapColor, error) ||
            !ReadOptionalInt(entry, "prototype", prototype, error))
            return error.empty() ? Fail("a tree instance must be an object", error) : false;
        if (prototype < 0 || prototype >= static_cast<int64_t>(database.GetTreePrototypes().size()))
            return Fail("a tree instance's \"prototype\" must index the tree prototypes", error);
        tree.index = static_cast<int32_t>(prototype);
        tree.position = onSurface ? Vector3f(position[0], 0, position[1]) : Vector3f(position[0], position[1], position[2]);
        if (onSurface && map.GetScale().y != 0.0f)
            tree.position.y = map.GetInterpolatedHeight(position[0], position[1]) / map.GetScale().y;
        database.GetInstances().push_back(tree);
    }
    database.ValidateTrees();
    return true;
}

bool BuildTerrainData(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                      std::string& error)
{
    auto& terrain = static_cast<TerrainData&>(object);
    std::string name;
    int64_t resolution = 33, alphamapResolution = 512, basemapResolution = 512;
    float size[3] = {32, 32, 32};
    if (!ReadOptionalString(description, "name", name, error) ||
        !ReadOptionalInt(description, "resolution", resolution, error) ||
        !ReadOptionalFloats(description, "size", size, 3, error) ||
        !ReadOptionalInt(description, "alphamapResolution", alphamapResolution, error) ||
        !ReadOptionalInt(description, "baseMapResolution", basemapResolution, error))
        return false;
    terrain.SetName(name);
    Heightmap& map = terrain.GetHeightmap();
    map.SetResolution(static_cast<int>(resolution));
    if (map.GetWidth() != resolution)
        return Fail("\"resolution\" must be a supported heightmap resolution (16 x 2^n + 1)", error);
    map.SetSize(Vector3f(size[0], size[1], size[2]));
    if (description.contains("heights"))
    {
        const nlohmann::json& heights = description["heights"];
        if (heights.is_object() && heights.contains("perlin"))
        {
            if (!GeneratePerlinHeights(heights["perlin"], map, error))
                return false;
        }
        else if (!heights.is_object() || !ReadHeightRows(heights, map, error))
            return error.empty() ? Fail("\"heights\" must hold \"perlin\" or \"rows\"", error) : false;
    }
    SplatDatabase& splats = terrain.GetSplatDatabase();
    splats.SetStoredResolutions(static_cast<int>(alphamapResolution), static_cast<int>(basemapResolution));
    if (!splats.HasValidResolutions())
        return Fail("alpha-map and base-map resolutions must be 16 to 2048", error);
    return ReadSplats(description, context, splats, error) && ReadTrees(description, context, terrain, error);
}

bool BuildTerrainCollider(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                          std::string& error)
{
    PPtr<TerrainData> terrain;
    bool createTreeColliders = true;
    if (!ReadReference(description, "terrainData", context, terrain, error) ||
        !ReadOptionalBool(description, "createTreeColliders", createTreeColliders, error))
        return false;
    auto& collider = static_cast<TerrainCollider&>(object);
    collider.SetStoredTerrainData(terrain);
    collider.SetCreateTreeColliders(createTreeColliders);
    return true;
}

bool BuildWindZone(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    auto& zone = static_cast<WindZone&>(object);
    return ApplyInt(description, "mode", zone, &WindZone::SetMode, error) &&
           ApplyFloat(description, "radius", zone, &WindZone::SetRadius, error) &&
           ApplyFloat(description, "windMain", zone, &WindZone::SetWindMain, error) &&
           ApplyFloat(description, "windTurbulence", zone, &WindZone::SetWindTurbulence, error) &&
           ApplyFloat(description, "windPulseMagnitude", zone, &WindZone::SetWindPulseMagnitude, error) &&
           ApplyFloat(description, "windPulseFrequency", zone, &WindZone::SetWindPulseFrequency, error);
}

bool HoldsTerrainData(const nlohmann::json& file)
{
    if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array())
        return false;
    for (const nlohmann::json& object : file["objects"])
        if (object.is_object() && object.value("class", "") == "TerrainData")
            return true;
    return false;
}

// Materials whose "shader" is the name of a terrain shader refer to it in the file holding the map.
void ReferTerrainShadersByName(nlohmann::json& description, const std::string& mapperFile)
{
    for (nlohmann::json& file : description["files"])
    {
        if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array())
            continue;
        for (nlohmann::json& object : file["objects"])
        {
            if (!object.is_object() || object.value("class", "") != "Material" || !object.contains("shader") ||
                !object["shader"].is_string())
                continue;
            for (size_t i = 0; i < kTerrainShaderSourceCount; ++i)
                if (object["shader"] == kTerrainShaderSources[i].shaderName)
                    object["shader"] = {{"file", mapperFile}, {"id", kFirstTerrainShaderID + static_cast<int>(i)}};
        }
    }
}

// The terrain shaders join the file holding the shader name map, which lists them by name.
nlohmann::json AddTerrainShaders(const nlohmann::json& description)
{
    if (!description.is_object() || !description.contains("files") || !description["files"].is_array())
        return description;
    bool anyTerrain = false;
    for (const nlohmann::json& file : description["files"])
        anyTerrain = anyTerrain || HoldsTerrainData(file);
    if (!anyTerrain)
        return description;
    nlohmann::json extended = description;
    for (nlohmann::json& file : extended["files"])
    {
        if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array())
            continue;
        for (nlohmann::json& object : file["objects"])
        {
            if (!object.is_object() || object.value("class", "") != "ScriptMapper")
                continue;
            if (!object.contains("shaders"))
                object["shaders"] = nlohmann::json::array();
            for (size_t i = 0; i < kTerrainShaderSourceCount; ++i)
                object["shaders"].push_back(
                    {kFirstTerrainShaderID + static_cast<int>(i), kTerrainShaderSources[i].shaderName});
            // Only now: adding to the file's objects moves the mapper the loop holds.
            for (size_t i = 0; i < kTerrainShaderSourceCount; ++i)
                file["objects"].push_back({{"id", kFirstTerrainShaderID + static_cast<int>(i)},
                                           {"class", "Shader"},
                                           {"script", kTerrainShaderSources[i].text}});
            ReferTerrainShadersByName(extended, file.value("path", ""));
            return extended;
        }
    }
    return extended;
}
}

void RegisterTerrainObjectBuilders()
{
    RegisterObjectBuilder(TerrainData::kClassID, &BuildTerrainData);
    RegisterObjectBuilder(TerrainCollider::kClassID, &BuildTerrainCollider);
    RegisterObjectBuilder(WindZone::kClassID, &BuildWindZone);
    RegisterDescriptionExtension(&AddTerrainShaders);
}
