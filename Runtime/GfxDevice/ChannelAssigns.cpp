#include "Runtime/GfxDevice/ChannelAssigns.h"

#include <cctype>
#include <cstring>

namespace
{
// The target each source channel feeds when a binding is the identity.
constexpr VertexComponent kDirectTargetForSource[kShaderChannelCount] = {
    kVertexCompVertex, kVertexCompNormal, kVertexCompColor,
    kVertexCompTexCoord0, static_cast<VertexComponent>(kVertexCompTexCoord0 + 1),
    static_cast<VertexComponent>(kVertexCompTexCoord0 + 2)};

constexpr const char* kShaderChannelNames[kShaderChannelCount] = {
    "VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1", "TANGENT"};
}

VertexChannelBindings::VertexChannelBindings()
{
    std::memset(sourceForTarget, kVertexBindingNoSource, sizeof(sourceForTarget));
}

void VertexChannelBindings::Bind(ShaderChannel source, VertexComponent target)
{
    if (source < 0 || source >= kShaderChannelCount || target < 0 || target >= kVertexCompCount)
        return;
    sourceForTarget[target] = static_cast<uint8_t>(source);
    targetMask |= 1u << target;
    sourceMask |= 1u << source;
    if (kDirectTargetForSource[source] != target)
        directlyWired = false;
}

ShaderChannel VertexChannelBindings::GetSourceForTarget(VertexComponent target) const
{
    if (target < 0 || target >= kVertexCompCount || sourceForTarget[target] == kVertexBindingNoSource)
        return kShaderChannelNone;
    return static_cast<ShaderChannel>(sourceForTarget[target]);
}

ShaderChannel GetShaderChannelFromName(const char* name)
{
    if (name == nullptr)
        return kShaderChannelNone;
    char upper[16];
    size_t length = std::strlen(name);
    if (length >= sizeof(upper))
        return kShaderChannelNone;
    for (size_t i = 0; i <= length; ++i)
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if (std::strcmp(upper, kShaderChannelNames[channel]) == 0)
            return static_cast<ShaderChannel>(channel);
    }
    return kShaderChannelNone;
}
