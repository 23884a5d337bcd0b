#include "Runtime/GUI/GUIEventManager.h"

#include <memory>
#include <utility>

#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"

namespace
{
std::unique_ptr<GUIEventManager> s_Manager;

constexpr int kTabCharacter = 9;
constexpr int kBackTabCharacter = 25;
constexpr float kLockedCursorPosition = -10000.0f;

float RealtimeSinceStartup()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? static_cast<float>(time->GetRealtimeSinceStartup()) : 0.0f;
}
}

void GUIEventManager::QueueEvent(const InputEventRecord& event)
{
    if (event.type == kEventMouseMove)
    {
        m_LastEvent = event;
        return;
    }
    if (event.type == kEventIgnore)
        return;
    const bool buttonInRange = event.button >= 0 && event.button < 32;
    if (event.type == kEventMouseDown && buttonInRange)
        m_PressedButtons |= 1u << event.button;
    else if (event.type == kEventMouseUp && buttonInRange)
        m_PressedButtons &= ~(1u << event.button);
    if (event.type == kEventMouseDown || event.type == kEventMouseUp || event.type == kEventKeyDown)
        m_LastInputTime = RealtimeSinceStartup();
    m_LastEvent = event;
    m_Queue.push_back(event);
}

void GUIEventManager::DoGUIEvents()
{
    // Events queued by the scripts during the dispatch are delivered in the same
    // call; each is taken out first, since queueing may move the others.
    while (m_QueueRead < m_Queue.size())
    {
        InputEventRecord event = std::move(m_Queue[m_QueueRead++]);
        DoGUIEvent(event, true);
    }
    m_Queue.clear();
    m_QueueRead = 0;
}

void GUIEventManager::Repaint()
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetTextFieldInput(false);
    InputEventRecord repaint = m_LastEvent;
    repaint.type = kEventRepaint;
    DoGUIEvent(repaint, false);
}

void GUIEventManager::SetMouseUsed(bool used)
{
    if (m_Repainting)
        m_MouseUsed = used;
}

bool GUIEventManager::CurrentScriptHasKeyboardFocus() const
{
    return m_CurrentScript != 0 && m_CurrentScript == m_KeyboardFocusScript;
}

GUIScript* GUIEventManager::FindScript(int instanceID) const
{
    return m_Host != nullptr ? m_Host->FindScript(instanceID) : nullptr;
}

bool GUIEventManager::DoWindows(const InputEventRecord& event)
{
    m_WindowsUsedLastEvent = false;
    return m_Host != nullptr && m_Host->BeginWindows(event);
}

bool GUIEventManager::SendEventToScript(const GUIScriptEntry& entry, const InputEventRecord& event, bool windowsFlag)
{
    GUIScript* script = FindScript(entry.instanceID);
    if (script == nullptr)
        return false;
    m_CurrentScript = entry.instanceID;
    return script->CallOnGUI(event, true, 1, windowsFlag, 0);
}

void GUIEventManager::CollectParticipants(InputEventRecord& event, GUIScript* dialog)
{
    m_Participants.clear();
    if (dialog != nullptr)
    {
        m_Participants.push_back(dialog->GetGUIScriptInstanceID());
        return;
    }
    // Scripts that all use layout are only listed, which changes nothing, so a
    // plain walk serves them; one served at once may change the list and needs the safe walk.
    bool allUseLayout = true;
    for (ListNode<GUIScript>& node : m_GUIScripts)
    {
        if (!node->UsesGUILayout())
        {
            allUseLayout = false;
            break;
        }
        m_Participants.push_back(node->GetGUIScriptInstanceID());
    }
    if (allUseLayout)
        return;
    m_Participants.clear();
    SafeListIteration<GUIScript> walk(m_GUIScripts);
    for (walk.Begin(); walk.Next();)
    {
        GUIScript& script = *walk.GetCurrent();
        if (script.UsesGUILayout())
        {
            m_Participants.push_back(script.GetGUIScriptInstanceID());
            continue;
        }
        // Without layout a script is served at once and takes no further part.
        m_HasKeyboardControl = false;
        m_CurrentDepth = 1;
        script.CallOnGUI(event, false, 0, false, 0);
    }
}

