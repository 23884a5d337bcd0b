#pragma once

// Native bodies of the ZorvoEngine.Graphics internal calls for drawing a mesh
// at once with the material pass the script set last.

#include <mono/metadata/object.h>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

// Before any SetPass the error is logged and nothing is drawn, even for a
// null mesh; after one, a mesh that does not resolve raises
// NullReferenceException.
void Graphics_INTERNAL_CALL_Internal_DrawMeshNow1(MonoObject* mesh, const Vector3f* position,
                                                  const Quaternionf* rotation, int materialIndex);
void Graphics_INTERNAL_CALL_Internal_DrawMeshNow2(MonoObject* mesh, const Matrix4x4f* matrix, int materialIndex);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_GRAPHICS_CALLS(X) \
    X("ZorvoEngine.Graphics::INTERNAL_CALL_Internal_DrawMeshNow1", Graphics_INTERNAL_CALL_Internal_DrawMeshNow1) \
    X("ZorvoEngine.Graphics::INTERNAL_CALL_Internal_DrawMeshNow2", Graphics_INTERNAL_CALL_Internal_DrawMeshNow2)
