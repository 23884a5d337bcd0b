// Time to turn the shader corpus into parse trees, and into runtime shaders
// on a device without GL (programs are not compiled).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "External/vantrel/Library/ShaderParser.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderBuild.h"
#include "Tests/Runtime/Shaders/ProgramTestDevice.h"

namespace
{
std::vector<std::string> ReadCorpus()
{
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(ZORVO_SHADER_CORPUS))
    {
        if (entry.path().extension() != ".shader")
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        texts.push_back(text.str());
    }
    return texts;
}

size_t TotalBytes(const std::vector<std::string>& texts)
{
    size_t bytes = 0;
    for (const std::string& text : texts)
        bytes += text.size();
    return bytes;
}

void BM_ParseCorpusToTrees(benchmark::State& state)
{
    const std::vector<std::string> corpus = ReadCorpus();
    Vantrel::InitializeShaderGlobals();
    for (auto _ : state)
    {
        for (const std::string& text : corpus)
        {
            Vantrel::ShaderErrors errors;
            Vantrel::ParsedShader* parsed = Vantrel::ParseShaderDriver(text.c_str(), text.size(), 8, errors);
            benchmark::DoNotOptimize(parsed);
            Vantrel::DestroyParsedShader(parsed);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes(corpus)));
    state.counters["shaders"] = static_cast<double>(corpus.size());
}
BENCHMARK(BM_ParseCorpusToTrees);

void BM_BuildCorpusRuntimeShaders(benchmark::State& state)
{
    ProgramDevice device;
    SetGfxDevice(&device);
    const std::vector<std::string> corpus = ReadCorpus();
    Vantrel::InitializeShaderGlobals();
    for (auto _ : state)
    {
        for (const std::string& text : corpus)
        {
            Vantrel::ShaderErrors errors;
            Vantrel::ParsedShader* parsed = nullptr;
            Vantrel::IntShader* shader = Vantrel::ParseShaderText(text.c_str(), text.size(), parsed, errors, 8);
            benchmark::DoNotOptimize(shader);
            delete shader;
            Vantrel::DestroyParsedShader(parsed);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes(corpus)));
    SetGfxDevice(nullptr);
}
BENCHMARK(BM_BuildCorpusRuntimeShaders);
}
