#pragma once

// Native bodies of the ZorvoEngine.LayerMask internal calls: the layer-name
// look-ups of the tag manager.

#include <mono/metadata/object.h>

MonoString* LayerMask_LayerToName(int layer);
int LayerMask_NameToLayer(MonoString* name);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_LAYERMASK_CALLS(X) \
    X("ZorvoEngine.LayerMask::LayerToName", LayerMask_LayerToName) \
    X("ZorvoEngine.LayerMask::NameToLayer", LayerMask_NameToLayer)
