#include "External/vantrel/Library/ShaderParser.h"

// Sections: the parse state shared with the scanner; the recursive-descent
// parser (shader, properties, categories and sub-shaders, passes, state
// commands, texture stages and combiners, programs); the driver.

#include <algorithm>
#include <cctype>
#include <deque>
#include <memory>

#include "External/vantrel/Library/ShaderLexer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Shaders/Language/ShaderKeywords.h"
#include "Runtime/Utilities/Word.h"

namespace Vantrel
{
namespace
{
struct ParseState
{
    ParsedShader* shader = nullptr;
    ShaderErrors* errors = nullptr;
    std::deque<ParsedStateBlock> states;
    std::unique_ptr<ParsedProgram> pendingVertexProgram;
    std::unique_ptr<ParsedProgram> pendingFragmentProgram;
    int rendererType = 0;
    std::string currentShaderName;
};

ParseState& GetParseState()
{
    static ParseState state;
    return state;
}

ParsedStateBlock& TopState()
{
    return GetParseState().states.back();
}

std::string ToUpper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

// Recursive descent over one token of lookahead. Every rule returns false
// once a syntax error has been reported; nothing is parsed after it.
class Parser
{
public:
    int Run()
    {
        Advance();
        if (!ParseShader())
            return m_Result;
        return kShaderParseOK;
    }

private:
    void Advance()
    {
        m_Token = NextShaderToken();
        m_Value = GetShaderTokenValue();
    }

    bool Fail()
    {
        if (m_Result == kShaderParseOK)
        {
            m_Result = kShaderParseSyntaxError;
            ReportShaderParseError("syntax error");
        }
        return false;
    }

    bool Expect(int token)
    {
        if (m_Token != token)
            return Fail();
        Advance();
        return true;
    }

    // Takes a token carrying a value, copying the value out first.
    bool Take(int token, ShaderTokenValue& out)
    {
        if (m_Token != token)
            return Fail();
        out = std::move(m_Value);
        Advance();
        return true;
    }

    bool TakeText(int token, std::string& out)
    {
        ShaderTokenValue value;
        if (!Take(token, value))
            return false;
        out = std::move(value.text);
        return true;
    }

    bool TakeInt(int token, int& out)
    {
        ShaderTokenValue value;
        if (!Take(token, value))
            return false;
        out = value.integer;
        return true;
    }

    bool TakeNumber(float& out)
    {
        ShaderTokenValue value;
        if (!Take(kTokenNumber, value))
            return false;
        out = value.number;
        return true;
    }

    // Indices, units, sizes and LODs are whole numbers.
    bool TakeWholeNumber(int& out)
    {
        float number = 0;
        if (!TakeNumber(number))
            return false;
        out = int(std::clamp(number, -2147483648.0f, 2147483520.0f));
        return true;
    }

    bool TakeOnOff(bool& out)
    {
        if (m_Token != kTokenOn && m_Token != kTokenOff)
            return Fail();
        out = m_Token == kTokenOn;
        Advance();
        return true;
    }

    bool ParseShader();
    bool ParseShaderItems();
    bool ParseProperties();
    bool ParseProperty();
    bool ParseTextureOptions(ParsedTextureDefault& texture);
    bool ParseCategory();
    bool ParseSubShader();
    bool ParseFallback();
    bool ParseDependency();
    bool IsPassStart() const { return m_Token == kTokenPass || m_Token == kTokenUsePass || m_Token == kTokenGrabPass; }
    bool ParsePass(ParsedSubShader& subShader);
    bool ParseNormalPass(ParsedSubShader& subShader);
    bool ParseGrabPass(ParsedSubShader& subShader);
    bool ParseTagBlock(ShaderTagMap& tags);
    bool ParseStateCommands(bool& parsedAny);
    bool ParseStateCommand();
    bool ParseMaterialBlock();
    bool ParseFogBlock();
    bool ParseBindChannels();
    bool ParseBlend();
    bool ParseTextureStage(std::vector<TextureStage>& stages);
    bool ParseCombiner(unsigned& word);
    bool ParseCombinerSource(int& source);
    bool ParseProgram();
    bool ParseSubProgram(ParsedProgram& program);
    bool ParseSubProgramItem(ParsedSubProgram& subProgram, bool keep);
    bool ParseValue(FloatValue& value);
    bool ParseVector(VectorValue& vector);
    bool ParseFourNumbers(float (&numbers)[4]);

