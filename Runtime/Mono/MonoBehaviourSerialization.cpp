#include "Runtime/Mono/MonoBehaviourSerialization.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>

#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptValueTypes.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Field attribute bits of the runtime's metadata.
constexpr uint32_t kFieldStatic = 0x10;
constexpr uint32_t kFieldInitOnly = 0x20;
constexpr uint32_t kFieldNotSerialized = 0x80;
constexpr uint32_t kFieldAccessMask = 0x7;
constexpr uint32_t kFieldPrivate = 1;
constexpr uint32_t kFieldAssembly = 3;
constexpr uint32_t kFieldFamily = 4;
constexpr uint32_t kFieldFamilyOrAssembly = 5;
constexpr uint32_t kTypeSerializable = 0x2000;
constexpr int kUnsupportedEnumLine = 464;

bool HasAttribute(MonoCustomAttrInfo* attributes, MonoClass* attributeClass)
{
    const bool has = attributeClass != nullptr && mono_custom_attrs_has_attr(attributes, attributeClass);
    mono_custom_attrs_free(attributes);
    return has;
}

// Non-public fields need the class rule or their own attribute; the two
// accesses of no keyword of their own (0, and 2: family and assembly) count as
// public.
bool IsFieldSerialized(const ScriptTransferLevel& level, MonoClassField* field)
{
    const uint32_t flags = mono_field_get_flags(field);
    if ((flags & (kFieldStatic | kFieldInitOnly | kFieldNotSerialized)) != 0)
        return false;
    const uint32_t access = flags & kFieldAccessMask;
    if (access != kFieldPrivate && access != kFieldAssembly && access != kFieldFamily &&
        access != kFieldFamilyOrAssembly)
        return true;
    if (level.serializePrivate)
        return true;
    MonoCustomAttrInfo* attributes = mono_custom_attrs_from_field(level.klass, field);
    if (attributes == nullptr)
        return false;
    return HasAttribute(attributes, level.common->GetClass(kCommonSerializeField));
}

template<class Value, class TransferFunction>
void TransferPlainField(MonoObject* object, MonoClassField* field, const char* name, uint32_t metaFlags,
                        TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        // The tree records the field's address inside the instance, where bound animation curves write.
        Value scratch{};
        Value* value = object != nullptr
                           ? reinterpret_cast<Value*>(reinterpret_cast<char*>(object) + mono_field_get_offset(field))
                           : &scratch;
        transfer.Transfer(*value, name, metaFlags);
    }
    else if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        Value value{};
        if (object != nullptr && !TransferFunction::IsReading())
            mono_field_get_value(object, field, &value);
        transfer.Transfer(value, name, metaFlags);
        if constexpr (TransferFunction::IsReading())
            mono_field_set_value(object, field, &value);
    }
}

template<class Value, class TransferFunction>
void TransferByteField(MonoObject* object, MonoClassField* field, const char* name, uint32_t metaFlags,
                       TransferFunction& transfer)
{
    TransferPlainField<Value>(object, field, name, metaFlags, transfer);
    transfer.Align();
}

template<class TransferFunction>
void TransferStringField(MonoObject* object, MonoClassField* field, const char* name, TransferFunction& transfer)
{
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        std::string text;
        if (object != nullptr && !TransferFunction::IsReading())
        {
            MonoString* value = nullptr;
            mono_field_get_value(object, field, &value);
            if (value != nullptr)
                text = ScriptingStringToCpp(value);
        }
        transfer.Transfer(text, name, kScriptFieldMetaFlags);
        if constexpr (TransferFunction::IsReading())
            mono_field_set_value(object, field, StdStringToScripting(text));
    }
}

// Enums of byte or int are stored as their underlying type; false for any other.
template<class TransferFunction>
bool TransferEnumField(MonoObject* object, MonoClassField* field, const char* name, MonoClass* enumClass,
                       TransferFunction& transfer)
{
    switch (mono_type_get_type(mono_class_enum_basetype(enumClass)))
    {
    case MONO_TYPE_U1:
        TransferByteField<uint8_t>(object, field, name, kScriptFieldMetaFlags, transfer);
        return true;
    case MONO_TYPE_I4:
        TransferPlainField<int32_t>(object, field, name, kScriptFieldMetaFlags, transfer);
        return true;
    default:
        ReportMessageString(FormatString("Unsupported enum type: %s", name), 0, "Runtime/Mono/MonoBehaviourSerialization",
                            kUnsupportedEnumLine, kLogFlagError);
        return false;
    }
}

