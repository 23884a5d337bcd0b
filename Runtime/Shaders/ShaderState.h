#pragma once

// The fixed-function render state of one pass: blend, depth and raster
// state made into device objects when the shader loads, and the values that
// may name material properties (colours, alpha reference, shininess, fog),
// resolved against the property sheet each time the pass is applied.

#include <set>

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Shaders/Language/ShaderValueTypes.h"

namespace Vantrel
{
class Program;
class PropertySheet;

enum ShaderProgramKind
{
    kShaderProgramVertex = 0,
    kShaderProgramFragment = 1,
    kShaderProgramKindCount
};

// The render state a pass was written with, in the shader language's
// numbers. The blend record's alpha test is the "AlphaTest" function and its
// flag is alpha-to-mask.
struct ShaderStateDesc
{
    BlendStateDesc blend;
    DepthStateDesc depth;
    int cullMode = kCullBack;
    float offsetFactor = 0.0f;
    float offsetUnits = 0.0f;
    FloatValue alphaRef;
    FloatValue shininess;
    bool lighting = false;
    VectorValue constantColor = VectorValue(0, 0, 0, 1);
    VectorValue diffuse = VectorValue(0, 0, 0, 1);
    VectorValue ambient = VectorValue(0, 0, 0, 1);
    VectorValue specular = VectorValue(0, 0, 0, 1);
    VectorValue emission = VectorValue(0, 0, 0, 1);
    bool separateSpecular = false;
    FloatValue fogStart = 0.0f;
    FloatValue fogEnd = 1.0f;
    FloatValue fogDensity = 1.0f;
    VectorValue fogColor = VectorValue(0, 0, 0, 0);
    int fogMode = kFogModeGlobal;
    int colorMaterial = kColorMatDisabled;
};

class ShaderState
{
public:
    // Before a build the fog is off.
    ShaderState() { m_Values.fogMode = kFogDisabled; }
    ~ShaderState();
    ShaderState(const ShaderState&) = delete;
    ShaderState& operator=(const ShaderState&) = delete;

    // Copies the values, makes the device state objects and adds every
    // property the state refers to to usedProperties.
    void Build(const ShaderStateDesc& desc, std::set<FastPropertyName>& usedProperties);
    // Fog, programs, lighting, material, colour, blend, depth, raster. The
    // bindings of the vertex program's active variant; null without one.
    const VertexChannelBindings* Apply(const PropertySheet* properties) const;

    // Keeps a program with usable variants and returns its channels; one
    // without marks the state unsupported and gives 0. Null is ignored.
    uint32_t SetProgram(ShaderProgramKind kind, Program* program);
    Program* GetProgram(ShaderProgramKind kind) const { return m_Programs[kind]; }
    bool HasUnsupportedProgram() const { return m_UnsupportedProgram; }
    bool HasShadowPrograms() const;
    void ReleasePrograms();
    // Whether the blend factors and operations can run on this device.
    bool IsBlendSupported() const;

    const BlendStateDesc& GetBlendDesc() const { return m_Values.blend; }
    const DepthStateDesc& GetDepthDesc() const { return m_Values.depth; }
    const RasterStateDesc& GetRasterDesc() const { return m_RasterDesc; }
    int GetFogMode() const { return m_Values.fogMode; }
    bool IsLightingOn() const { return m_Values.lighting; }
    int GetColorMaterial() const { return m_Values.colorMaterial; }

private:
    const DeviceBlendState* m_BlendState = nullptr;
    const DeviceDepthState* m_DepthState = nullptr;
    const DeviceRasterState* m_RasterState = nullptr;
    RasterStateDesc m_RasterDesc;
    ShaderStateDesc m_Values;
    Program* m_Programs[kShaderProgramKindCount] = {};
    bool m_UnsupportedProgram = false;
};

// The fog mode that passes with fog mode -1 use; the render settings set it
// (0 while fog is off).
void SetGlobalFogMode(int mode);
int GetGlobalFogMode();
}
