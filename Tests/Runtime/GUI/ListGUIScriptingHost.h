#pragma once

// GUI scripting hosts that only find scripts: no dialog, no cursor lock, and
// managed entry points that do nothing, so the dispatcher's own work is all
// there is. The list host's entry i is instance ID i + 1.

#include <memory>
#include <vector>

#include "Runtime/GUI/GUIScript.h"

class SilentGUIScriptingHost : public GUIScriptingHost
{
public:
    GUIScript* GetAuthorizationDialog() override { return nullptr; }
    bool IsCursorLocked() override { return false; }
    void BeginTabControlSearch() override {}
    void EndTabControlSearch(int) override {}
    void SetKeyboardControl(int) override {}
    bool BeginWindows(const InputEventRecord&) override { return false; }
    void ClearCachedLayouts() override {}
};

template<class Script>
class ListGUIScriptingHost final : public SilentGUIScriptingHost
{
public:
    GUIScript* FindScript(int instanceID) override
    {
        const size_t index = static_cast<size_t>(instanceID - 1);
        return index < scripts.size() ? scripts[index].get() : nullptr;
    }
    std::vector<std::unique_ptr<Script>> scripts;
};
