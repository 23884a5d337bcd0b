#include "Runtime/Shaders/ShaderPass.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace Vantrel
{
namespace
{
const char* const kLightModeNames[kLightModeCount] = {"ALWAYS",      "VERTEX",       "VERTEXLM",     "VERTEXLMRGBM",
                                                      "FORWARDBASE", "FORWARDADD",   "PREPASSBASE",  "PREPASSFINAL",
                                                      "SHADOWCASTER", "SHADOWCOLLECTOR"};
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
}
