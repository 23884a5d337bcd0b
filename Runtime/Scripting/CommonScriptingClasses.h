#pragma once

// The table of managed classes and methods the engine calls, filled once per
// assembly load; a null entry means "not available" and its users skip it.

#include <array>

#include <mono/metadata/object-forward.h>

#include "Runtime/Scripting/CommonScriptingClassList.h"

class MonoManager;

enum CommonScriptingEntry
{
#define ZORVO_COMMON_ENTRY_ENUM(entry, lookup, nameSpace, className, methodName) kCommon##entry,
    ZORVO_COMMON_SCRIPTING_CLASSES(ZORVO_COMMON_ENTRY_ENUM)
#undef ZORVO_COMMON_ENTRY_ENUM
    kCommonScriptingEntryCount
};
static_assert(kCommonScriptingEntryCount == 95, "the engine and ZorvoEngine.dll agree on 95 entries");

class CommonScriptingClasses
{
public:
    MonoClass* GetClass(CommonScriptingEntry entry) const { return static_cast<MonoClass*>(m_Entries[entry]); }
    MonoMethod* GetMethod(CommonScriptingEntry entry) const { return static_cast<MonoMethod*>(m_Entries[entry]); }
    void* GetEntry(int index) const { return m_Entries[index]; }
    void Set(int index, void* entry) { m_Entries[index] = entry; }
    void Clear() { m_Entries.fill(nullptr); }

private:
    std::array<void*, kCommonScriptingEntryCount> m_Entries{};
};

// Fills all entries from the manager's assemblies; runs after the engine
// assembly loaded and the class-ID table was rebuilt. The manager is passed
// in because a manager loaded from "mainData" sets itself up before it is
// entered in the manager context.
void FillCommonScriptingClasses(MonoManager& manager, CommonScriptingClasses& table);
