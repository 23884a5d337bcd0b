#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/GfxDevice/opengles20/GLES20Functions.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/opengles20/GlslProgramGLES20.h"
#include "Runtime/GfxDevice/opengles20/PatchGLSLFog.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const char* const kChannelNames[kGLSLAttributeCountGLES20] = {
    "Vertex", "Color", "Normal", "", "TexCoord", "TexCoord1", "TexCoord2", "TexCoord3",
    "TexCoord4", "TexCoord5", "TexCoord6", "TexCoord7"};

unsigned MaxVertexAttribs()
{
    return static_cast<unsigned>(gGraphicsCaps.maxVertexAttribs);
}

void DeleteShaderAndName(unsigned& shader)
{
    if (shader != 0)
        GLES20_CALL(DeleteShader, shader);
    shader = 0;
}

bool LinkProgram(unsigned program)
{
    GLES20_CALL(LinkProgram, program);
    GLint status = 0;
    GLES20_CALL(GetProgramiv, program, GL_LINK_STATUS, &status);
    return status != 0;
}

void PrintShaderSource(const char* format, unsigned shader)
{
    GLint length = 0;
    GLES20_CALL(GetShaderiv, shader, GL_SHADER_SOURCE_LENGTH, &length);
    std::vector<char> source(static_cast<size_t>(std::max(length, 1)), '\0');
    GLES20_CALL(GetShaderSource, shader, static_cast<GLsizei>(source.size()), nullptr, source.data());
    PrintConsole(format, source.data());
}

// The value of a named parameter: device built-ins first, then the sheets.
Vector4f LookupVectorValue(GfxDeviceGLES20& device, const Vantrel::PropertySheet* sheet, FastPropertyName name)
{
    const unsigned id = static_cast<unsigned>(name.index);
    if (name.IsBuiltin() && (id & kBuiltinPropertyTagMask) == kBuiltinPropertyVectorTag)
        return device.GetBuiltinParamValues().vectors[id & ~kBuiltinPropertyTagMask];
    return Vantrel::PropertySheet::LookupVector(sheet, name);
}

Matrix4x4f LookupMatrixValue(GfxDeviceGLES20& device, const Vantrel::PropertySheet* sheet, FastPropertyName name)
{
    const unsigned id = static_cast<unsigned>(name.index);
    if (name.IsBuiltin() && (id & kBuiltinPropertyTagMask) == kBuiltinPropertyMatrixTag)
        return device.GetBuiltinParamValues().matrices[id & ~kBuiltinPropertyTagMask];
    return Vantrel::PropertySheet::LookupMatrix(sheet, name);
}

void UploadValues(GfxDeviceGLES20& device, GpuProgramParameters& params, const Vantrel::PropertySheet* sheet)
{
    for (const GpuProgramParameters::ValueParameter& parameter : params.GetValueParams())
    {
        if (parameter.rowCount > 1)
        {
            const Matrix4x4f matrix = LookupMatrixValue(device, sheet, parameter.name);
            if (parameter.rowCount == 3 && parameter.colCount == 3)
            {
                float upper[9];
                for (int column = 0; column < 3; ++column)
                    for (int row = 0; row < 3; ++row)
                        upper[column * 3 + row] = matrix.Get(row, column);
                GLES20_CALL(UniformMatrix3fv, parameter.index, 1, GL_FALSE, upper);
            }
            else
                GLES20_CALL(UniformMatrix4fv, parameter.index, 1, GL_FALSE, matrix.GetPtr());
            continue;
        }
        if (parameter.colCount == 1 && !parameter.name.IsBuiltin())
        {
            const float value = Vantrel::PropertySheet::LookupFloat(sheet, parameter.name);
            GLES20_CALL(Uniform1fv, parameter.index, 1, &value);
            continue;
        }
        const Vector4f value = LookupVectorValue(device, sheet, parameter.name);
        switch (parameter.colCount)
        {
            case 1: GLES20_CALL(Uniform1fv, parameter.index, 1, &value.x); break;
            case 2: GLES20_CALL(Uniform2fv, parameter.index, 1, &value.x); break;
            case 3: GLES20_CALL(Uniform3fv, parameter.index, 1, &value.x); break;
            default: GLES20_CALL(Uniform4fv, parameter.index, 1, &value.x); break;
        }
    }
}
}