template<class TransferFunction>
void TransferReferenceField(MonoObject* object, MonoClassField* field, const char* name, MonoClass* fieldClass,
                            TransferFunction& transfer)
{
    MonoObject* referenced = nullptr;
    if (object != nullptr)
        mono_field_get_value(object, field, &referenced);
    const int instanceID = referenced != nullptr ? reinterpret_cast<ScriptingObjectWrapper*>(referenced)->instanceID : 0;
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.PushMetaFlag(kScriptFieldMetaFlags);
        if (GenerateIDFunctor* functor = transfer.GetGenerateIDFunctor())
        {
            const int remapped = functor->GenerateInstanceID(instanceID, transfer.GetMetaFlags());
            if (transfer.IsWritingBack())
                mono_field_set_value(object, field,
                                     ScriptReferenceToField(remapped, fieldClass, transfer.IsThreadedSerialization()));
        }
        transfer.PopMetaFlag();
    }
    else
    {
        PPtr<Object> reference(instanceID);
        if constexpr (TransferFunction::IsTypeTreeTransfer())
            transfer.TransferWithTypeString(reference, name, MakeScriptPPtrTypeName(fieldClass).c_str(),
                                            kScriptFieldMetaFlags);
        else
            transfer.Transfer(reference, name, kScriptFieldMetaFlags);
        if constexpr (TransferFunction::IsReading())
            mono_field_set_value(object, field,
                                 ScriptReferenceToField(reference.GetInstanceID(), fieldClass,
                                                        transfer.IsThreadedSerialization()));
    }
}

// The native curve of a curve field, whose null value is replaced by a new curve in every pass;
// null without an object (a nested type-tree level).
AnimationCurve<float>* GetOrCreateFieldCurve(MonoObject* object, MonoClassField* field, MonoClass* curveClass)
{
    if (object == nullptr)
        return nullptr;
    MonoObject* curve = nullptr;
    mono_field_get_value(object, field, &curve);
    if (curve == nullptr)
    {
        curve = CreateConstructedScriptObject(curveClass);
        mono_field_set_value(object, field, curve);
    }
    if (curve == nullptr)
        return nullptr;
    return static_cast<AnimationCurve<float>*>(reinterpret_cast<ScriptingNativeRecordHolder*>(curve)->nativePointer);
}

template<class TransferFunction>
void TransferCurveField(MonoObject* object, MonoClassField* field, const char* name, MonoClass* curveClass,
                        TransferFunction& transfer)
{
    AnimationCurve<float>* curve = GetOrCreateFieldCurve(object, field, curveClass);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        // Without a native curve the stored layout is kept through an empty one.
        AnimationCurve<float> scratch;
        transfer.Transfer(curve != nullptr ? *curve : scratch, name, kScriptFieldMetaFlags);
    }
}

template<class TransferFunction>
void TransferNestedField(const ScriptTransferLevel& level, MonoClassField* field, const char* name,
                         MonoClass* fieldClass, TransferFunction& transfer)
{
    MonoObject* nested = nullptr;
    if (level.object != nullptr)
    {
        mono_field_get_value(level.object, field, &nested);
        if (nested == nullptr)
        {
            nested = CreateConstructedScriptObject(fieldClass);
            mono_field_set_value(level.object, field, nested);
        }
    }
    else if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        // Only describes the layout: no constructor, not kept.
        nested = mono_object_new(mono_domain_get(), fieldClass);
    }
    const ScriptTransferLevel child{nested, fieldClass, HasSerializePrivateVariables(fieldClass, *level.common),
                                    level.common, level.depth + 1};
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.PushMetaFlag(kScriptFieldMetaFlags);
        TransferScriptFields(child, transfer);
        transfer.PopMetaFlag();
    }
    else if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginTransfer(name, mono_class_get_name(fieldClass), nullptr, kScriptFieldMetaFlags);
        TransferScriptFields(child, transfer);
        transfer.EndTransfer();
    }
    else
    {
        TransferScriptFields(child, transfer);
    }
}

// False when the rest of this level is cut by the nesting limit.
template<class TransferFunction>
bool TransferScriptField(const ScriptTransferLevel& level, MonoClassField* field, TransferFunction& transfer)
{
    MonoType* type = mono_field_get_type(field);
    const int typeCode = mono_type_get_type(type);
    const char* name = mono_field_get_name(field);
    MonoObject* object = level.object;
    switch (typeCode)
    {
    case MONO_TYPE_BOOLEAN:
    case MONO_TYPE_U1:
        TransferByteField<uint8_t>(object, field, name, kScriptByteFieldMetaFlags, transfer);
        return true;
    case MONO_TYPE_I4:
        TransferPlainField<int32_t>(object, field, name, kScriptFieldMetaFlags, transfer);
        return true;
    case MONO_TYPE_R4:
        TransferPlainField<float>(object, field, name, kScriptFieldMetaFlags, transfer);
        return true;
    case MONO_TYPE_R8:
        TransferPlainField<double>(object, field, name, kScriptFieldMetaFlags, transfer);
        return true;
    case MONO_TYPE_STRING:
        TransferStringField(object, field, name, transfer);
        return true;
    case MONO_TYPE_VALUETYPE:
    {
        MonoClass* valueClass = mono_class_from_mono_type(type);
        const bool builtIn = VisitScriptValueType(valueClass, *level.common, true, [&](auto engineType) {
            TransferPlainField<typename decltype(engineType)::type>(object, field, name, kScriptFieldMetaFlags, transfer);
            return true;
        });
        if (!builtIn && mono_class_is_enum(valueClass))
            TransferEnumField(object, field, name, valueClass, transfer);
        return true;
    }
    case MONO_TYPE_CLASS:
    {
        MonoClass* fieldClass = mono_class_from_mono_type(type);
        if (ScriptingClassToClassID(fieldClass) != -1)
        {
            TransferReferenceField(object, field, name, fieldClass, transfer);
            return true;
        }
        if (fieldClass == level.common->GetClass(kCommonAnimationCurve))
        {
            TransferCurveField(object, field, name, fieldClass, transfer);
            return true;
        }
        if (fieldClass == level.klass)
            return true;
        if (level.depth > kMaximumScriptNestingDepth)
            return false;
        if (IsNestedSerializableClass(fieldClass))
            TransferNestedField(level, field, name, fieldClass, transfer);
        return true;
    }
    case MONO_TYPE_SZARRAY:
    case MONO_TYPE_GENERICINST:
        TransferScriptArrayField(level, field, name, transfer, type, typeCode);
        return true;
    default:
        return true;
    }
}

