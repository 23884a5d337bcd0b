#include "Runtime/Scripting/ScriptingUtility.h"

#include <cstring>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/image.h>
#include <mono/metadata/reflection.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ScriptingObjectHandles.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr int kMaximumFastPathLength = 256;
constexpr int kMonoBehaviourClassID = 114;

MonoClass* ClassOfObject(MonoObject* object)
{
    return mono_object_get_class(object);
}
}

bool TryConvertUTF16ToASCII(const mono_unichar2* units, int length, char* output)
{
    for (int i = 0; i < length; ++i)
    {
        if (units[i] >= 128)
            return false;
        output[i] = static_cast<char>(units[i]);
    }
    output[length] = '\0';
    return true;
}

std::string ScriptingStringToCpp(MonoString* string)
{
    if (string == nullptr)
        return std::string();
    const int length = mono_string_length(string);
    if (length <= kMaximumFastPathLength)
    {
        char buffer[kMaximumFastPathLength + 1];
        if (TryConvertUTF16ToASCII(mono_string_chars(string), length, buffer))
            return std::string(buffer, static_cast<size_t>(length));
    }
    // The runtime's converter stops at a NUL; the text goes on past it.
    const mono_unichar2* units = mono_string_chars(string);
    std::string result;
    int start = 0;
    for (int i = 0; i <= length; ++i)
    {
        if (i < length && units[i] != 0)
            continue;
        if (i > start)
        {
            MonoString* part = start == 0 && i == length ? string
                                                         : mono_string_new_utf16(mono_domain_get(), units + start, i - start);
            char* utf8 = part != nullptr ? mono_string_to_utf8(part) : nullptr;
            result += utf8 != nullptr ? utf8 : "";
            mono_free(utf8);
        }
        if (i < length)
            result += '\0';
        start = i + 1;
    }
    return result;
}

int FindLoneSurrogate(MonoString* string)
{
    const int length = string != nullptr ? mono_string_length(string) : 0;
    const mono_unichar2* units = string != nullptr ? mono_string_chars(string) : nullptr;
    for (int i = 0; i < length; ++i)
    {
        const bool high = units[i] >= 0xD800 && units[i] <= 0xDBFF;
        const bool low = units[i] >= 0xDC00 && units[i] <= 0xDFFF;
        if (high && i + 1 < length && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
            ++i;
        else if (high || low)
            return i;
    }
    return -1;
}

std::string ScriptingStringToCppReturn(MonoString* string)
{
    return ScriptingStringToCpp(string);
}

MonoString* CppStringToScripting(const char* text)
{
    MonoString* result = text != nullptr ? mono_string_new_wrapper(text) : nullptr;
    if (result == nullptr)
        result = mono_string_empty(mono_domain_get());
    return result;
}

MonoString* CppStringToScriptingWrapper(const char* text)
{
    return CppStringToScripting(text);
}

MonoString* StdStringToScripting(const std::string& text)
{
    // Length-aware, so a NUL inside the text does not end it.
    MonoString* result = text.find('\0') == std::string::npos
                             ? nullptr
                             : mono_string_new_len(mono_domain_get(), text.data(), static_cast<unsigned>(text.size()));
    return result != nullptr ? result : CppStringToScripting(text.c_str());
}

MonoString* CppStringWithLengthToScripting(const char* bytes, int length)
{
    std::string terminated(bytes, static_cast<size_t>(length));
    return CppStringToScripting(terminated.c_str());
}

MonoString* CppStringWithLengthToScriptingWrapper(const char* bytes, int length)
{
    return CppStringWithLengthToScripting(bytes, length);
}

MonoArray* StringVectorToScriptingArray(const std::vector<std::string>& strings)
{
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_string_class(), strings.size());
    for (size_t i = 0; i < strings.size(); ++i)
        mono_array_setref(array, i, CppStringToScripting(strings[i].c_str()));
    return array;
}

std::string ScriptingClassGetName(MonoClass* klass)
{
    return mono_class_get_name(klass);
}

std::string ScriptingClassGetNamespace(MonoClass* klass)
{
    return mono_class_get_namespace(klass);
}

const char* ScriptingMethodGetName(MonoMethod* method)
{
    return mono_method_get_name(method);
}

int GetScriptingArrayLength(MonoArray* array)
{
    return array != nullptr ? GetScriptingArrayLengthUnchecked(array) : 0;
}