void GUIEventManager::LayoutParticipants(InputEventRecord& event)
{
    event.type = kEventLayout;
    DoWindows(event);
    m_SortedScripts.clear();
    int called = 0;
    for (int instanceID : m_Participants)
    {
        GUIScript* script = FindScript(instanceID);
        if (script == nullptr)
            continue;
        ++called;
        m_CurrentDepth = 1;
        m_HasKeyboardControl = false;
        script->CallOnGUI(event, true, 1, called == static_cast<int>(m_Participants.size()), 0);
        m_SortedScripts.push_back({m_CurrentDepth, instanceID, m_HasKeyboardControl});
    }
    // Stable by depth without the buffer a library sort would allocate; the lists are short.
    for (size_t i = 1; i < m_SortedScripts.size(); ++i)
    {
        const GUIScriptEntry moving = m_SortedScripts[i];
        size_t j = i;
        for (; j > 0 && m_SortedScripts[j - 1].depth > moving.depth; --j)
            m_SortedScripts[j] = m_SortedScripts[j - 1];
        m_SortedScripts[j] = moving;
    }
}

void GUIEventManager::MoveKeyboardFocusToPresentScript()
{
    if (m_SortedScripts.empty())
        return;
    if (FindScript(m_KeyboardFocusScript) != nullptr)
        for (const GUIScriptEntry& entry : m_SortedScripts)
            if (entry.instanceID == m_KeyboardFocusScript)
                return;
    m_KeyboardFocusScript = m_SortedScripts.front().instanceID;
}

size_t GUIEventManager::WindowsSlot() const
{
    // The first script above depth 0, or the last one: scripts at depth 0 and
    // below are above the windows.
    size_t slot = 0;
    while (slot + 1 < m_SortedScripts.size() && m_SortedScripts[slot].depth <= 0)
        ++slot;
    return slot;
}

void GUIEventManager::DoGUIEvent(InputEventRecord& event, bool queued)
{
    GUIScript* dialog = m_Host != nullptr ? m_Host->GetAuthorizationDialog() : nullptr;
    if (m_GUIScripts.empty() && dialog == nullptr)
    {
        m_MouseUsed = false;
        return;
    }
    if (m_Host != nullptr && m_Host->IsCursorLocked())
        event.mousePosition = Vector2f(kLockedCursorPosition, kLockedCursorPosition);

    const int incomingType = event.type;
    int tabDirection = 0;
    if (incomingType == kEventKeyDown && (event.character == kTabCharacter || event.character == kBackTabCharacter))
    {
        tabDirection = (event.modifiers & kEventModifierShift) != 0 ? -1 : 1;
        if (m_Host != nullptr)
            m_Host->BeginTabControlSearch();
    }

    CollectParticipants(event, dialog);
    if (m_Participants.empty())
        return;
    LayoutParticipants(event);
    MoveKeyboardFocusToPresentScript();
    event.type = incomingType;

    bool used = false;
    const size_t windowsSlot = WindowsSlot();
    if (queued)
    {
        for (size_t index = 0; index < m_SortedScripts.size(); ++index)
        {
            if (index == windowsSlot && DoWindows(event))
            {
                used = true;
                break;
            }
            if (SendEventToScript(m_SortedScripts[index], event, index == windowsSlot))
            {
                used = true;
                break;
            }
        }
        if (incomingType == kEventMouseDown && !used && m_Host != nullptr)
            m_Host->SetKeyboardControl(0);
        if (incomingType == kEventMouseDown || incomingType == kEventMouseUp)
            m_MouseUsed = m_MouseUsed || used;
    }
    else
    {
        m_Repainting = true;
        m_MouseUsed = false;
        DoWindows(event);
        for (size_t index = m_SortedScripts.size(); index-- > 0;)
            SendEventToScript(m_SortedScripts[index], event, index == windowsSlot);
        m_Repainting = false;
    }
    if (tabDirection != 0 && !used && m_Host != nullptr)
        m_Host->EndTabControlSearch(tabDirection);
}

void InitGUIEventManager()
{
    s_Manager = std::make_unique<GUIEventManager>();
}

void CleanupGUIEventManager()
{
    s_Manager.reset();
}

GUIEventManager& GetGUIEventManager()
{
    return *s_Manager;
}

GUIEventManager* GetGUIEventManagerPtr()
{
    return s_Manager.get();
}
