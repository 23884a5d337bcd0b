#include "Runtime/Mono/MonoBehaviourSerialization.h"

#include <cstring>
#include <vector>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptValueTypes.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr int kUnsupportedEnumArrayLine = 431;

// Where an array or list field keeps its elements.
struct ScriptArrayField
{
    MonoObject* owner = nullptr;
    MonoClassField* field = nullptr;
    MonoObject* list = nullptr; // the generic list, or null for a plain array
    MonoClassField* itemsField = nullptr;
    MonoClassField* sizeField = nullptr;
    MonoArray* array = nullptr;
    MonoClass* elementClass = nullptr;
    int count = 0;

    // A list counts its first length items; an array is all elements.
    void Store(MonoArray* elements, int length)
    {
        array = elements;
        count = length;
        if (list != nullptr)
        {
            mono_field_set_value(list, itemsField, elements);
            int32_t size = count;
            mono_field_set_value(list, sizeField, &size);
        }
        else if (owner != nullptr)
        {
            mono_field_set_value(owner, field, elements);
        }
    }
};

MonoArray* NewArray(MonoClass* elementClass, size_t length)
{
    return mono_array_new(mono_domain_get(), elementClass, static_cast<uintptr_t>(length));
}

// False for generic types other than the core library's list.
bool ResolveScriptArrayField(const ScriptTransferLevel& level, MonoClassField* field, MonoType* type, int typeCode,
                             ScriptArrayField& resolved)
{
    resolved.owner = level.object;
    resolved.field = field;
    if (typeCode == MONO_TYPE_SZARRAY)
    {
        resolved.elementClass = mono_class_get_element_class(mono_class_from_mono_type(type));
        if (level.object != nullptr)
            mono_field_get_value(level.object, field, &resolved.array);
        resolved.count = resolved.array != nullptr ? static_cast<int>(mono_array_length(resolved.array)) : 0;
        return true;
    }
    resolved.itemsField = GetListItemsField(typeCode, type);
    if (resolved.itemsField == nullptr)
        return false;
    MonoClass* listClass = mono_class_from_mono_type(type);
    resolved.sizeField = mono_class_get_field_from_name(listClass, "_size");
    if (resolved.sizeField == nullptr)
        return false;
    if (level.object != nullptr)
    {
        mono_field_get_value(level.object, field, &resolved.list);
        if (resolved.list == nullptr)
            resolved.list = CreateConstructedScriptObject(listClass);
    }
    else
    {
        resolved.list = mono_object_new(mono_domain_get(), listClass);
    }
    resolved.elementClass =
        mono_class_get_element_class(mono_class_from_mono_type(mono_field_get_type(resolved.itemsField)));
    mono_field_get_value(resolved.list, resolved.itemsField, &resolved.array);
    int32_t size = 0;
    mono_field_get_value(resolved.list, resolved.sizeField, &size);
    const int length = resolved.array != nullptr ? static_cast<int>(mono_array_length(resolved.array)) : 0;
    resolved.count = size < 0 ? 0 : (size > length ? length : size);
    return true;
}

template<class Element, class TransferFunction>
bool TransferPlainArray(ScriptArrayField& array, const char* name, uint32_t metaFlags, bool align,
                        TransferFunction& transfer)
{
    if (mono_class_array_element_size(array.elementClass) != static_cast<int>(sizeof(Element)))
        return false;
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        std::vector<Element> values;
        if (!TransferFunction::IsReading() && array.array != nullptr && array.count > 0)
        {
            values.resize(static_cast<size_t>(array.count));
            std::memcpy(values.data(), mono_array_addr_with_size(array.array, sizeof(Element), 0),
                        values.size() * sizeof(Element));
        }
        transfer.Transfer(values, name, metaFlags);
        if (align)
            transfer.Align();
        if constexpr (TransferFunction::IsReading())
        {
            MonoArray* elements = NewArray(array.elementClass, values.size());
            if (!values.empty())
                std::memcpy(mono_array_addr_with_size(elements, sizeof(Element), 0), values.data(),
                            values.size() * sizeof(Element));
            array.Store(elements, static_cast<int>(mono_array_length(elements)));
        }
    }
    return true;
}

template<class TransferFunction>
bool TransferStringArray(ScriptArrayField& array, const char* name, TransferFunction& transfer)
{
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        std::vector<std::string> values;
        if (!TransferFunction::IsReading())
        {
            values.resize(static_cast<size_t>(array.count));
            for (int i = 0; i < array.count; ++i)
            {
                if (MonoString* text = mono_array_get(array.array, MonoString*, i))
                    values[static_cast<size_t>(i)] = ScriptingStringToCpp(text);
            }
        }
        transfer.Transfer(values, name, kScriptFieldMetaFlags);
        if constexpr (TransferFunction::IsReading())
        {
            MonoArray* elements = NewArray(array.elementClass, values.size());
            for (size_t i = 0; i < values.size(); ++i)
                mono_array_setref(elements, i, StdStringToScripting(values[i]));
            array.Store(elements, static_cast<int>(mono_array_length(elements)));
        }
    }
    return true;
}

