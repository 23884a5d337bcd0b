#pragma once

// Native bodies of the ZorvoEngine.Event internal calls: the event's owned
// command name and record copies.

#include <mono/metadata/object.h>

// Frees old, then returns an owned UTF-8 copy of text (null for null).
void* Event_ConvertStringToCString(void* old, MonoString* text);
MonoString* Event_ConvertCStringToString(void* text);
void Event_CopyInternal(MonoObject* from, MonoObject* to);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_EVENT_CALLS(X) \
    X("ZorvoEngine.Event::ConvertStringToCString", Event_ConvertStringToCString) \
    X("ZorvoEngine.Event::ConvertCStringToString", Event_ConvertCStringToString) \
    X("ZorvoEngine.Event::CopyInternal", Event_CopyInternal)
