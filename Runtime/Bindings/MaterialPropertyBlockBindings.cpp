#include "Runtime/Bindings/MaterialPropertyBlockBindings.h"

#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Threads/Mutex.h"

namespace
{
struct SharedPropertyBlock
{
    MaterialPropertyBlock block;
    Mutex mutex;
    int referenceCount = 0;
};

ScriptingNativeRecordHolder* HolderOf(MonoObject* self)
{
    return reinterpret_cast<ScriptingNativeRecordHolder*>(self);
}

SharedPropertyBlock* SharedBlockOf(MonoObject* self)
{
    return self != nullptr ? static_cast<SharedPropertyBlock*>(HolderOf(self)->nativePointer) : nullptr;
}

// Raises NullReferenceException when the managed block has no native block.
MaterialPropertyBlock* ResolveBlock(MonoObject* self)
{
    SharedPropertyBlock* shared = SharedBlockOf(self);
    if (shared == nullptr)
    {
        RaiseNullException();
        return nullptr;
    }
    return &shared->block;
}

void AddValues(MonoObject* self, int propertyID, int rows, int columns, const float* values)
{
    if (MaterialPropertyBlock* block = ResolveBlock(self))
    {
        FastPropertyName name;
        name.index = propertyID;
        block->AddProperty(name, rows, columns, 1, values);
    }
}
} // namespace

void MaterialPropertyBlock_InitBlock(MonoObject* self)
{
    auto* shared = new SharedPropertyBlock();
    HolderOf(self)->nativePointer = shared;
    Mutex::AutoLock lock(shared->mutex);
    ++shared->referenceCount;
}

void MaterialPropertyBlock_DestroyBlock(MonoObject* self)
{
    SharedPropertyBlock* shared = SharedBlockOf(self);
    if (shared == nullptr)
        return;
    HolderOf(self)->nativePointer = nullptr;
    shared->mutex.Lock();
    const bool lastReference = --shared->referenceCount <= 0;
    shared->mutex.Unlock();
    if (lastReference)
        delete shared;
}

void MaterialPropertyBlock_Clear(MonoObject* self)
{
    if (MaterialPropertyBlock* block = ResolveBlock(self))
        block->Clear();
}

void MaterialPropertyBlock_AddFloat(MonoObject* self, int propertyID, float value)
{
    AddValues(self, propertyID, 1, 1, &value);
}

void MaterialPropertyBlock_INTERNAL_CALL_AddVector(MonoObject* self, int propertyID, const Vector4f* value)
{
    AddValues(self, propertyID, 1, 4, &value->x);
}

void MaterialPropertyBlock_INTERNAL_CALL_AddColor(MonoObject* self, int propertyID, const ColorRGBAf* value)
{
    AddValues(self, propertyID, 1, 4, &value->r);
}

void MaterialPropertyBlock_INTERNAL_CALL_AddMatrix(MonoObject* self, int propertyID, const Matrix4x4f* value)
{
    AddValues(self, propertyID, 4, 4, value->m_Data);
}

MaterialPropertyBlock* ScriptingObjectToPropertyBlock(MonoObject* block)
{
    SharedPropertyBlock* shared = SharedBlockOf(block);
    return shared != nullptr ? &shared->block : nullptr;
}
