#pragma once

// What the GUI event manager needs of a script with an OnGUI method and of
// the scripting side around it. The script components implement the first,
// the scripting runtime installs the second, so the GUI sits below both.

#include "Runtime/Utilities/LinkedList.h"

struct InputEventRecord;

class GUIScript
{
public:
    GUIScript() : m_GUIScriptNode(this) {}
    virtual ~GUIScript() = default;
    GUIScript(const GUIScript&) = delete;
    GUIScript& operator=(const GUIScript&) = delete;

    // One OnGUI pass on a managed copy of event; true when the script used it.
    virtual bool CallOnGUI(const InputEventRecord& event, bool useLayout, int layoutType, bool windowsFlag,
                           int skinMode) = 0;
    virtual bool UsesGUILayout() const = 0;
    virtual int GetGUIScriptInstanceID() const = 0;

    ListNode<GUIScript>& GetGUIScriptNode() { return m_GUIScriptNode; }

private:
    ListNode<GUIScript> m_GUIScriptNode;
};

class GUIScriptingHost
{
public:
    virtual ~GUIScriptingHost() = default;
    // Null when the object is gone or is no GUI script.
    virtual GUIScript* FindScript(int instanceID) = 0;
    // The pending user-authorization dialog's script, or null.
    virtual GUIScript* GetAuthorizationDialog() = 0;
    virtual bool IsCursorLocked() = 0;
    // The managed entry points invoked by name; missing ones do nothing.
    virtual void BeginTabControlSearch() = 0;
    virtual void EndTabControlSearch(int direction) = 0;
    virtual void SetKeyboardControl(int controlID) = 0;
    // Begins a GUI pass for the in-game windows on a managed copy of event;
    // true when the windows used it.
    virtual bool BeginWindows(const InputEventRecord& event) = 0;
    // Forgets the layouts recorded for every script and window.
    virtual void ClearCachedLayouts() = 0;
};
