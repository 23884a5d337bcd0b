#pragma once

// Native bodies of the ZorvoEngine.GUIStyle and GUISettings internal calls:
// a style's native record, made, freed and filled from the managed style.

#include <mono/metadata/object.h>

void GUIStyle_Init(MonoObject* self);
void GUIStyle_Cleanup(MonoObject* self);
// Copies the managed style's fields into its native record, found by name.
void GUIStyle_Internal_ApplyToCache(MonoObject* style);
float GUISettings_Internal_GetCursorFlashSpeed();

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_GUISTYLE_CALLS(X) \
    X("ZorvoEngine.GUIStyle::Init", GUIStyle_Init) \
    X("ZorvoEngine.GUIStyle::Cleanup", GUIStyle_Cleanup) \
    X("ZorvoEngine.GUIStyle::Internal_ApplyToCache", GUIStyle_Internal_ApplyToCache) \
    X("ZorvoEngine.GUISettings::Internal_GetCursorFlashSpeed", GUISettings_Internal_GetCursorFlashSpeed)
