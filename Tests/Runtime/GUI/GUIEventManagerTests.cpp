// The dispatcher's order: a layout pass first, then the scripts by depth
// with the in-game windows at their slot, until one uses the event; the
// repaint paints from the bottom up.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/GUI/GUIEventManager.h"
#include "Tests/Runtime/GUI/ListGUIScriptingHost.h"

namespace
{
std::string TypeName(int type)
{
    switch (type)
    {
    case kEventMouseDown: return "down";
    case kEventMouseUp: return "up";
    case kEventKeyDown: return "key";
    case kEventRepaint: return "repaint";
    case kEventLayout: return "layout";
    default: return std::to_string(type);
    }
}

class TracedScript final : public GUIScript
{
public:
    TracedScript(GUIEventManager& manager, std::vector<std::string>& trace, std::string name, int instanceID)
        : m_Manager(manager), m_Trace(trace), m_Name(std::move(name)), m_InstanceID(instanceID)
    {
    }

    bool CallOnGUI(const InputEventRecord& event, bool useLayout, int layoutType, bool windowsFlag, int) override
    {
        std::string line = m_Name + ":" + TypeName(event.type);
        if (windowsFlag)
            line += ":windows";
        if (!useLayout && layoutType == 0)
            line += ":nolayout";
        m_Trace.push_back(line);
        positions.push_back(event.mousePosition);
        if (event.type == kEventMouseDown && destroysOnDown != nullptr)
            destroysOnDown();
        if (event.type == kEventMouseDown && queuesOnDown >= 0)
        {
            InputEventRecord queued;
            queued.type = queuesOnDown;
            queuesOnDown = -1;
            m_Manager.QueueEvent(queued);
        }
        if (event.type == kEventLayout)
        {
            m_Manager.SetDepth(depth);
            if (takesKeyboard)
                m_Manager.SetHasKeyboardControl(false);
        }
        return event.type == usesType;
    }
    bool UsesGUILayout() const override { return usesLayout; }
    int GetGUIScriptInstanceID() const override { return m_InstanceID; }

    int depth = 1;
    int usesType = -1;
    bool usesLayout = true;
    bool takesKeyboard = false;
    // Run on a mouse down: stands for a script destroying another at once.
    std::function<void()> destroysOnDown;
    // The type of an event to queue on the next mouse down, or -1.
    int queuesOnDown = -1;
    std::vector<Vector2f> positions;

private:
    GUIEventManager& m_Manager;
    std::vector<std::string>& m_Trace;
    std::string m_Name;
    int m_InstanceID;
};

class RecordingHost final : public GUIScriptingHost
{
public:
    explicit RecordingHost(std::vector<std::string>& trace) : m_Trace(trace) {}
    GUIScript* FindScript(int instanceID) override
    {
        auto found = scripts.find(instanceID);
        return found != scripts.end() ? found->second : nullptr;
    }
    GUIScript* GetAuthorizationDialog() override { return dialog; }
    bool IsCursorLocked() override { return cursorLocked; }
    void BeginTabControlSearch() override { m_Trace.push_back("begin-tab"); }
    void EndTabControlSearch(int direction) override { m_Trace.push_back("end-tab:" + std::to_string(direction)); }
    void SetKeyboardControl(int controlID) override { m_Trace.push_back("keyboard:" + std::to_string(controlID)); }
    bool BeginWindows(const InputEventRecord& event) override
    {
        m_Trace.push_back("windows:" + TypeName(event.type));
        return event.type == windowsUseType;
    }
    void ClearCachedLayouts() override { m_Trace.push_back("clear-layouts"); }

    std::map<int, GUIScript*> scripts;
    GUIScript* dialog = nullptr;
    bool cursorLocked = false;
    int windowsUseType = -1;

private:
    std::vector<std::string>& m_Trace;
};

class GUIEventManagerTest : public testing::Test
{
protected:
    GUIEventManagerTest() { m_Manager.SetScriptingHost(&m_Host); }

    TracedScript& AddScript(const std::string& name, int depth)
    {
        const int instanceID = 100 + static_cast<int>(m_Scripts.size());
        m_Scripts.push_back(std::make_unique<TracedScript>(m_Manager, m_Trace, name, instanceID));
        TracedScript& script = *m_Scripts.back();
        script.depth = depth;
        m_Host.scripts[instanceID] = &script;
        m_Manager.AddGUIScript(script);
        return script;
    }

    static InputEventRecord Event(int type, float x = 0.0f, float y = 0.0f, int button = 0)
    {
        InputEventRecord event;
        event.type = type;
        event.mousePosition = Vector2f(x, y);
        event.button = button;
        return event;
    }

