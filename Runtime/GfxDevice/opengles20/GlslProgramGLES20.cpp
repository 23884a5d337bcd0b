#include "Runtime/GfxDevice/opengles20/GlslProgramGLES20.h"

#include <cstdio>
#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/GLES20Functions.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/LogAssert.h"

const GLSLAttributeGLES20 kGLSLAttributesGLES20[kGLSLAttributeCountGLES20] = {
    {"_glesVertex", 0},          {"_glesColor", 1},           {"_glesNormal", 2},
    {"_gles_unused__", ~0u},     {"_glesMultiTexCoord0", 3},  {"_glesMultiTexCoord1", 4},
    {"_glesMultiTexCoord2", 5},  {"_glesMultiTexCoord3", 6},  {"_glesMultiTexCoord4", 7},
    {"_glesMultiTexCoord5", 8},  {"_glesMultiTexCoord6", 9},  {"_glesMultiTexCoord7", 10},
};

namespace
{
std::vector<BuiltinUniformGLES20> BuildBuiltinUniformTable()
{
    std::vector<BuiltinUniformGLES20> table;
    auto add = [&table](std::string glslName, std::string parameterName, int type) {
        table.push_back({static_cast<int>(table.size()), std::move(glslName), std::move(parameterName), type, -1});
    };
    auto same = [&add](const std::string& name, int type) { add(name, name, type); };

    add("gl_ProjectionMatrix", "glstate_matrix_projection", kBuiltinUniformMat4);
    same("_glesNormalMatrix", kBuiltinUniformMat3);
    add("gl_ModelViewProjectionMatrix", "glstate_matrix_mvp", kBuiltinUniformMat4);
    add("gl_ModelViewMatrixTranspose", "glstate_matrix_transpose_modelview0", kBuiltinUniformMat4);
    add("gl_ModelViewMatrixInverseTranspose", "glstate_matrix_invtrans_modelview0", kBuiltinUniformMat4);
    add("gl_ModelViewMatrix", "glstate_matrix_modelview0", kBuiltinUniformMat4);
    for (int i = 0; i < 8; ++i)
        add("gl_TextureMatrix" + std::to_string(i), "glstate_matrix_texture" + std::to_string(i), kBuiltinUniformMat4);
    same("_glesAlphaTestReference", kBuiltinUniformFloat);
    for (int i = 0; i < 4; ++i)
        add("_glesLightSource[" + std::to_string(i) + "].diffuse", "zorvo_LightColor" + std::to_string(i),
            kBuiltinUniformVec4);
    for (int i = 0; i < 4; ++i)
        add("_glesLightSource[" + std::to_string(i) + "].position", "zorvo_LightPosition" + std::to_string(i),
            kBuiltinUniformVec4);
    for (int i = 0; i < 4; ++i)
        add("_glesLightSource[" + std::to_string(i) + "].spotDirection",
            "glstate_light" + std::to_string(i) + "_spotDirection", kBuiltinUniformVec4);
    for (int i = 0; i < 4; ++i)
        add("_glesLightSource[" + std::to_string(i) + "].atten", "zorvo_LightAtten" + std::to_string(i),
            kBuiltinUniformVec4);
    add("_glesLightModel.ambient", "glstate_lightmodel_ambient", kBuiltinUniformVec4);
    same("_glesFrontMaterial.emission", kBuiltinUniformVec4);
    same("_glesFrontMaterial.ambient", kBuiltinUniformVec4);
    same("_glesFrontMaterial.diffuse", kBuiltinUniformVec4);
    same("_glesFrontMaterial.specular", kBuiltinUniformVec4);
    same("_glesFrontMaterial.shininess", kBuiltinUniformFloat);
    same("_glesFogColor", kBuiltinUniformVec4);
    same("_glesFogParams", kBuiltinUniformVec4);
    same("_glesFFColor", kBuiltinUniformVec4);
    for (int i = 0; i < 8; ++i)
        same("_glesTextureEnvColor" + std::to_string(i), kBuiltinUniformVec4);
    return table;
}

const std::vector<BuiltinUniformGLES20> kBuiltinUniforms = BuildBuiltinUniformTable();

// The value of a device-owned name: the "_gles" names map to the vector
// table entries the device writes before each draw.
int DeviceVectorIndexOfUniform(const std::string& name)
{
    static const struct
    {
        const char* name;
        int index;
    } kDeviceVectors[] = {
        {"_glesAlphaTestReference", kShaderVecFFAlphaTestRef}, {"_glesFrontMaterial.emission", kShaderVecFFMatEmission},
        {"_glesFrontMaterial.ambient", kShaderVecFFMatAmbient}, {"_glesFrontMaterial.diffuse", kShaderVecFFMatDiffuse},
        {"_glesFrontMaterial.specular", kShaderVecFFMatSpecular},
        {"_glesFrontMaterial.shininess", kShaderVecFFMatShininess}, {"_glesFogColor", kShaderVecFFFogColor},
        {"_glesFogParams", kShaderVecFFFogParams}, {"_glesFFColor", kShaderVecFFColor},
    };
    for (const auto& entry : kDeviceVectors)
        if (name == entry.name)
            return entry.index;
    if (name.rfind("_glesTextureEnvColor", 0) == 0 && name.size() == 21)
        return kShaderVecFFTextureEnvColor0 + (name[20] - '0');
    int index = -1;
    if (FindBuiltinVectorParam(name.c_str(), index))
        return index;
    return -1;
}
}

