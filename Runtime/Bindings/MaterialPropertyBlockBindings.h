#pragma once

// Native bodies of the ZorvoEngine.MaterialPropertyBlock internal calls. The
// managed block owns a shared native block (the engine property block, its
// mutex and a reference count) through its first field; the count changes
// only under the mutex, so the finalizer thread may release it.

#include <mono/metadata/object.h>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"

class MaterialPropertyBlock;

void MaterialPropertyBlock_InitBlock(MonoObject* self);
// Releases the managed object's reference and clears its field, so that a
// later call raises instead of reaching freed memory.
void MaterialPropertyBlock_DestroyBlock(MonoObject* self);
void MaterialPropertyBlock_Clear(MonoObject* self);
void MaterialPropertyBlock_AddFloat(MonoObject* self, int propertyID, float value);
void MaterialPropertyBlock_INTERNAL_CALL_AddVector(MonoObject* self, int propertyID, const Vector4f* value);
// The colour's four floats unchanged: no colour-space conversion.
void MaterialPropertyBlock_INTERNAL_CALL_AddColor(MonoObject* self, int propertyID, const ColorRGBAf* value);
void MaterialPropertyBlock_INTERNAL_CALL_AddMatrix(MonoObject* self, int propertyID, const Matrix4x4f* value);

// The engine block behind a managed block, for the renderer and drawing
// bindings that copy it; null for a null, released or never-made block.
MaterialPropertyBlock* ScriptingObjectToPropertyBlock(MonoObject* block);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_MATERIALPROPERTYBLOCK_CALLS(X) \
    X("ZorvoEngine.MaterialPropertyBlock::InitBlock", MaterialPropertyBlock_InitBlock) \
    X("ZorvoEngine.MaterialPropertyBlock::DestroyBlock", MaterialPropertyBlock_DestroyBlock) \
    X("ZorvoEngine.MaterialPropertyBlock::Clear", MaterialPropertyBlock_Clear) \
    X("ZorvoEngine.MaterialPropertyBlock::AddFloat", MaterialPropertyBlock_AddFloat) \
    X("ZorvoEngine.MaterialPropertyBlock::INTERNAL_CALL_AddVector", MaterialPropertyBlock_INTERNAL_CALL_AddVector) \
    X("ZorvoEngine.MaterialPropertyBlock::INTERNAL_CALL_AddColor", MaterialPropertyBlock_INTERNAL_CALL_AddColor) \
    X("ZorvoEngine.MaterialPropertyBlock::INTERNAL_CALL_AddMatrix", MaterialPropertyBlock_INTERNAL_CALL_AddMatrix)
