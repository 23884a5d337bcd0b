#pragma once

// GPU programs: which program texts the devices can run, and the base of the
// program objects a device creates from them.

#include <string>

#include "Runtime/GfxDevice/ChannelAssigns.h"

class GpuProgramParameters;
namespace Vantrel { class PropertySheet; }

enum GpuProgramKind
{
    kGpuProgramNone = -1,
    kGpuProgramGLSLES = 2
};

class GpuProgram
{
public:
    GpuProgram() = default;
    virtual ~GpuProgram() = default;
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;

    virtual void ApplyGpuProgram(GpuProgramParameters& params, const Vantrel::PropertySheet* properties) = 0;

    // The vertex-channel bindings the program's attributes made; null when it makes none.
    virtual const VertexChannelBindings* GetChannelBindings() const { return nullptr; }

    bool IsSupported() const { return !m_NotSupported; }
    int GetKind() const { return m_Kind; }

protected:
    int m_Kind = kGpuProgramNone;
    bool m_NotSupported = false;  // compilation or linking failed
    bool m_SpareFlag = false;
};

class GpuProgramGL : public GpuProgram
{
public:
    const std::string& GetSourceCode() const { return m_SourceCode; }

protected:
    std::string m_SourceCode;
    unsigned m_GLObjects[4] = {};
};

enum class GpuProgramTextKind
{
    kOtherPlatform,  // ARB, desktop GLSL and other platforms' programs
    kGLES,           // "!!GLES": GLSL ES for the ES 2.0 device
    kATIFragmentShader,
    kOther
};

// Classifies a program text by its prefix.
GpuProgramTextKind ClassifyGpuProgramText(const char* text);
inline constexpr int kGLESProgramPrefixLength = 6;

// Whether the shader loader keeps a program variant of this text: false for
// the ARB, desktop GLSL, ATI and other platforms' texts, true otherwise
// (including "!!GLES", whose device check comes at creation).
bool IsGpuProgramTextSupported(const char* text);