template<class TransferFunction>
void ApplyGUIStyleAfterTransfer(const ScriptTransferLevel& level, TransferFunction& transfer)
{
    bool applies = TransferFunction::IsReading();
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        applies = transfer.IsWritingBack();
    MonoClass* styleClass = level.common->GetClass(kCommonGUIStyle);
    if (applies && level.object != nullptr && styleClass != nullptr && level.klass == styleClass)
        InvokeScriptingMethodByName(level.object, "Apply", nullptr, nullptr);
}
}

bool HasSerializePrivateVariables(MonoClass* klass, const CommonScriptingClasses& common)
{
    MonoCustomAttrInfo* attributes = mono_custom_attrs_from_class(klass);
    return attributes != nullptr && HasAttribute(attributes, common.GetClass(kCommonSerializePrivateVariables));
}

bool IsNestedSerializableClass(MonoClass* klass)
{
    if ((mono_class_get_flags(klass) & kTypeSerializable) == 0)
        return false;
    MonoImage* image = mono_class_get_image(klass);
    if (image == mono_get_corlib())
        return false;
    MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr && manager->GetAssemblyIndexFromImage(image) != -1;
}

std::string MakeScriptPPtrTypeName(MonoClass* klass)
{
    return std::string("PPtr<$") + (klass != nullptr ? mono_class_get_name(klass) : "") + ">";
}

MonoObject* ScriptReferenceToField(int instanceID, MonoClass* fieldClass, bool onLoadingThread)
{
    MonoObject* managed = InstanceIDToScriptingObject(instanceID, onLoadingThread);
    // Stored data naming an object of another class must not break the field's type.
    if (managed != nullptr && !mono_class_is_subclass_of(mono_object_get_class(managed), fieldClass, false))
        return nullptr;
    return managed;
}

MonoObject* CreateConstructedScriptObject(MonoClass* klass)
{
    MonoObject* object = mono_object_new(mono_domain_get(), klass);
    if (object != nullptr)
        CallDefaultConstructor(object);
    return object;
}

template<class TransferFunction>
void TransferScriptFields(const ScriptTransferLevel& level, TransferFunction& transfer)
{
    MonoClass* parent = mono_class_get_parent(level.klass);
    if (parent != nullptr && parent != level.common->GetClass(kCommonMonoBehaviour) &&
        parent != level.common->GetClass(kCommonScriptableObject))
    {
        const ScriptTransferLevel base{level.object, parent, HasSerializePrivateVariables(parent, *level.common),
                                       level.common, level.depth};
        TransferScriptFields(base, transfer);
    }
    void* iterator = nullptr;
    while (MonoClassField* field = mono_class_get_fields(level.klass, &iterator))
    {
        if (!IsFieldSerialized(level, field))
            continue;
        if (!TransferScriptField(level, field, transfer))
            break;
    }
    ApplyGUIStyleAfterTransfer(level, transfer);
}

template<class TransferFunction>
void TransferScriptInstance(MonoObject* instance, MonoClass* klass, TransferFunction& transfer)
{
    const CommonScriptingClasses& common = GetMonoManager().GetCommonClasses();
    const ScriptTransferLevel level{instance, klass, HasSerializePrivateVariables(klass, common), &common, 0};
    TransferScriptFields(level, transfer);
}

#define ZORVO_INSTANTIATE_SCRIPT_TRANSFER(TransferFunction)                                                  \
    template void TransferScriptInstance<TransferFunction>(MonoObject*, MonoClass*, TransferFunction&);     \
    template void TransferScriptFields<TransferFunction>(const ScriptTransferLevel&, TransferFunction&);
ZORVO_INSTANTIATE_SCRIPT_TRANSFER(BinaryWriteTransfer)
ZORVO_INSTANTIATE_SCRIPT_TRANSFER(BinaryReadTransfer)
ZORVO_INSTANTIATE_SCRIPT_TRANSFER(PPtrRemapTransfer)
ZORVO_INSTANTIATE_SCRIPT_TRANSFER(TypeTreeTransfer)
#undef ZORVO_INSTANTIATE_SCRIPT_TRANSFER
