#pragma once

// The GUI's queue of input events and its OnGUI dispatch: every queued event
// goes to the OnGUI scripts in depth order after a layout pass, the in-game
// windows at a fixed point of that order, until one script uses it; late in
// the frame every script paints. Main thread only.

#include <vector>

#include "Runtime/GUI/GUIScript.h"
#include "Runtime/GUI/InputEventRecord.h"

// Scripts are kept by instance ID and found again before each call: a
// script's OnGUI may destroy another.
struct GUIScriptEntry
{
    int depth;
    int instanceID;
    bool hasKeyboardControl;
};

class GUIEventManager
{
public:
    GUIEventManager() = default;
    GUIEventManager(const GUIEventManager&) = delete;
    GUIEventManager& operator=(const GUIEventManager&) = delete;

    void SetScriptingHost(GUIScriptingHost* host) { m_Host = host; }
    // Run before each collection of unused assets, whose layouts may hold the assets.
    void ClearCachedLayouts()
    {
        if (m_Host != nullptr)
            m_Host->ClearCachedLayouts();
    }
    void AddGUIScript(GUIScript& script) { m_GUIScripts.push_back(script.GetGUIScriptNode()); }

    void QueueEvent(const InputEventRecord& event);
    void DoGUIEvents();
    void Repaint();

    int GetDepth() const { return m_CurrentDepth; }
    void SetDepth(int depth) { m_CurrentDepth = depth; }
    bool GetMouseUsed() const { return m_MouseUsed; }
    // Only the repaint walk may change it.
    void SetMouseUsed(bool used);
    bool GetDidGUIWindowsEatLastEvent() const { return m_WindowsUsedLastEvent; }
    void SetDidGUIWindowsEatLastEvent(bool used) { m_WindowsUsedLastEvent = used; }
    int GetKeyboardScriptInstanceID() const { return m_KeyboardFocusScript; }
    void SetKeyboardScriptInstanceID(int instanceID) { m_KeyboardFocusScript = instanceID; }
    bool CurrentScriptHasKeyboardFocus() const;
    int GetKeyboardDirection() const { return m_KeyboardDirection; }
    void SetKeyboardDirection(int direction) { m_KeyboardDirection = direction; }
    // Any call means the script holds keyboard control.
    void SetHasKeyboardControl(bool) { m_HasKeyboardControl = true; }
    bool AnyTouchesOnScreen() const { return m_PressedButtons != 0; }
    float GetCursorFlashOffset() const { return m_LastInputTime; }
    const InputEventRecord& GetLastEvent() const { return m_LastEvent; }
    const std::vector<GUIScriptEntry>& GetSortedScripts() const { return m_SortedScripts; }
    size_t GetQueuedEventCount() const { return m_Queue.size() - m_QueueRead; }

private:
    void DoGUIEvent(InputEventRecord& event, bool queued);
    bool DoWindows(const InputEventRecord& event);
    bool SendEventToScript(const GUIScriptEntry& entry, const InputEventRecord& event, bool windowsFlag);
    GUIScript* FindScript(int instanceID) const;
    void CollectParticipants(InputEventRecord& event, GUIScript* dialog);
    void LayoutParticipants(InputEventRecord& event);
    void MoveKeyboardFocusToPresentScript();
    size_t WindowsSlot() const;

    GUIScriptingHost* m_Host = nullptr;
    List<GUIScript> m_GUIScripts;
    // First in, first out from m_QueueRead; kept allocated between frames.
    std::vector<InputEventRecord> m_Queue;
    size_t m_QueueRead = 0;
    int m_CurrentDepth = 1;
    bool m_MouseUsed = false;
    bool m_WindowsUsedLastEvent = false;
    bool m_Repainting = false;
    std::vector<GUIScriptEntry> m_SortedScripts;
    std::vector<int> m_Participants;
    bool m_HasKeyboardControl = false;
    int m_KeyboardDirection = 0;
    uint32_t m_PressedButtons = 0;
    float m_LastInputTime = 0.0f;
    InputEventRecord m_LastEvent;
    int m_KeyboardFocusScript = 0;
    // The script receiving the event in the depth-ordered walks; 0 none.
    int m_CurrentScript = 0;
};

void InitGUIEventManager();
void CleanupGUIEventManager();
GUIEventManager& GetGUIEventManager();
GUIEventManager* GetGUIEventManagerPtr();