    // What the dispatch of the queue sent, after the layout pass.
    std::vector<std::string> Dispatch(const InputEventRecord& event)
    {
        m_Manager.QueueEvent(event);
        m_Trace.clear();
        m_Manager.DoGUIEvents();
        return m_Trace;
    }

    std::vector<std::string> m_Trace;
    RecordingHost m_Host{m_Trace};
    GUIEventManager m_Manager;
    std::vector<std::unique_ptr<TracedScript>> m_Scripts;
};

using Trace = std::vector<std::string>;
}

TEST_F(GUIEventManagerTest, AClickReachesTheTopmostFirstWithTheWindowsAboveDepthOne)
{
    AddScript("b", 1);
    AddScript("c", 2);
    AddScript("a", 0);
    EXPECT_EQ(Dispatch(Event(kEventMouseDown)),
              (Trace{"windows:layout", "b:layout", "c:layout", "a:layout:windows", "a:down", "windows:down",
                     "b:down:windows", "c:down", "keyboard:0"}));
    m_Trace.clear();
    m_Manager.Repaint();
    EXPECT_EQ(m_Trace, (Trace{"windows:layout", "b:layout", "c:layout", "a:layout:windows", "windows:repaint",
                              "c:repaint", "b:repaint:windows", "a:repaint"}));
}

TEST_F(GUIEventManagerTest, WithEveryScriptAboveTheWindowsTheirSlotIsTheLastScript)
{
    AddScript("a", -1);
    AddScript("b", -1);
    EXPECT_EQ(Dispatch(Event(kEventMouseUp)),
              (Trace{"windows:layout", "a:layout", "b:layout:windows", "a:up", "windows:up", "b:up:windows"}));
    m_Trace.clear();
    m_Manager.Repaint();
    EXPECT_EQ(m_Trace, (Trace{"windows:layout", "a:layout", "b:layout:windows", "windows:repaint", "b:repaint:windows",
                              "a:repaint"}));
}

TEST_F(GUIEventManagerTest, AUsedEventStopsTheWalkAndAUsedMouseDownKeepsKeyboardControl)
{
    AddScript("a", 1).usesType = kEventMouseDown;
    AddScript("b", 2);
    EXPECT_FALSE(m_Manager.GetMouseUsed());
    EXPECT_EQ(Dispatch(Event(kEventMouseDown)),
              (Trace{"windows:layout", "a:layout", "b:layout:windows", "windows:down", "a:down:windows"}));
    EXPECT_TRUE(m_Manager.GetMouseUsed());
    // The repaint walk starts afresh.
    m_Manager.Repaint();
    EXPECT_FALSE(m_Manager.GetMouseUsed());
}

TEST_F(GUIEventManagerTest, WindowsThatUseTheEventStopTheWalkAtTheirSlot)
{
    AddScript("a", 0);
    AddScript("b", 1);
    m_Host.windowsUseType = kEventMouseDown;
    EXPECT_EQ(Dispatch(Event(kEventMouseDown)),
              (Trace{"windows:layout", "a:layout", "b:layout:windows", "a:down", "windows:down"}));
    EXPECT_TRUE(m_Manager.GetMouseUsed());
}

TEST_F(GUIEventManagerTest, TabStartsAndEndsAKeyboardControlSearchWhenNobodyUsesTheKey)
{
    AddScript("a", 1);
    for (const auto& [modifiers, character, end] :
         {std::tuple{0u, 9, "end-tab:1"}, std::tuple{kEventModifierShift, 9, "end-tab:-1"},
          std::tuple{0u, 25, "end-tab:1"}})
    {
        InputEventRecord key = Event(kEventKeyDown);
        key.character = static_cast<uint16_t>(character);
        key.modifiers = modifiers;
        const Trace trace = Dispatch(key);
        ASSERT_FALSE(trace.empty());
        EXPECT_EQ(trace.front(), "begin-tab");
        EXPECT_EQ(trace.back(), end);
    }
    m_Scripts.front()->usesType = kEventKeyDown;
    InputEventRecord used = Event(kEventKeyDown);
    used.character = 9;
    EXPECT_EQ(Dispatch(used).back(), "a:key:windows");
}

TEST_F(GUIEventManagerTest, AScriptWithoutLayoutGetsEachEventOnceBeforeTheLayoutPass)
{
    AddScript("plain", 1).usesLayout = false;
    AddScript("a", 1);
    EXPECT_EQ(Dispatch(Event(kEventMouseUp)),
              (Trace{"plain:up:nolayout", "windows:layout", "a:layout:windows", "windows:up", "a:up:windows"}));
}

