#pragma once

// The garbage-collector handle operations objects use to keep their managed
// wrappers; installed by the scripting runtime at start-up. Without them an
// object stores its wrapper with handle 0.

#include <cstdint>

// The scripting runtime's own spelling, so its headers can be included beside this one.
typedef struct _MonoObject MonoObject;

struct ScriptingHandleFunctions
{
    uint32_t (*newPinnedStrongHandle)(MonoObject* target);
    uint32_t (*newWeakHandleTrackingResurrection)(MonoObject* target);
    MonoObject* (*getTarget)(uint32_t handle);
    void (*freeHandle)(uint32_t handle);
    // Clears the wrapper's pointer back to its native object.
    void (*clearNativePointer)(MonoObject* wrapper);
};

// Null uninstalls; the table must outlive its installation.
void SetScriptingHandleFunctions(const ScriptingHandleFunctions* functions);
