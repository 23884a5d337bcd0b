#pragma once

// Native bodies of the ZorvoEngine.Debug internal calls: script messages into
// the engine log; the drawing and break members do nothing in a player.

#include <mono/metadata/object.h>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"

// Level 0 logs, 1 warns, anything else is an error; the context's instance ID travels with it.
void Debug_Internal_Log(int level, MonoString* message, MonoObject* context);
MonoBoolean Debug_Get_IsDebugBuild();
void Debug_INTERNAL_CALL_DrawLine(const Vector3f* start, const Vector3f* end, const ColorRGBAf* color, float duration,
                                  MonoBoolean depthTest);
void Debug_Break();
void Debug_DebugBreak();
// The domain's handler of exceptions that no script caught on a thread of its own.
void ScriptingStartup_LogThreadException_Internal(MonoObject* exception);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_DEBUG_CALLS(X) \
    X("ZorvoEngine.Debug::Internal_Log", Debug_Internal_Log) \
    X("ZorvoEngine.Debug::get_isDebugBuild", Debug_Get_IsDebugBuild) \
    X("ZorvoEngine.Debug::INTERNAL_CALL_DrawLine", Debug_INTERNAL_CALL_DrawLine) \
    X("ZorvoEngine.Debug::Break", Debug_Break) \
    X("ZorvoEngine.Debug::DebugBreak", Debug_DebugBreak) \
    X("ZorvoEngine.ScriptingStartup::LogThreadException_Internal", ScriptingStartup_LogThreadException_Internal)
