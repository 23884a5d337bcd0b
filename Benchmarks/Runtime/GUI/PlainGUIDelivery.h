#pragma once

// The GUI dispatch benchmark's reference: the dispatcher's delivery written
// plainly. It lives in a source of its own, which sees the scripts and the
// host only through their interfaces, as the dispatcher's library does: in
// the benchmark's source the compiler would guess the one script and host
// class there and inline their bodies into this side only.

#include <vector>

#include "Runtime/GUI/GUIScript.h"
#include "Runtime/GUI/InputEventRecord.h"

struct PlainGUIEntry
{
    int depth;
    int order;
    int instanceID;
};

// What the plain delivery keeps between events, as the dispatcher does.
struct PlainGUIState
{
    std::vector<InputEventRecord> queue;
    std::vector<int> ids;
    std::vector<PlainGUIEntry> entries;
    int keyboardFocus = 0;
};

// The two input events queued and delivered in order, then the repaint made from the last.
void PlainGUIFrame(GUIScriptingHost& host, const std::vector<GUIScript*>& scripts,
                   const InputEventRecord* const (&events)[2], PlainGUIState& plain);