int ElementInstanceID(const ScriptArrayField& array, int index)
{
    MonoObject* element = mono_array_get(array.array, MonoObject*, index);
    return element != nullptr ? reinterpret_cast<ScriptingObjectWrapper*>(element)->instanceID : 0;
}

template<class TransferFunction>
bool TransferReferenceArray(ScriptArrayField& array, const char* name, TransferFunction& transfer)
{
    const bool onLoadingThread = transfer.IsThreadedSerialization();
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.PushMetaFlag(kScriptFieldMetaFlags);
        GenerateIDFunctor* functor = transfer.GetGenerateIDFunctor();
        if (array.array == nullptr && transfer.IsWritingBack())
            array.Store(NewArray(array.elementClass, 0), 0);
        for (int i = 0; functor != nullptr && i < array.count; ++i)
        {
            const int remapped = functor->GenerateInstanceID(ElementInstanceID(array, i), transfer.GetMetaFlags());
            if (transfer.IsWritingBack())
                mono_array_setref(array.array, i, ScriptReferenceToField(remapped, array.elementClass, onLoadingThread));
        }
        if (transfer.IsWritingBack())
            array.Store(array.array, array.count);
        transfer.PopMetaFlag();
    }
    else if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginTransfer(name, "vector", nullptr, kScriptFieldMetaFlags);
        transfer.BeginArrayTransfer("Array", "Array", 0);
        PPtr<Object> element;
        transfer.TransferWithTypeString(element, "data", MakeScriptPPtrTypeName(array.elementClass).c_str());
        transfer.EndArrayTransfer();
        transfer.EndTransfer();
    }
    else
    {
        std::vector<PPtr<Object>> references;
        if (!TransferFunction::IsReading())
        {
            for (int i = 0; i < array.count; ++i)
                references.emplace_back(ElementInstanceID(array, i));
        }
        transfer.Transfer(references, name, kScriptFieldMetaFlags);
        if constexpr (TransferFunction::IsReading())
        {
            MonoArray* elements = NewArray(array.elementClass, references.size());
            for (size_t i = 0; i < references.size(); ++i)
                mono_array_setref(elements, i,
                                  ScriptReferenceToField(references[i].GetInstanceID(), array.elementClass, onLoadingThread));
            array.Store(elements, static_cast<int>(mono_array_length(elements)));
        }
    }
    return true;
}

// The element at index, created with its constructor and stored when it is null.
MonoObject* TakeNestedElement(ScriptArrayField& array, int index)
{
    MonoObject* element = mono_array_get(array.array, MonoObject*, index);
    if (element == nullptr)
    {
        element = CreateConstructedScriptObject(array.elementClass);
        mono_array_setref(array.array, index, element);
    }
    return element;
}

// Keeps the field's array when it already has the stored length.
void ResizeScriptArrayForRead(ScriptArrayField& array, int length)
{
    if (array.array != nullptr && array.count == length)
    {
        array.Store(array.array, length);
        return;
    }
    array.Store(NewArray(array.elementClass, static_cast<size_t>(length)), length);
}

template<class TransferFunction>
bool TransferNestedArray(const ScriptTransferLevel& level, ScriptArrayField& array, const char* name,
                         TransferFunction& transfer)
{
    ScriptTransferLevel child{nullptr, array.elementClass, HasSerializePrivateVariables(array.elementClass, *level.common),
                              level.common, level.depth + 1};
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginTransfer(name, mono_class_get_name(array.elementClass), nullptr, kScriptFieldMetaFlags);
        transfer.BeginArrayTransfer("Array", "Array", 0);
        transfer.BeginTransfer("data", "Generic Mono", nullptr, 0);
        child.object = mono_object_new(mono_domain_get(), array.elementClass);
        TransferScriptFields(child, transfer);
        transfer.EndTransfer();
        transfer.EndArrayTransfer();
        transfer.EndTransfer();
        return true;
    }
    else if constexpr (TransferFunction::IsReading())
    {
        int32_t size = 0;
        transfer.Transfer(size, "size");
        // Every stored element takes at least a byte: a larger count is corrupt data.
        CacheReadCursor& cursor = transfer.GetCachedReader();
        if (size < 0 || !cursor.CheckBounds(cursor.GetPosition(), static_cast<size_t>(size)))
            return true;
        ResizeScriptArrayForRead(array, size);
        for (int i = 0; i < size; ++i)
        {
            child.object = TakeNestedElement(array, i);
            TransferScriptFields(child, transfer);
        }
        return true;
    }
    else
    {
        if constexpr (TransferFunction::IsWriting())
        {
            int32_t size = array.count;
            transfer.Transfer(size, "size");
        }
        else
        {
            transfer.PushMetaFlag(kScriptFieldMetaFlags);
        }
        for (int i = 0; i < array.count; ++i)
        {
            child.object = TakeNestedElement(array, i);
            TransferScriptFields(child, transfer);
        }
        if constexpr (TransferFunction::IsRemapPPtrTransfer())
            transfer.PopMetaFlag();
        return true;
    }
}

