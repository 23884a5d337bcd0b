// The bit-stream serializer over the state of 100 slowly moving transforms
// (position and rotation): every value each update, against delta
// compression with stored state, against a memcpy of the same values. After
// the runs: the bytes a delta update carries over the bytes of a full one
// (goal: at most 0.40), and each pass's time over the memcpy's.

#include "Platform/NetKit/BitStream.h"
#include "Runtime/Network/BitStreamSerializer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr int kViewCount = 100;
constexpr float kMaxDelta = 0.01f;

struct TransformState
{
    Vector3f position;
    Quaternionf rotation;
};

// Update u of the scene: each object drifts slowly, a few of them a little faster.
std::vector<TransformState> Scene(int update)
{
    std::vector<TransformState> states(kViewCount);
    for (int i = 0; i < kViewCount; ++i)
    {
        const float speed = (i % 10 == 0) ? 0.05f : 0.002f;
        const float t = speed * static_cast<float>(update);
        states[i].position = Vector3f(static_cast<float>(i) + t, 1.0f, static_cast<float>(i % 7));
        const float angle = 0.5f * t;
        states[i].rotation = Quaternionf(0.0f, std::sin(angle), 0.0f, std::cos(angle));
    }
    return states;
}

// 1,000 updates at 15 Hz of one scene, made once.
const std::vector<std::vector<TransformState>>& Updates()
{
    static const std::vector<std::vector<TransformState>> updates = [] {
        std::vector<std::vector<TransformState>> all;
        for (int u = 0; u < 1000; ++u)
            all.push_back(Scene(u));
        return all;
    }();
    return updates;
}

void Full(benchmark::State& state)
{
    const auto& updates = Updates();
    size_t bytes = 0, count = 0, u = 0;
    for (auto _ : state)
    {
        NetKit::BitStream stream;
        BitStreamSerializer writer(stream, false);
        for (TransformState value : updates[u])
        {
            writer.Serialize(value.position, 0.0f);
            writer.Serialize(value.rotation, 0.0f);
        }
        bytes += stream.GetNumberOfBytesUsed();
        ++count;
        u = (u + 1) % updates.size();
        benchmark::DoNotOptimize(stream.GetData());
    }
    state.counters["bytes_per_update"] = static_cast<double>(bytes) / static_cast<double>(count);
    state.SetItemsProcessed(state.iterations() * kViewCount * 7);
}

void Delta(benchmark::State& state)
{
    const auto& updates = Updates();
    std::vector<uint8_t> sent, next;
    size_t bytes = 0, count = 0, u = 0;
    for (auto _ : state)
    {
        NetKit::BitStream stream;
        next.clear();
        BitStreamSerializer writer(stream, &next, sent.data(), sent.size(), false);
        for (TransformState value : updates[u])
        {
            writer.Serialize(value.position, kMaxDelta);
            writer.Serialize(value.rotation, kMaxDelta);
        }
        sent.swap(next);
        // The first update of a run carries everything; the stream keeps going as the views' would.
        bytes += stream.GetNumberOfBytesUsed();
        ++count;
        u = (u + 1) % updates.size();
        benchmark::DoNotOptimize(stream.GetData());
    }
    state.counters["bytes_per_update"] = static_cast<double>(bytes) / static_cast<double>(count);
    state.SetItemsProcessed(state.iterations() * kViewCount * 7);
}

void Memcpy(benchmark::State& state)
{
    const auto& updates = Updates();
    std::vector<uint8_t> buffer(kViewCount * sizeof(TransformState));
    size_t u = 0;
    for (auto _ : state)
    {
        std::memcpy(buffer.data(), updates[u].data(), buffer.size());
        u = (u + 1) % updates.size();
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.counters["bytes_per_update"] = static_cast<double>(buffer.size());
    state.SetItemsProcessed(state.iterations() * kViewCount * 7);
}

BENCHMARK(Full);
BENCHMARK(Delta);
BENCHMARK(Memcpy);

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
            {
                m_Time[run.benchmark_name()] = run.GetAdjustedRealTime();
                m_Bytes[run.benchmark_name()] = run.counters.at("bytes_per_update");
            }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (m_Bytes.count("Full") && m_Bytes.count("Delta") && m_Bytes["Full"] > 0)
            std::printf("delta bytes / full bytes per update: %.3f (goal at most 0.40)\n",
                        m_Bytes["Delta"] / m_Bytes["Full"]);
        for (const char* pass : {"Full", "Delta"})
            if (m_Time.count(pass) && m_Time.count("Memcpy") && m_Time["Memcpy"] > 0)
                std::printf("%s time / memcpy time: %.1f\n", pass, m_Time[pass] / m_Time["Memcpy"]);
    }

private:
    std::map<std::string, double> m_Time;
    std::map<std::string, double> m_Bytes;
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
