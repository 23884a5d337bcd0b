#include "Runtime/Serialize/TransferNameConversions.h"

#include <map>
#include <utility>

namespace
{
using FieldKey = std::pair<std::string, std::string>;

std::map<FieldKey, std::set<std::string>>& FieldRenames()
{
    static std::map<FieldKey, std::set<std::string>> renames;
    return renames;
}

std::multimap<std::string, std::string>& TypeNameEquivalences()
{
    static std::multimap<std::string, std::string> equivalences;
    return equivalences;
}
}

void RegisterFieldRename(const char* className, const char* oldName, const char* newName)
{
    FieldRenames()[FieldKey(className, newName)].insert(oldName);
}

const std::set<std::string>* GetFieldRenames(const char* className, const char* newName)
{
    const auto found = FieldRenames().find(FieldKey(className, newName));
    return found != FieldRenames().end() ? &found->second : nullptr;
}

void RegisterTypeNameEquivalence(const char* oldType, const char* newType)
{
    if (!AreTypeNamesEquivalent(oldType, newType))
        TypeNameEquivalences().emplace(oldType, newType);
}

bool AreTypeNamesEquivalent(const char* oldType, const char* newType)
{
    const auto range = TypeNameEquivalences().equal_range(oldType);
    for (auto it = range.first; it != range.second; ++it)
    {
        if (it->second == newType)
            return true;
    }
    return false;
}

void ClearTransferNameConversionsForTests()
{
    FieldRenames().clear();
    TypeNameEquivalences().clear();
}
