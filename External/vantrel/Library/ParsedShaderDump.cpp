#include "External/vantrel/Library/ParsedShaderDump.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "Runtime/Utilities/Word.h"

namespace Vantrel
{
namespace
{
const char* const kPropertyTypeNames[] = {"Color", "Vector", "Float", "Range", "Texture"};

std::string Number(float value)
{
    return FormatString("%g", value);
}

std::string Value(const FloatValue& value)
{
    return value.name.index != -1 ? FormatString("[%s]", value.name.GetName()) : Number(value.value);
}

std::string Vector(const VectorValue& vector)
{
    if (vector.name.index != -1)
        return FormatString("[%s]", vector.name.GetName());
    return "(" + Value(vector.components[0]) + " " + Value(vector.components[1]) + " " + Value(vector.components[2]) +
           " " + Value(vector.components[3]) + ")";
}

bool Same(const FloatValue& a, const FloatValue& b)
{
    return a.value == b.value && a.name == b.name;
}

bool Same(const VectorValue& a, const VectorValue& b)
{
    return a.name == b.name && std::equal(std::begin(a.components), std::end(a.components), std::begin(b.components),
                                          [](const FloatValue& x, const FloatValue& y) { return Same(x, y); });
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Tag names and values compare without case, so they are listed lower-cased
// and sorted, whatever spelling registered them first.
std::string Tags(const ShaderTagMap& tags)
{
    std::vector<std::string> pairs;
    for (const auto& [name, value] : tags)
        pairs.push_back(Lower(::GetShaderTagName(name)) + "=" + Lower(::GetShaderTagName(value)));
    std::sort(pairs.begin(), pairs.end());
    std::string text = "tags";
    for (const std::string& pair : pairs)
        text += " " + pair;
    return text;
}

class Dumper
{
public:
    std::string Run(const ParsedShader& shader)
    {
        Line(0, FormatString("shader \"%s\"", shader.name.c_str()));
        for (const ParsedPropertyEntry& property : shader.properties)
            Property(property);
        for (const auto& subShader : shader.subShaders)
            SubShader(*subShader);
        if (!shader.fallbackName.empty())
            Line(0, FormatString("fallback \"%s\"", shader.fallbackName.c_str()));
        if (shader.fallbackOff)
            Line(0, "fallback off");
        for (const auto& [name, shaderName] : shader.dependencies)
            Line(0, FormatString("dependency \"%s\" = \"%s\"", name.c_str(), shaderName.c_str()));
        return std::move(m_Text);
    }

private:
    void Line(int depth, const std::string& text)
    {
        m_Text.append(size_t(depth) * 2, ' ');
        m_Text += text;
        m_Text += '\n';
    }

    void Property(const ParsedPropertyEntry& property)
    {
        std::string text = FormatString("property %s \"%s\" %s", property.name.c_str(), property.description.c_str(),
                                        kPropertyTypeNames[property.type]);
        const float* v = property.values;
        switch (property.type)
        {
        case kParsedPropertyColor:
        case kParsedPropertyVector:
            text += " (" + Number(v[0]) + " " + Number(v[1]) + " " + Number(v[2]) + " " + Number(v[3]) + ")";
            break;
        case kParsedPropertyFloat: text += " " + Number(v[0]); break;
        case kParsedPropertyRange: text += " " + Number(v[0]) + " " + Number(v[1]) + " " + Number(v[2]); break;
        case kParsedPropertyTexture:
            text += FormatString(" \"%s\" dim %d texgen %d", property.texture.textureName.c_str(),
                                 property.texture.dimension, property.texture.texGen);
            if (!property.texture.matrixName.empty())
                text += " matrix " + property.texture.matrixName;
            break;
        }
        Line(0, text);
    }

    void SubShader(const ParsedSubShader& subShader)
    {
        std::string text = FormatString("subshader lod %d", subShader.lod);
        if (!subShader.tags.empty())
            text += " " + Tags(subShader.tags);
        Line(0, text);
        for (const auto& pass : subShader.passes)
        {
            switch (pass->GetType())
            {
            case kParserPassNormal: Pass(static_cast<const ParserPass&>(*pass)); break;
            case kParserPassUse:
                Line(1, FormatString("usepass \"%s\"", static_cast<const ParserUsePass&>(*pass).reference.c_str()));
                break;
            case kParserPassGrab:
            {
                const auto& grab = static_cast<const ParserGrabPass&>(*pass);
                std::string line = FormatString("grabpass \"%s\" \"%s\"", grab.name.c_str(), grab.textureName.c_str());
                if (!grab.tags.empty())
                    line += " " + Tags(grab.tags);
                Line(1, line);
                break;
            }
            }
        }
    }

    void Pass(const ParserPass& pass)
    {
        Line(1, "pass");
        State(pass.state);
        for (const TextureStage& stage : pass.stages)
        {
            std::string text = FormatString("stage [%s] color 0x%08X alpha 0x%08X", stage.texture.GetName(),
                                            stage.colorCombiner, stage.alphaCombiner);
            if (stage.matrix.index != -1)
                text += FormatString(" matrix [%s]", stage.matrix.GetName());
            if (stage.constantColorSet)
                text += " constant " + Vector(stage.constantColor);
            Line(2, text);
        }
        Program("vp", pass.vertexProgram.get());
        Program("fp", pass.fragmentProgram.get());
    }

    void Field(const char* name, const std::string& value) { Line(2, std::string(name) + " " + value); }

    void State(const ParsedStateBlock& s)
    {
        const ParsedStateBlock d = MakeDefaultStateBlock();
        if (s.name != d.name)
            Field("name", "\"" + s.name + "\"");
        if (s.lod != d.lod)
            Field("lod", FormatInt(s.lod));
        if (s.depthFunction != d.depthFunction)
            Field("ztest", FormatInt(s.depthFunction));
        if (s.depthWrite != d.depthWrite)
            Field("zwrite", FormatInt(s.depthWrite));
        if (s.alphaFunction != d.alphaFunction || !Same(s.alphaReference, d.alphaReference))
            Field("alphatest", FormatInt(s.alphaFunction) + " " + Value(s.alphaReference));
        if (s.cullMode != d.cullMode)
            Field("cull", FormatInt(s.cullMode));
        if (s.lighting != d.lighting)
            Field("lighting", FormatInt(s.lighting));
        if (s.separateSpecular != d.separateSpecular)
            Field("separatespecular", FormatInt(s.separateSpecular));
        if (s.alphaToMask != d.alphaToMask)
            Field("alphatomask", FormatInt(s.alphaToMask));
        if (s.blendSourceColor != d.blendSourceColor || s.blendDestinationColor != d.blendDestinationColor ||
            s.blendSourceAlpha != d.blendSourceAlpha || s.blendDestinationAlpha != d.blendDestinationAlpha)
            Field("blend", FormatString("%d %d %d %d", s.blendSourceColor, s.blendDestinationColor,
                                        s.blendSourceAlpha, s.blendDestinationAlpha));
        if (s.blendOpColor != d.blendOpColor || s.blendOpAlpha != d.blendOpAlpha)
            Field("blendop", FormatString("%d %d", s.blendOpColor, s.blendOpAlpha));
        if (s.colorMask != d.colorMask)
            Field("colormask", FormatInt(s.colorMask));
        if (s.colorMaterial != d.colorMaterial)
            Field("colormaterial", FormatInt(s.colorMaterial));
        if (s.offsetFactor != d.offsetFactor || s.offsetUnits != d.offsetUnits)
            Field("offset", Number(s.offsetFactor) + " " + Number(s.offsetUnits));
        const std::pair<const char*, const VectorValue ParsedStateBlock::*> vectors[] = {
            {"color", &ParsedStateBlock::constantColor}, {"diffuse", &ParsedStateBlock::diffuse},
            {"ambient", &ParsedStateBlock::ambient},     {"specular", &ParsedStateBlock::specular},
            {"emission", &ParsedStateBlock::emission},   {"fogcolor", &ParsedStateBlock::fogColor}};
        for (const auto& [name, field] : vectors)
            if (!Same(s.*field, d.*field))
                Field(name, Vector(s.*field));
        const std::pair<const char*, const FloatValue ParsedStateBlock::*> values[] = {
            {"shininess", &ParsedStateBlock::shininess},
            {"fogstart", &ParsedStateBlock::fogStart},
            {"fogend", &ParsedStateBlock::fogEnd},
            {"fogdensity", &ParsedStateBlock::fogDensity}};
        for (const auto& [name, field] : values)
            if (!Same(s.*field, d.*field))
                Field(name, Value(s.*field));
        if (s.fogMode != d.fogMode)
            Field("fogmode", FormatInt(s.fogMode));
        Bindings(2, s.channels);
        if (!s.tags.empty())
            Line(2, Tags(s.tags));
    }

    void Bindings(int depth, const ParsedChannelBindings& channels)
    {
        for (int target = 0; target < ParsedChannelBindings::kTargetCount; ++target)
            if (channels.targetMask & (1u << target))
                Line(depth, FormatString("bind %d %d", channels.sourceForTarget[target], target));
    }

    void Parameters(int depth, const std::vector<ParsedVectorParam>& vectors,
                    const std::vector<ParsedMatrixParam>& matrices)
    {
        for (const ParsedVectorParam& param : vectors)
            Line(depth, FormatString("vector %s %d %d", param.name.c_str(), param.index, param.componentCount));
        for (const ParsedMatrixParam& param : matrices)
            Line(depth, FormatString("matrix %s %d %d", param.name.c_str(), param.index, param.rowCount));
    }

    void Program(const char* kind, const ParsedProgram* program)
    {
        if (!program)
            return;
        Line(2, kind);
        for (const ParsedSubProgram& sub : *program)
        {
            Line(3, FormatString("subprogram keywords 0x%llX", static_cast<unsigned long long>(sub.keywordMask)));
            Line(4, FormatString("source \"%s\"", sub.source.c_str()));
            Bindings(4, sub.channels);
            Parameters(4, sub.vectorParams, sub.matrixParams);
            for (const ParsedTextureParam& param : sub.textureParams)
                Line(4, FormatString("texture %s %d %d", param.name.c_str(), param.unit, param.dimension));
            for (const ParsedConstantBuffer& buffer : sub.constantBuffers)
            {
                Line(4, FormatString("cbuffer \"%s\" %d", buffer.name.c_str(), buffer.size));
                Parameters(5, buffer.vectorParams, buffer.matrixParams);
            }
            for (const ParsedConstantBufferBinding& binding : sub.constantBufferBindings)
                Line(4, FormatString("bindcb \"%s\" %d", binding.name.c_str(), binding.index));
        }
    }

    std::string m_Text;
};
}

std::string DumpParsedShader(const ParsedShader& shader)
{
    return Dumper().Run(shader);
}
}
