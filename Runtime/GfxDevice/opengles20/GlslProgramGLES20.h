#pragma once

// What every GLSL program of the ES 2.0 device shares: the fixed attribute
// locations, the built-in uniform names the device fills, compiling with its
// error log, and the linked generated fixed-function programs.

#include <string>
#include <vector>

#include "Runtime/GfxDevice/GpuProgramParameters.h"

struct GLSLAttributeGLES20
{
    const char* name;
    unsigned location;  // unsigned: "none" (-1) never passes the limit check
};
inline constexpr int kGLSLAttributeCountGLES20 = 12;
extern const GLSLAttributeGLES20 kGLSLAttributesGLES20[kGLSLAttributeCountGLES20];

enum BuiltinUniformTypeGLES20
{
    kBuiltinUniformFloat = 0,
    kBuiltinUniformVec4 = 1,
    kBuiltinUniformMat4 = 2,
    kBuiltinUniformMat3 = 3
};

struct BuiltinUniformGLES20
{
    int index;
    std::string glslName;
    std::string parameterName;
    int type;
    int location;
};
inline constexpr int kBuiltinUniformCountGLES20 = 48;

// The first entry whose GLSL name, or else engine parameter name, is name.
const BuiltinUniformGLES20* FindBuiltinUniform(const char* name);

enum GLSLLogKindGLES20
{
    kGLSLLogVertexShader = 0,
    kGLSLLogFragmentShader = 1,
    kGLSLLogProgram = 2
};

bool CompileGLSLShader(unsigned shader, const char* text);
// Prints the object's info log (with the source first when given); false
// when the log is empty.
bool PrintGLSLErrorLog(unsigned object, int kind, const char* text);

class GfxDeviceGLES20;

// Links a generated pair and registers its uniforms under their engine
// parameter names; 0 when linking failed or GLSL is unavailable. Binds the
// program through the device's cached binding.
unsigned LinkFixedFunctionProgram(GfxDeviceGLES20& device, unsigned vertexShader, unsigned fragmentShader,
                                  GpuProgramParameters& params);

class FixedFunctionProgramGLES20
{
public:
    FixedFunctionProgramGLES20(GfxDeviceGLES20& device, unsigned vertexShader, unsigned fragmentShader);
    ~FixedFunctionProgramGLES20();
    FixedFunctionProgramGLES20(const FixedFunctionProgramGLES20&) = delete;
    FixedFunctionProgramGLES20& operator=(const FixedFunctionProgramGLES20&) = delete;

    // Binds the program through the device's cached binding and uploads its
    // value parameters from the device's built-in values.
    void ApplyValues(GfxDeviceGLES20& device);

    unsigned GetProgram() const { return m_Program; }
    // The context that owned the program is gone: nothing to delete.
    void ForgetGLProgram() { m_Program = 0; }
    GpuProgramParameters& GetParams() { return m_Params; }

private:
    unsigned m_Program = 0;
    unsigned m_VertexShader;
    unsigned m_FragmentShader;
    GpuProgramParameters m_Params;
    // Per value parameter: its entry of the device's built-in vector table, -1 none.
    std::vector<int> m_DeviceVectorIndices;
};
