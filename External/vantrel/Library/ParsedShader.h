#pragma once

// The parse tree of one shader text: what the parser fills and the build of
// the runtime shader reads. It lives only until the runtime shader is built.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "External/vantrel/Library/CombinerWords.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Shaders/Language/ShaderTags.h"
#include "Runtime/Shaders/Language/ShaderValueTypes.h"

namespace Vantrel
{
class ShaderErrors;

// Which source channel feeds each binding target. Targets: 1 position,
// 2 colour, 3 normal, 4 generic texture coordinate, 5-12 texture coordinates
// 0-7, 13-28 generic attributes 0-15; slot 0 is never bound.
struct ParsedChannelBindings
{
    static constexpr int kTargetCount = 29;
    static constexpr int kFirstTexCoordTarget = 4;
    static constexpr int kFirstAttributeTarget = 13;

    int sourceForTarget[kTargetCount];
    uint32_t targetMask = 0;
    uint32_t sourceMask = 0;

    ParsedChannelBindings();

    // With validate set, a pair the targets cannot take is reported as an
    // error and not stored.
    bool Bind(int source, int target, bool validate, ShaderErrors* errors);
    void Merge(const ParsedChannelBindings& other);

    bool operator==(const ParsedChannelBindings&) const = default;
};

struct ParsedStateBlock
{
    std::string name;
    int depthFunction = kFuncLEqual;
    int alphaFunction = kFuncDisabled;
    FloatValue alphaReference;
    FloatValue shininess;
    int cullMode = kCullBack;
    bool depthWrite = true;
    bool lighting = false;
    bool alphaToMask = false;
    int blendSourceColor = kBlendOne;
    int blendDestinationColor = kBlendZero;
    int blendSourceAlpha = kBlendOne;
    int blendDestinationAlpha = kBlendZero;
    int blendOpColor = kBlendOpAdd;
    int blendOpAlpha = kBlendOpAdd;
    int colorMask = kColorWriteAll;
    VectorValue constantColor{0, 0, 0, 1};
    VectorValue diffuse{0, 0, 0, 1};
    VectorValue ambient{0, 0, 0, 1};
    VectorValue specular{0, 0, 0, 1};
    VectorValue emission{0, 0, 0, 1};
    bool separateSpecular = false;
    FloatValue fogStart;
    FloatValue fogEnd;
    FloatValue fogDensity;
    VectorValue fogColor;
    int fogMode = kFogModeGlobal;
    float offsetFactor = 0.0f;
    float offsetUnits = 0.0f;
    int colorMaterial = kColorMatDisabled;
    ParsedChannelBindings channels;
    ShaderTagMap tags;
    int lod = 0;
};

// The block every parse starts from: the field defaults, with fog read from
// the global fog properties so a script's global fog reaches every pass.
ParsedStateBlock MakeDefaultStateBlock();

struct TextureStage
{
    FastPropertyName texture;
    FastPropertyName matrix;
    unsigned colorCombiner = kDefaultColorCombiner;
    unsigned alphaCombiner = kDefaultAlphaCombiner;
    VectorValue constantColor{0, 0, 0, 0};
    bool constantColorSet = false;
};

struct ParsedVectorParam
{
    std::string name;
    int index = 0;
    int componentCount = 4;  // 1 for "Float", 4 for "Vector"
};

struct ParsedMatrixParam
{
    std::string name;
    int index = 0;
    int rowCount = 4;
};

struct ParsedTextureParam
{
    std::string name;
    int unit = 0;
    int dimension = kTexDim2D;
};

struct ParsedConstantBuffer
{
    std::string name;
    std::vector<ParsedMatrixParam> matrixParams;
    std::vector<ParsedVectorParam> vectorParams;
    int size = 0;
};

struct ParsedConstantBufferBinding
{
    std::string name;
    int index = 0;
};

struct ParsedSubProgram
{
    std::string source;
    ParsedChannelBindings channels;
    uint64_t keywordMask = 0;
    std::vector<ParsedVectorParam> vectorParams;
    std::vector<ParsedMatrixParam> matrixParams;
    std::vector<ParsedTextureParam> textureParams;
    std::vector<ParsedConstantBuffer> constantBuffers;
    std::vector<ParsedConstantBufferBinding> constantBufferBindings;

    ParsedSubProgram();
};

using ParsedProgram = std::vector<ParsedSubProgram>;

enum ParserPassType
{
    kParserPassNormal = 0,
    kParserPassUse = 1,
    kParserPassGrab = 2
};

class ParserBasePass
{
public:
    explicit ParserBasePass(ParserPassType type) : m_Type(type) {}
    virtual ~ParserBasePass() = default;

    ParserPassType GetType() const { return m_Type; }

private:
    ParserPassType m_Type;
};

class ParserPass : public ParserBasePass
{
public:
    ParserPass() : ParserBasePass(kParserPassNormal) {}

    ParsedStateBlock state;
    std::vector<TextureStage> stages;
    // Either list is absent when the pass names no program of that kind.
    std::unique_ptr<ParsedProgram> vertexProgram;
    std::unique_ptr<ParsedProgram> fragmentProgram;
};

class ParserUsePass : public ParserBasePass
{
public:
    explicit ParserUsePass(std::string reference) : ParserBasePass(kParserPassUse), reference(std::move(reference)) {}

    std::string reference;  // shader name, "/", pass name
};

class ParserGrabPass : public ParserBasePass
{
public:
    ParserGrabPass() : ParserBasePass(kParserPassGrab) {}

    std::string name;         // upper-cased
    std::string textureName;  // empty: the default grab texture
    ShaderTagMap tags;
};

struct ParsedSubShader
{
    std::vector<std::unique_ptr<ParserBasePass>> passes;
    ShaderTagMap tags;
    int lod = 0;
};

enum ParsedPropertyType
{
    kParsedPropertyColor = 0,
    kParsedPropertyVector = 1,
    kParsedPropertyFloat = 2,
    kParsedPropertyRange = 3,
    kParsedPropertyTexture = 4
};

struct ParsedTextureDefault
{
    std::string matrixName;
    std::string textureName;
    int dimension = kTexDimAny;
    int texGen = kTexGenDisabled;
};

struct ParsedPropertyEntry
{
    std::string name;
    std::string description;
    ParsedPropertyType type = kParsedPropertyColor;
    float values[4] = {0, 0, 0, 0};  // Range: value, minimum, maximum
    ParsedTextureDefault texture;
};

struct ParsedShader
{
    std::vector<ParsedPropertyEntry> properties;
    std::vector<std::unique_ptr<ParsedSubShader>> subShaders;
    std::string name;
    std::string fallbackName;
    std::vector<std::pair<std::string, std::string>> dependencies;
    bool fallbackOff = false;
};
}
