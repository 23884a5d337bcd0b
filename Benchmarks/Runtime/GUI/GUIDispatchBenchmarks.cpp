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
// through the host's and the scripts' interfaces.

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

struct PlainEntry
{
    int depth;
    int order;
    int instanceID;
};

// What the plain delivery keeps between events, as the dispatcher does.
struct PlainState
{
    std::vector<InputEventRecord> queue;
    std::vector<int> ids;
    std::vector<PlainEntry> entries;
    int keyboardFocus = 0;
};

// Per event: the pending dialog and the cursor lock asked, the scripts
// (or the dialog alone) listed, the windows' and the scripts' layout pass, the sort, the keyboard
// focus kept on a listed script, then the event with the windows' pass
// before the first script (every script is at depth 1); an unused mouse
// down clears the keyboard control.
void PlainEvent(GUIScriptingHost& host, const std::vector<GUIScript*>& scripts, InputEventRecord& event,
                PlainState& plain)
{
    GUIScript* dialog = host.GetAuthorizationDialog();
    if (host.IsCursorLocked())
        event.mousePosition = Vector2f(-10000.0f, -10000.0f);
    // A script's OnGUI may destroy another, so each is found again by its ID before its call.
    plain.ids.clear();
    if (dialog != nullptr)
        plain.ids.push_back(dialog->GetGUIScriptInstanceID());
    else
        for (GUIScript* script : scripts)
            if (script->UsesGUILayout())
                plain.ids.push_back(script->GetGUIScriptInstanceID());
    const int type = event.type;
    event.type = kEventLayout;
    host.BeginWindows(event);
    plain.entries.clear();
    for (int id : plain.ids)
        if (GUIScript* script = host.FindScript(id))
        {
            const int order = static_cast<int>(plain.entries.size());
            script->CallOnGUI(event, true, 1, order + 1 == static_cast<int>(plain.ids.size()), 0);
            plain.entries.push_back({1, order, id});
        }
    event.type = type;
    std::sort(plain.entries.begin(), plain.entries.end(), [](const PlainEntry& a, const PlainEntry& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    if (plain.entries.empty())
        return;
    const bool focusListed =
        std::any_of(plain.entries.begin(), plain.entries.end(),
                    [&plain](const PlainEntry& entry) { return entry.instanceID == plain.keyboardFocus; });
    if (host.FindScript(plain.keyboardFocus) == nullptr || !focusListed)
        plain.keyboardFocus = plain.entries.front().instanceID;
    if (type == kEventRepaint)
    {
        host.BeginWindows(event);
        for (size_t i = plain.entries.size(); i-- > 0;)
            if (GUIScript* script = host.FindScript(plain.entries[i].instanceID))
                script->CallOnGUI(event, true, 1, i == 0, 0);
        return;
    }
    bool used = host.BeginWindows(event);
    for (size_t i = 0; i < plain.entries.size() && !used; ++i)
        if (GUIScript* script = host.FindScript(plain.entries[i].instanceID))
            used = script->CallOnGUI(event, true, 1, i == 0, 0);
    if (type == kEventMouseDown && !used)
        host.SetKeyboardControl(0);
}

// The two input events queued and delivered in order, then the repaint made from the last.
void PlainFrame(GUIScriptingHost& host, const std::vector<GUIScript*>& scripts,
                const InputEventRecord* const (&events)[2], PlainState& plain)
{
    for (const InputEventRecord* event : events)
        plain.queue.push_back(*event);
    for (InputEventRecord& event : plain.queue)
        PlainEvent(host, scripts, event, plain);
    InputEventRecord repaint = plain.queue.back();
    repaint.type = kEventRepaint;
    plain.queue.clear();
    PlainEvent(host, scripts, repaint, plain);
}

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
    // Through a pointer the compiler cannot see into, as the dispatcher holds it.
    GUIScriptingHost* volatile hidden = &host;
    GUIScriptingHost& plainHost = *hidden;
    std::vector<GUIScript*> scripts;
    for (const std::unique_ptr<CountingScript>& script : host.scripts)
        scripts.push_back(script.get());
    PlainState plain;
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
        plainSeconds += SecondsOf([&] { PlainFrame(plainHost, scripts, events, plain); });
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