int GetScriptingArrayLengthUnchecked(MonoArray* array)
{
    return static_cast<int>(mono_array_length(array));
}

MonoArray* CreateScripting2DArray(int length0, int length1, MonoClass* elementClass)
{
    uintptr_t lengths[2] = {static_cast<uintptr_t>(length0), static_cast<uintptr_t>(length1)};
    return mono_array_new_full(mono_domain_get(), mono_array_class_get(elementClass, 2), lengths, nullptr);
}

MonoArray* CreateScripting3DArray(int length0, int length1, int length2, MonoClass* elementClass)
{
    uintptr_t lengths[3] = {static_cast<uintptr_t>(length0), static_cast<uintptr_t>(length1),
                            static_cast<uintptr_t>(length2)};
    return mono_array_new_full(mono_domain_get(), mono_array_class_get(elementClass, 3), lengths, nullptr);
}

MonoClass* GetScriptingClassFromSystemType(MonoReflectionType* type)
{
    if (type == nullptr)
        return nullptr;
    return mono_class_from_mono_type(mono_reflection_type_get_type(type));
}

MonoClass* GetCorlibScriptingClass(const char* nameSpace, const char* name)
{
    return mono_class_from_name(mono_get_corlib(), nameSpace, name);
}

namespace
{
struct ClassSearch
{
    const char* nameSpace;
    const char* name;
    MonoClass* found;
};

void SearchAssemblyForClass(void* assembly, void* userData)
{
    ClassSearch& search = *static_cast<ClassSearch*>(userData);
    MonoImage* image = mono_assembly_get_image(static_cast<MonoAssembly*>(assembly));
    if (image == nullptr)
        return;
    if (MonoClass* klass = mono_class_from_name(image, search.nameSpace, search.name))
        search.found = klass;
}
}

MonoClass* FindScriptingClassInAllAssemblies(const char* nameSpace, const char* name)
{
    ClassSearch search{nameSpace, name, nullptr};
    mono_assembly_foreach(&SearchAssemblyForClass, &search);
    return search.found;
}

MonoClass* ScriptingClassGetParent(MonoClass* klass)
{
    return mono_class_get_parent(klass);
}

bool ScriptingClassIsNativeEngineClass(MonoClass* klass)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr || klass == nullptr || mono_class_get_image(klass) != manager->GetEngineImage())
        return false;
    MonoClass* monoBehaviour = manager->GetCommonClasses().GetClass(kCommonMonoBehaviour);
    return monoBehaviour == nullptr || !mono_class_is_subclass_of(klass, monoBehaviour, true);
}

bool ScriptingMethodHasAttribute(MonoMethod* method, MonoClass* attributeClass)
{
    MonoCustomAttrInfo* attributes = mono_custom_attrs_from_method(method);
    if (attributes == nullptr)
        return false;
    const bool has = mono_custom_attrs_has_attr(attributes, attributeClass);
    mono_custom_attrs_free(attributes);
    return has;
}

MonoClass* ScriptingMethodGetReturnClass(MonoMethod* method)
{
    MonoType* returnType = mono_signature_get_return_type(mono_method_signature(method));
    if (returnType == nullptr || mono_type_get_type(returnType) == MONO_TYPE_VOID)
        return nullptr;
    return mono_class_from_mono_type(returnType);
}

bool ScriptingMethodIsStatic(MonoMethod* method)
{
    uint32_t implementationFlags = 0;
    return (mono_method_get_flags(method, &implementationFlags) & MONO_METHOD_ATTR_STATIC) != 0;
}

bool ScriptingBooleanToBool(MonoObject* object)
{
    if (object == nullptr)
        return false;
    MonoType* type = mono_class_get_type(ClassOfObject(object));
    if (mono_type_get_type(type) != MONO_TYPE_BOOLEAN)
        return false;
    return *static_cast<MonoBoolean*>(mono_object_unbox(object)) != 0;
}

MonoClassField* GetListItemsField(int typeCode, MonoType* type)
{
    if (typeCode != MONO_TYPE_GENERICINST)
        return nullptr;
    MonoClass* klass = mono_class_from_mono_type(type);
    if (std::strcmp(mono_class_get_name(klass), "List`1") != 0 || mono_class_get_image(klass) != mono_get_corlib())
        return nullptr;
    // Looked up by name: field order is the class library's choice.
    return mono_class_get_field_from_name(klass, "_items");
}

