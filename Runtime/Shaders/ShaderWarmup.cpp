#include "Runtime/Shaders/ShaderWarmup.h"

#include <chrono>
#include <cstring>
#include <set>
#include <vector>

#include "Runtime/Camera/Matrices/DeviceMatricesState.h"
#include "Runtime/Camera/Matrices/GLMatrixUtility.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Shaders/IntShader.h"
#include "Runtime/Shaders/Program.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr int kWarmupVertices = 3;
// Every channel: position, normal, colour, two UV sets, tangent.
constexpr uint32_t kAllChannels = (1u << kShaderChannelCount) - 1;
constexpr int kAllChannelsStride = 12 + 12 + 4 + 8 + 8 + 16;

// The keyword combinations of the pass's programs: the program with more
// variants, the fragment program when both have as many.
const std::vector<ShaderKeywordMask>* GetCombinations(const Vantrel::ShaderPass& pass)
{
    const Vantrel::Program* vertex = pass.GetState().GetProgram(Vantrel::kShaderProgramVertex);
    const Vantrel::Program* fragment = pass.GetState().GetProgram(Vantrel::kShaderProgramFragment);
    if (vertex == nullptr)
        return fragment != nullptr ? &fragment->GetKeywordMasks() : nullptr;
    if (fragment == nullptr || vertex->GetVariantCount() > fragment->GetVariantCount())
        return &vertex->GetKeywordMasks();
    return &fragment->GetKeywordMasks();
}

std::vector<Shader*> FindShadersWithRuntimeShader()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(Shader::kClassID, &objects, true);
    std::vector<Shader*> shaders;
    for (Object* object : objects)
        if (static_cast<Shader*>(object)->GetRuntimeShader() != nullptr)
            shaders.push_back(static_cast<Shader*>(object));
    return shaders;
}
}

void WarmupAllShaders()
{
    const auto start = std::chrono::steady_clock::now();
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(kAllChannels, kWarmupVertices, 0, kDrawTriangleStrip, &vertices, &indices))
        return;
    std::memset(vertices, 0, kWarmupVertices * kAllChannelsStride);
    vbo.ReleaseChunk(kWarmupVertices, 0);

    DeviceMatricesState savedMatrices;
    LoadOrtho(-1.0f, 100.0f, false);

    std::set<const Vantrel::ShaderPass*> warmedPasses;
    std::set<const std::vector<ShaderKeywordMask>*> usedCombinations;
    int shaderCount = 0;
    int combinationCount = 0;
    for (Shader* shader : FindShadersWithRuntimeShader())
    {
        Vantrel::IntShader& runtime = *shader->GetRuntimeShader();
        const Vantrel::PropertySheet* properties = &runtime.GetDefaultProperties();
        const ShaderKeywordMask savedKeywords = GetEnabledShaderKeywords();
        for (int s = 0; s < runtime.GetSubShaderCount(); ++s)
        {
            const Vantrel::SubShader& subShader = runtime.GetSubShader(s);
            for (int p = 0; p < subShader.GetPassCount(); ++p)
            {
                Vantrel::ShaderPass& pass = *subShader.GetPass(p);
                if (pass.GetType() == Vantrel::kShaderPassGrab || !warmedPasses.insert(&pass).second)
                    continue;
                const std::vector<ShaderKeywordMask>* combinations = GetCombinations(pass);
                if (combinations == nullptr)
                {
                    if (const VertexChannelBindings* channels = pass.ApplyPass(properties))
                        vbo.DrawChunk(*channels, 1);
                    ++combinationCount;
                    continue;
                }
                if (!usedCombinations.insert(combinations).second)
                    continue;
                for (ShaderKeywordMask keywords : *combinations)
                {
                    SetEnabledShaderKeywords(keywords);
                    if (const VertexChannelBindings* channels = pass.ApplyPass(properties))
                        vbo.DrawChunk(*channels, 1);
                    ++combinationCount;
                }
            }
        }
        SetEnabledShaderKeywords(savedKeywords);
        ++shaderCount;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    PrintConsole("Shader warmup: %i shaders %i combinations %.3fs\n", shaderCount, combinationCount, elapsed.count());
}
