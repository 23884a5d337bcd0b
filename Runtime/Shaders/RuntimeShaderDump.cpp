#include "Runtime/Shaders/RuntimeShaderDump.h"

#include <cstdio>

#include "Runtime/Shaders/Program.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/SubShader.h"

namespace Vantrel
{
namespace
{
const char* const kPathNames[kRenderPathIndexCount] = {"vertexlit", "lightmapped", "forward", "deferred"};

std::string Format(const char* format, auto... values)
{
    char line[256];
    std::snprintf(line, sizeof(line), format, values...);
    return line;
}

std::string DumpTags(const ShaderTagMap& tags)
{
    std::string text = "{";
    for (const auto& [tag, value] : tags)
        text += Format(" %s=%s", GetShaderTagName(tag), GetShaderTagName(value));
    return text + " }";
}

std::string DumpChannels(const VertexChannelBindings& channels)
{
    std::string text;
    for (int target = 0; target < kVertexCompCount; ++target)
        if (channels.sourceForTarget[target] != kVertexBindingNoSource)
            text += Format(" %d<-%d", target, channels.sourceForTarget[target]);
    return text + (channels.directlyWired ? " direct" : " remapped");
}

std::string DumpProgram(const char* kind, const Program* program)
{
    return program == nullptr ? "" : Format("    program %s variants %d\n", kind, program->GetVariantCount());
}

std::string DumpPass(ShaderPass& pass)
{
    if (pass.GetType() == kShaderPassGrab)
    {
        const FastPropertyName texture = pass.GetGrabTexture();
        return Format("  GrabPass \"%s\" texture %s tags ", pass.GetName().c_str(),
                      texture.index == -1 ? "_GrabTexture" : texture.GetName()) +
               DumpTags(pass.GetTags()) + "\n";
    }
    const ShaderState& state = pass.GetState();
    const BlendStateDesc& blend = state.GetBlendDesc();
    const DepthStateDesc& depth = state.GetDepthDesc();
    std::string text = Format("  Pass \"%s\" lightMode %s options %d tags ", pass.GetName().c_str(),
                              GetLightModeName(pass.GetLightMode()), pass.GetOptions()) +
                       DumpTags(pass.GetTags()) + "\n";
    text += Format("    blend %d %d alpha %d %d ops %d %d mask %d alphaTest %d alphaToMask %d\n", blend.srcBlend,
                   blend.dstBlend, blend.srcBlendAlpha, blend.dstBlendAlpha, blend.blendOp, blend.blendOpAlpha,
                   blend.renderTargetWriteMask, blend.alphaTest, blend.flag);
    text += Format("    depth write %d test %d cull %d lighting %d colorMaterial %d fog %d\n", depth.depthWrite,
                   depth.depthFunc, state.GetRasterDesc().cullMode, state.IsLightingOn(), state.GetColorMaterial(),
                   state.GetFogMode());
    text += "    channels" + DumpChannels(pass.GetChannels()) + "\n";
    for (size_t unit = 0; unit < pass.GetStages().size(); ++unit)
    {
        const TextureCombinerDesc& stage = pass.GetStages()[unit];
        text += Format("    stage %d texture %s color 0x%08x alpha 0x%08x\n", static_cast<int>(unit),
                       stage.textureName.GetName(), stage.combColor, stage.combAlpha);
    }
    text += DumpProgram("vp", state.GetProgram(kShaderProgramVertex));
    text += DumpProgram("fp", state.GetProgram(kShaderProgramFragment));
    return text;
}
}

std::string DumpRuntimeShader(const std::string& name, const IntShader& shader)
{
    std::string text = "Shader \"" + name + "\"\n";
    text += Format("queue %d ignoreProjectors %d fallback \"%s\"\n", shader.GetRenderQueue(),
                   shader.GetIgnoreProjectors(), shader.GetFallbackName().c_str());
    text += "paths";
    for (int path = 0; path < kRenderPathIndexCount; ++path)
        text += Format(" %s %d", kPathNames[path], shader.GetActiveSubShaderIndex(static_cast<RenderPath>(path)));
    text += "\n";
    for (int index = 0; index < shader.GetSubShaderCount(); ++index)
    {
        const SubShader& subShader = shader.GetSubShader(index);
        text += Format("SubShader %d LOD %d passes %d/%d pathMask %d channels 0x%x tags ", index, subShader.GetLOD(),
                       subShader.GetVisiblePassCount(), subShader.GetPassCount(), subShader.GetPathMask(),
                       subShader.GetChannelsUsed()) +
                DumpTags(subShader.GetTags()) + "\n";
        for (int pass = 0; pass < subShader.GetPassCount(); ++pass)
            text += DumpPass(*subShader.GetPass(pass));
    }
    return text;
}

std::string DumpShaderErrors(const ShaderErrors& errors)
{
    std::string text;
    for (const ShaderError& error : errors.GetErrors())
        text += Format("%s line %d: ", error.warning ? "warning" : "error", error.line) + error.message + "\n";
    return text;
}
}
