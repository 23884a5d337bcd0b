// The camera-facing strips of line and trail renderers: BuildLineStrip with
// two colours (a line) and with the five-key gradient (a trail), against a
// plain reference that transforms the points into a separate array first,
// normalises with hypot and interpolates every colour in floating point
// rounded with lround. The "vs_reference" counter of each builder run is its
// time over the reference's, measured in the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "Runtime/Filters/Misc/LineBuilder.h"
#include "Runtime/Math/Quaternion.h"

namespace
{
// Alternating timed rounds of builder and reference; the fastest of each is
// compared, which keeps a loaded machine's noise out of the ratio.
constexpr int kComparisonRounds = 5;

struct Line
{
    std::vector<Vector3f> points;
    std::vector<StripVertex> vertices;
    LineParameters parameters;
    ColorRGBA32 gradient[kGradientKeyCount] = {ColorRGBA32(255, 255, 255, 255), ColorRGBA32(0, 255, 0, 255),
                                               ColorRGBA32(0, 255, 255, 255), ColorRGBA32(0, 0, 255, 255),
                                               ColorRGBA32(0, 0, 255, 0)};

    Line(int count, bool withGradient) : points(static_cast<size_t>(count)), vertices(points.size() * 2)
    {
        for (int i = 0; i < count; ++i)
        {
            const float f = static_cast<float>(i);
            points[static_cast<size_t>(i)] = Vector3f(f * 0.1f, std::sin(f * 0.3f), 2.0f + std::cos(f * 0.2f));
        }
        parameters.startWidth = 0.5f;
        parameters.endWidth = 0.1f;
        parameters.startColor = ColorRGBA32(255, 0, 0, 255);
        parameters.endColor = ColorRGBA32(255, 255, 0, 255);
        parameters.gradient = withGradient ? gradient : nullptr;
        parameters.cameraTransform.SetTRS(Vector3f(0.5f, -1.0f, -8.0f), Quaternionf(0.1f, 0.2f, 0.0f, 0.97f),
                                          Vector3f(1.0f, 1.0f, -1.0f));
    }
};

uint8_t Channel(float from, float to, float t)
{
    return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(from + (to - from) * t, 0.0f), 255.0f)));
}

ColorRGBA32 ReferenceColour(const Line& line, float t)
{
    const ColorRGBA32* keys = line.parameters.gradient;
    ColorRGBA32 from = line.parameters.startColor, to = line.parameters.endColor;
    float local = t;
    if (keys != nullptr)
    {
        const float scaled = std::fmin(t * 4.0f, 3.9999f);
        const int key = static_cast<int>(scaled);
        from = keys[key];
        to = keys[key + 1];
        local = scaled - static_cast<float>(key);
    }
    return ColorRGBA32(Channel(from.r, to.r, local), Channel(from.g, to.g, local), Channel(from.b, to.b, local),
                       Channel(from.a, to.a, local));
}

void ReferenceStrip(Line& line, MinMaxBox& bounds)
{
    const size_t count = line.points.size();
    std::vector<Vector3f> camera(count);
    for (size_t i = 0; i < count; ++i)
        camera[i] = line.parameters.cameraTransform.MultiplyPoint3(line.points[i]);
    for (size_t i = 0; i < count; ++i)
    {
        const Vector3f direction = i + 1 < count ? camera[i] - camera[i + 1] : camera[count - 2] - camera[count - 1];
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        const float half = ((1.0f - t) * line.parameters.startWidth + t * line.parameters.endWidth) * 0.5f;
        const Vector3f side = Cross(camera[i], direction);
        const float length = std::hypot(side.x, side.y);
        const float sx = length > 0.0f ? side.x / length * half : 0.0f;
        const float sy = length > 0.0f ? side.y / length * half : 0.0f;
        const ColorRGBA32 colour = ReferenceColour(line, t);
        line.vertices[i * 2] = {Vector3f(camera[i].x - sx, camera[i].y - sy, camera[i].z), colour, Vector2f(t, 1.0f)};
        line.vertices[i * 2 + 1] = {Vector3f(camera[i].x + sx, camera[i].y + sy, camera[i].z), colour, Vector2f(t, 0.0f)};
        bounds.Encapsulate(line.points[i]);
    }
}

void BuilderStrip(Line& line, MinMaxBox& bounds)
{
    line.parameters.outVertices = line.vertices.data();
    line.parameters.bounds = &bounds;
    BuildLineStrip(line.parameters, line.points.data(), static_cast<int>(line.points.size()));
}

template<void (*Build)(Line&, MinMaxBox&)>
double SecondsPerStrip(Line& line, int repetitions)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repetitions; ++i)
    {
        MinMaxBox bounds;
        Build(line, bounds);
        benchmark::DoNotOptimize(line.vertices.data());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / repetitions;
}

template<void (*Build)(Line&, MinMaxBox&)>
void BM_Strip(benchmark::State& state, bool withGradient)
{
    Line line(static_cast<int>(state.range(0)), withGradient);
    for (auto _ : state)
    {
        MinMaxBox bounds;
        Build(line, bounds);
        benchmark::DoNotOptimize(line.vertices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    if (Build == &BuilderStrip)
    {
        const int repetitions = static_cast<int>(std::max<int64_t>(1, 200000 / state.range(0)));
        double builder = SecondsPerStrip<&BuilderStrip>(line, repetitions);
        double reference = SecondsPerStrip<&ReferenceStrip>(line, repetitions);
        for (int round = 1; round < kComparisonRounds; ++round)
        {
            builder = std::min(builder, SecondsPerStrip<&BuilderStrip>(line, repetitions));
            reference = std::min(reference, SecondsPerStrip<&ReferenceStrip>(line, repetitions));
        }
        state.counters["vs_reference"] = builder / reference;
    }
}

void BM_LineStrip(benchmark::State& state)
{
    BM_Strip<&BuilderStrip>(state, false);
}

void BM_LineStripReference(benchmark::State& state)
{
    BM_Strip<&ReferenceStrip>(state, false);
}

void BM_TrailStrip(benchmark::State& state)
{
    BM_Strip<&BuilderStrip>(state, true);
}

void BM_TrailStripReference(benchmark::State& state)
{
    BM_Strip<&ReferenceStrip>(state, true);
}
} // namespace

BENCHMARK(BM_LineStrip)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(BM_LineStripReference)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(BM_TrailStrip)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(BM_TrailStripReference)->Arg(16)->Arg(256)->Arg(4096);
