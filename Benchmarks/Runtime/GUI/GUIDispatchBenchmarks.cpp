// One frame of GUI dispatch for 10 to 100 OnGUI scripts that use nothing: a
// mouse down and a mouse up, each with its layout pass, and the repaint with
// its own, against making the same number of OnGUI calls in a plain loop,
// timed in the same iterations. The ratio is the dispatcher's own cost.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Benchmarks/Runtime/TextAndGUI/SecondsOf.h"
#include "Runtime/GUI/GUIEventManager.h"
#include "Tests/Runtime/GUI/ListGUIScriptingHost.h"

namespace
{
class CountingScript final : public GUIScript
{
public:
    explicit CountingScript(int instanceID) : m_InstanceID(instanceID) {}
    bool CallOnGUI(const InputEventRecord& event, bool, int, bool, int) override
    {
        calls += event.type + 1;
        return false;
    }
    bool UsesGUILayout() const override { return true; }
    int GetGUIScriptInstanceID() const override { return m_InstanceID; }
    long calls = 0;

private:
    int m_InstanceID;
};

constexpr int kEventsPerFrame = 3;
constexpr int kPassesPerEvent = 2;

void BM_GUIDispatchFrame(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    ListGUIScriptingHost<CountingScript> host;
    GUIEventManager manager;
    manager.SetScriptingHost(&host);
    for (int i = 0; i < count; ++i)
    {
        host.scripts.push_back(std::make_unique<CountingScript>(i + 1));
        manager.AddGUIScript(*host.scripts.back());
    }
    InputEventRecord down;
    down.type = kEventMouseDown;
    InputEventRecord up;
    up.type = kEventMouseUp;
    InputEventRecord plain;
    plain.type = kEventRepaint;
    double dispatchSeconds = 0.0;
    double callSeconds = 0.0;
    for (auto _ : state)
    {
        dispatchSeconds += SecondsOf([&] {
            manager.QueueEvent(down);
            manager.QueueEvent(up);
            manager.DoGUIEvents();
            manager.Repaint();
        });
        callSeconds += SecondsOf([&] {
            for (int call = 0; call < kEventsPerFrame * kPassesPerEvent; ++call)
                for (const std::unique_ptr<CountingScript>& script : host.scripts)
                    script->CallOnGUI(plain, true, 1, false, 0);
        });
    }
    long calls = 0;
    for (const std::unique_ptr<CountingScript>& script : host.scripts)
        calls += script->calls;
    benchmark::DoNotOptimize(calls);
    const double frames = static_cast<double>(state.iterations());
    state.counters["dispatch_us_per_frame"] = dispatchSeconds / frames * 1e6;
    state.counters["calls_us_per_frame"] = callSeconds / frames * 1e6;
    state.counters["dispatch_over_calls"] = callSeconds > 0.0 ? dispatchSeconds / callSeconds : 0.0;
}
} // namespace

BENCHMARK(BM_GUIDispatchFrame)->Arg(10)->Arg(100);
