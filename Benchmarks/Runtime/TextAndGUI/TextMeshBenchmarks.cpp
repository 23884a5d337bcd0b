// Text-mesh generation for 1k characters: the layout alone writing its quads
// into ready buffers, and the text mesh rebuilding its hidden mesh from it,
// against a plain copy of the same vertex and index bytes.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextMesh.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/Math/Vector3.h"
#include "Tests/Runtime/Camera/InstalledProgramDevice.h"
#include "Tests/Runtime/Camera/OverlayScene.h"

namespace
{
constexpr size_t kCharacters = 1000;

// Words of the test font's glyphs, a line break every 50 characters.
std::string ThousandCharacters()
{
    std::string text;
    const char pattern[] = "ab ba aab ";
    while (text.size() < kCharacters)
        text += (text.size() % 50 == 49) ? '\n' : pattern[text.size() % (sizeof(pattern) - 1)];
    return text;
}

struct TextBuffers
{
    std::vector<TextVertex> vertices = std::vector<TextVertex>(4 * kCharacters);
    std::vector<uint16_t> indices = std::vector<uint16_t>(6 * kCharacters);
};

void BM_TextLayout1k(benchmark::State& state)
{
    InstalledProgramDevice device;
    OverlayScene overlay(64);
    TextMeshGenerator generator;
    generator.SetFont(&overlay.GetFont());
    generator.SetText(ThousandCharacters());
    generator.characterSize = 0.1f;
    generator.PrepareText();
    TextBuffers buffers;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(generator.Generate(buffers.vertices.data(), buffers.indices.data()));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kCharacters));
}

void BM_TextMeshRebuild1k(benchmark::State& state)
{
    InstalledProgramDevice device;
    OverlayScene overlay(64);
    TextMesh& textMesh = overlay.Add<TextMesh>("Label", Vector3f::zero);
    textMesh.SetFont(PPtr<Font>(&overlay.GetFont()));
    textMesh.SetText(ThousandCharacters());
    for (auto _ : state)
    {
        textMesh.ApplyToMesh();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kCharacters));
}

void BM_CopyTextMeshBytes1k(benchmark::State& state)
{
    const TextBuffers source;
    TextBuffers target;
    for (auto _ : state)
    {
        std::memcpy(target.vertices.data(), source.vertices.data(), source.vertices.size() * sizeof(TextVertex));
        std::memcpy(target.indices.data(), source.indices.data(), source.indices.size() * sizeof(uint16_t));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kCharacters));
}
} // namespace

BENCHMARK(BM_TextLayout1k);
BENCHMARK(BM_TextMeshRebuild1k);
BENCHMARK(BM_CopyTextMeshBytes1k);
