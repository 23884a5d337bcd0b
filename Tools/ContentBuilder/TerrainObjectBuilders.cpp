#include "Tools/ContentBuilder/TerrainObjectBuilders.h"

#include <algorithm>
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

bool ReadDetailPrototype(const nlohmann::json& entry, ContentBuildContext& context, DetailPrototype& prototype,
                         std::string& error)
{
    bool useMesh = false;
    int64_t mode = prototype.renderMode;
    if (!entry.is_object() || !ReadReference(entry, "texture", context, prototype.prototypeTexture, error) ||
        !ReadReference(entry, "prototype", context, prototype.prototype, error) ||
        !ReadOptionalBool(entry, "usePrototypeMesh", useMesh, error) || !ReadOptionalInt(entry, "renderMode", mode, error) ||
        !ReadOptionalFloat(entry, "minWidth", prototype.minWidth, error) ||
        !ReadOptionalFloat(entry, "maxWidth", prototype.maxWidth, error) ||
        !ReadOptionalFloat(entry, "minHeight", prototype.minHeight, error) ||
        !ReadOptionalFloat(entry, "maxHeight", prototype.maxHeight, error) ||
        !ReadOptionalFloat(entry, "noiseSpread", prototype.noiseSpread, error) ||
        !ReadOptionalFloats(entry, "healthyColor", &prototype.healthyColor.r, 4, error) ||
        !ReadOptionalFloats(entry, "dryColor", &prototype.dryColor.r, 4, error))
        return error.empty() ? Fail("a detail prototype must be an object", error) : false;
    if (mode < kDetailBillboard || mode > kDetailMeshGrass)
        return Fail("a detail prototype's \"renderMode\" must be 0, 1 or 2", error);
    prototype.renderMode = static_cast<int>(mode);
    prototype.usePrototypeMesh = useMesh ? 1 : 0;
    return true;
}

// "details": {"resolution", "resolutionPerPatch", "prototypes": [...], "layers": [{"prototype", "rows"}],
// "wavingGrassStrength", "wavingGrassAmount", "wavingGrassSpeed", "wavingGrassTint"}.
bool ReadDetails(const nlohmann::json& description, ContentBuildContext& context, DetailDatabase& details,
                 std::string& error)
{
    if (!description.contains("details"))
        return true;
    const nlohmann::json& entry = description["details"];
    int64_t resolution = 0, perPatch = 8;
    float strength = details.GetWavingGrassStrength(), amount = details.GetWavingGrassAmount();
    float speed = details.GetWavingGrassSpeed();
    ColorRGBAf tint = details.GetWavingGrassTint();
    if (!entry.is_object() || !ReadOptionalInt(entry, "resolution", resolution, error) ||
        !ReadOptionalInt(entry, "resolutionPerPatch", perPatch, error) ||
        !ReadOptionalFloat(entry, "wavingGrassStrength", strength, error) ||
        !ReadOptionalFloat(entry, "wavingGrassAmount", amount, error) ||
        !ReadOptionalFloat(entry, "wavingGrassSpeed", speed, error) ||
        !ReadOptionalFloats(entry, "wavingGrassTint", &tint.r, 4, error))
        return error.empty() ? Fail("\"details\" must be an object", error) : false;
    details.SetWavingGrassStrength(strength);
    details.SetWavingGrassAmount(amount);
    details.SetWavingGrassSpeed(speed);
    details.SetWavingGrassTint(tint);
    details.SetDetailResolution(static_cast<int>(resolution), static_cast<int>(perPatch));
    std::vector<DetailPrototype>& prototypes = details.GetDetailPrototypesForEditing();
    if (entry.contains("prototypes"))
    {
        if (!entry["prototypes"].is_array() || entry["prototypes"].size() > DetailDatabase::kMaxDetailPrototypes)
            return Fail("\"details\" \"prototypes\" must be an array of at most 256", error);
        for (const nlohmann::json& prototype : entry["prototypes"])
        {
            prototypes.emplace_back();
            if (!ReadDetailPrototype(prototype, context, prototypes.back(), error))
                return false;
        }
    }
    // Grass textures alone are known here; with them all, loading packs the atlas off the main thread.
    const bool allTextures = !prototypes.empty() && std::all_of(prototypes.begin(), prototypes.end(), [](const DetailPrototype& p) {
        return p.usePrototypeMesh == 0 && p.prototypeTexture.GetInstanceID() != 0;
    });
    if (allTextures)
        for (const DetailPrototype& prototype : prototypes)
            details.GetPreloadTextureAtlasDataForEditing().push_back(prototype.prototypeTexture);
    if (!entry.contains("layers"))
        return true;
    if (!entry["layers"].is_array())
        return Fail("\"details\" \"layers\" must be an array", error);
    const int side = details.GetPatchCount() * details.GetPatchSamples();
    for (const nlohmann::json& layer : entry["layers"])
    {
        int64_t index = -1;
        std::vector<std::vector<float>> rows;
        if (!layer.is_object() || !ReadOptionalInt(layer, "prototype", index, error) ||
            !ReadNumberRows(layer, "rows", static_cast<size_t>(side), rows, error))
            return error.empty() ? Fail("a detail layer must be an object", error) : false;
        if (index < 0 || index >= static_cast<int64_t>(prototypes.size()) || rows.size() != static_cast<size_t>(side))
            return Fail("a detail layer names a listed prototype and holds one row of counts per detail sample", error);
        std::vector<int> counts;
        for (const std::vector<float>& row : rows)
            for (float count : row)
                counts.push_back(static_cast<int>(count));
        details.SetLayer(0, 0, side, side, static_cast<int>(index), counts.data());
    }
    return true;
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
    return ReadSplats(description, context, splats, error) && ReadTrees(description, context, terrain, error) &&
           ReadDetails(description, context, terrain.GetDetailDatabase(), error);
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
void ReferTerrainShadersByName(nlohmann::json& description, const std::string& mapperFile,
                               const std::vector<TerrainShaderSource>& shaders)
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
            for (size_t i = 0; i < shaders.size(); ++i)
                if (object["shader"] == shaders[i].shaderName)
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
    std::vector<TerrainShaderSource> shaders(kTerrainShaderSources, kTerrainShaderSources + kTerrainShaderSourceCount);
    shaders.insert(shaders.end(), kDetailShaderSources, kDetailShaderSources + kDetailShaderSourceCount);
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
            for (size_t i = 0; i < shaders.size(); ++i)
                object["shaders"].push_back({kFirstTerrainShaderID + static_cast<int>(i), shaders[i].shaderName});
            // Only now: adding to the file's objects moves the mapper the loop holds.
            for (size_t i = 0; i < shaders.size(); ++i)
                file["objects"].push_back({{"id", kFirstTerrainShaderID + static_cast<int>(i)},
                                           {"class", "Shader"},
                                           {"script", shaders[i].text}});
            ReferTerrainShadersByName(extended, file.value("path", ""), shaders);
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
