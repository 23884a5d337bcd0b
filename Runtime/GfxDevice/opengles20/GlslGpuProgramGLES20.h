#pragma once

// A "!!GLES" program of the shader language on the ES 2.0 device: one text
// holding both stages, compiled and linked with the fixed attribute
// locations, its uniforms gathered into a parameter set per fog mode, and fog
// variants patched in on the first draw under a fog mode.

#include <string>

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"

class GfxDeviceGLES20;

// The text inside "#ifdef KEYWORD" .. its matching "#endif" ("" when absent
// or unterminated); rest becomes the text around the section.
std::string ExtractShaderSection(const char* keyword, const std::string& text, std::string* rest);

// Binds the attribute names the text mentions to their fixed locations (and
// the channels to the bindings) and compiles; false with a report on failure.
bool CompileVertexShaderGLES20(const std::string& text, VertexChannelBindings& bindings, unsigned program,
                               unsigned& outShader);
bool CompileFragmentShaderGLES20(const std::string& text, unsigned& outShader);
// Registers the program's active uniforms, textures on consecutive units;
// binds the program through the device's cached binding.
void GatherActiveUniforms(GfxDeviceGLES20& device, unsigned program, GpuProgramParameters& params);

class GlslGpuProgramGLES20 : public GpuProgramGL
{
public:
    GlslGpuProgramGLES20(GfxDeviceGLES20& device, const std::string& text);
    ~GlslGpuProgramGLES20() override;

    // The device applies the program with Apply.
    void ApplyGpuProgram(GpuProgramParameters&, const Vantrel::PropertySheet*) override {}

    // The variant to draw with under the fog mode (0 to 3).
    int GetFogVariant(int fogMode);
    // Binds the variant for the device's fog mode and uploads its values and
    // textures; the variant's index, 0 when there is no program.
    int Apply(GfxDeviceGLES20& device, const Vantrel::PropertySheet* properties);

    unsigned GetProgram(int variant) const { return m_GLObjects[variant]; }
    GpuProgramParameters& GetParams(int variant) { return m_Params[variant]; }
    const VertexChannelBindings* GetChannelBindings() const override { return &m_Bindings; }

private:
    bool Create(const std::string& text);

    GfxDeviceGLES20& m_Device;

    std::string m_VertexSource;
    unsigned m_VertexShaders[4] = {};
    unsigned m_FragmentShaders[4] = {};
    int m_FogColorLocations[4] = {-1, -1, -1, -1};
    int m_FogParamsLocations[4] = {-1, -1, -1, -1};
    bool m_FogPatchFailed[4] = {};
    GpuProgramParameters m_Params[4];
    VertexChannelBindings m_Bindings;
};
