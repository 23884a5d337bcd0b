// One frame of GUI dispatch for 10 to 100 OnGUI scripts that use nothing: a
// mouse down and a mouse up, each with its layout pass, and the repaint with
// its own, against the same delivery written plainly (per event the pending
// dialog and the cursor lock asked, the scripts listed by the layout flag
// each reads, the windows' and the scripts' layout pass over the scripts
// found again by their IDs recording each one's depth, a sort by depth, the
// keyboard focus kept on a listed script, then the windows' pass and the
// event to each script found again by its ID, front to back for input and
// back to front for the repaint), timed in the same iterations. The ratio is
// the dispatcher's own cost; both sides must make the same calls of the
// scripts and the host. The plain side reaches them as the dispatcher must,
// through the host's and the scripts' interfaces, from a source that knows
// no class behind them.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Benchmarks/Runtime/GUI/PlainGUIDelivery.h"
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

// The list host, counting what the delivery asks of it besides finding scripts.
class CountingHost final : public SilentGUIScriptingHost
{
public:
    GUIScript* FindScript(int instanceID) override
    {
        const size_t index = static_cast<size_t>(instanceID - 1);
        return index < scripts.size() ? scripts[index].get() : nullptr;
    }
    GUIScript* GetAuthorizationDialog() override
    {
        ++requests;
        return nullptr;
    }
    bool IsCursorLocked() override
    {
        ++requests;
        return false;
    }
    bool BeginWindows(const InputEventRecord&) override
    {
        ++requests;
        return false;
    }
    void SetKeyboardControl(int) override { ++requests; }

    std::vector<std::unique_ptr<CountingScript>> scripts;
    long requests = 0;
};

long CountCalls(const CountingHost& host)
{
    long calls = host.requests;
    for (const std::unique_ptr<CountingScript>& script : host.scripts)
        calls += script->calls;
    return calls;
}

void BM_GUIDispatchFrame(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    CountingHost host;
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
    const InputEventRecord* const events[2] = {&down, &up};
    std::vector<GUIScript*> scripts;
    for (const std::unique_ptr<CountingScript>& script : host.scripts)
        scripts.push_back(script.get());
    PlainGUIState plain;
    double dispatchSeconds = 0.0;
    double plainSeconds = 0.0;
    long dispatchCalls = 0, plainCalls = 0;
    for (auto _ : state)
    {
        const long before = CountCalls(host);
        dispatchSeconds += SecondsOf([&] {
            manager.QueueEvent(down);
            manager.QueueEvent(up);
            manager.DoGUIEvents();
            manager.Repaint();
        });
        const long between = CountCalls(host);
        plainSeconds += SecondsOf([&] { PlainGUIFrame(host, scripts, events, plain); });
        dispatchCalls += between - before;
        plainCalls += CountCalls(host) - between;
    }
    if (dispatchCalls != plainCalls)
        state.SkipWithError("the plain delivery made other calls than the dispatcher");
    const double frames = static_cast<double>(state.iterations());
    state.counters["dispatch_us_per_frame"] = dispatchSeconds / frames * 1e6;
    state.counters["plain_us_per_frame"] = plainSeconds / frames * 1e6;
    state.counters["dispatch_over_plain"] = plainSeconds > 0.0 ? dispatchSeconds / plainSeconds : 0.0;
}
} // namespace

BENCHMARK(BM_GUIDispatchFrame)->Arg(10)->Arg(100);