// False when the element type is not transferred.
template<class TransferFunction>
bool TransferArrayElements(const ScriptTransferLevel& level, ScriptArrayField& array, const char* name,
                           TransferFunction& transfer)
{
    const int elementCode = mono_type_get_type(mono_class_get_type(array.elementClass));
    switch (elementCode)
    {
    case MONO_TYPE_I4:
        return TransferPlainArray<int32_t>(array, name, kScriptFieldMetaFlags, false, transfer);
    case MONO_TYPE_R4:
        return TransferPlainArray<float>(array, name, kScriptFieldMetaFlags, false, transfer);
    case MONO_TYPE_U1:
        return TransferPlainArray<uint8_t>(array, name, kScriptFieldMetaFlags, true, transfer);
    case MONO_TYPE_STRING:
        return TransferStringArray(array, name, transfer);
    case MONO_TYPE_BOOLEAN:
        return TransferPlainArray<uint8_t>(array, name, kScriptByteFieldMetaFlags, true, transfer);
    case MONO_TYPE_VALUETYPE:
        if (VisitScriptValueType(array.elementClass, *level.common, false, [&](auto engineType) {
                return TransferPlainArray<typename decltype(engineType)::type>(array, name, kScriptFieldMetaFlags, false,
                                                                               transfer);
            }))
            return true;
        if (!mono_class_is_enum(array.elementClass))
            return false;
        switch (mono_type_get_type(mono_class_enum_basetype(array.elementClass)))
        {
        case MONO_TYPE_U1:
            return TransferPlainArray<uint8_t>(array, name, kScriptFieldMetaFlags, true, transfer);
        case MONO_TYPE_I4:
            return TransferPlainArray<int32_t>(array, name, kScriptFieldMetaFlags, false, transfer);
        default:
            ReportMessageString(FormatString("Unsupported enum type: %s", name), 0,
                                "Runtime/Mono/MonoBehaviourSerialization_Array", kUnsupportedEnumArrayLine, kLogFlagError);
            return false;
        }
    default:
        break;
    }
    if (ScriptingClassToClassID(array.elementClass) != -1)
        return TransferReferenceArray(array, name, transfer);
    if (elementCode == MONO_TYPE_CLASS && level.depth <= kMaximumScriptNestingDepth &&
        IsNestedSerializableClass(array.elementClass))
        return TransferNestedArray(level, array, name, transfer);
    return false;
}
}

template<class TransferFunction>
void TransferScriptArrayField(const ScriptTransferLevel& level, MonoClassField* field, const char* name,
                              TransferFunction& transfer, MonoType* type, int typeCode)
{
    ScriptArrayField array;
    if (!ResolveScriptArrayField(level, field, type, typeCode, array))
        return;
    const bool handled = TransferArrayElements(level, array, name, transfer);
    if (handled && array.list != nullptr && level.object != nullptr)
        mono_field_set_value(level.object, field, array.list);
}

#define ZORVO_INSTANTIATE_SCRIPT_ARRAY_TRANSFER(TransferFunction)                                           \
    template void TransferScriptArrayField<TransferFunction>(const ScriptTransferLevel&, MonoClassField*,  \
                                                             const char*, TransferFunction&, MonoType*, int);
ZORVO_INSTANTIATE_SCRIPT_ARRAY_TRANSFER(BinaryWriteTransfer)
ZORVO_INSTANTIATE_SCRIPT_ARRAY_TRANSFER(BinaryReadTransfer)
ZORVO_INSTANTIATE_SCRIPT_ARRAY_TRANSFER(PPtrRemapTransfer)
ZORVO_INSTANTIATE_SCRIPT_ARRAY_TRANSFER(TypeTreeTransfer)
#undef ZORVO_INSTANTIATE_SCRIPT_ARRAY_TRANSFER
