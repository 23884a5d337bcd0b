#include "Runtime/Scripting/CommonScriptingClasses.h"

#include <iterator>
#include <string_view>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"

namespace
{
enum CommonLookup
{
    EngineClass,
    OptionalEngineClass,
    CoreClass,
    EngineMethod,
    SilentEngineMethod,
    EnumClass,
    SingleArrayClass,
    GameCenterClass,
    Unused
};

struct CommonEntryDescription
{
    CommonLookup lookup;
    const char* nameSpace;
    const char* className;
    const char* methodName;
};

const CommonEntryDescription kCommonEntries[] = {
#define ZORVO_COMMON_ENTRY_DESCRIPTION(entry, lookup, nameSpace, className, methodName) \
    {lookup, nameSpace, className, methodName},
    ZORVO_COMMON_SCRIPTING_CLASSES(ZORVO_COMMON_ENTRY_DESCRIPTION)
#undef ZORVO_COMMON_ENTRY_DESCRIPTION
};
static_assert(std::size(kCommonEntries) == kCommonScriptingEntryCount, "one description per entry");

void* LookUp(MonoManager& manager, const CommonEntryDescription& entry)
{
    switch (entry.lookup)
    {
    case EngineClass:
        return manager.GetScriptingClass(entry.className);
    case OptionalEngineClass:
        return manager.GetScriptingClass(entry.className, true);
    case CoreClass:
        return GetCorlibScriptingClass(entry.nameSpace, entry.className);
    case EngineMethod:
        return manager.GetScriptingMethod(entry.className, entry.methodName);
    case SilentEngineMethod:
        return manager.FindScriptingMethod(entry.className, entry.methodName);
    case EnumClass:
        return mono_get_enum_class();
    case SingleArrayClass:
        return mono_array_class_get(mono_get_single_class(), 1);
    case GameCenterClass:
        return FindScriptingClassInAllAssemblies(entry.nameSpace, entry.className);
    case Unused:
        return nullptr;
    }
    return nullptr;
}

bool SameName(const char* left, const char* right)
{
    return left == right || (left != nullptr && right != nullptr && std::string_view(left) == right);
}

bool SameLookup(const CommonEntryDescription& left, const CommonEntryDescription& right)
{
    return left.lookup == right.lookup && SameName(left.nameSpace, right.nameSpace) &&
           SameName(left.className, right.className) && SameName(left.methodName, right.methodName);
}

// The first entry with the same lookup as entry index: itself unless named earlier.
int FirstEntryWithSameLookup(int index)
{
    for (int earlier = 0; earlier < index; ++earlier)
    {
        if (SameLookup(kCommonEntries[earlier], kCommonEntries[index]))
            return earlier;
    }
    return index;
}
}

// An entry named twice (Event) takes the earlier result, so that each name is
// looked up, and reported when missing, once.
void FillCommonScriptingClasses(MonoManager& manager, CommonScriptingClasses& table)
{
    table.Clear();
    for (int i = 0; i < kCommonScriptingEntryCount; ++i)
    {
        const int first = FirstEntryWithSameLookup(i);
        table.Set(i, first == i ? LookUp(manager, kCommonEntries[i]) : table.GetEntry(first));
    }
}
