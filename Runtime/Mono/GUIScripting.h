#pragma once

// The scripting side of the GUI: managed Event objects that carry an input
// event record, the begin and end of a managed OnGUI pass, the control-ID
// lists that scripts reach through managed IDList wrappers, and the host the
// GUI event manager calls into.

#include <mono/metadata/object-forward.h>

#include "Runtime/GUI/IDList.h"
#include "Runtime/GUI/InputEventRecord.h"

// The record inside a managed Event; null for null or when the class does not carry one.
InputEventRecord* ScriptingEventRecord(MonoObject* event);
// A new managed Event holding a copy of record; null without the Event class.
MonoObject* InputEventToScriptingObject(const InputEventRecord& record);

// The managed IDList wrapper of a native list, pinned by a GC handle; once
// destroyed the wrapper's pointer reads null.
class ScriptingIDList
{
public:
    explicit ScriptingIDList(IDList& list) : m_List(list) {}
    ~ScriptingIDList();
    ScriptingIDList(const ScriptingIDList&) = delete;
    ScriptingIDList& operator=(const ScriptingIDList&) = delete;

    // Made on first use; null without the IDList class.
    MonoObject* GetObject();

private:
    IDList& m_List;
    unsigned m_Handle = 0;
};

// A script's own control IDs.
struct ScriptGUIState
{
    IDList list;
    ScriptingIDList wrapper{list};
};

// SetBeginGUIArguments and BeginGUI; false when the managed GUI is missing.
bool BeginScriptingGUI(MonoObject* event, int skinMode, int instanceID, bool useLayout, MonoObject* idList);
void EndScriptingGUI(int layoutType, bool windowsFlag, MonoObject* idList);
// True when the exception ended the GUI pass on purpose.
bool EndScriptingGUIFromException(MonoObject* exception);
bool IsScriptingEventUsed(MonoObject* event);
MonoObject* GetInGameWindowsIDListObject();

// Installs the scripting host of the GUI event manager.
void InstallGUIScriptingHost();
