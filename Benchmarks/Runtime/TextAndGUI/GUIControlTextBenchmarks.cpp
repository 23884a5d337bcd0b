// The text work of N GUI controls in one frame, 10 to 1000 controls of their
// own labels (half centred like buttons, half left like labels): each
// control's text measured by its layout pass and its generator fetched by the
// repaint, then the frame's sweep of unused generators. Reports the cost per
// control, which stays flat when finding a control's text does not depend on
// how many others there are.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Runtime/GUI/GUIStyleMeasure.h"
#include "Runtime/GUI/GUIStyleRender.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Tests/Runtime/Camera/OverlayScene.h"
#include "Tests/Runtime/Shaders/ProgramTestDevice.h"

namespace
{
constexpr int kCentred = 4;

void RunControlTexts(benchmark::State& state)
{
    OverlayScene overlay(480);
    GUIStyleRender::SetDefaultFont(&overlay.GetFont());
    const int count = static_cast<int>(state.range(0));
    std::vector<std::vector<uint16_t>> labels;
    for (int i = 0; i < count; ++i)
    {
        const std::string label = (i % 2 == 0 ? "Button " : "Label ") + std::to_string(i);
        labels.emplace_back(label.begin(), label.end());
    }
    GUIStyle button, label;
    button.alignment = kCentred;
    const Rectf rect(0.0f, 0.0f, 200.0f, 40.0f);
    for (auto _ : state)
    {
        for (int i = 0; i < count; ++i)
        {
            const GUIStyle& style = i % 2 == 0 ? button : label;
            const UTF16String text(labels[i].data(), static_cast<int>(labels[i].size()));
            benchmark::DoNotOptimize(GUIStyleMeasure::CalcSize(style, text, nullptr));
            benchmark::DoNotOptimize(GUIStyleRender::GetGenerator(style, rect, text, nullptr));
        }
        TextMeshGenerator2::FreeUnusedGenerators();
    }
    state.counters["ns_per_control"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    TextMeshGenerator2::DeleteAllGenerators();
    GUIStyleRender::SetDefaultFont(nullptr);
}

void BM_GUIControlTexts(benchmark::State& state)
{
    ProgramDevice device;
    SetGfxDevice(&device);
    RunControlTexts(state);
    SetGfxDevice(nullptr);
}
} // namespace

BENCHMARK(BM_GUIControlTexts)->Arg(10)->Arg(100)->Arg(1000);
