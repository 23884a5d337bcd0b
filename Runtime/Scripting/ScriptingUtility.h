#pragma once

// Conversions between the engine and the scripting runtime: strings, arrays,
// classes and methods, and the managed wrappers of engine objects.

#include <cstdint>
#include <string>
#include <vector>

#include <mono/metadata/object.h>

#include "Runtime/BaseClasses/PPtr.h"

class Object;

// A wrapper of an engine object as native code sees it: the runtime's object
// header, then the two fields of ZorvoEngine.Object in declaration order.
struct ScriptingObjectWrapper
{
    MonoObject header;
    int32_t instanceID;
    Object* cachedPtr;
};

// Holders of native records keep the record's pointer as their first field.
struct ScriptingNativeRecordHolder
{
    MonoObject header;
    void* nativePointer;
};

// Strings. Conversions to managed text never give null.
std::string ScriptingStringToCpp(MonoString* string);
std::string ScriptingStringToCppReturn(MonoString* string);
// The index of the first UTF-16 surrogate without its pair, which no UTF-8 text holds; -1 for none.
int FindLoneSurrogate(MonoString* string);
// Copies while every unit is below 128; false at the first unit that is not.
bool TryConvertUTF16ToASCII(const mono_unichar2* units, int length, char* output);
MonoString* CppStringToScripting(const char* text);
MonoString* CppStringToScriptingWrapper(const char* text);
MonoString* StdStringToScripting(const std::string& text);
MonoString* CppStringWithLengthToScripting(const char* bytes, int length);
MonoString* CppStringWithLengthToScriptingWrapper(const char* bytes, int length);
MonoArray* StringVectorToScriptingArray(const std::vector<std::string>& strings);
std::string ScriptingClassGetName(MonoClass* klass);
std::string ScriptingClassGetNamespace(MonoClass* klass);
const char* ScriptingMethodGetName(MonoMethod* method);

// Arrays.
int GetScriptingArrayLength(MonoArray* array);
int GetScriptingArrayLengthUnchecked(MonoArray* array);
MonoArray* CreateScripting2DArray(int length0, int length1, MonoClass* elementClass);
MonoArray* CreateScripting3DArray(int length0, int length1, int length2, MonoClass* elementClass);

// Classes, types and methods.
MonoClass* GetScriptingClassFromSystemType(MonoReflectionType* type);
MonoClass* GetCorlibScriptingClass(const char* nameSpace, const char* name);
MonoClass* FindScriptingClassInAllAssemblies(const char* nameSpace, const char* name);
MonoClass* ScriptingClassGetParent(MonoClass* klass);
bool ScriptingClassIsNativeEngineClass(MonoClass* klass);
bool ScriptingMethodHasAttribute(MonoMethod* method, MonoClass* attributeClass);
MonoClass* ScriptingMethodGetReturnClass(MonoMethod* method);
bool ScriptingMethodIsStatic(MonoMethod* method);
bool ScriptingBooleanToBool(MonoObject* object);
MonoClassField* GetListItemsField(int typeCode, MonoType* type);
MonoClass* ClassIDToScriptingClass(int classID);
// The engine class ID of a managed class or of its nearest base in ZorvoEngine that names one; -1 without.
int ScriptingClassToClassID(MonoClass* klass);
// Namespaces ZorvoEngine, ZorvoEditor, ZorvoEditorInternal in that order.
MonoMethod* FindScriptingMethodInEngineNamespaces(const char* className, const char* methodName);

// Engine objects and their wrappers; one wrapper per engine object.
MonoObject* ObjectToScriptingObject(Object* object);
MonoObject* ObjectToScriptingObjectWrapper(Object* object);
MonoObject* NewScriptingObjectForClassID(int classID);
MonoObject* CreateScriptingObjectForObject(MonoObject* wrapper, Object* object);
MonoObject* InstanceIDToScriptingObject(int instanceID, bool onLoadingThread);
// For records that keep one handle word to their managed object.
MonoObject* NativeRecordToScriptingObject(void* record, uint32_t* handle, MonoClass* klass);

// Installs the garbage-collector handle functions objects use to keep their wrappers.
void InstallScriptingObjectHandleFunctions();

// The engine object of class T behind a managed object: the cached pointer,
// else the instance ID resolved like a PPtr and accepted when it derives from T.
template<class T>
T* ScriptingObjectToNative(MonoObject* managed)
{
    if (managed == nullptr)
        return nullptr;
    ScriptingObjectWrapper* wrapper = reinterpret_cast<ScriptingObjectWrapper*>(managed);
    if (wrapper->cachedPtr != nullptr)
        return static_cast<T*>(wrapper->cachedPtr);
    return CastObject<T>(DereferenceInstanceID(wrapper->instanceID));
}

inline Object* ScriptingObjectToObject(MonoObject* managed)
{
    return ScriptingObjectToNative<Object>(managed);
}