TEST_F(GUIEventManagerTest, AScriptWithoutLayoutThatUnlinksALaterOneLeavesEachOtherListedOnce)
{
    AddScript("a", 1);
    TracedScript& plain = AddScript("plain", 1);
    plain.usesLayout = false;
    TracedScript& later = AddScript("later", 1);
    AddScript("b", 1);
    plain.destroysOnDown = [this, &later] {
        m_Host.scripts.erase(later.GetGUIScriptInstanceID());
        later.GetGUIScriptNode().Unlink();
    };
    EXPECT_EQ(Dispatch(Event(kEventMouseDown)),
              (Trace{"plain:down:nolayout", "windows:layout", "a:layout", "b:layout:windows", "windows:down",
                     "a:down:windows", "b:down", "keyboard:0"}));
}

TEST_F(GUIEventManagerTest, OnlyThePendingAuthorizationDialogReceivesEvents)
{
    AddScript("a", 1);
    TracedScript dialog(m_Manager, m_Trace, "dialog", 7);
    m_Host.scripts[7] = &dialog;
    m_Host.dialog = &dialog;
    EXPECT_EQ(Dispatch(Event(kEventMouseDown)),
              (Trace{"windows:layout", "dialog:layout:windows", "windows:down", "dialog:down:windows", "keyboard:0"}));
}

TEST_F(GUIEventManagerTest, AScriptDestroyedBeforeTheLayoutCallIsSkippedAndNoneGetsTheLastFlag)
{
    TracedScript& gone = AddScript("gone", 1);
    AddScript("a", 1);
    m_Host.scripts.erase(gone.GetGUIScriptInstanceID());
    EXPECT_EQ(Dispatch(Event(kEventMouseUp)),
              (Trace{"windows:layout", "a:layout", "windows:up", "a:up:windows"}));
}

TEST_F(GUIEventManagerTest, KeyboardFocusMovesToTheLowestDepthWhenTheFocusedScriptIsGone)
{
    TracedScript& low = AddScript("low", 0);
    TracedScript& high = AddScript("high", 3);
    m_Manager.SetKeyboardScriptInstanceID(high.GetGUIScriptInstanceID());
    Dispatch(Event(kEventMouseUp));
    EXPECT_EQ(m_Manager.GetKeyboardScriptInstanceID(), high.GetGUIScriptInstanceID());
    m_Manager.SetKeyboardScriptInstanceID(999);
    Dispatch(Event(kEventMouseUp));
    EXPECT_EQ(m_Manager.GetKeyboardScriptInstanceID(), low.GetGUIScriptInstanceID());
    // The last script sent to is the current one.
    EXPECT_FALSE(m_Manager.CurrentScriptHasKeyboardFocus());
    m_Manager.SetKeyboardScriptInstanceID(high.GetGUIScriptInstanceID());
    EXPECT_TRUE(m_Manager.CurrentScriptHasKeyboardFocus());
}

TEST_F(GUIEventManagerTest, TheSortedEntriesKeepWhatTheScriptsLeftInTheLayoutPass)
{
    AddScript("a", 5);
    AddScript("b", 2).takesKeyboard = true;
    AddScript("c", 5);
    Dispatch(Event(kEventMouseUp));
    const std::vector<GUIScriptEntry>& entries = m_Manager.GetSortedScripts();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].instanceID, m_Scripts[1]->GetGUIScriptInstanceID());
    EXPECT_TRUE(entries[0].hasKeyboardControl);
    EXPECT_EQ(entries[1].instanceID, m_Scripts[0]->GetGUIScriptInstanceID());
    EXPECT_FALSE(entries[1].hasKeyboardControl);
    EXPECT_EQ(entries[2].instanceID, m_Scripts[2]->GetGUIScriptInstanceID());
}

TEST_F(GUIEventManagerTest, MouseMovesOnlyChangeTheLastEventThatTheRepaintCarries)
{
    TracedScript& script = AddScript("a", 1);
    m_Manager.QueueEvent(Event(kEventMouseMove, 30.0f, 40.0f));
    m_Manager.QueueEvent(Event(kEventIgnore));
    EXPECT_EQ(m_Manager.GetQueuedEventCount(), 0u);
    m_Manager.Repaint();
    ASSERT_FALSE(script.positions.empty());
    EXPECT_EQ(script.positions.back().x, 30.0f);
    EXPECT_EQ(script.positions.back().y, 40.0f);
}

TEST_F(GUIEventManagerTest, PressedButtonsFollowDownsAndUps)
{
    m_Manager.QueueEvent(Event(kEventMouseDown, 0, 0, 3));
    EXPECT_TRUE(m_Manager.AnyTouchesOnScreen());
    m_Manager.QueueEvent(Event(kEventMouseUp, 0, 0, 3));
    EXPECT_FALSE(m_Manager.AnyTouchesOnScreen());
    // A button beyond the bit set changes nothing.
    m_Manager.QueueEvent(Event(kEventMouseDown, 0, 0, 40));
    EXPECT_FALSE(m_Manager.AnyTouchesOnScreen());
}

