#include "External/vantrel/Library/ParsedShader.h"

#include <algorithm>

#include "External/vantrel/Library/ShaderErrors.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Utilities/Word.h"

namespace Vantrel
{
namespace
{
bool IsValidChannelBinding(int source, int target)
{
    if (target >= ParsedChannelBindings::kFirstAttributeTarget && target < ParsedChannelBindings::kTargetCount)
        return true;
    switch (source)
    {
    case kShaderChannelVertex: return target == 1;
    case kShaderChannelNormal: return target == 3;
    case kShaderChannelColor: return target == 2;
    case kShaderChannelTexCoord0:
    case kShaderChannelTexCoord1:
    case kShaderChannelTangent:
        return target >= ParsedChannelBindings::kFirstTexCoordTarget && target < ParsedChannelBindings::kFirstAttributeTarget;
    default: return false;
    }
}
}

ParsedChannelBindings::ParsedChannelBindings()
{
    std::fill(std::begin(sourceForTarget), std::end(sourceForTarget), -1);
}

bool ParsedChannelBindings::Bind(int source, int target, bool validate, ShaderErrors* errors)
{
    if (validate && !IsValidChannelBinding(source, target))
    {
        if (errors)
            errors->AddError(FormatString("Invalid channel binding (%d to %d)", source, target), 0, false);
        return false;
    }
    if (target < 0 || target >= kTargetCount)
        return false;
    sourceForTarget[target] = source;
    targetMask |= 1u << target;
    if (source >= 0 && source < 32)
        sourceMask |= 1u << source;
    return true;
}

void ParsedChannelBindings::Merge(const ParsedChannelBindings& other)
{
    for (int target = 0; target < kTargetCount; ++target)
        if (other.targetMask & (1u << target))
            Bind(other.sourceForTarget[target], target, false, nullptr);
}

ParsedStateBlock MakeDefaultStateBlock()
{
    ParsedStateBlock block;
    block.fogStart = FloatValue(FastPropertyName("zorvo_FogStart"));
    block.fogEnd = FloatValue(FastPropertyName("zorvo_FogEnd"));
    block.fogDensity = FloatValue(FastPropertyName("zorvo_FogDensity"));
    block.fogColor = VectorValue(FastPropertyName("zorvo_FogColor"));
    return block;
}

ParsedSubProgram::ParsedSubProgram()
{
    vectorParams.reserve(8);
    matrixParams.reserve(4);
    textureParams.reserve(4);
}
}
