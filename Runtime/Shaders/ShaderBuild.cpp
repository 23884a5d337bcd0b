#include "Runtime/Shaders/ShaderBuild.h"

#include <memory>

#include "External/vantrel/Library/ShaderParser.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Shaders/Program.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Shaders/TexEnv.h"

namespace Vantrel
{
namespace
{
void AddUsedProperty(std::set<FastPropertyName>& used, FastPropertyName name)
{
    if (name.index != -1)
        used.insert(name);
}

void CopyChannelBindings(const ParsedChannelBindings& parsed, VertexChannelBindings& bindings)
{
    for (int target = 0; target < kVertexCompCount; ++target)
        if (parsed.sourceForTarget[target] >= 0)
            bindings.Bind(static_cast<ShaderChannel>(parsed.sourceForTarget[target]),
                          static_cast<VertexComponent>(target));
}

void RegisterVectorAndMatrixParams(const std::vector<ParsedVectorParam>& vectors,
                                   const std::vector<ParsedMatrixParam>& matrices, GpuProgramParameters& params)
{
    for (const ParsedVectorParam& vector : vectors)
        params.AddVectorParam(vector.index, vector.componentCount, vector.name.c_str());
    for (const ParsedMatrixParam& matrix : matrices)
        params.AddMatrixParam(matrix.index, matrix.name.c_str(), matrix.rowCount, 4);
}

void AddProgramVariant(Program& program, const ParsedSubProgram& parsed, ShaderErrors& errors)
{
    if (!IsGpuProgramTextSupported(parsed.source.c_str()))
    {
        program.MarkVariantFailed();
        return;
    }
    auto variant = std::make_unique<SubProgram>(program, parsed.source.c_str(), errors);

    VertexChannelBindings& bindings = variant->GetOwnChannelBindings();
    if (variant->GetChannelBindings().targetMask == 0)
    {
        CopyChannelBindings(parsed.channels, bindings);
        if (bindings.targetMask == 0)
            bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    }

    GpuProgramParameters& params = variant->GetParameters().GetSlot(0);
    RegisterVectorAndMatrixParams(parsed.vectorParams, parsed.matrixParams, params);
    params.Finalize();
    if (!parsed.constantBuffers.empty())
        RegisterVectorAndMatrixParams(parsed.constantBuffers.front().vectorParams,
                                      parsed.constantBuffers.front().matrixParams, params);
    for (const ParsedTextureParam& texture : parsed.textureParams)
        params.AddTextureParam(FastPropertyName(texture.name.c_str()), texture.unit, texture.dimension);

    // More samplers than the device has units cannot run.
    if (static_cast<int>(params.GetTextureParams().size()) > gGraphicsCaps.maxTexImageUnits)
    {
        program.MarkVariantFailed();
        return;
    }
    program.AddSubProgram(variant.release(), parsed.keywordMask);
}

Program* BuildProgram(const ParsedProgram& parsed, ShaderErrors& errors)
{
    Program* program = new Program(static_cast<int>(parsed.size()));
    for (const ParsedSubProgram& subProgram : parsed)
        AddProgramVariant(*program, subProgram, errors);
    return program;
}

ShaderPass* BuildPass(const ParserPass& parsed, std::set<FastPropertyName>& usedProperties, ShaderErrors& errors)
{
    ShaderPass* pass = new ShaderPass(kShaderPassNormal);
    pass->GetState().Build(MakeShaderStateDesc(parsed.state), usedProperties);
    CopyChannelBindings(parsed.state.channels, pass->GetChannels());
    pass->GetTags().insert(parsed.state.tags.begin(), parsed.state.tags.end());
    pass->SetName(parsed.state.name);

    const std::unique_ptr<ParsedProgram>* programs[kShaderProgramKindCount] = {&parsed.vertexProgram,
                                                                                &parsed.fragmentProgram};
    for (int kind = 0; kind < kShaderProgramKindCount; ++kind)
        if (*programs[kind] != nullptr)
        {
            // The state takes its own reference to a program it keeps.
            Program* program = BuildProgram(**programs[kind], errors);
            pass->AddProgramChannels(pass->GetState().SetProgram(static_cast<ShaderProgramKind>(kind), program));
            program->Release();
        }

    for (const TextureStage& parsedStage : parsed.stages)
    {
        TextureCombinerDesc& stage = pass->GetStages().emplace_back();
        stage.textureName = parsedStage.texture;
        stage.matrixName = parsedStage.matrix;
        stage.combColor = parsedStage.colorCombiner;
        stage.combAlpha = parsedStage.alphaCombiner;
        AddUsedProperty(usedProperties, parsedStage.matrix);
        if (parsedStage.constantColorSet)
        {
            for (int component = 0; component < 4; ++component)
                stage.constantColor[component] = parsedStage.constantColor.components[component].value;
            stage.constantColorName = parsedStage.constantColor.name;
            stage.hasConstantColor = true;
            AddUsedProperty(usedProperties, parsedStage.constantColor.name);
        }
    }
    return pass;
}

ShaderPass* BuildGrabPass(const ParserGrabPass& parsed)
{
    ShaderPass* pass = new ShaderPass(kShaderPassGrab);
    pass->SetName(parsed.name);
    pass->GetTags().insert(parsed.tags.begin(), parsed.tags.end());
    if (!parsed.textureName.empty())
        pass->SetGrabTexture(FastPropertyName(parsed.textureName.c_str()));
    return pass;
}

// Appends the passes a use-pass names, shared with the shader that has
// them; false when the reference cannot be split or appends nothing.
bool AddUsePasses(const ParserUsePass& parsed, SubShader& subShader, IntShader& shader, ShaderErrors& errors)
{
    const size_t slash = parsed.reference.rfind('/');
    if (slash == std::string::npos || slash == 0)
    {
        errors.AddError("UsePass: unable to separate shader/passname part in '" + parsed.reference + "'", -1, false);
        return false;
    }
    int instanceID = 0;
    const IntShader* other = FindRuntimeShader(parsed.reference.substr(0, slash), instanceID);
    if (other == nullptr)
        return false;
    shader.GetUsedShaders().push_back(instanceID);
    if (other->GetSubShaderCount() == 0)
        return false;
    const std::vector<ShaderPass*> passes = other->GetSubShader(0).FindPassesByName(parsed.reference.substr(slash + 1));
    for (ShaderPass* pass : passes)
    {
        pass->AddRef();
        subShader.AddPass(pass);
    }
    return !passes.empty();
}

SubShader* BuildSubShader(const ParsedSubShader& parsed, IntShader& shader, ShaderErrors& errors)
{
    auto subShader = std::make_unique<SubShader>(static_cast<int>(parsed.passes.size()));
    for (const std::unique_ptr<ParserBasePass>& parsedPass : parsed.passes)
    {
        switch (parsedPass->GetType())
        {
        case kParserPassUse:
            if (!AddUsePasses(static_cast<const ParserUsePass&>(*parsedPass), *subShader, shader, errors))
                return nullptr;
            break;
        case kParserPassGrab:
            subShader->AddPass(BuildGrabPass(static_cast<const ParserGrabPass&>(*parsedPass)));
            break;
        case kParserPassNormal:
            subShader->AddPass(
                BuildPass(static_cast<const ParserPass&>(*parsedPass), subShader->GetUsedProperties(), errors));
            break;
        }
    }
    subShader->GetTags().insert(parsed.tags.begin(), parsed.tags.end());
    subShader->SetLOD(parsed.lod);
    return subShader.release();
}

void FillDefaultProperties(const std::vector<ParsedPropertyEntry>& properties, PropertySheet& sheet)
{
    for (const ParsedPropertyEntry& entry : properties)
    {
        const FastPropertyName name(entry.name.c_str());
        const float* v = entry.values;
        switch (entry.type)
        {
        case kParsedPropertyColor:
            sheet.MarkAsColor(name);
            sheet.SetVector(name, Vector4f(v[0], v[1], v[2], v[3]));
            break;
        case kParsedPropertyVector:
            sheet.SetVector(name, Vector4f(v[0], v[1], v[2], v[3]));
            break;
        case kParsedPropertyFloat:
        case kParsedPropertyRange:
            sheet.SetFloat(name, v[0]);
            break;
        case kParsedPropertyTexture:
        {
            PropertySheet::TextureProperty& property = sheet.GetOrCreateTextureProperty(name);
            property.texEnv = std::make_unique<TexEnv>(entry.texture.textureName.c_str(),
                                                       entry.texture.matrixName.c_str(), entry.texture.texGen,
                                                       entry.texture.dimension);
            property.texEnv->SetOwner(&sheet);
            break;
        }
        }
    }
}
}

// The fallback's sub-shaders follow the shader's own.
void ResolveFallback(IntShader& shader, const std::string& shaderName)
{
    if (shader.GetFallbackName().empty())
        return;
    int instanceID = 0;
    const IntShader* fallback = FindRuntimeShader(shader.GetFallbackName(), instanceID);
    if (fallback == nullptr)
    {
        PrintConsole("Shader '%s': fallback shader '%s' not found\n", shaderName.c_str(),
                     shader.GetFallbackName().c_str());
        return;
    }
    for (int index = 0; index < fallback->GetSubShaderCount(); ++index)
        shader.AddSubShader(fallback->GetSubShader(index).Clone());
    shader.GetUsedShaders().push_back(instanceID);
}

void ResolveDependencies(IntShader& shader, const std::string& shaderName)
{
    for (const auto& [name, dependency] : shader.GetDependencies())
    {
        int instanceID = 0;
        if (FindRuntimeShader(dependency, instanceID) != nullptr)
            shader.GetUsedShaders().push_back(instanceID);
        else
            PrintConsole("Shader '%s': dependency '%s' shader '%s' not found\n", shaderName.c_str(), name.c_str(),
                         dependency.c_str());
    }
}

ShaderStateDesc MakeShaderStateDesc(const ParsedStateBlock& parsed)
{
    ShaderStateDesc desc;
    desc.blend.srcBlend = parsed.blendSourceColor;
    desc.blend.dstBlend = parsed.blendDestinationColor;
    desc.blend.srcBlendAlpha = parsed.blendSourceAlpha;
    desc.blend.dstBlendAlpha = parsed.blendDestinationAlpha;
    desc.blend.blendOp = parsed.blendOpColor;
    desc.blend.blendOpAlpha = parsed.blendOpAlpha;
    desc.blend.renderTargetWriteMask = parsed.colorMask;
    desc.blend.alphaTest = parsed.alphaFunction;
    desc.blend.flag = parsed.alphaToMask ? 1 : 0;
    desc.depth.depthWrite = parsed.depthWrite;
    desc.depth.depthFunc = parsed.depthFunction;
    desc.cullMode = parsed.cullMode;
    desc.offsetFactor = parsed.offsetFactor;
    desc.offsetUnits = parsed.offsetUnits;
    desc.alphaRef = parsed.alphaReference;
    desc.shininess = parsed.shininess;
    desc.lighting = parsed.lighting;
    desc.constantColor = parsed.constantColor;
    desc.diffuse = parsed.diffuse;
    desc.ambient = parsed.ambient;
    desc.specular = parsed.specular;
    desc.emission = parsed.emission;
    desc.separateSpecular = parsed.separateSpecular;
    desc.fogStart = parsed.fogStart;
    desc.fogEnd = parsed.fogEnd;
    desc.fogDensity = parsed.fogDensity;
    desc.fogColor = parsed.fogColor;
    desc.fogMode = parsed.fogMode;
    desc.colorMaterial = parsed.colorMaterial;
    return desc;
}

IntShader* BuildRuntimeShader(const ParsedShader& parsed, ShaderErrors& errors)
{
    auto shader = std::make_unique<IntShader>();
    if (!parsed.fallbackName.empty() && parsed.fallbackName == parsed.name)
        errors.AddError("can't fallback to the same shader name '" + parsed.name + "'", 0, true);
    else
        shader->SetFallbackName(parsed.fallbackName);
    shader->GetDependencies() = parsed.dependencies;
    FillDefaultProperties(parsed.properties, shader->GetDefaultProperties());
    for (const std::unique_ptr<ParsedSubShader>& parsedSubShader : parsed.subShaders)
        if (SubShader* subShader = BuildSubShader(*parsedSubShader, *shader, errors))
            shader->AddSubShader(subShader);
    ResolveFallback(*shader, parsed.name);
    ResolveDependencies(*shader, parsed.name);
    shader->RemoveUnsupportedSubShaders();
    return shader.release();
}

IntShader* ParseShaderText(const char* text, size_t length, ParsedShader*& outParsed, ShaderErrors& errors,
                           int rendererType)
{
    errors.Clear();
    outParsed = ParseShaderDriver(text, length, rendererType, errors);
    if (outParsed == nullptr || errors.HasErrors())
        return nullptr;
    std::unique_ptr<IntShader> shader(BuildRuntimeShader(*outParsed, errors));
    if (shader->GetSubShaderCount() == 0)
    {
        if (!outParsed->fallbackOff)
            errors.AddError("No subshaders can run on this graphics card", -1, true);
        return nullptr;
    }
    return shader.release();
}
}
