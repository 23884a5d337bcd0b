#include "Runtime/GfxDevice/opengles20/PatchGLSLFog.h"

#include "Runtime/Utilities/Word.h"

#include <cstring>

namespace
{
const char kVertexDeclarations[] = "uniform highp vec4 _zorvo_FogParams;\nvarying lowp float _zorvo_FogVar;\n";
const char kFragmentDeclarations[] = "uniform lowp vec4 _zorvo_FogColor;\nvarying lowp float _zorvo_FogVar;\n";

const char kFogExp2[] =
    "  float _patchFog = _zorvo_FogParams.x * gl_Position.z;\n"
    "  _patchFog = _patchFog * _patchFog;\n"
    "  _zorvo_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n";
const char kFogExp[] =
    "  float _patchFog = _zorvo_FogParams.y * gl_Position.z;\n"
    "  _zorvo_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n";
const char kFogLinear[] =
    "  _zorvo_FogVar = clamp (_zorvo_FogParams.z * gl_Position.z + _zorvo_FogParams.w, 0.0, 1.0);\n";

const char kLocalColor[] = "_patchFragColor";
const char kLocalColorDeclaration[] = "lowp vec4 _patchFragColor;\n";
const char kFogBlend[] = "  _patchFragColor.rgb = mix (_zorvo_FogColor.rgb, _patchFragColor.rgb, _zorvo_FogVar); ";

// Position just past the ';' that ends the statement at or after 'from', and past
// the line break that follows it; npos when no text follows.
size_t FindStatementEnd(const std::string& text, size_t from)
{
    size_t pos = text.find(';', from);
    if (pos == std::string::npos)
        return std::string::npos;
    ++pos;
    while (pos < text.size() && (text[pos] == '\r' || text[pos] == '\n'))
        ++pos;
    return pos < text.size() ? pos : std::string::npos;
}

bool IsGLSLWhiteSpace(char c)
{
    return c == ' ' || (c >= 9 && c <= 13);
}

size_t FindStatementStart(const std::string& text, size_t pos)
{
    while (pos > 0 && text[pos] != ';' && text[pos] != '{')
        --pos;
    if (pos + 1 < text.size())
        ++pos;
    while (pos < text.size() && IsGLSLWhiteSpace(text[pos]))
        ++pos;
    return pos;
}

const char* FogFormula(int fogMode)
{
    switch (fogMode)
    {
        case 1: return kFogLinear;
        case 2: return kFogExp;
        case 3: return kFogExp2;
        default: return "";
    }
}
}

bool PatchGLSLFog(std::string& vertexSource, std::string& fragmentSource, int fogMode)
{
    vertexSource.insert(0, kVertexDeclarations);
    fragmentSource.insert(0, kFragmentDeclarations);

    const size_t positionWrite = vertexSource.find("gl_Position");
    if (positionWrite == std::string::npos)
        return false;
    const size_t vertexInsert = FindStatementEnd(vertexSource, positionWrite);
    if (vertexInsert == std::string::npos)
        return false;
    vertexSource.insert(vertexInsert, FogFormula(fogMode));

    std::string outputName = "gl_FragData[0]";
    size_t colorWrite = fragmentSource.find(outputName);
    if (colorWrite == std::string::npos)
    {
        outputName = "gl_FragColor";
        colorWrite = fragmentSource.find(outputName);
        if (colorWrite == std::string::npos)
            return false;
    }

    ReplaceAll(fragmentSource, outputName, kLocalColor, 0);

    size_t statementEnd = FindStatementEnd(fragmentSource, colorWrite);
    if (statementEnd == std::string::npos)
        return false;

    const size_t statementStart = FindStatementStart(fragmentSource, colorWrite);
    fragmentSource.insert(statementStart, kLocalColorDeclaration);
    statementEnd += std::strlen(kLocalColorDeclaration);

    fragmentSource.insert(statementEnd, std::string(kFogBlend) + outputName + " = _patchFragColor;\n");
    return true;
}

bool IsArrayUniformName(const char* name, int nameLength, int arraySize, bool& endsWithIndex)
{
    endsWithIndex = nameLength >= 4 && std::strncmp(name + nameLength - 3, "[0]", 3) == 0;
    return arraySize >= 2 || endsWithIndex;
}
