// Property lookups by integer ID against a string-keyed map, and the choice
// of a program variant from the active keywords against variants keyed by
// their keyword names.

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "External/vantrel/Library/ShaderErrors.h"
#include "Runtime/Shaders/Program.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Tests/Runtime/Shaders/ProgramTestDevice.h"

namespace
{
// A material's worth of properties, looked up the way a pass reads them.
struct LookupSet
{
    std::vector<std::string> names;
    std::vector<FastPropertyName> ids;

    explicit LookupSet(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            names.push_back("_BenchProperty" + std::to_string(i));
            ids.emplace_back(names.back().c_str());
        }
    }
};

void BM_VectorLookupByID(benchmark::State& state)
{
    ProgramDevice device;
    SetGfxDevice(&device);
    const LookupSet set(static_cast<int>(state.range(0)));
    Vantrel::PropertySheet* sheet = new Vantrel::PropertySheet();
    for (FastPropertyName id : set.ids)
        sheet->SetVector(id, Vector4f(1.0f, 2.0f, 3.0f, 4.0f));
    for (auto _ : state)
        for (FastPropertyName id : set.ids)
            benchmark::DoNotOptimize(Vantrel::PropertySheet::LookupVector(sheet, id));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    sheet->Release();
    Vantrel::CleanupShaderGlobals();
    SetGfxDevice(nullptr);
}
BENCHMARK(BM_VectorLookupByID)->Arg(4)->Arg(16)->Arg(64);

void BM_VectorLookupByStringKey(benchmark::State& state)
{
    const LookupSet set(static_cast<int>(state.range(0)));
    std::unordered_map<std::string, Vector4f> byName;
    for (const std::string& name : set.names)
        byName.emplace(name, Vector4f(1.0f, 2.0f, 3.0f, 4.0f));
    for (auto _ : state)
        for (const std::string& name : set.names)
            benchmark::DoNotOptimize(byName.find(name)->second);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VectorLookupByStringKey)->Arg(4)->Arg(16)->Arg(64);

// A program with one variant per light type and shadow combination, as a
// forward-lit pass has.
class VariantProgram
{
public:
    VariantProgram()
    {
        SetGfxDevice(&m_Device);
        const char* lights[] = {"DIRECTIONAL", "POINT", "SPOT", "POINT_COOKIE", "DIRECTIONAL_COOKIE"};
        const char* shadows[] = {"SHADOWS_OFF", "SHADOWS_DEPTH", "SHADOWS_SCREEN", "SHADOWS_CUBE", "SHADOWS_SOFT"};
        m_Program = new Vantrel::Program(25);
        for (const char* light : lights)
            for (const char* shadow : shadows)
            {
                const ShaderKeywordMask mask = Bit(light) | Bit(shadow);
                m_Program->AddSubProgram(new Vantrel::SubProgram(*m_Program, "ok", m_Errors), mask);
                m_Masks.push_back(mask);
            }
    }
    ~VariantProgram()
    {
        m_Program->Release();
        SetEnabledShaderKeywords(0);
        SetGfxDevice(nullptr);
    }
    Vantrel::Program& Get() { return *m_Program; }
    const std::vector<ShaderKeywordMask>& Masks() const { return m_Masks; }

private:
    static ShaderKeywordMask Bit(const char* name) { return ShaderKeywordBit(GetOrCreateShaderKeyword(name)); }

    ProgramDevice m_Device;
    Vantrel::ShaderErrors m_Errors;
    Vantrel::Program* m_Program = nullptr;
    std::vector<ShaderKeywordMask> m_Masks;
};

// The same keywords draw after draw: the cached choice.
void BM_VariantChoiceCached(benchmark::State& state)
{
    VariantProgram program;
    SetEnabledShaderKeywords(program.Masks()[7]);
    for (auto _ : state)
        benchmark::DoNotOptimize(program.Get().GetActiveVariant());
}
BENCHMARK(BM_VariantChoiceCached);

// Every draw under other keywords (lights of alternating types): a full score.
void BM_VariantChoiceRescored(benchmark::State& state)
{
    VariantProgram program;
    const std::vector<ShaderKeywordMask>& masks = program.Masks();
    size_t next = 0;
    for (auto _ : state)
    {
        SetEnabledShaderKeywords(masks[next]);
        next = (next + 7) % masks.size();
        benchmark::DoNotOptimize(program.Get().GetActiveVariant());
    }
}
BENCHMARK(BM_VariantChoiceRescored);

// The reference for both: variants keyed by the names of their keywords, the
// key made from the active keyword names at every draw, keywords changing as
// in the rescored case.
void BM_VariantChoiceByKeywordNames(benchmark::State& state)
{
    VariantProgram program;
    const std::vector<ShaderKeywordMask>& masks = program.Masks();
    std::vector<std::string> names(kMaxShaderKeywords);
    for (int index = 0; index < kMaxShaderKeywords; ++index)
        names[index] = "KEYWORD_" + std::to_string(index);
    const auto keyOf = [&names](ShaderKeywordMask mask) {
        std::string key;
        for (int index = 0; index < kMaxShaderKeywords; ++index)
            if (mask & ShaderKeywordBit(index))
                key += names[index] + ' ';
        return key;
    };
    std::unordered_map<std::string, Vantrel::SubProgram*> byNames;
    for (int variant = 0; variant < program.Get().GetVariantCount(); ++variant)
        byNames.emplace(keyOf(masks[variant]), program.Get().GetVariant(variant));
    size_t next = 0;
    for (auto _ : state)
    {
        SetEnabledShaderKeywords(masks[next]);
        next = (next + 7) % masks.size();
        benchmark::DoNotOptimize(byNames.find(keyOf(GetEnabledShaderKeywords()))->second);
    }
}
BENCHMARK(BM_VariantChoiceByKeywordNames);
}
