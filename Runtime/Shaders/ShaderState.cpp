#include "Runtime/Shaders/ShaderState.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/Program.h"

namespace Vantrel
{
namespace
{
int gGlobalFogMode = kFogDisabled;

void CollectFloat(const FloatValue& value, std::set<FastPropertyName>& used)
{
    if (value.name.index != -1)
        used.insert(value.name);
}

void CollectVector(const VectorValue& value, std::set<FastPropertyName>& used)
{
    if (value.name.index != -1)
    {
        used.insert(value.name);
        return;
    }
    for (const FloatValue& component : value.components)
        CollectFloat(component, used);
}

bool UsesColorFactor(const BlendStateDesc& blend)
{
    return blend.srcBlend == kBlendSrcColor || blend.srcBlend == kBlendOneMinusSrcColor ||
           blend.dstBlend == kBlendDstColor || blend.dstBlend == kBlendOneMinusDstColor;
}
}

void SetGlobalFogMode(int mode)
{
    gGlobalFogMode = mode;
}

int GetGlobalFogMode()
{
    return gGlobalFogMode;
}

ShaderState::~ShaderState()
{
    ReleasePrograms();
}

void ShaderState::Build(const ShaderStateDesc& desc, std::set<FastPropertyName>& usedProperties)
{
    m_Values = desc;
    for (const FloatValue* value : {&desc.alphaRef, &desc.shininess, &desc.fogStart, &desc.fogEnd, &desc.fogDensity})
        CollectFloat(*value, usedProperties);
    for (const VectorValue* value :
         {&desc.constantColor, &desc.diffuse, &desc.ambient, &desc.specular, &desc.emission, &desc.fogColor})
        CollectVector(*value, usedProperties);
    m_RasterDesc.cullMode = desc.cullMode;
    m_RasterDesc.depthBias = static_cast<int>(desc.offsetUnits);
    m_RasterDesc.slopeScaledDepthBias = desc.offsetFactor;

    GfxDevice& device = GetGfxDevice();
    m_BlendState = device.CreateBlendState(desc.blend);
    m_DepthState = device.CreateDepthState(desc.depth);
    m_RasterState = device.CreateRasterState(m_RasterDesc);
}

const VertexChannelBindings* ShaderState::Apply(const PropertySheet* properties) const
{
    GfxDevice& device = GetGfxDevice();
    const ShaderStateDesc& v = m_Values;
    const int fogMode = v.fogMode == kFogModeGlobal ? gGlobalFogMode : v.fogMode;
    if (fogMode != kFogDisabled)
        device.EnableFogResolved(fogMode, v.fogStart, v.fogEnd, v.fogDensity, v.fogColor, properties);
    else
        device.DisableFog();

    Program* vertexProgram = m_Programs[kShaderProgramVertex];
    SubProgram* vertexVariant = vertexProgram != nullptr ? vertexProgram->GetActiveVariant() : nullptr;
    device.SetShaders(vertexProgram, m_Programs[kShaderProgramFragment], properties);

    device.SetLightingState(v.lighting, v.separateSpecular, v.colorMaterial);
    if (v.lighting || vertexProgram != nullptr)
        device.SetMaterialResolved(v.ambient, v.diffuse, v.specular, v.emission, v.shininess, properties);
    device.SetColorResolved(v.constantColor, properties);
    device.SetBlendStateResolved(m_BlendState, v.alphaRef, properties);
    device.SetDepthState(m_DepthState);
    device.SetRasterState(m_RasterState);
    return vertexVariant != nullptr ? &vertexVariant->GetChannelBindings() : nullptr;
}

uint32_t ShaderState::SetProgram(ShaderProgramKind kind, Program* program)
{
    if (program == nullptr)
        return 0;
    if (program->GetVariantCount() == 0)
    {
        m_UnsupportedProgram = true;
        return 0;
    }
    program->AddRef();
    if (m_Programs[kind] != nullptr)
        m_Programs[kind]->Release();
    m_Programs[kind] = program;
    return program->GetChannels();
}

bool ShaderState::HasShadowPrograms() const
{
    for (Program* program : m_Programs)
        if (program != nullptr)
        {
            program->GetChannels();
            if (program->UsesShadowKeywords())
                return true;
        }
    return false;
}

void ShaderState::ReleasePrograms()
{
    for (Program*& program : m_Programs)
    {
        if (program != nullptr)
            program->Release();
        program = nullptr;
    }
}

bool ShaderState::IsBlendSupported() const
{
    const BlendStateDesc& blend = m_Values.blend;
    if (m_UnsupportedProgram)
        return false;
    if (UsesColorFactor(blend) && !gGraphicsCaps.hasBlendSrcDstAllFactors)
        return false;
    if (!gGraphicsCaps.hasSeparateAlphaBlend &&
        (blend.srcBlendAlpha != blend.srcBlend || blend.dstBlendAlpha != blend.dstBlend ||
         blend.blendOpAlpha != blend.blendOp))
        return false;
    return gGraphicsCaps.hasBlendEquations || (blend.blendOp == kBlendOpAdd && blend.blendOpAlpha == kBlendOpAdd);
}
}
