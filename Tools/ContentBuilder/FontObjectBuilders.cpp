#include "Tools/ContentBuilder/FontObjectBuilders.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Utilities/Word.h"
#include "Tools/ContentBuilder/ContentBuilder.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"
#include "Tools/FontBaker/FontBaker.h"

namespace
{
const char kBuiltinFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kBuiltinFontPixels = 16;

bool Fail(const std::string& message, std::string& error)
{
    error = message;
    return false;
}

bool ReadOptionalNumber(const nlohmann::json& description, const char* key, float& value, std::string& error)
{
    if (!description.contains(key))
        return true;
    if (!description[key].is_number())
        return Fail(std::string("\"") + key + "\" must be a number", error);
    value = description[key].get<float>();
    return true;
}

// A dynamic font: "convertCase" -2, the face's "fontNames" and the font file it carries ("fontDataFile").
bool ReadDynamicFontParts(const nlohmann::json& description, Font& font, std::string& error)
{
    int64_t convertCase = font.GetConvertCase();
    std::string dataFile;
    if (!ReadOptionalInt(description, "convertCase", convertCase, error) ||
        !ReadOptionalString(description, "fontDataFile", dataFile, error))
        return false;
    font.SetConvertCase(static_cast<int>(convertCase));
    if (description.contains("fontNames"))
    {
        if (!description["fontNames"].is_array())
            return Fail("\"fontNames\" must be an array of strings", error);
        font.GetFontNames().clear();
        for (const nlohmann::json& name : description["fontNames"])
        {
            if (!name.is_string())
                return Fail("\"fontNames\" must be an array of strings", error);
            font.GetFontNames().push_back(name.get<std::string>());
        }
    }
    if (dataFile.empty())
        return true;
    std::ifstream file(dataFile, std::ios::binary);
    if (!file)
        return Fail("cannot read font file '" + dataFile + "'", error);
    font.GetFontData().assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

bool BuildFont(const nlohmann::json& description, Object& object, ContentBuildContext& context, std::string& error)
{
    auto& font = static_cast<Font&>(object);
    bool grid = font.IsGridFont();
    int64_t startOffset = font.GetAsciiStartOffset();
    int64_t fontSize = font.GetFontSize();
    float lineSpacing = font.GetLineSpacing();
    float ascent = font.GetAscent();
    float kerning = font.GetKerning();
    std::vector<std::vector<float>> characters;
    std::vector<std::vector<float>> pairs;
    if (!ReadOptionalBool(description, "gridFont", grid, error) ||
        !ReadOptionalInt(description, "asciiStartOffset", startOffset, error) ||
        !ReadOptionalInt(description, "fontSize", fontSize, error) ||
        !ReadOptionalNumber(description, "lineSpacing", lineSpacing, error) ||
        !ReadOptionalNumber(description, "ascent", ascent, error) ||
        !ReadOptionalNumber(description, "kerning", kerning, error) ||
        !ReadNumberRows(description, "characters", 10, characters, error) ||
        !ReadNumberRows(description, "kerningPairs", 3, pairs, error) || !ReadDynamicFontParts(description, font, error))
        return false;
    int textureID = font.GetTexturePPtr().GetInstanceID();
    int materialID = font.GetMaterialPPtr().GetInstanceID();
    if ((description.contains("texture") && !context.ResolveReference(description["texture"], textureID, error)) ||
        (description.contains("material") && !context.ResolveReference(description["material"], materialID, error)))
        return false;
    font.SetTexturePPtr(PPtr<Texture>(textureID));
    font.SetMaterialPPtr(PPtr<Zorvo::Material>(materialID));
    font.SetGridFont(grid);
    font.SetAsciiStartOffset(static_cast<int>(startOffset));
    font.SetFontSize(static_cast<int>(fontSize));
    font.SetLineSpacingValue(lineSpacing);
    font.SetAscent(ascent);
    font.SetKerning(kerning);
    for (const std::vector<float>& row : characters)
    {
        CharacterInfo& info = font.GetCharacterRects().emplace_back();
        info.index = static_cast<int>(row[0]);
        info.uv = Rectf(row[1], row[2], row[3], row[4]);
        info.vert = Rectf(row[5], row[6], row[7], row[8]);
        info.width = row[9];
    }
    Font::KerningValues values;
    for (const std::vector<float>& row : pairs)
        values.push_back({{static_cast<uint16_t>(row[0]), static_cast<uint16_t>(row[1])}, row[2]});
    font.SetKerningValues(values);
    return true;
}

// The baked atlas as an Alpha8 texture, its material and the font's table,
// in texture coordinates with row 0 of the atlas at v = 0.
bool BuiltinFontObjects(nlohmann::json& objects, std::string& error)
{
    BakedFont baked;
    if (!BakeFont(kBuiltinFontFile, kBuiltinFontPixels, DefaultBakedCharacters(), baked, error))
        return false;
    const int textureID = GetBuiltinResourceLocalID("Texture2D", "Arial.ttf");
    const int materialID = GetBuiltinResourceLocalID("Material", "Arial.ttf");
    objects.push_back({{"id", textureID}, {"class", "Texture2D"}, {"name", "Font Texture"}, {"width", baked.width},
                       {"height", baked.height}, {"format", "Alpha8"}, {"pixels", baked.coverage}});
    objects.push_back({{"id", materialID}, {"class", "Material"}, {"name", "Font Material"},
                       {"shader", {{"builtin", "Font.shader"}}},
                       {"textures", {{"_MainTex", {{"texture", textureID}}}}}});
    const auto width = static_cast<float>(baked.width);
    const auto height = static_cast<float>(baked.height);
    nlohmann::json characters = nlohmann::json::array();
    for (const BakedGlyph& glyph : baked.glyphs)
        characters.push_back({glyph.code, static_cast<float>(glyph.x) / width,
                              static_cast<float>(glyph.y + glyph.height) / height,
                              static_cast<float>(glyph.width) / width, -static_cast<float>(glyph.height) / height,
                              glyph.left, glyph.top, static_cast<float>(glyph.width),
                              -static_cast<float>(glyph.height), glyph.advance});
    nlohmann::json pairs = nlohmann::json::array();
    for (const BakedKerning& pair : baked.kerning)
        pairs.push_back({pair.first, pair.second, pair.value});
    objects.push_back({{"id", GetBuiltinResourceLocalID("Font", "Arial.ttf")}, {"class", "Font"}, {"name", "Arial"},
                       {"gridFont", false}, {"fontSize", kBuiltinFontPixels}, {"lineSpacing", baked.lineSpacing},
                       {"ascent", baked.ascent}, {"texture", textureID}, {"material", materialID},
                       {"characters", characters}, {"kerningPairs", pairs}});
    return true;
}
} // namespace

void RegisterFontObjectBuilders()
{
    RegisterObjectBuilder(Font::kClassID, &BuildFont);
    RegisterDescriptionExtension(&AddBuiltinFont);
}

nlohmann::json AddBuiltinFont(const nlohmann::json& description)
{
    nlohmann::json extended = description;
    nlohmann::json* objects = BuiltinResourceObjects(extended);
    if (objects == nullptr || HasObjectWithID(*objects, GetBuiltinResourceLocalID("Font", "Arial.ttf")))
        return description;
    std::string error;
    if (BuiltinFontObjects(*objects, error))
        return extended;
    std::fprintf(stderr, "zorvo-content: the built-in font is left out: %s\n", error.c_str());
    return description;
}
