// One frame of GUI dispatch for 10 to 100 OnGUI scripts that use nothing: a
// mouse down and a mouse up, each with its layout pass, and the repaint with
// its own, against the same delivery written plainly (per event a layout pass
// over the scripts found again by their IDs recording each one's depth, a
// sort by depth, then the event to each script found again by its ID, front
// to back for input and back to front for the repaint), timed in the same
// iterations. The ratio is the dispatcher's own cost; both sides must make
// the same calls. The plain side reaches the scripts and finds them as the
// engine must, through the scripting host's and the scripts' interfaces, and
// reads each script's layout flag before listing it.

#include <benchmark/benchmark.h>

#include <algorithm>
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

struct PlainEntry
{
    int depth;
    int order;
    int instanceID;
};

void PlainFrame(GUIScriptingHost& host, const std::vector<GUIScript*>& scripts,
                const InputEventRecord* const (&events)[3], std::vector<int>& ids, std::vector<PlainEntry>& entries)
{
    InputEventRecord layout;
    layout.type = kEventLayout;
    for (const InputEventRecord* event : events)
    {
        // A script's OnGUI may destroy another, so each is found again by its ID before its call.
        ids.clear();
        for (GUIScript* script : scripts)
            if (script->UsesGUILayout())
                ids.push_back(script->GetGUIScriptInstanceID());
        entries.clear();
        for (int id : ids)
            if (GUIScript* script = host.FindScript(id))
            {
                const int order = static_cast<int>(entries.size());
                script->CallOnGUI(layout, true, 1, order + 1 == static_cast<int>(ids.size()), 0);
                entries.push_back({1, order, id});
            }
        std::sort(entries.begin(), entries.end(), [](const PlainEntry& a, const PlainEntry& b) {
            return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
        });
        if (event->type == kEventRepaint)
        {
            for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
                if (GUIScript* script = host.FindScript(entry->instanceID))
                    script->CallOnGUI(*event, true, 1, false, 0);
            continue;
        }
        for (const PlainEntry& entry : entries)
            if (GUIScript* script = host.FindScript(entry.instanceID); script != nullptr &&
                script->CallOnGUI(*event, true, 1, false, 0))
                break;
    }
}

long CountCalls(const ListGUIScriptingHost<CountingScript>& host)
{
    long calls = 0;
    for (const std::unique_ptr<CountingScript>& script : host.scripts)
        calls += script->calls;
    return calls;
}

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
    InputEventRecord repaint;
    repaint.type = kEventRepaint;
    const InputEventRecord* const events[3] = {&down, &up, &repaint};
    // Through a pointer the compiler cannot see into, as the dispatcher holds it.
    GUIScriptingHost* plainHost = &host;
    benchmark::DoNotOptimize(plainHost);
    std::vector<GUIScript*> scripts;
    for (const std::unique_ptr<CountingScript>& script : host.scripts)
        scripts.push_back(script.get());
    std::vector<int> ids;
    std::vector<PlainEntry> entries;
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
        plainSeconds += SecondsOf([&] { PlainFrame(*plainHost, scripts, events, ids, entries); });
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