MonoClass* ClassIDToScriptingClass(int classID)
{
    MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr ? manager->ClassIDToScriptingClass(classID) : nullptr;
}

int ScriptingClassToClassID(MonoClass* klass)
{
    for (; klass != nullptr; klass = mono_class_get_parent(klass))
    {
        if (std::strcmp(mono_class_get_namespace(klass), "ZorvoEngine") != 0)
            continue;
        // A scriptable object is a script component natively.
        const char* name = mono_class_get_name(klass);
        const int classID = Object::StringToClassID(std::strcmp(name, "ScriptableObject") == 0 ? "MonoBehaviour" : name);
        if (classID != -1)
            return classID;
    }
    return -1;
}

MonoMethod* FindScriptingMethodInEngineNamespaces(const char* className, const char* methodName)
{
    static const char* const kNamespaces[] = {"ZorvoEngine", "ZorvoEditor", "ZorvoEditorInternal"};
    for (const char* nameSpace : kNamespaces)
    {
        if (MonoClass* klass = FindScriptingClassInAllAssemblies(nameSpace, className))
            return mono_class_get_method_from_name(klass, methodName, -1);
    }
    return nullptr;
}

MonoObject* ObjectToScriptingObject(Object* object)
{
    if (object == nullptr)
        return nullptr;
    if (MonoObject* cached = object->GetCachedScriptingObject())
        return cached;
    if (object->GetClassID() == kMonoBehaviourClassID)
        return nullptr;
    MonoObject* wrapper = NewScriptingObjectForClassID(object->GetClassID());
    if (wrapper == nullptr)
        return nullptr;
    return CreateScriptingObjectForObject(wrapper, object);
}

MonoObject* ObjectToScriptingObjectWrapper(Object* object)
{
    return ObjectToScriptingObject(object);
}

MonoObject* NewScriptingObjectForClassID(int classID)
{
    MonoManager* manager = GetMonoManagerPtr();
    MonoVTable* vtable = manager != nullptr ? manager->ClassIDToScriptingVTable(classID) : nullptr;
    return vtable != nullptr ? mono_object_new_specific(vtable) : nullptr;
}

MonoObject* CreateScriptingObjectForObject(MonoObject* wrapper, Object* object)
{
    LockObjectCreation();
    MonoObject* existing = object->GetCachedScriptingObject();
    if (existing != nullptr)
    {
        UnlockObjectCreation();
        return existing;
    }
    ScriptingObjectWrapper* fields = reinterpret_cast<ScriptingObjectWrapper*>(wrapper);
    fields->instanceID = object->GetInstanceID();
    fields->cachedPtr = object;
    object->SetCachedScriptingObject(wrapper);
    UnlockObjectCreation();
    return wrapper;
}

MonoObject* InstanceIDToScriptingObject(int instanceID, bool onLoadingThread)
{
    if (instanceID == 0)
        return nullptr;
    Object* object = onLoadingThread ? FindOrLoadObject(instanceID) : DereferenceInstanceID(instanceID);
    return ObjectToScriptingObject(object);
}

MonoObject* NativeRecordToScriptingObject(void* record, uint32_t* handle, MonoClass* klass)
{
    if (*handle != 0)
    {
        if (MonoObject* target = mono_gchandle_get_target(*handle))
            return target;
        mono_gchandle_free(*handle);
        *handle = 0;
    }
    MonoObject* object = mono_object_new(mono_domain_get(), klass);
    if (object == nullptr)
        return nullptr;
    *handle = mono_gchandle_new(object, true);
    reinterpret_cast<ScriptingNativeRecordHolder*>(object)->nativePointer = record;
    return object;
}

namespace
{
uint32_t NewPinnedStrongHandle(MonoObject* target)
{
    return mono_gchandle_new(target, true);
}

uint32_t NewWeakHandleTrackingResurrection(MonoObject* target)
{
    return mono_gchandle_new_weakref(target, true);
}

void ClearNativePointer(MonoObject* wrapper)
{
    reinterpret_cast<ScriptingObjectWrapper*>(wrapper)->cachedPtr = nullptr;
}

const ScriptingHandleFunctions kMonoHandleFunctions = {
    &NewPinnedStrongHandle, &NewWeakHandleTrackingResurrection, &mono_gchandle_get_target, &mono_gchandle_free,
    &ClearNativePointer};
}

void InstallScriptingObjectHandleFunctions()
{
    SetScriptingHandleFunctions(&kMonoHandleFunctions);
}