const BuiltinUniformGLES20* FindBuiltinUniform(const char* name)
{
    for (const BuiltinUniformGLES20& entry : kBuiltinUniforms)
        if (entry.glslName == name || entry.parameterName == name)
            return &entry;
    return nullptr;
}

bool PrintGLSLErrorLog(unsigned object, int kind, const char* text)
{
    char log[4096] = {};
    GLsizei length = 0;
    if (kind == kGLSLLogVertexShader || kind == kGLSLLogFragmentShader)
        GLES20_CALL(GetShaderInfoLog, object, sizeof(log), &length, log);
    else if (kind == kGLSLLogProgram)
        GLES20_CALL(GetProgramInfoLog, object, sizeof(log), &length, log);
    else
    {
        ReportMessageString("Unknown error type", 0, __FILE__, __LINE__, kLogFlagGraphicsError);
        return false;
    }
    if (length <= 0 || log[0] == '\0')
        return false;
    if (text != nullptr)
    {
        PrintConsole("-------- GLSL source: \n");
        PrintConsoleLines(text);
    }
    PrintConsole("-------- GLSL error: %s\n\n", log);
    return true;
}

bool CompileGLSLShader(unsigned shader, const char* text)
{
    GLES20_CALL(ShaderSource, shader, 1, &text, nullptr);
    GLES20_CALL(CompileShader, shader);
    GLint status = 0;
    GLES20_CALL(GetShaderiv, shader, GL_COMPILE_STATUS, &status);
    if (status == 0)
    {
        PrintGLSLErrorLog(shader, kGLSLLogFragmentShader, text);
        return false;
    }
    return true;
}

