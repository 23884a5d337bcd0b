#include "Benchmarks/Runtime/GUI/PlainGUIDelivery.h"

#include <algorithm>

namespace
{
// Per event: the pending dialog and the cursor lock asked, the scripts
// (or the dialog alone) listed, the windows' and the scripts' layout pass, the sort, the keyboard
// focus kept on a listed script, then the event with the windows' pass
// before the first script (every script is at depth 1); an unused mouse
// down clears the keyboard control.
void PlainGUIEvent(GUIScriptingHost& host, const std::vector<GUIScript*>& scripts, InputEventRecord& event,
                   PlainGUIState& plain)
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
    std::sort(plain.entries.begin(), plain.entries.end(), [](const PlainGUIEntry& a, const PlainGUIEntry& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    if (plain.entries.empty())
        return;
    const bool focusListed =
        std::any_of(plain.entries.begin(), plain.entries.end(),
                    [&plain](const PlainGUIEntry& entry) { return entry.instanceID == plain.keyboardFocus; });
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
} // namespace

void PlainGUIFrame(GUIScriptingHost& host, const std::vector<GUIScript*>& scripts,
                   const InputEventRecord* const (&events)[2], PlainGUIState& plain)
{
    for (const InputEventRecord* event : events)
        plain.queue.push_back(*event);
    for (InputEventRecord& event : plain.queue)
        PlainGUIEvent(host, scripts, event, plain);
    InputEventRecord repaint = plain.queue.back();
    repaint.type = kEventRepaint;
    plain.queue.clear();
    PlainGUIEvent(host, scripts, repaint, plain);
}
