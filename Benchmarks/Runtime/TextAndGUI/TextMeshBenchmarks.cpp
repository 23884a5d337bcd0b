// Text-mesh generation for 1k characters: the layout alone writing its quads
// into ready buffers, and the text mesh rebuilding its hidden mesh from it,
// each against a plain copy of the same vertex and index bytes timed in the
// same iterations.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "Benchmarks/Runtime/TextAndGUI/SecondsOf.h"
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

// Each iteration lays the text out into ready buffers, rebuilds the text
// mesh, and copies as many vertex and index bytes as the layout writes.
void BM_TextMeshGeneration1k(benchmark::State& state)
{
    InstalledProgramDevice device;
    OverlayScene overlay(64);
    const std::string text = ThousandCharacters();
    TextMeshGenerator generator;
    generator.SetFont(&overlay.GetFont());
    generator.SetText(text);
    generator.characterSize = 0.1f;
    generator.PrepareText();
    TextMesh& textMesh = overlay.Add<TextMesh>("Label", Vector3f::zero);
    textMesh.SetFont(PPtr<Font>(&overlay.GetFont()));
    textMesh.SetText(text);
    TextBuffers buffers;
    const TextBuffers source;

    double layoutSeconds = 0.0;
    double rebuildSeconds = 0.0;
    double copySeconds = 0.0;
    for (auto _ : state)
    {
        layoutSeconds += SecondsOf([&] {
            benchmark::DoNotOptimize(generator.Generate(buffers.vertices.data(), buffers.indices.data()));
        });
        rebuildSeconds += SecondsOf([&] { textMesh.ApplyToMesh(); });
        copySeconds += SecondsOf([&] {
            std::memcpy(buffers.vertices.data(), source.vertices.data(), source.vertices.size() * sizeof(TextVertex));
            std::memcpy(buffers.indices.data(), source.indices.data(), source.indices.size() * sizeof(uint16_t));
        });
    }
    const double characters = static_cast<double>(state.iterations()) * kCharacters;
    state.counters["layout_ns_per_char"] = layoutSeconds / characters * 1e9;
    state.counters["rebuild_ns_per_char"] = rebuildSeconds / characters * 1e9;
    state.counters["copy_ns_per_char"] = copySeconds / characters * 1e9;
    state.counters["layout_over_copy"] = copySeconds > 0.0 ? layoutSeconds / copySeconds : 0.0;
    state.counters["rebuild_over_copy"] = copySeconds > 0.0 ? rebuildSeconds / copySeconds : 0.0;
}
} // namespace

BENCHMARK(BM_TextMeshGeneration1k);