    int m_Token = kTokenEnd;
    ShaderTokenValue m_Value;
    int m_Result = kShaderParseOK;
    int m_Nesting = 0;
};

bool Parser::ParseShader()
{
    std::string name;
    if (!Expect(kTokenShader) || !TakeText(kTokenString, name))
        return false;
    ParseState& state = GetParseState();
    state.shader->name = name;
    state.currentShaderName = name;
    if (!Expect('{'))
        return false;
    if (m_Token == kTokenProperties && !ParseProperties())
        return false;
    return ParseShaderItems() && Expect('}') && Expect(kTokenEnd);
}

bool Parser::ParseShaderItems()
{
    for (;;)
    {
        switch (m_Token)
        {
        case kTokenCategory:
            if (!ParseCategory())
                return false;
            break;
        case kTokenSubShader:
            if (!ParseSubShader())
                return false;
            break;
        case kTokenFallback:
            if (!ParseFallback())
                return false;
            break;
        case kTokenDependency:
            if (!ParseDependency())
                return false;
            break;
        default: return true;
        }
    }
}

bool Parser::ParseProperties()
{
    Advance();
    if (!Expect('{'))
        return false;
    while (m_Token == kTokenIdentifier)
        if (!ParseProperty())
            return false;
    return Expect('}');
}

bool Parser::ParseProperty()
{
    ParsedPropertyEntry entry;
    if (!TakeText(kTokenIdentifier, entry.name) || !Expect('(') || !TakeText(kTokenString, entry.description) ||
        !Expect(','))
        return false;
    int headerToken = m_Token;
    switch (headerToken)
    {
    case kTokenColor: entry.type = kParsedPropertyColor; break;
    case kTokenVector: entry.type = kParsedPropertyVector; break;
    case kTokenFloat: entry.type = kParsedPropertyFloat; break;
    case kTokenRange: entry.type = kParsedPropertyRange; break;
    case kTokenTextureDimension:
        entry.type = kParsedPropertyTexture;
        entry.texture.dimension = m_Value.integer;
        break;
    default: return Fail();
    }
    Advance();
    if (headerToken == kTokenRange &&
        (!Expect('(') || !TakeNumber(entry.values[1]) || !Expect(',') || !TakeNumber(entry.values[2]) || !Expect(')')))
        return false;
    if (!Expect(')') || !Expect('='))
        return false;

    switch (headerToken)
    {
    case kTokenColor:
    case kTokenVector:
        if (!ParseFourNumbers(entry.values))
            return false;
        break;
    case kTokenFloat:
        // A four-number default makes the property a vector.
        if (m_Token == '(')
        {
            entry.type = kParsedPropertyVector;
            if (!ParseFourNumbers(entry.values))
                return false;
        }
        else if (!TakeNumber(entry.values[0]))
        {
            return false;
        }
        break;
    case kTokenRange:
        if (!TakeNumber(entry.values[0]))
            return false;
        break;
    default:
        if (!TakeText(kTokenString, entry.texture.textureName))
            return false;
        if (m_Token == '{' && !ParseTextureOptions(entry.texture))
            return false;
        break;
    }
    GetParseState().shader->properties.push_back(std::move(entry));
    return true;
}

bool Parser::ParseTextureOptions(ParsedTextureDefault& texture)
{
    Advance();
    for (;;)
    {
        switch (m_Token)
        {
        case kTokenTexGen:
            Advance();
            if (!TakeInt(kTokenTexGenMode, texture.texGen))
                return false;
            break;
        case kTokenMatrix:
            Advance();
            if (!TakeText(kTokenBracketedName, texture.matrixName))
                return false;
            break;
        case kTokenTextureDimension:
        case kTokenLightmapMode: Advance(); break;
        default: return Expect('}');
        }
    }
}

bool Parser::ParseCategory()
{
    Advance();
    if (!Expect('{'))
        return false;
    if (++m_Nesting > kMaxShaderNesting)
    {
        m_Result = kShaderParseMemoryExhausted;
        ReportShaderParseError("memory exhausted");
        return false;
    }
    PushShaderState();
    bool parsedAny = false;
    if (!ParseStateCommands(parsedAny) || !ParseShaderItems() || !Expect('}'))
        return false;
    PopShaderState();
    --m_Nesting;
    return true;
}

bool Parser::ParseSubShader()
{
    Advance();
    if (!Expect('{'))
        return false;
    PushShaderState();
    auto subShader = std::make_unique<ParsedSubShader>();
    for (;;)
    {
        bool parsedCommands = false;
        if (!ParseStateCommands(parsedCommands))
            return false;
        if (IsPassStart())
        {
            if (!ParsePass(*subShader))
                return false;
            continue;
        }
        // A sub-shader needs a pass, and state after its last pass is an error.
        if (subShader->passes.empty() || parsedCommands)
            return Fail();
        break;
    }
    if (!Expect('}'))
        return false;
    subShader->tags = TopState().tags;
    subShader->lod = TopState().lod;
    PopShaderState();
    GetParseState().shader->subShaders.push_back(std::move(subShader));
    return true;
}

bool Parser::ParseFallback()
{
    Advance();
    ParsedShader& shader = *GetParseState().shader;
    if (m_Token == kTokenOff)
    {
        Advance();
        shader.fallbackOff = true;
        return true;
    }
    if (!TakeText(kTokenString, shader.fallbackName))
        return false;
    float ignored = 0;
    if (m_Token == ',')
    {
        Advance();
        return TakeNumber(ignored);
    }
    return true;
}

bool Parser::ParseDependency()
{
    Advance();
    std::pair<std::string, std::string> dependency;
    if (!TakeText(kTokenString, dependency.first) || !Expect('=') || !TakeText(kTokenString, dependency.second))
        return false;
    GetParseState().shader->dependencies.push_back(std::move(dependency));
    return true;
}

bool Parser::ParsePass(ParsedSubShader& subShader)
{
    if (m_Token == kTokenPass)
        return ParseNormalPass(subShader);
    if (m_Token == kTokenGrabPass)
        return ParseGrabPass(subShader);
    Advance();
    std::string reference;
    if (!TakeText(kTokenString, reference))
        return false;
    subShader.passes.push_back(std::make_unique<ParserUsePass>(std::move(reference)));
    return true;
}

bool Parser::ParseNormalPass(ParsedSubShader& subShader)
{
    Advance();
    if (!Expect('{'))
        return false;
    ParseState& state = GetParseState();
    PushShaderState();
    state.pendingVertexProgram.reset();
    state.pendingFragmentProgram.reset();
    auto pass = std::make_unique<ParserPass>();
    bool parsedAny = false;
    if (!ParseStateCommands(parsedAny))
        return false;
    while (m_Token == kTokenSetTexture)
        if (!ParseTextureStage(pass->stages))
            return false;
    if (!Expect('}'))
        return false;
    pass->state = TopState();
    pass->vertexProgram = std::move(state.pendingVertexProgram);
    pass->fragmentProgram = std::move(state.pendingFragmentProgram);
    PopShaderState();
    subShader.passes.push_back(std::move(pass));
    return true;
}

bool Parser::ParseGrabPass(ParsedSubShader& subShader)
{
    Advance();
    if (!Expect('{'))
        return false;
    auto pass = std::make_unique<ParserGrabPass>();
    for (;;)
    {
        if (m_Token == kTokenTags)
        {
            Advance();
            if (!ParseTagBlock(pass->tags))
                return false;
        }
        else if (m_Token == kTokenName)
        {
            Advance();
            if (!TakeText(kTokenString, pass->name))
                return false;
            pass->name = ToUpper(pass->name);
        }
        else if (m_Token == kTokenString)
        {
            pass->textureName = std::move(m_Value.text);
            Advance();
        }
        else
        {
            break;
        }
    }
    if (!Expect('}'))
        return false;
    subShader.passes.push_back(std::move(pass));
    return true;
}

// A repeated name within the block takes its later value; a tag the target
// already has (inherited or set earlier) stays.
bool Parser::ParseTagBlock(ShaderTagMap& tags)
{
    if (!Expect('{'))
        return false;
    ShaderTagMap block;
    while (m_Token == kTokenIdentifier || m_Token == kTokenString)
    {
        int kind = m_Token;
        std::string name, value;
        if (!TakeText(kind, name) || !Expect('=') || !TakeText(kind, value))
            return false;
        block[GetShaderTagID(name.c_str())] = GetShaderTagID(value.c_str());
    }
    if (!Expect('}'))
        return false;
    tags.insert(block.begin(), block.end());
    return true;
}

bool Parser::ParseStateCommands(bool& parsedAny)
{
    for (;;)
    {
        switch (m_Token)
        {
        case kTokenName:
        case kTokenLOD:
        case kTokenTags:
        case kTokenBindChannels:
        case kTokenMaterial:
        case kTokenFog:
        case kTokenColor:
        case kTokenLighting:
        case kTokenSeparateSpecular:
        case kTokenAlphaToMask:
        case kTokenZWrite:
        case kTokenZTest:
        case kTokenAlphaTest:
        case kTokenColorMask:
        case kTokenColorMaterial:
        case kTokenCull:
        case kTokenBlend:
        case kTokenBlendOp:
        case kTokenOffset:
        case kTokenProgram:
            parsedAny = true;
            if (!ParseStateCommand())
                return false;
            break;
        default: return true;
        }
    }
}

bool Parser::ParseStateCommand()
{
    int command = m_Token;
    Advance();
    ParsedStateBlock& block = TopState();
    switch (command)
    {
    case kTokenName:
        if (!TakeText(kTokenString, block.name))
            return false;
        block.name = ToUpper(block.name);
        return true;
    case kTokenLOD: return TakeWholeNumber(block.lod);
    case kTokenTags: return ParseTagBlock(block.tags);
    case kTokenBindChannels: return ParseBindChannels();
    case kTokenMaterial: return ParseMaterialBlock();
    case kTokenFog: return ParseFogBlock();
    case kTokenColor: return ParseVector(block.constantColor);
    case kTokenLighting: return TakeOnOff(block.lighting);
    case kTokenSeparateSpecular: return TakeOnOff(block.separateSpecular);
    case kTokenAlphaToMask: return TakeOnOff(block.alphaToMask);
    case kTokenZWrite: return TakeOnOff(block.depthWrite);
    case kTokenZTest:
        if (m_Token == kTokenOff)
        {
            Advance();
            block.depthFunction = kFuncDisabled;
            return true;
        }
        return TakeInt(kTokenComparison, block.depthFunction);
    case kTokenAlphaTest:
        if (m_Token == kTokenOff)
        {
            Advance();
            block.alphaFunction = kFuncDisabled;
            return true;
        }
        return TakeInt(kTokenComparison, block.alphaFunction) && ParseValue(block.alphaReference);
    case kTokenColorMask:
        if (m_Token == kTokenOff)
        {
            Advance();
            block.colorMask = 0;
            return true;
        }
        return TakeInt(kTokenMask, block.colorMask);
    case kTokenColorMaterial: return TakeInt(kTokenColorMaterialMode, block.colorMaterial);
    case kTokenCull:
        if (m_Token == kTokenOff)
        {
            Advance();
            block.cullMode = kCullOff;
            return true;
        }
        return TakeInt(kTokenCullMode, block.cullMode);
    case kTokenBlend: return ParseBlend();
    case kTokenBlendOp:
        if (!TakeInt(kTokenBlendOperation, block.blendOpColor))
            return false;
        block.blendOpAlpha = block.blendOpColor;
        if (m_Token != ',')
            return true;
        Advance();
        return TakeInt(kTokenBlendOperation, block.blendOpAlpha);
    case kTokenOffset: return TakeNumber(block.offsetFactor) && Expect(',') && TakeNumber(block.offsetUnits);
    default: return ParseProgram();
    }
}

bool Parser::ParseBlend()
{
    ParsedStateBlock& block = TopState();
    if (m_Token == kTokenOff)
    {
        Advance();
        block.blendSourceColor = block.blendSourceAlpha = kBlendOne;
        block.blendDestinationColor = block.blendDestinationAlpha = kBlendZero;
        return true;
    }
    if (!TakeInt(kTokenBlendFactor, block.blendSourceColor) || !TakeInt(kTokenBlendFactor, block.blendDestinationColor))
        return false;
    block.blendSourceAlpha = block.blendSourceColor;
    block.blendDestinationAlpha = block.blendDestinationColor;
    if (m_Token != ',')
        return true;
    Advance();
    return TakeInt(kTokenBlendFactor, block.blendSourceAlpha) && TakeInt(kTokenBlendFactor, block.blendDestinationAlpha);
}

bool Parser::ParseMaterialBlock()
{
    if (!Expect('{'))
        return false;
    PushShaderState();
    for (;;)
    {
        ParsedStateBlock& block = TopState();
        VectorValue* target = nullptr;
        switch (m_Token)
        {
        case kTokenAmbient: target = &block.ambient; break;
        case kTokenDiffuse: target = &block.diffuse; break;
        case kTokenSpecular: target = &block.specular; break;
        case kTokenEmission: target = &block.emission; break;
        case kTokenShininess:
            Advance();
            if (!ParseValue(block.shininess))
                return false;
            continue;
        default: break;
        }
        if (!target)
            break;
        Advance();
        if (!ParseVector(*target))
            return false;
    }
    if (!Expect('}'))
        return false;
    ParsedStateBlock material = std::move(TopState());
    PopShaderState();
    ParsedStateBlock& block = TopState();
    block.ambient = material.ambient;
    block.diffuse = material.diffuse;
    block.specular = material.specular;
    block.emission = material.emission;
    block.shininess = material.shininess;
    return true;
}

bool Parser::ParseFogBlock()
{
    if (!Expect('{'))
        return false;
    PushShaderState();
    for (;;)
    {
        ParsedStateBlock& block = TopState();
        bool parsed = true;
        switch (m_Token)
        {
        case kTokenColor:
            Advance();
            parsed = ParseVector(block.fogColor);
            break;
        case kTokenMode:
            Advance();
            parsed = TakeInt(kTokenFogMode, block.fogMode);
            break;
        case kTokenDensity:
            Advance();
            parsed = ParseValue(block.fogDensity);
            break;
        case kTokenRange:
            Advance();
            parsed = ParseValue(block.fogStart) && Expect(',') && ParseValue(block.fogEnd);
            break;
        default:
            if (!Expect('}'))
                return false;
            {
                ParsedStateBlock fog = std::move(TopState());
                PopShaderState();
                ParsedStateBlock& outer = TopState();
                outer.fogColor = fog.fogColor;
                outer.fogMode = fog.fogMode;
                outer.fogDensity = fog.fogDensity;
                outer.fogStart = fog.fogStart;
                outer.fogEnd = fog.fogEnd;
            }
            return true;
        }
        if (!parsed)
            return false;
    }
}

bool Parser::ParseBindChannels()
{
    if (!Expect('{'))
        return false;
    if (m_Token != kTokenBind)
        return Fail();
    ParsedChannelBindings bindings;
    while (m_Token == kTokenBind)
    {
        Advance();
        std::string sourceName;
        int target = 0;
        if (!TakeText(kTokenString, sourceName) || !Expect(',') || !TakeInt(kTokenChannel, target))
            return false;
        bindings.Bind(GetShaderChannelFromName(sourceName.c_str()), target, true, GetParseState().errors);
    }
    if (!Expect('}'))
        return false;
    TopState().channels.Merge(bindings);
    return true;
}

bool Parser::ParseTextureStage(std::vector<TextureStage>& stages)
{
    Advance();
    TextureStage stage;
    std::string textureName;
    if (!TakeText(kTokenBracketedName, textureName))
        return false;
    stage.texture = FastPropertyName(textureName.c_str());
    if (m_Token == '{')
    {
        Advance();
        for (bool open = true; open;)
        {
            switch (m_Token)
            {
            case kTokenConstantColor:
                Advance();
                if (!ParseVector(stage.constantColor))
                    return false;
                stage.constantColorSet = true;
                break;
            case kTokenCombine:
                Advance();
                if (!ParseCombiner(stage.colorCombiner))
                    return false;
                stage.alphaCombiner = stage.colorCombiner;
                if (m_Token == ',')
                {
                    Advance();
                    if (!ParseCombiner(stage.alphaCombiner))
                        return false;
                    stage.alphaCombiner |= kCombinerAlphaSources;
                }
                break;
            case kTokenMatrix:
            {
                Advance();
                std::string matrixName;
                if (!TakeText(kTokenBracketedName, matrixName))
                    return false;
                stage.matrix = FastPropertyName(matrixName.c_str());
                break;
            }
            default:
                if (!Expect('}'))
                    return false;
                open = false;
                break;
            }
        }
    }
    stages.push_back(stage);
    return true;
}

bool Parser::ParseCombinerSource(int& source)
{
    if (m_Token == kTokenCombinerOne)
    {
        Advance();
        if (!Expect('-') || !TakeInt(kTokenCombinerSource, source))
            return false;
        source |= kCombSrcOneMinusFlag;
        return true;
    }
    return TakeInt(kTokenCombinerSource, source);
}

bool Parser::ParseCombiner(unsigned& word)
{
    int a = 0, b = 0, c = 0;
    int operation = kCombOpReplace;
    if (!ParseCombinerSource(a))
        return false;
    switch (m_Token)
    {
    case '*':
        Advance();
        if (!ParseCombinerSource(b))
            return false;
        operation = kCombOpModulate;
        if (m_Token == '+' || m_Token == '-')
        {
            // A * B +- C: B becomes the operation's third source, C the second.
            bool subtract = m_Token == '-';
            Advance();
            bool addSigned = !subtract && m_Token == '-';
            if (addSigned)
                Advance();
            if (!ParseCombinerSource(c))
                return false;
            operation = (subtract ? kCombOpMulSub : addSigned ? kCombOpMulAddSigned : kCombOpMulAdd) | b;
            b = c;
        }
        break;
    case '+':
        Advance();
        operation = kCombOpAdd;
        if (m_Token == '-')
        {
            Advance();
            operation = kCombOpAddSigned;
        }
        if (!ParseCombinerSource(b))
            return false;
        break;
    case '-':
    case kTokenDot3:
    case kTokenDot3rgba:
        operation = m_Token == '-' ? kCombOpSubtract : m_Token == kTokenDot3 ? kCombOpDot3 : kCombOpDot3Rgba;
        Advance();
        if (!ParseCombinerSource(b))
            return false;
        break;
    case kTokenLerp:
        Advance();
        if (!Expect('(') || !ParseCombinerSource(c) || !Expect(')') || !ParseCombinerSource(b))
            return false;
        operation = kCombOpLerp | c;
        break;
    default: break;
    }
    int scale = 1;
    if (m_Token == kTokenDouble || m_Token == kTokenQuad)
    {
        scale = m_Token == kTokenDouble ? 2 : 4;
        Advance();
    }
    word = MakeCombinerWord(scale, a, operation, b);
    return true;
}

bool Parser::ParseProgram()
{
    std::string kind;
    if (!TakeText(kTokenString, kind) || !Expect('{'))
        return false;
    auto program = std::make_unique<ParsedProgram>();
    while (m_Token == kTokenSubProgram)
        if (!ParseSubProgram(*program))
            return false;
    if (m_Token != '}')
        return Fail();
    // Reported at the line of the closing brace, before the next token moves it.
    int line = GetShaderLine();
    Advance();
    ParseState& state = GetParseState();
    std::unique_ptr<ParsedProgram>* slot = kind == "vp"   ? &state.pendingVertexProgram
                                           : kind == "fp" ? &state.pendingFragmentProgram
                                                          : nullptr;
    if (!slot)
    {
        state.errors->AddError("Shader program had errors", line, false);
        return true;
    }
    if (*slot)
        state.errors->AddError(FormatString("Shader program of type '%s' already exists", kind.c_str()),
                               line, false);
    *slot = std::move(program);
    return true;
}

bool Parser::ParseSubProgram(ParsedProgram& program)
{
    Advance();
    ParseState& state = GetParseState();
    std::string platform;
    bool hasPlatform = m_Token == kTokenString;
    if (hasPlatform)
    {
        platform = std::move(m_Value.text);
        Advance();
    }
    if (m_Token != '{')
        return Fail();
    // Decided at the "{": a sub-program for another platform is parsed and dropped.
    bool keep = !hasPlatform || !MatchesPlatform(state.rendererType, platform);
    Advance();
    ParsedSubProgram subProgram;
    while (m_Token != '}')
        if (!ParseSubProgramItem(subProgram, keep))
            return false;
    Advance();
    if (keep)
        program.push_back(std::move(subProgram));
    return true;
}

bool Parser::ParseSubProgramItem(ParsedSubProgram& subProgram, bool keep)
{
    // Parameters go into the constant buffer opened last, if any.
    auto vectorParams = [&]() -> std::vector<ParsedVectorParam>& {
        return subProgram.constantBuffers.empty() ? subProgram.vectorParams : subProgram.constantBuffers.back().vectorParams;
    };
    auto matrixParams = [&]() -> std::vector<ParsedMatrixParam>& {
        return subProgram.constantBuffers.empty() ? subProgram.matrixParams : subProgram.constantBuffers.back().matrixParams;
    };
    int item = m_Token;
    if (item == kTokenString)
    {
        subProgram.source = std::move(m_Value.text);
        Advance();
        return true;
    }
    Advance();
    switch (item)
    {
    case kTokenBind:
    {
        std::string sourceName;
        int target = 0;
        if (!TakeText(kTokenString, sourceName) || !TakeInt(kTokenChannel, target))
            return false;
        subProgram.channels.Bind(GetShaderChannelFromName(sourceName.c_str()), target, false, nullptr);
        return true;
    }
    case kTokenFloat:
    case kTokenVector:
    {
        ParsedVectorParam param;
        param.componentCount = item == kTokenFloat ? 1 : 4;
        if (!TakeWholeNumber(param.index) || !TakeText(kTokenBracketedName, param.name))
            return false;
        vectorParams().push_back(std::move(param));
        return true;
    }
    case kTokenMatrix:
    {
        ParsedMatrixParam param;
        if (!TakeWholeNumber(param.index) || !TakeText(kTokenBracketedName, param.name))
            return false;
        if (m_Token == kTokenNumber && !TakeWholeNumber(param.rowCount))
            return false;
        matrixParams().push_back(std::move(param));
        return true;
    }
    case kTokenSetTexture:
    {
        ParsedTextureParam param;
        param.unit = int(subProgram.textureParams.size());
        if (m_Token == kTokenNumber && !TakeWholeNumber(param.unit))
            return false;
        if (!TakeText(kTokenBracketedName, param.name) || !TakeInt(kTokenTextureDimension, param.dimension))
            return false;
        subProgram.textureParams.push_back(std::move(param));
        return true;
    }
    case kTokenKeywords:
        if (!Expect('{'))
            return false;
        while (m_Token == kTokenString)
        {
            // Skipped sub-programs register nothing: the keyword table is small.
            if (keep)
                subProgram.keywordMask |= ShaderKeywordBit(GetOrCreateShaderKeyword(m_Value.text.c_str()));
            Advance();
        }
        return Expect('}');
    case kTokenConstBuffer:
    {
        ParsedConstantBuffer buffer;
        if (!TakeText(kTokenString, buffer.name) || !TakeWholeNumber(buffer.size))
            return false;
        subProgram.constantBuffers.push_back(std::move(buffer));
        return true;
    }
    case kTokenBindCB:
    {
        ParsedConstantBufferBinding binding;
        if (!TakeText(kTokenString, binding.name) || !TakeWholeNumber(binding.index))
            return false;
        subProgram.constantBufferBindings.push_back(std::move(binding));
        return true;
    }
    default: return Fail();
    }
}

bool Parser::ParseValue(FloatValue& value)
{
    if (m_Token == kTokenBracketedName)
    {
        value = FloatValue(FastPropertyName(m_Value.text.c_str()));
        Advance();
        return true;
    }
    float number = 0;
    if (!TakeNumber(number))
        return false;
    value = FloatValue(number);
    return true;
}

bool Parser::ParseVector(VectorValue& vector)
{
    if (m_Token == kTokenBracketedName)
    {
        vector = VectorValue(FastPropertyName(m_Value.text.c_str()));
        Advance();
        return true;
    }
    VectorValue parsed(0, 0, 0, 1);
    if (!Expect('('))
        return false;
    for (int i = 0; i < 4; ++i)
    {
        if (i > 0 && !Expect(','))
            return false;
        if (!ParseValue(parsed.components[i]))
            return false;
        if (i == 2 && m_Token == ')')
            break;
    }
    if (!Expect(')'))
        return false;
    vector = parsed;
    return true;
}

bool Parser::ParseFourNumbers(float (&numbers)[4])
{
    float parsed[4] = {0, 0, 0, 1};
    if (!Expect('('))
        return false;
    for (int i = 0; i < 4; ++i)
    {
        if (i > 0 && !Expect(','))
            return false;
        if (!TakeNumber(parsed[i]))
            return false;
        if (i == 2 && m_Token == ')')
            break;
    }
    if (!Expect(')'))
        return false;
    std::copy(std::begin(parsed), std::end(parsed), numbers);
    return true;
}

// Platform texts per renderer type; null: every sub-program passes. Renderer
// type 5 drops every sub-program that names a platform.
const char* PlatformText(int rendererType)
{
    switch (rendererType)
    {
    case 0: return "opengl";
    case 1: return "d3d9";
    case 2: return "d3d11";
    case 3: return "ps3";
    case 6: return "xbox360";
    case 8: return "gles ";  // the blank keeps "glesdesktop " out
    case 9: return "flash";
    case 10: return "glesdesktop ";
    default: return nullptr;
    }
}
}

int ParseShaderTokens()
{
    Parser parser;
    return parser.Run();
}

void ReportShaderParseError(const std::string& message)
{
    if (ShaderErrors* errors = GetParseState().errors)
        errors->AddError("Parse error: " + message, GetShaderLine(), false);
}

void ReportShaderDirective(const std::string& message, bool warning)
{
    if (ShaderErrors* errors = GetParseState().errors)
        errors->AddError(message, GetShaderLine(), warning);
}

void PushShaderState()
{
    ParseState& state = GetParseState();
    state.states.push_back(state.states.back());
}

void PopShaderState()
{
    GetParseState().states.pop_back();
}

const std::string& GetCurrentShaderName()
{
    return GetParseState().currentShaderName;
}

void SetCurrentShaderName(const std::string& name)
{
    GetParseState().currentShaderName = name;
}

bool MatchesPlatform(int rendererType, const std::string& platform)
{
    if (rendererType == 5)
        return true;
    const char* text = PlatformText(rendererType);
    return text && platform.find(text) == std::string::npos;
}

ParsedShader* ParseShaderDriver(const char* text, size_t length, int rendererType, ShaderErrors& errors)
{
    ParseState& state = GetParseState();
    state.rendererType = rendererType;
    state.errors = &errors;
    state.states.clear();
    state.states.push_back(MakeDefaultStateBlock());
    state.currentShaderName.clear();
    auto shader = std::make_unique<ParsedShader>();
    state.shader = shader.get();

    ScanShaderText(text, length);
    int result = ParseShaderTokens();
    ReleaseShaderScanBuffer();

    state.shader = nullptr;
    state.errors = nullptr;
    state.states.clear();
    state.pendingVertexProgram.reset();
    state.pendingFragmentProgram.reset();
    return result == kShaderParseOK ? shader.release() : nullptr;
}

void DestroyParsedShader(ParsedShader* shader)
{
    delete shader;
}
}