TEST_F(GUIEventManagerTest, WithoutScriptsTheQueueStillDrainsAndMouseUsedReadsFalse)
{
    m_Manager.QueueEvent(Event(kEventMouseDown));
    m_Manager.QueueEvent(Event(kEventMouseUp));
    m_Trace.clear();
    m_Manager.DoGUIEvents();
    EXPECT_EQ(m_Manager.GetQueuedEventCount(), 0u);
    EXPECT_TRUE(m_Trace.empty());
    EXPECT_FALSE(m_Manager.GetMouseUsed());
}

TEST_F(GUIEventManagerTest, MouseUsedChangesThroughTheScriptsOnlyWhileRepainting)
{
    m_Manager.SetMouseUsed(true);
    EXPECT_FALSE(m_Manager.GetMouseUsed());
}

TEST_F(GUIEventManagerTest, ALockedCursorMovesTheMouseFarOutside)
{
    TracedScript& script = AddScript("a", 1);
    m_Host.cursorLocked = true;
    Dispatch(Event(kEventMouseDown, 10.0f, 10.0f));
    ASSERT_FALSE(script.positions.empty());
    EXPECT_EQ(script.positions.back().x, -10000.0f);
}

TEST_F(GUIEventManagerTest, EventsQueuedDuringTheDispatchAreDeliveredInTheSameCall)
{
    AddScript("a", 1).queuesOnDown = kEventMouseUp;
    EXPECT_EQ(Dispatch(Event(kEventMouseDown)),
              (Trace{"windows:layout", "a:layout:windows", "windows:down", "a:down:windows", "keyboard:0",
                     "windows:layout", "a:layout:windows", "windows:up", "a:up:windows"}));
    EXPECT_EQ(m_Manager.GetQueuedEventCount(), 0u);
}

TEST_F(GUIEventManagerTest, AScriptDestroyedDuringTheWalkIsNotCalled)
{
    TracedScript& first = AddScript("first", 0);
    TracedScript& second = AddScript("second", 1);
    first.destroysOnDown = [this, &second] {
        m_Host.scripts.erase(second.GetGUIScriptInstanceID());
        second.GetGUIScriptNode().Unlink();
    };
    EXPECT_EQ(Dispatch(Event(kEventMouseDown)),
              (Trace{"windows:layout", "first:layout", "second:layout:windows", "first:down", "windows:down",
                     "keyboard:0"}));
}

namespace
{
// A script that keeps no record, so a frame's allocations are the dispatcher's own.
class QuietScript final : public GUIScript
{
public:
    QuietScript(GUIEventManager& manager, int instanceID, int depth)
        : m_Manager(manager), m_InstanceID(instanceID), m_Depth(depth)
    {
    }
    bool CallOnGUI(const InputEventRecord& event, bool, int, bool, int) override
    {
        if (event.type == kEventLayout)
            m_Manager.SetDepth(m_Depth);
        return false;
    }
    bool UsesGUILayout() const override { return true; }
    int GetGUIScriptInstanceID() const override { return m_InstanceID; }

private:
    GUIEventManager& m_Manager;
    int m_InstanceID;
    int m_Depth;
};

}

// Once its lists have grown, a GUI frame (a press and a release, each with its
// layout pass, and the repaint) allocates nothing natively.
TEST(GUIEventManagerFrame, AWarmFrameMakesNoHeapAllocation)
{
    ListGUIScriptingHost<QuietScript> host;
    GUIEventManager manager;
    manager.SetScriptingHost(&host);
    for (int i = 0; i < 50; ++i)
    {
        host.scripts.push_back(std::make_unique<QuietScript>(manager, i + 1, i % 7 - 3));
        manager.AddGUIScript(*host.scripts.back());
    }
    InputEventRecord down;
    down.type = kEventMouseDown;
    InputEventRecord up;
    up.type = kEventMouseUp;
    MemoryManager& memory = GetMemoryManager();
    auto frame = [&] {
        const uint64_t before = memory.GetHeapAllocationTotal();
        manager.QueueEvent(down);
        manager.QueueEvent(up);
        manager.DoGUIEvents();
        manager.Repaint();
        return memory.GetHeapAllocationTotal() - before;
    };
    EXPECT_GT(frame(), 0u) << "the first frame grows the dispatcher's lists";
    frame();
    for (int measured = 0; measured < 5; ++measured)
        EXPECT_EQ(frame(), 0u) << "frame " << measured;
}
