#pragma once

// The fields of a script component's instance in the four transfer kinds.
// The fields are found by reflection on every transfer: declared by the
// scripts, visited base class first, each class with its own rule for
// non-public fields, nested serializable objects inline up to a fixed depth.

#include <cstdint>
#include <string>

#include <mono/metadata/class.h>

class CommonScriptingClasses;

// What the field loop needs for one level of script fields.
struct ScriptTransferLevel
{
    MonoObject* object;   // null only in the type-tree pass of a nested level
    MonoClass* klass;     // the class whose own fields this level covers
    bool serializePrivate;
    const CommonScriptingClasses* common;
    int depth;            // 0 for the instance and its base classes
};

// Meta flags of every script field node; single bool and byte fields and bool arrays add 0x100.
constexpr uint32_t kScriptFieldMetaFlags = 0x800;
constexpr uint32_t kScriptByteFieldMetaFlags = 0x900;
// Levels deeper than this are not transferred.
constexpr int kMaximumScriptNestingDepth = 7;

bool HasSerializePrivateVariables(MonoClass* klass, const CommonScriptingClasses& common);
// Marked serializable, not of the core library, and of an assembly the scripting manager loaded.
bool IsNestedSerializableClass(MonoClass* klass);
// "PPtr<$" + class name + ">"; "PPtr<$>" without a class.
std::string MakeScriptPPtrTypeName(MonoClass* klass);
// The managed object of an instance ID, or null when it is not of the field's class.
MonoObject* ScriptReferenceToField(int instanceID, MonoClass* fieldClass, bool onLoadingThread);
// A new object of the class with its parameterless constructor run.
MonoObject* CreateConstructedScriptObject(MonoClass* klass);

template<class TransferFunction>
void TransferScriptInstance(MonoObject* instance, MonoClass* klass, TransferFunction& transfer);
template<class TransferFunction>
void TransferScriptFields(const ScriptTransferLevel& level, TransferFunction& transfer);
template<class TransferFunction>
void TransferScriptArrayField(const ScriptTransferLevel& level, MonoClassField* field, const char* name,
                              TransferFunction& transfer, MonoType* type, int typeCode);