std::string ExtractShaderSection(const char* keyword, const std::string& text, std::string* rest)
{
    const std::string marker = std::string("#ifdef ") + keyword;
    const size_t markerAt = text.find(marker);
    if (markerAt == std::string::npos)
        return std::string();
    const size_t start = markerAt + marker.size();
    size_t cursor = start;
    int depth = 1;
    size_t endifAt = std::string::npos;
    while (depth > 0)
    {
        endifAt = text.find("#endif", cursor);
        if (endifAt == std::string::npos)
            return std::string();
        const size_t ifAt = text.find("#if", cursor);
        if (ifAt != std::string::npos && ifAt < endifAt)
        {
            ++depth;
            cursor = ifAt + 1;
        }
        else
        {
            --depth;
            cursor = endifAt + 1;
        }
    }
    std::string section = text.substr(start, endifAt - start);
    if (rest != nullptr)
    {
        std::string around = text.substr(0, markerAt);
        const size_t after = endifAt + 6 + 1;
        if (after < text.size())
            around += text.substr(after);
        *rest = around;
    }
    return section;
}

bool CompileVertexShaderGLES20(const std::string& text, VertexChannelBindings& bindings, unsigned program,
                               unsigned& outShader)
{
    GLES20_CALL_RESULT(outShader, CreateShader, GL_VERTEX_SHADER);
    for (int row = 0; row < kGLSLAttributeCountGLES20; ++row)
    {
        const GLSLAttributeGLES20& attribute = kGLSLAttributesGLES20[row];
        if (text.find(attribute.name) == std::string::npos)
            continue;
        if (attribute.location >= MaxVertexAttribs())
        {
            ReportMessage("Shader uses too many vertex attributes for this platform", 0, __FILE__, __LINE__,
                          kLogFlagError);
            return false;
        }
        GLES20_CALL(BindAttribLocation, program, attribute.location, attribute.name);
        const ShaderChannel channel = GetShaderChannelFromName(kChannelNames[row]);
        if (channel != kShaderChannelNone)
            bindings.Bind(channel, static_cast<VertexComponent>(row + 1));
    }

    const size_t first = text.find("TANGENT");
    if (first != std::string::npos && text.find("TANGENT", first + 1) != std::string::npos)
    {
        for (int slot = 7; slot <= 11; ++slot)
        {
            if (bindings.GetSourceForTarget(static_cast<VertexComponent>(slot)) != kShaderChannelNone)
                continue;
            bindings.Bind(kShaderChannelTangent, static_cast<VertexComponent>(slot));
            GLES20_CALL(BindAttribLocation, program, slot - 2, "_glesTANGENT");
            break;
        }
    }

    if (!CompileGLSLShader(outShader, text.c_str()))
    {
        PrintConsole("GLES20: failed to compile vertex shader:\n%s\n", text.c_str());
        return false;
    }
    return true;
}

bool CompileFragmentShaderGLES20(const std::string& text, unsigned& outShader)
{
    GLES20_CALL_RESULT(outShader, CreateShader, GL_FRAGMENT_SHADER);
    const std::string compiled = "precision mediump float;\n" + text;
    if (!CompileGLSLShader(outShader, compiled.c_str()))
    {
        PrintConsole("GLES20: failed to compile fragment shader:\n%s\n", compiled.c_str());
        return false;
    }
    return true;
}

