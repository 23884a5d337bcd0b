#include "External/vantrel/Library/ShaderLexer.h"

// Sections: keyword tables per lexical state; character classes; the
// scanner (comments and directives, words, numbers, strings, punctuation).

#include <algorithm>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "External/vantrel/Library/ShaderParser.h"
#include "External/vantrel/Library/CombinerWords.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Utilities/Word.h"

namespace Vantrel
{
namespace
{
constexpr int kStateUnchanged = -1;

struct Keyword
{
    const char* word;
    int token;
    int value;
    int nextState;
};

const Keyword kMainKeywords[] = {
    {"Shader", kTokenShader, 0, kStateUnchanged},
    {"Properties", kTokenProperties, 0, kStateUnchanged},
    {"SubShader", kTokenSubShader, 0, kStateUnchanged},
    {"Category", kTokenCategory, 0, kStateUnchanged},
    {"Fallback", kTokenFallback, 0, kStateUnchanged},
    {"Dependency", kTokenDependency, 0, kStateUnchanged},
    {"Pass", kTokenPass, 0, kStateUnchanged},
    {"UsePass", kTokenUsePass, 0, kStateUnchanged},
    {"GrabPass", kTokenGrabPass, 0, kStateUnchanged},
    {"Tags", kTokenTags, 0, kStateUnchanged},
    {"Name", kTokenName, 0, kStateUnchanged},
    {"LOD", kTokenLOD, 0, kStateUnchanged},
    {"Range", kTokenRange, 0, kStateUnchanged},
    {"Color", kTokenColor, 0, kStateUnchanged},
    {"Material", kTokenMaterial, 0, kStateUnchanged},
    {"Ambient", kTokenAmbient, 0, kStateUnchanged},
    {"Diffuse", kTokenDiffuse, 0, kStateUnchanged},
    {"Specular", kTokenSpecular, 0, kStateUnchanged},
    {"Emission", kTokenEmission, 0, kStateUnchanged},
    {"Shininess", kTokenShininess, 0, kStateUnchanged},
    {"Lighting", kTokenLighting, 0, kStateUnchanged},
    {"SeparateSpecular", kTokenSeparateSpecular, 0, kStateUnchanged},
    {"AlphaToMask", kTokenAlphaToMask, 0, kStateUnchanged},
    {"ZWrite", kTokenZWrite, 0, kStateUnchanged},
    {"ZTest", kTokenZTest, 0, kLexComparison},
    {"AlphaTest", kTokenAlphaTest, 0, kLexComparison},
    {"Cull", kTokenCull, 0, kStateUnchanged},
    {"Front", kTokenCullMode, kCullFront, kStateUnchanged},
    {"Back", kTokenCullMode, kCullBack, kStateUnchanged},
    {"Offset", kTokenOffset, 0, kStateUnchanged},
    {"Blend", kTokenBlend, 0, kStateUnchanged},
    {"BlendOp", kTokenBlendOp, 0, kStateUnchanged},
    {"Add", kTokenBlendOperation, kBlendOpAdd, kStateUnchanged},
    {"Sub", kTokenBlendOperation, kBlendOpSub, kStateUnchanged},
    {"RevSub", kTokenBlendOperation, kBlendOpRevSub, kStateUnchanged},
    {"Min", kTokenBlendOperation, kBlendOpMin, kStateUnchanged},
    {"Max", kTokenBlendOperation, kBlendOpMax, kStateUnchanged},
    {"ColorMask", kTokenColorMask, 0, kLexMask},
    {"ColorMaterial", kTokenColorMaterial, 0, kLexColorMaterial},
    {"Fog", kTokenFog, 0, kLexFog},
    {"BindChannels", kTokenBindChannels, 0, kStateUnchanged},
    {"Bind", kTokenBind, 0, kLexChannel},
    {"On", kTokenOn, 0, kStateUnchanged},
    {"True", kTokenOn, 0, kStateUnchanged},
    {"Off", kTokenOff, 0, kStateUnchanged},
    {"False", kTokenOff, 0, kStateUnchanged},
    {"Program", kTokenProgram, 0, kStateUnchanged},
    {"SubProgram", kTokenSubProgram, 0, kStateUnchanged},
    {"Zero", kTokenBlendFactor, kBlendZero, kStateUnchanged},
    {"One", kTokenBlendFactor, kBlendOne, kStateUnchanged},
    {"DstColor", kTokenBlendFactor, kBlendDstColor, kStateUnchanged},
    {"SrcColor", kTokenBlendFactor, kBlendSrcColor, kStateUnchanged},
    {"OneMinusDstColor", kTokenBlendFactor, kBlendOneMinusDstColor, kStateUnchanged},
    {"SrcAlpha", kTokenBlendFactor, kBlendSrcAlpha, kStateUnchanged},
    {"OneMinusSrcColor", kTokenBlendFactor, kBlendOneMinusSrcColor, kStateUnchanged},
    {"DstAlpha", kTokenBlendFactor, kBlendDstAlpha, kStateUnchanged},
    {"OneMinusDstAlpha", kTokenBlendFactor, kBlendOneMinusDstAlpha, kStateUnchanged},
    {"SrcAlphaSaturate", kTokenBlendFactor, kBlendSrcAlphaSaturate, kStateUnchanged},
    {"OneMinusSrcAlpha", kTokenBlendFactor, kBlendOneMinusSrcAlpha, kStateUnchanged},
    // The device has no constant blend colour: these fall back to fixed factors.
    {"ConstantColor", kTokenBlendFactor, kBlendOne, kStateUnchanged},
    {"ConstantAlpha", kTokenBlendFactor, kBlendOne, kStateUnchanged},
    {"OneMinusConstantColor", kTokenBlendFactor, kBlendZero, kStateUnchanged},
    {"OneMinusConstantAlpha", kTokenBlendFactor, kBlendZero, kStateUnchanged},
};

// Active in the main and texture states only.
const Keyword kMainAndTextureKeywords[] = {
    {"SetTexture", kTokenSetTexture, 0, kLexTexture},
    {"2D", kTokenTextureDimension, kTexDim2D, kLexTexture},
    {"3D", kTokenTextureDimension, kTexDim3D, kLexTexture},
    {"Cube", kTokenTextureDimension, kTexDimCUBE, kLexTexture},
    {"Rect", kTokenTextureDimension, kTexDim2D, kLexTexture},
    {"Any", kTokenTextureDimension, kTexDimAny, kLexTexture},
    {"Float", kTokenFloat, 0, kStateUnchanged},
    {"Vector", kTokenVector, 0, kStateUnchanged},
    {"Matrix", kTokenMatrix, 0, kStateUnchanged},
    {"Keywords", kTokenKeywords, 0, kStateUnchanged},
    {"ConstBuffer", kTokenConstBuffer, 0, kStateUnchanged},
    {"BindCB", kTokenBindCB, 0, kStateUnchanged},
};

const Keyword kComparisonKeywords[] = {
    {"Never", kTokenComparison, kFuncNever, kLexMain},
    {"Less", kTokenComparison, kFuncLess, kLexMain},
    {"Equal", kTokenComparison, kFuncEqual, kLexMain},
    {"LEqual", kTokenComparison, kFuncLEqual, kLexMain},
    {"Greater", kTokenComparison, kFuncGreater, kLexMain},
    {"NotEqual", kTokenComparison, kFuncNotEqual, kLexMain},
    {"GEqual", kTokenComparison, kFuncGEqual, kLexMain},
    {"Always", kTokenComparison, kFuncAlways, kLexMain},
    {"True", kTokenComparison, kFuncLEqual, kLexMain},
    {"False", kTokenOff, 0, kLexMain},
    {"Off", kTokenOff, 0, kLexMain},
};

const Keyword kMaskKeywords[] = {
    {"False", kTokenOff, 0, kLexMain},
    {"Off", kTokenOff, 0, kLexMain},
};

const Keyword kFogKeywords[] = {
    {"Color", kTokenColor, 0, kStateUnchanged},
    {"Mode", kTokenMode, 0, kStateUnchanged},
    {"Density", kTokenDensity, 0, kStateUnchanged},
    {"Range", kTokenRange, 0, kStateUnchanged},
    {"Off", kTokenFogMode, kFogDisabled, kStateUnchanged},
    {"Linear", kTokenFogMode, kFogLinear, kStateUnchanged},
    {"Exp", kTokenFogMode, kFogExp, kStateUnchanged},
    {"Exp2", kTokenFogMode, kFogExp2, kStateUnchanged},
    {"Global", kTokenFogMode, kFogModeGlobal, kStateUnchanged},
};

const Keyword kTextureKeywords[] = {
    {"Previous", kTokenCombinerSource, kCombSrcPrevious, kStateUnchanged},
    {"Texture", kTokenCombinerSource, kCombSrcTexture, kStateUnchanged},
    {"Constant", kTokenCombinerSource, kCombSrcConstant, kStateUnchanged},
    {"Primary", kTokenCombinerSource, kCombSrcPrimary, kStateUnchanged},
    {"One", kTokenCombinerOne, 0, kStateUnchanged},
    {"combine", kTokenCombine, 0, kStateUnchanged},
    {"constantColor", kTokenConstantColor, 0, kStateUnchanged},
    {"Lerp", kTokenLerp, 0, kStateUnchanged},
    {"Dot3", kTokenDot3, 0, kStateUnchanged},
    {"Dot3rgba", kTokenDot3rgba, 0, kStateUnchanged},
    {"Double", kTokenDouble, 0, kStateUnchanged},
    {"Quad", kTokenQuad, 0, kStateUnchanged},
    {"LightmapMode", kTokenLightmapMode, 0, kStateUnchanged},
    {"TexGen", kTokenTexGen, 0, kLexTexGen},
    {"Bind", kTokenBind, 0, kLexChannel},
};

const Keyword kTexGenKeywords[] = {
    {"SphereMap", kTokenTexGenMode, kTexGenSphereMap, kLexTexture},
    {"ObjectLinear", kTokenTexGenMode, kTexGenObject, kLexTexture},
    {"EyeLinear", kTokenTexGenMode, kTexGenEyeLinear, kLexTexture},
    {"CubeReflect", kTokenTexGenMode, kTexGenCubeReflect, kLexTexture},
    {"CubeNormal", kTokenTexGenMode, kTexGenCubeNormal, kLexTexture},
};

std::vector<Keyword> MakeChannelKeywords()
{
    static const char* const kTexCoords[] = {"TexCoord0", "TexCoord1", "TexCoord2", "TexCoord3",
                                             "TexCoord4", "TexCoord5", "TexCoord6", "TexCoord7"};
    static const char* const kAttributes[] = {"ATTR0", "ATTR1", "ATTR2", "ATTR3", "ATTR4", "ATTR5",
                                              "ATTR6", "ATTR7", "ATTR8", "ATTR9", "ATTR10", "ATTR11",
                                              "ATTR12", "ATTR13", "ATTR14", "ATTR15"};
    std::vector<Keyword> keywords = {
        {"Vertex", kTokenChannel, 1, kLexMain},   {"Color", kTokenChannel, 2, kLexMain},
        {"Color0", kTokenChannel, 2, kLexMain},   {"Normal", kTokenChannel, 3, kLexMain},
        {"TexCoord", kTokenChannel, 4, kLexMain},
    };
    for (int i = 0; i < 8; ++i)
        keywords.push_back({kTexCoords[i], kTokenChannel, 5 + i, kLexMain});
    for (int i = 0; i < 16; ++i)
        keywords.push_back({kAttributes[i], kTokenChannel, 13 + i, kLexMain});
    return keywords;
}

struct KeywordTable
{
    const Keyword* begin;
    const Keyword* end;
};

template <size_t N>
KeywordTable Table(const Keyword (&keywords)[N])
{
    return {keywords, keywords + N};
}

// The tables searched in each state, earliest first (so the channel state's
// "Color" hides the main state's).
std::vector<KeywordTable> TablesForState(ShaderLexState state)
{
    static const std::vector<Keyword> channelKeywords = MakeChannelKeywords();
    switch (state)
    {
    case kLexMain: return {Table(kMainKeywords), Table(kMainAndTextureKeywords)};
    case kLexComparison: return {Table(kComparisonKeywords)};
    case kLexMask: return {Table(kMaskKeywords)};
    case kLexTexture: return {Table(kTextureKeywords), Table(kMainAndTextureKeywords)};
    case kLexFog: return {Table(kFogKeywords)};
    case kLexColorMaterial: return {};
    case kLexTexGen: return {Table(kTexGenKeywords), Table(kMainKeywords)};
    case kLexChannel:
        return {{channelKeywords.data(), channelKeywords.data() + channelKeywords.size()}, Table(kMainKeywords)};
    }
    return {};
}

const Keyword* FindKeyword(ShaderLexState state, const char* word, size_t length)
{
    static const std::vector<KeywordTable> tables[] = {
        TablesForState(kLexMain),    TablesForState(kLexComparison), TablesForState(kLexMask),
        TablesForState(kLexTexture), TablesForState(kLexFog),        TablesForState(kLexColorMaterial),
        TablesForState(kLexTexGen),  TablesForState(kLexChannel)};
    for (const KeywordTable& table : tables[state])
        for (const Keyword* keyword = table.begin; keyword != table.end; ++keyword)
            if (std::strlen(keyword->word) == length && strncasecmp(keyword->word, word, length) == 0)
                return keyword;
    return nullptr;
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsWordStart(char c)
{
    return IsLetter(c) || c == '_' || c == '#';
}

bool IsWordChar(char c)
{
    return IsWordStart(c) || IsDigit(c);
}

bool IsMaskChar(char c)
{
    switch (c)
    {
    case 'r': case 'R': case 'g': case 'G': case 'b': case 'B': case 'a': case 'A': case '0': return true;
    default: return false;
    }
}

int MaskBit(char c)
{
    switch (c)
    {
    case 'r': case 'R': return kColorWriteR;
    case 'g': case 'G': return kColorWriteG;
    case 'b': case 'B': return kColorWriteB;
    case 'a': case 'A': return kColorWriteA;
    default: return 0;
    }
}

bool MatchesWordAt(const char* at, const char* word)
{
    return strncasecmp(at, word, std::strlen(word)) == 0;
}

class ShaderScanner
{
public:
    void Start(const char* text, size_t length)
    {
        // A zero byte inside the text ends the input; two more close the copy.
        m_Buffer.assign(text, length);
        m_Buffer.append(2, '\0');
        m_Position = 0;
        line = 1;
        state = kLexMain;
    }

    void Release()
    {
        m_Buffer.clear();
        m_Buffer.shrink_to_fit();
        m_Position = 0;
    }

    int Next();

    ShaderTokenValue value;
    int line = 1;
    ShaderLexState state = kLexMain;

private:
    char At(size_t offset = 0) const
    {
        size_t index = m_Position + offset;
        return index < m_Buffer.size() ? m_Buffer[index] : '\0';
    }

    // The line end at the position, counted once: "\r\n", "\n\r", "\r", "\n".
    size_t LineEndLength(size_t offset = 0) const
    {
        char c = At(offset);
        if (c != '\r' && c != '\n')
            return 0;
        char next = At(offset + 1);
        return (next == '\r' || next == '\n') && next != c ? 2 : 1;
    }

    // Line numbers saturate: "#LINE" may have set the largest one already.
    void CountLines(int count) { line = line > INT_MAX - count ? INT_MAX : line + count; }

    void EndInput() { m_Position = m_Buffer.empty() ? 0 : m_Buffer.size() - 2; }

    size_t WordLength() const
    {
        size_t length = 0;
        if (IsWordStart(At()))
            while (IsWordChar(At(length)))
                ++length;
        return length;
    }

    // An optional "-", then digits with an optional "." and more digits, or
    // "." and at least one digit; no "+" and no exponent.
    size_t NumberLength() const
    {
        size_t length = At() == '-' ? 1 : 0;
        size_t integerStart = length;
        while (IsDigit(At(length)))
            ++length;
        bool hasIntegerDigits = length > integerStart;
        if (At(length) == '.' && (hasIntegerDigits || IsDigit(At(length + 1))))
        {
            ++length;
            while (IsDigit(At(length)))
                ++length;
            return length;
        }
        return hasIntegerDigits ? length : 0;
    }

    size_t MaskLength() const
    {
        size_t length = 0;
        while (IsMaskChar(At(length)))
            ++length;
        return length;
    }

    int Emit(int token, size_t length)
    {
        m_Position += length;
        return token;
    }

    int EmitKeyword(const Keyword& keyword, size_t length)
    {
        value.integer = keyword.value;
        if (keyword.nextState != kStateUnchanged)
            state = ShaderLexState(keyword.nextState);
        return Emit(keyword.token, length);
    }

    int EmitText(int token, size_t start, size_t length, size_t consumed)
    {
        value.text.assign(m_Buffer, m_Position + start, length);
        return Emit(token, consumed);
    }

    bool SkipBlockComment();
    void ReadLineDirective();
    bool ReadMessageDirective(size_t length, bool warning);
    int ScanColorMaterial();
    int ScanWord(size_t length);
    int ScanString();
    int ScanBracketedName();

    std::string m_Buffer;
    size_t m_Position = 0;
};

bool ShaderScanner::SkipBlockComment()
{
    m_Position += 2;
    int depth = 1;
    while (At() != '\0')
    {
        if (At() == '/' && At(1) == '*')
        {
            ++depth;
            m_Position += 2;
        }
        else if (At() == '*' && At(1) == '/')
        {
            m_Position += 2;
            if (--depth == 0)
                return true;
        }
        else if (size_t lineEnd = LineEndLength())
        {
            CountLines(1);
            m_Position += lineEnd;
        }
        else
        {
            ++m_Position;
        }
    }
    ReportShaderParseError("Block comment not closed (EOF in comment)");
    EndInput();
    return false;
}

void ShaderScanner::ReadLineDirective()
{
    m_Position += 5;
    long long number = 0;
    int digits = 0;
    for (;; ++m_Position)
    {
        char c = At();
        if (c == ' ' || c == '\t')
            continue;
        if (!IsDigit(c) || digits == 255)
            break;
        ++digits;
        // Saturates rather than wrapping on absurd line numbers.
        number = std::min<long long>(number * 10 + (c - '0'), INT_MAX);
    }
    // The line end that closes the directive is not counted: the next line
    // carries the number given.
    if (size_t lineEnd = LineEndLength())
        m_Position += lineEnd;
    else if (At() != '\0')
        ++m_Position;
    line = int(number);
}

bool ShaderScanner::ReadMessageDirective(size_t length, bool warning)
{
    size_t start = m_Position + length;
    while (start < m_Buffer.size() && (m_Buffer[start] == ' ' || m_Buffer[start] == '\t'))
        ++start;
    size_t end = start;
    while (end < m_Buffer.size() && m_Buffer[end] != '\r' && m_Buffer[end] != '\n' && m_Buffer[end] != '\0')
        ++end;
    if (end == start || m_Buffer[end] == '\0')
    {
        ReportShaderParseError(warning ? "#warning not terminated" : "#error not terminated");
        EndInput();
        return false;
    }
    ReportShaderDirective(m_Buffer.substr(start, end - start), warning);
    m_Position = end;
    m_Position += LineEndLength();
    return true;
}

int ShaderScanner::ScanColorMaterial()
{
    for (char c = At(); c != '\0'; c = At())
    {
        if (MatchesWordAt(&m_Buffer[m_Position], "AmbientAndDiffuse"))
        {
            state = kLexMain;
            value.integer = kColorMatAmbientAndDiffuse;
            return Emit(kTokenColorMaterialMode, 17);
        }
        if (MatchesWordAt(&m_Buffer[m_Position], "Emission"))
        {
            state = kLexMain;
            value.integer = kColorMatEmission;
            return Emit(kTokenColorMaterialMode, 8);
        }
        // Skipped characters still count their line ends, so later errors
        // keep their lines.
        if (size_t lineEnd = LineEndLength())
        {
            CountLines(1);
            m_Position += lineEnd;
        }
        else
        {
            ++m_Position;
        }
    }
    return kTokenEnd;
}

int ShaderScanner::ScanWord(size_t length)
{
    const char* word = &m_Buffer[m_Position];
    if (state == kLexTexture)
    {
        // "Texture Alpha" with exactly one blank is one source: the longer match.
        const Keyword* source = FindKeyword(state, word, length);
        if (source && source->token == kTokenCombinerSource && MatchesWordAt(word + length, " alpha"))
        {
            value.integer = source->value | kCombSrcAlphaFlag;
            return Emit(kTokenCombinerSource, length + 6);
        }
    }
    if (const Keyword* keyword = FindKeyword(state, word, length))
        return EmitKeyword(*keyword, length);
    return EmitText(kTokenIdentifier, 0, length, length);
}

int ShaderScanner::ScanString()
{
    size_t end = m_Position + 1;
    int lineEnds = 0;
    while (m_Buffer[end] != '"')
    {
        if (m_Buffer[end] == '\0')
            return Emit('"', 1);  // never closed: a lone punctuation character
        size_t lineEnd = LineEndLength(end - m_Position);
        if (lineEnd)
        {
            ++lineEnds;
            end += lineEnd;
        }
        else
        {
            ++end;
        }
    }
    CountLines(lineEnds);
    return EmitText(kTokenString, 1, end - m_Position - 1, end - m_Position + 1);
}

int ShaderScanner::ScanBracketedName()
{
    size_t length = 0;
    if (IsWordStart(At(1)))
        while (IsWordChar(At(1 + length)))
            ++length;
    if (length == 0 || At(1 + length) != ']')
        return Emit('[', 1);
    return EmitText(kTokenBracketedName, 1, length, length + 2);
}

int ShaderScanner::Next()
{
    value = ShaderTokenValue();
    for (;;)
    {
        char c = At();
        if (c == '\0')
            return kTokenEnd;
        if (state == kLexColorMaterial)
            return ScanColorMaterial();
        if (c == ' ' || c == '\t')
        {
            ++m_Position;
            continue;
        }
        if (size_t lineEnd = LineEndLength())
        {
            CountLines(1);
            m_Position += lineEnd;
            continue;
        }
        if (c == '/' && At(1) == '/')
        {
            while (At() != '\0' && At() != '\r' && At() != '\n')
                ++m_Position;
            continue;
        }
        if (c == '/' && At(1) == '*')
        {
            if (!SkipBlockComment())
                return kTokenEnd;
            continue;
        }

        size_t wordLength = WordLength();
        if (wordLength == 5 && MatchesWordAt(&m_Buffer[m_Position], "#LINE"))
        {
            ReadLineDirective();
            continue;
        }
        bool isWarning = wordLength == 8 && MatchesWordAt(&m_Buffer[m_Position], "#warning");
        if (isWarning || (wordLength == 6 && MatchesWordAt(&m_Buffer[m_Position], "#error")))
        {
            if (!ReadMessageDirective(wordLength, isWarning))
                return kTokenEnd;
            continue;
        }

        if (state == kLexMask)
        {
            // A mask run wins ties with numbers ("0") but loses to longer words.
            size_t maskLength = MaskLength();
            if (maskLength > 0 && maskLength >= wordLength && maskLength >= NumberLength())
            {
                int mask = 0;
                for (size_t i = 0; i < maskLength; ++i)
                    mask |= MaskBit(At(i));
                state = kLexMain;
                value.integer = mask;
                return Emit(kTokenMask, maskLength);
            }
        }
        if (wordLength > 0)
            return ScanWord(wordLength);

        if ((state == kLexMain || state == kLexTexture) && (c == '2' || c == '3') && (At(1) == 'd' || At(1) == 'D'))
            return EmitKeyword(*FindKeyword(state, &m_Buffer[m_Position], 2), 2);
        if (size_t numberLength = NumberLength())
        {
            value.number = ParseSimpleFloat(&m_Buffer[m_Position]);
            return Emit(kTokenNumber, numberLength);
        }
        if (c == '"')
            return ScanString();
        if (c == '[')
            return ScanBracketedName();
        if (c == '}' && (state == kLexTexture || state == kLexFog))
            state = kLexMain;
        return Emit(static_cast<unsigned char>(c), 1);
    }
}

ShaderScanner& GetScanner()
{
    static ShaderScanner scanner;
    return scanner;
}
}

void ScanShaderText(const char* text, size_t length)
{
    GetScanner().Start(text, length);
}

int NextShaderToken()
{
    return GetScanner().Next();
}

void ReleaseShaderScanBuffer()
{
    GetScanner().Release();
}

const ShaderTokenValue& GetShaderTokenValue()
{
    return GetScanner().value;
}

int GetShaderLine()
{
    return GetScanner().line;
}
}
