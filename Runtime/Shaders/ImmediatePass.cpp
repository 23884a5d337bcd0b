#include "Runtime/Shaders/ImmediatePass.h"

#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/QualityPassOptions.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
PPtr<Shader> s_LastSetPassShader;
VertexChannelBindings s_LastSetPassChannels;
} // namespace

bool SetImmediatePass(Zorvo::Material& material, int pass)
{
    const int passCount = material.GetPassCount();
    if (pass < 0 || pass >= passCount)
    {
        ErrorStringMsg("Trying to access pass %d, but material '%s' subshader (0) has only %d valid passes.", pass,
                       material.GetName().c_str(), passCount);
        return false;
    }
    if (!ShouldRenderPass(pass, material))
        return false;
    s_LastSetPassShader = material.GetShaderPPtr();
    const VertexChannelBindings* channels = material.SetPass(pass);
    if (channels == nullptr)
        return false;
    s_LastSetPassChannels = *channels;
    return true;
}

bool HasImmediatePass(const char* drawCall)
{
    if (static_cast<Shader*>(s_LastSetPassShader) != nullptr)
        return true;
    ErrorStringMsg("%s requires material.SetPass before!", drawCall);
    return false;
}

PPtr<Shader> GetLastSetPassShader()
{
    return s_LastSetPassShader;
}

const VertexChannelBindings& GetLastSetPassChannels()
{
    return s_LastSetPassChannels;
}
