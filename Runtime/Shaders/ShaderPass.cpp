#include "Runtime/Shaders/ShaderPass.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/Program.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace Vantrel
{
namespace
{
GrabPassHandler s_GrabPassHandler = nullptr;

const char* const kLightModeNames[kLightModeCount] = {"ALWAYS",      "VERTEX",       "VERTEXLM",     "VERTEXLMRGBM",
                                                      "FORWARDBASE", "FORWARDADD",   "PREPASSBASE",  "PREPASSFINAL",
                                                      "SHADOWCASTER", "SHADOWCOLLECTOR"};

// The texgen rule of a texture unit: generated normals-based coordinates
// read the normal, object-linear reads nothing, the rest read the first UV.
void BindForTexGen(VertexChannelBindings& bindings, const PropertySheet* properties, FastPropertyName texture,
                   int unit)
{
    int dimension = -1;
    int texGen = -1;
    PropertySheet::LookupTexEnvModes(properties, texture, dimension, texGen);
    switch (texGen)
    {
    case kTexGenSphereMap:
    case kTexGenCubeReflect:
    case kTexGenCubeNormal:
        bindings.Bind(kShaderChannelNormal, kVertexCompNormal);
        break;
    case kTexGenObject:
        break;
    default:
        bindings.Bind(kShaderChannelTexCoord0, static_cast<VertexComponent>(kVertexCompTexCoord0 + unit));
        break;
    }
}

// Drops the generic texture-coordinate target; the source mask is kept.
void UnbindGenericTexCoord(VertexChannelBindings& bindings)
{
    VertexChannelBindings rebuilt;
    for (int target = 0; target < kVertexCompCount; ++target)
        if (target != kVertexCompUnused && bindings.sourceForTarget[target] != kVertexBindingNoSource)
            rebuilt.Bind(static_cast<ShaderChannel>(bindings.sourceForTarget[target]),
                         static_cast<VertexComponent>(target));
    rebuilt.sourceMask = bindings.sourceMask;
    bindings = rebuilt;
}
}

void SetGrabPassHandler(GrabPassHandler handler)
{
    s_GrabPassHandler = handler;
}

const char* GetLightModeName(ShaderLightMode mode)
{
    return kLightModeNames[mode];
}

ShaderPass::~ShaderPass()
{
    m_State.ReleasePrograms();
    if (m_Combiners != nullptr)
        GetGfxDevice().DeleteTextureCombiners(m_Combiners);
}

bool ShaderPass::IsSupported(const PropertySheet* properties)
{
    if (m_Type == kShaderPassGrab)
        return gGraphicsCaps.hasRenderToTexture && gGraphicsCaps.npot > 0;
    if (!m_State.IsBlendSupported())
        return false;
    if (m_Combiners == nullptr)
        m_Combiners = GetGfxDevice().CreateTextureCombiners(static_cast<int>(m_Stages.size()), m_Stages.data(),
                                                            properties);
    return m_Combiners != nullptr;
}

ShaderLightMode ShaderPass::ParsePassTags()
{
    ShaderLightMode mode = m_State.IsLightingOn() ? kLightModeVertex : kLightModeAlways;
    const auto lightMode = m_Tags.find(GetShaderTagID("LIGHTMODE"));
    if (lightMode != m_Tags.end())
    {
        const std::string value = ToUpper(GetShaderTagName(lightMode->second));
        mode = kLightModeAlways;
        int found = 0;
        while (found < kLightModeCount && value != kLightModeNames[found])
            ++found;
        if (found < kLightModeCount)
            mode = static_cast<ShaderLightMode>(found);
        else
            ErrorString("Invalid lightMode: " + std::string(GetShaderTagName(lightMode->second)));
    }
    m_LightModeWord = mode << 16;
    const auto options = m_Tags.find(GetShaderTagID("REQUIREOPTIONS"));
    if (options != m_Tags.end() &&
        ToUpper(GetShaderTagName(options->second)).find("SOFTVEGETATION") != std::string::npos)
        m_LightModeWord |= kPassOptionSoftVegetation;
    return mode;
}

uint32_t ShaderPass::GetChannels(const PropertySheet* properties)
{
    Program* vertexProgram = m_State.GetProgram(kShaderProgramVertex);
    Program* fragmentProgram = m_State.GetProgram(kShaderProgramFragment);
    if (m_Channels.targetMask == 0)
    {
        m_Channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        if (m_State.IsLightingOn())
            m_Channels.Bind(kShaderChannelNormal, kVertexCompNormal);
        if (m_State.GetColorMaterial() != kColorMatDisabled)
            m_Channels.Bind(kShaderChannelColor, kVertexCompColor);
        for (size_t unit = 0; unit < m_Stages.size(); ++unit)
            BindForTexGen(m_Channels, properties, m_Stages[unit].textureName, static_cast<int>(unit));
        if (fragmentProgram != nullptr && vertexProgram == nullptr)
            for (int variant = 0; variant < fragmentProgram->GetVariantCount(); ++variant)
            {
                const auto& textures =
                    fragmentProgram->GetVariant(variant)->GetParameters().GetSlot(0).GetTextureParams();
                for (size_t unit = 0; unit < textures.size(); ++unit)
                    BindForTexGen(m_Channels, properties, textures[unit].name, static_cast<int>(unit));
            }
    }
    else
    {
        const ShaderChannel generic = m_Channels.GetSourceForTarget(kVertexCompUnused);
        if (vertexProgram == nullptr && generic != kShaderChannelNone)
            for (size_t unit = 0; unit < m_Stages.size(); ++unit)
            {
                const TexEnv* env = properties != nullptr ? properties->GetTexEnv(m_Stages[unit].textureName) : nullptr;
                if (env != nullptr && env->GetTexGen() == kTexGenDisabled)
                    m_Channels.Bind(generic, static_cast<VertexComponent>(kVertexCompTexCoord0 + unit));
            }
        UnbindGenericTexCoord(m_Channels);
        if (vertexProgram == nullptr)
            m_Channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    }
    return m_ProgramChannels | m_Channels.sourceMask;
}

const VertexChannelBindings* ShaderPass::ApplyPass(const PropertySheet* properties)
{
    if (m_Type == kShaderPassGrab && s_GrabPassHandler != nullptr)
        s_GrabPassHandler(*this);
    if (m_Type != kShaderPassNormal)
        return nullptr;
    const VertexChannelBindings* programBindings = m_State.Apply(properties);
    GfxDevice& device = GetGfxDevice();
    if (!device.IsShaderActive())
        device.SetTextureCombiners(m_Combiners, properties);
    return programBindings != nullptr ? programBindings : &m_Channels;
}
}