unsigned LinkFixedFunctionProgram(GfxDeviceGLES20& device, unsigned vertexShader, unsigned fragmentShader,
                                  GpuProgramParameters& params)
{
    if (!gGraphicsCaps.hasGLSL)
        return 0;
    GLuint program = 0;
    GLES20_CALL_RESULT(program, CreateProgram);
    for (const GLSLAttributeGLES20& attribute : kGLSLAttributesGLES20)
        if (attribute.location < static_cast<unsigned>(gGraphicsCaps.maxVertexAttribs))
            GLES20_CALL(BindAttribLocation, program, attribute.location, attribute.name);
    GLES20_CALL(AttachShader, program, vertexShader);
    GLES20_CALL(AttachShader, program, fragmentShader);
    GLES20_CALL(LinkProgram, program);
    GLint status = 0;
    GLES20_CALL(GetProgramiv, program, GL_LINK_STATUS, &status);
    if (status == 0)
    {
        PrintGLSLErrorLog(program, kGLSLLogProgram, nullptr);
        GLES20_CALL(DeleteProgram, program);
        return 0;
    }

    device.UseProgramCached(program);
    for (int unit = 0; unit < 8; ++unit)
    {
        char samplerName[16];
        std::snprintf(samplerName, sizeof(samplerName), "u_sampler%d", unit);
        GLint location = -1;
        GLES20_CALL_RESULT(location, GetUniformLocation, program, samplerName);
        if (location != -1)
            GLES20_CALL(Uniform1i, location, unit);
    }

    GLint uniformCount = 0;
    GLES20_CALL(GetProgramiv, program, GL_ACTIVE_UNIFORMS, &uniformCount);
    for (GLint i = 0; i < uniformCount; ++i)
    {
        char name[1024] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        GLES20_CALL(GetActiveUniform, program, i, sizeof(name), &length, &size, &type, name);
        const BuiltinUniformGLES20* builtin = FindBuiltinUniform(name);
        const char* parameterName = builtin != nullptr ? builtin->parameterName.c_str() : name;
        GLint location = -1;
        GLES20_CALL_RESULT(location, GetUniformLocation, program, name);
        switch (type)
        {
            case GL_FLOAT: params.AddVectorParam(location, 1, parameterName); break;
            case GL_FLOAT_VEC2: params.AddVectorParam(location, 2, parameterName); break;
            case GL_FLOAT_VEC3: params.AddVectorParam(location, 3, parameterName); break;
            case GL_FLOAT_VEC4: params.AddVectorParam(location, 4, parameterName); break;
            case GL_FLOAT_MAT3: params.AddMatrixParam(location, parameterName, 3, 3); break;
            case GL_FLOAT_MAT4: params.AddMatrixParam(location, parameterName, 4, 4); break;
            default: break;
        }
    }
    return program;
}

FixedFunctionProgramGLES20::FixedFunctionProgramGLES20(GfxDeviceGLES20& device, unsigned vertexShader,
                                                       unsigned fragmentShader)
    : m_VertexShader(vertexShader), m_FragmentShader(fragmentShader)
{
    m_Program = LinkFixedFunctionProgram(device, vertexShader, fragmentShader, m_Params);
    m_Params.Finalize();
    for (const GpuProgramParameters::ValueParameter& parameter : m_Params.GetValueParams())
        m_DeviceVectorIndices.push_back(DeviceVectorIndexOfUniform(parameter.name.GetName()));
}

FixedFunctionProgramGLES20::~FixedFunctionProgramGLES20()
{
    if (m_Program != 0)
        GLES20_CALL(DeleteProgram, m_Program);
}

void FixedFunctionProgramGLES20::ApplyValues(GfxDeviceGLES20& device)
{
    device.UseProgramCached(m_Program);
    if (m_Program == 0)
        return;
    const std::vector<GpuProgramParameters::ValueParameter>& parameters = m_Params.GetValueParams();
    const BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        const GpuProgramParameters::ValueParameter& parameter = parameters[i];
        if (m_DeviceVectorIndices[i] < 0 || parameter.index < 0)
            continue;
        const float* value = &values.vectors[m_DeviceVectorIndices[i]].x;
        switch (parameter.colCount)
        {
            case 1: GLES20_CALL(Uniform1fv, parameter.index, 1, value); break;
            case 2: GLES20_CALL(Uniform2fv, parameter.index, 1, value); break;
            case 3: GLES20_CALL(Uniform3fv, parameter.index, 1, value); break;
            default: GLES20_CALL(Uniform4fv, parameter.index, 1, value); break;
        }
    }
}