void GatherActiveUniforms(GfxDeviceGLES20& device, unsigned program, GpuProgramParameters& params)
{
    GLES20Functions& gl = GetGLES20Functions();
    device.UseProgramCached(program);
    GLint count = 0;
    GLES20_CALL(GetProgramiv, program, GL_ACTIVE_UNIFORMS, &count);
    int textureUnits = 0;
    for (GLint i = 0; i < count; ++i)
    {
        char name[1024] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        GLES20_CALL(GetActiveUniform, program, i, sizeof(name), &length, &size, &type, name);
        if (std::strcmp(name, "_zorvo_FogParams") == 0 || std::strcmp(name, "_zorvo_FogColor") == 0)
            continue;
        const BuiltinUniformGLES20* builtin = FindBuiltinUniform(name);
        std::string parameterName = builtin != nullptr ? builtin->parameterName : std::string(name);
        if (parameterName.rfind("gl_", 0) == 0)
            continue;
        GLint location = -1;
        GLES20_CALL_RESULT(location, GetUniformLocation, program, name);

        bool endsWithIndex = false;
        int elements = 1;
        std::string baseName = parameterName;
        if (IsArrayUniformName(name, length, size, endsWithIndex))
        {
            elements = size;
            if (size > 99)
            {
                ReportMessage("GLSL: array sizes larger than 99 not supported", 0, __FILE__, __LINE__, kLogFlagError);
                elements = 99;
            }
            // Elements are named from the GLSL name, without "[0]".
            baseName = std::string(name, endsWithIndex ? length - 3 : length);
        }
        const char* registered = elements > 1 ? baseName.c_str() : parameterName.c_str();
        if (elements <= 1 && endsWithIndex)
        {
            baseName += "0";
            registered = baseName.c_str();
        }
        switch (type)
        {
            case GL_FLOAT:
            case GL_FLOAT_VEC2:
            case GL_FLOAT_VEC3:
            case GL_FLOAT_VEC4:
            {
                const int dimension = type == GL_FLOAT ? 1 : type == GL_FLOAT_VEC2 ? 2 : type == GL_FLOAT_VEC3 ? 3 : 4;
                RegisterVectorUniform(params, program, gl.GetUniformLocation, dimension, location, elements,
                                      registered);
                break;
            }
            case GL_FLOAT_MAT3:
            case GL_FLOAT_MAT4:
            {
                const int dimension = type == GL_FLOAT_MAT3 ? 3 : 4;
                RegisterMatrixUniform(params, program, gl.GetUniformLocation, dimension, dimension, location,
                                      elements, registered);
                break;
            }
            case GL_SAMPLER_2D:
            case GL_SAMPLER_CUBE:
                GLES20_CALL(Uniform1i, location, textureUnits);
                params.AddTextureParam(FastPropertyName(parameterName.c_str()), location,
                                       type == GL_SAMPLER_2D ? kTexDim2D : kTexDimCUBE);
                ++textureUnits;
                break;
            default: break;
        }
    }
}

GlslGpuProgramGLES20::GlslGpuProgramGLES20(GfxDeviceGLES20& device, const std::string& text) : m_Device(device)
{
    m_Kind = kGpuProgramGLSLES;
    if (text.empty())
        return;
    if (!Create(text))
    {
        m_NotSupported = true;
        return;
    }
    GatherActiveUniforms(m_Device, m_GLObjects[0], m_Params[0]);
    if (static_cast<int>(m_Params[0].GetTextureParams().size()) > gGraphicsCaps.maxTexImageUnits)
        m_NotSupported = true;
}

GlslGpuProgramGLES20::~GlslGpuProgramGLES20()
{
    for (int mode = 0; mode < 4; ++mode)
    {
        DeleteShaderAndName(m_VertexShaders[mode]);
        DeleteShaderAndName(m_FragmentShaders[mode]);
        if (m_GLObjects[mode] != 0)
            GLES20_CALL(DeleteProgram, m_GLObjects[mode]);
    }
}

bool GlslGpuProgramGLES20::Create(const std::string& text)
{
    if (!gGraphicsCaps.hasGLSL)
        return false;
    GLES20_CALL_RESULT(m_GLObjects[0], CreateProgram);
    std::string rest = text;
    const std::string vertexSection = ExtractShaderSection("VERTEX", text, &rest);
    const std::string fragmentSection = ExtractShaderSection("FRAGMENT", rest, &rest);
    const std::string vertexText = rest + vertexSection;
    const std::string fragmentText = rest + fragmentSection;
    if (!CompileVertexShaderGLES20(vertexText, m_Bindings, m_GLObjects[0], m_VertexShaders[0]) ||
        !CompileFragmentShaderGLES20(fragmentText, m_FragmentShaders[0]))
        return false;
    GLES20_CALL(AttachShader, m_GLObjects[0], m_VertexShaders[0]);
    GLES20_CALL(AttachShader, m_GLObjects[0], m_FragmentShaders[0]);
    if (!LinkProgram(m_GLObjects[0]))
    {
        PrintGLSLErrorLog(m_GLObjects[0], kGLSLLogProgram, nullptr);
        PrintShaderSource("Vertex Shader:\n%s\n", m_VertexShaders[0]);
        PrintShaderSource("Fragment Shader:\n%s\n", m_FragmentShaders[0]);
        return false;
    }
    m_VertexSource = vertexText;
    m_SourceCode = fragmentText;
    return true;
}

