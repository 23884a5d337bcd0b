#include "Runtime/Shaders/SubShader.h"

#include "Runtime/Shaders/ShaderPass.h"

namespace Vantrel
{
SubShader::~SubShader()
{
    for (ShaderPass* pass : m_Passes)
        pass->Release();
}

SubShader* SubShader::Clone() const
{
    auto* copy = new SubShader(GetPassCount());
    for (ShaderPass* pass : m_Passes)
    {
        pass->AddRef();
        copy->AddPass(pass);
    }
    copy->m_Tags = m_Tags;
    copy->m_ChannelsUsed = m_ChannelsUsed;
    copy->m_LOD = m_LOD;
    return copy;
}

void SubShader::PostLoad()
{
    m_PathMask = 0;
    m_ForwardAddShadows = false;
    bool anyAlways = false;
    for (ShaderPass* pass : m_Passes)
    {
        switch (pass->ParsePassTags())
        {
        case kLightModeAlways:
            anyAlways = true;
            break;
        case kLightModeVertex:
            m_PathMask |= kRenderPathVertexLit;
            break;
        case kLightModeVertexLM:
        case kLightModeVertexLMRGBM:
            m_PathMask |= kRenderPathVertexLitLightmapped;
            break;
        case kLightModeForwardBase:
            m_PathMask |= kRenderPathForward;
            break;
        case kLightModeForwardAdd:
            m_HasForwardAdd = true;
            m_ForwardAddShadows = m_ForwardAddShadows || pass->UsesShadowKeywords();
            break;
        case kLightModePrePassBase:
        case kLightModePrePassFinal:
            m_PathMask |= kRenderPathDeferredLighting;
            break;
        default:
            break;
        }
    }
    if (m_PathMask == 0 && anyAlways)
        m_PathMask = kRenderPathVertexLit | kRenderPathForward;
}

bool SubShader::IsSupported(const PropertySheet* properties)
{
    const int lightModeTag = GetShaderTagID("LIGHTMODE");
    const int shadowValues[] = {GetShaderTagID("SHADOWCASTER"), GetShaderTagID("SHADOWCOLLECTOR")};
    const int rgbmValue = GetShaderTagID("VertexLMRGBM");
    for (size_t index = 0; index < m_Passes.size();)
    {
        ShaderPass* pass = m_Passes[index];
        if (pass->IsSupported(properties))
        {
            ++index;
            continue;
        }
        const auto lightMode = pass->GetTags().find(lightModeTag);
        const int value = lightMode != pass->GetTags().end() ? lightMode->second : -1;
        if (value == shadowValues[0] || value == shadowValues[1])
        {
            --m_VisiblePassCount;
            ++index;
        }
        else if (value == rgbmValue)
        {
            pass->Release();
            m_Passes.erase(m_Passes.begin() + static_cast<std::ptrdiff_t>(index));
            --m_VisiblePassCount;
        }
        else
            return false;
    }
    return true;
}

void SubShader::ComputeChannels(const PropertySheet* properties)
{
    m_ChannelsUsed = 0;
    for (ShaderPass* pass : m_Passes)
        m_ChannelsUsed |= pass->GetChannels(properties);
}

int SubShader::GetTag(int tagID) const
{
    const auto found = m_Tags.find(tagID);
    return found != m_Tags.end() ? found->second : -1;
}

std::vector<ShaderPass*> SubShader::FindPassesByName(const std::string& name) const
{
    std::vector<ShaderPass*> found;
    for (ShaderPass* pass : m_Passes)
        if (pass->GetName() == name)
            found.push_back(pass);
    return found;
}
}
