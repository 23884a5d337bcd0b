// The bit-stream serializer over the state of 100 slowly moving transforms
// (position and rotation): every value each update, and delta compression
// with stored state, each against a plain bit writer of our own producing the
// same bytes (and, for the delta, the same stored state), timed in the same
// iterations, both sides writing into buffers they keep from one update to
// the next (goal: ours_over_plain at most 1.5); a run whose two sides' bytes
// differ is an error. After the
// runs: the bytes a delta update carries over the bytes of a full one (goal:
// at most 0.40).

#include "Platform/NetKit/BitStream.h"
#include "Runtime/Network/BitStreamSerializer.h"

#include <benchmark/benchmark.h>

#include "Benchmarks/Runtime/TextAndGUI/SecondsOf.h"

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

// Bits most significant first, whole bytes appended as they fill: the stream's layout, written plainly.
class PlainBitWriter
{
public:
    explicit PlainBitWriter(std::vector<uint8_t>& bytes) : m_Bytes(bytes) { m_Bytes.clear(); }
    ~PlainBitWriter()
    {
        if (m_Pending > 0)
            m_Bytes.push_back(static_cast<uint8_t>(m_Bits << (8 - m_Pending)));
    }
    PlainBitWriter(const PlainBitWriter&) = delete;
    PlainBitWriter& operator=(const PlainBitWriter&) = delete;

    void Bit(bool bit) { Put(bit ? 1u : 0u, 1); }
    void Float(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        Put(bits, 32);
    }

private:
    void Put(uint64_t value, int count)
    {
        m_Bits = (m_Bits << count) | value;
        m_Pending += count;
        while (m_Pending >= 8)
        {
            m_Pending -= 8;
            m_Bytes.push_back(static_cast<uint8_t>(m_Bits >> m_Pending));
        }
    }

    std::vector<uint8_t>& m_Bytes;
    uint64_t m_Bits = 0;
    int m_Pending = 0;
};

template<class Write>
void EachFloat(const std::vector<TransformState>& update, Write&& write)
{
    for (const TransformState& value : update)
        for (float f : {value.position.x, value.position.y, value.position.z, value.rotation.x, value.rotation.y,
                        value.rotation.z, value.rotation.w})
            write(f);
}

void PlainFull(const std::vector<TransformState>& update, std::vector<uint8_t>& bytes)
{
    PlainBitWriter writer(bytes);
    EachFloat(update, [&](float f) { writer.Float(f); });
}

// A float moved by less than the maximum delta keeps its stored value and sends a clear bit.
void PlainDelta(const std::vector<TransformState>& update, const std::vector<uint8_t>& sent, std::vector<uint8_t>& next,
                std::vector<uint8_t>& bytes)
{
    PlainBitWriter writer(bytes);
    next.clear();
    size_t at = 0;
    EachFloat(update, [&](float f) {
        float old = 0.0f;
        if (at + 4 <= sent.size())
            std::memcpy(&old, sent.data() + at, 4);
        at += 4;
        const bool moved = !(std::fabs(f - old) < kMaxDelta);
        writer.Bit(moved);
        if (moved)
            writer.Float(f);
        const float kept = moved ? f : old;
        const auto* raw = reinterpret_cast<const uint8_t*>(&kept);
        next.insert(next.end(), raw, raw + 4);
    });
}

bool SameBytes(const NetKit::BitStream& stream, const std::vector<uint8_t>& bytes)
{
    return stream.GetNumberOfBytesUsed() == bytes.size() &&
           std::memcmp(stream.GetData(), bytes.data(), bytes.size()) == 0;
}

void ReportPair(benchmark::State& state, double oursSeconds, double plainSeconds, size_t bytes, size_t count)
{
    const double iterations = static_cast<double>(state.iterations());
    state.counters["bytes_per_update"] = static_cast<double>(bytes) / static_cast<double>(count);
    state.counters["ours_us"] = oursSeconds / iterations * 1e6;
    state.counters["plain_us"] = plainSeconds / iterations * 1e6;
    state.counters["ours_over_plain"] = plainSeconds > 0.0 ? oursSeconds / plainSeconds : 0.0;
    state.SetItemsProcessed(state.iterations() * kViewCount * 7);
}

void Full(benchmark::State& state)
{
    const auto& updates = Updates();
    std::vector<uint8_t> plain;
    size_t bytes = 0, count = 0, u = 0;
    double oursSeconds = 0.0, plainSeconds = 0.0;
    bool same = true;
    NetKit::BitStream stream;
    for (auto _ : state)
    {
        oursSeconds += SecondsOf([&] {
            stream.Reset();
            BitStreamSerializer writer(stream, false);
            for (TransformState value : updates[u])
            {
                writer.Serialize(value.position, 0.0f);
                writer.Serialize(value.rotation, 0.0f);
            }
        });
        plainSeconds += SecondsOf([&] { PlainFull(updates[u], plain); });
        same = same && SameBytes(stream, plain);
        bytes += stream.GetNumberOfBytesUsed();
        ++count;
        u = (u + 1) % updates.size();
    }
    if (!same)
        state.SkipWithError("the plain writer's bytes differ from the serializer's");
    ReportPair(state, oursSeconds, plainSeconds, bytes, count);
}

void Delta(benchmark::State& state)
{
    const auto& updates = Updates();
    std::vector<uint8_t> sent, next, plainSent, plainNext, plain;
    size_t bytes = 0, count = 0, u = 0;
    double oursSeconds = 0.0, plainSeconds = 0.0;
    bool same = true;
    NetKit::BitStream stream;
    for (auto _ : state)
    {
        oursSeconds += SecondsOf([&] {
            stream.Reset();
            next.clear();
            BitStreamSerializer writer(stream, &next, sent.data(), sent.size(), false);
            for (TransformState value : updates[u])
            {
                writer.Serialize(value.position, kMaxDelta);
                writer.Serialize(value.rotation, kMaxDelta);
            }
        });
        plainSeconds += SecondsOf([&] { PlainDelta(updates[u], plainSent, plainNext, plain); });
        sent.swap(next);
        plainSent.swap(plainNext);
        same = same && SameBytes(stream, plain) && sent == plainSent;
        // The first update of a run carries everything; the stream keeps going as the views' would.
        bytes += stream.GetNumberOfBytesUsed();
        ++count;
        u = (u + 1) % updates.size();
    }
    if (!same)
        state.SkipWithError("the plain writer's bytes or state differ from the serializer's");
    ReportPair(state, oursSeconds, plainSeconds, bytes, count);
}

BENCHMARK(Full);
BENCHMARK(Delta);

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && run.counters.count("bytes_per_update"))
                m_Bytes[run.benchmark_name()] = run.counters.at("bytes_per_update");
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (m_Bytes.count("Full") && m_Bytes.count("Delta") && m_Bytes["Full"] > 0)
            std::printf("delta bytes / full bytes per update: %.3f (goal at most 0.40)\n",
                        m_Bytes["Delta"] / m_Bytes["Full"]);
    }

private:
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