int GlslGpuProgramGLES20::GetFogVariant(int fogMode)
{
    if (fogMode <= 0 || fogMode > 3 || m_FogPatchFailed[fogMode] || m_SourceCode.empty())
        return 0;
    if (m_GLObjects[fogMode] != 0)
        return fogMode;

    std::string vertexText = m_VertexSource;
    std::string fragmentText = m_SourceCode;
    if (!PatchGLSLFog(vertexText, fragmentText, fogMode))
    {
        m_FogPatchFailed[fogMode] = true;
        return 0;
    }
    unsigned& program = m_GLObjects[fogMode];
    // A failed variant is dropped for good: this fog mode draws with variant 0.
    auto dropVariant = [&] {
        DeleteShaderAndName(m_VertexShaders[fogMode]);
        DeleteShaderAndName(m_FragmentShaders[fogMode]);
        GLES20_CALL(DeleteProgram, program);
        program = 0;
        m_FogPatchFailed[fogMode] = true;
        return 0;
    };
    GLES20_CALL_RESULT(program, CreateProgram);
    VertexChannelBindings variantBindings;
    if (!CompileVertexShaderGLES20(vertexText, variantBindings, program, m_VertexShaders[fogMode]) ||
        !CompileFragmentShaderGLES20(fragmentText, m_FragmentShaders[fogMode]))
        return dropVariant();

    GLint attributes = 0;
    GLES20_CALL(GetProgramiv, m_GLObjects[0], GL_ACTIVE_ATTRIBUTES, &attributes);
    for (GLint i = 0; i < attributes; ++i)
    {
        char name[256] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        GLES20_CALL(GetActiveAttrib, m_GLObjects[0], i, sizeof(name), &length, &size, &type, name);
        GLint location = -1;
        GLES20_CALL_RESULT(location, GetAttribLocation, m_GLObjects[0], name);
        if (location != -1)
            GLES20_CALL(BindAttribLocation, program, location, name);
    }

    GLES20_CALL(AttachShader, program, m_VertexShaders[fogMode]);
    GLES20_CALL(AttachShader, program, m_FragmentShaders[fogMode]);
    if (!LinkProgram(program))
    {
        PrintGLSLErrorLog(program, kGLSLLogProgram, nullptr);
        return dropVariant();
    }
    GatherActiveUniforms(m_Device, program, m_Params[fogMode]);
    GLES20_CALL_RESULT(m_FogParamsLocations[fogMode], GetUniformLocation, program, "_zorvo_FogParams");
    GLES20_CALL_RESULT(m_FogColorLocations[fogMode], GetUniformLocation, program, "_zorvo_FogColor");
    return fogMode;
}

int GlslGpuProgramGLES20::Apply(GfxDeviceGLES20& device, const Vantrel::PropertySheet* properties)
{
    if (m_GLObjects[0] == 0)
        return 0;
    const FogParams& fog = device.GetFogParams();
    const int variant = GetFogVariant(fog.mode);
    GpuProgramParameters& params = m_Params[std::max(variant, 0)];
    device.UseProgramCached(m_GLObjects[variant]);
    UploadValues(device, params, properties);

    const std::vector<GpuProgramParameters::TextureParameter>& textures = params.GetTextureParams();
    for (size_t unit = 0; unit < textures.size(); ++unit)
    {
        ApplyTexEnvData(device, static_cast<int>(unit), Vantrel::PropertySheet::PrepareTexEnvData(
                                                    properties, textures[unit].name, textures[unit].dimension));
    }

    if (variant > 0)
    {
        if (m_FogColorLocations[variant] >= 0)
            GLES20_CALL(Uniform4fv, m_FogColorLocations[variant], 1, fog.color);
        float params4[4] = {fog.density * 1.2011224f, fog.density * 1.442695f, 0.0f, 0.0f};
        if (fog.mode == kFogLinear)
        {
            const float range = fog.end - fog.start;
            const float scale = std::fabs(range) > 0.0001f ? 1.0f / range : 0.0f;
            params4[2] = -scale;
            params4[3] = fog.end * scale;
        }
        if (m_FogParamsLocations[variant] >= 0)
            GLES20_CALL(Uniform4fv, m_FogParamsLocations[variant], 1, params4);
    }
    return variant;
}
