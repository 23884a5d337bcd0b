// Layer: the object model's classes, above the serializers (Tests/Layers/LayerOrder.cmake).

#include "Runtime/BaseClasses/Tags.h"

#include <cstdio>
#include <map>

#include "Runtime/Allocator/STLAllocator.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(TagManager, "Runtime/BaseClasses/Tags")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(TagManager)

namespace
{
const char* const kSourcePath = "Runtime/BaseClasses/Tags";

template<class Key, class Value>
using PermanentMap = std::map<Key, Value, std::less<Key>, STLAllocator<std::pair<const Key, Value>>>;

struct TagTables
{
    PermanentMap<std::string, uint32_t> tagByName{STLAllocator<std::pair<const std::string, uint32_t>>(kMemPermanent)};
    PermanentMap<uint32_t, std::string> nameByTag{STLAllocator<std::pair<const uint32_t, std::string>>(kMemPermanent)};
    PermanentMap<std::string, uint32_t> layerByName{STLAllocator<std::pair<const std::string, uint32_t>>(kMemPermanent)};
    std::string layerNames[TagManager::kLayerCount];
};

TagTables& Tables()
{
    static TagTables tables;
    return tables;
}

const std::string& EmptyName()
{
    static const std::string empty;
    return empty;
}

void ClearTables()
{
    TagTables& tables = Tables();
    tables.tagByName.clear();
    tables.nameByTag.clear();
    tables.layerByName.clear();
    for (std::string& name : tables.layerNames)
        name.clear();
}

void LogAlreadyRegistered(const std::string& message)
{
    const Object* manager = GetManagerFromContext(ManagerContext::kTagManager);
    ReportMessageString(message, 0, kSourcePath, __LINE__, kLogFlagLog, manager != nullptr ? manager->GetInstanceID() : 0, 0);
}
}

void TagManager::RegisterDefaultTagsAndLayers()
{
    ClearTables();
    RegisterTag(0, "Untagged");
    RegisterTag(1, "Respawn");
    RegisterTag(2, "Finish");
    RegisterTag(3, "EditorOnly");
    RegisterTag(5, "MainCamera");
    RegisterTag(7, "GameController");
    RegisterTag(6, "Player");
    RegisterLayer(0, "Default");
    RegisterLayer(1, "TransparentFX");
    RegisterLayer(2, "Ignore Raycast");
    RegisterLayer(4, "Water");
}

void TagManager::RegisterTag(uint32_t value, const std::string& name)
{
    TagTables& tables = Tables();
    if (!tables.tagByName.emplace(name, value).second && !name.empty())
        LogAlreadyRegistered("Default GameObject Tag: " + name + " already registered");
    if (!tables.nameByTag.emplace(value, name).second)
        LogAlreadyRegistered("Default GameObject Tag for name: " + name + " already registered");
}

void TagManager::RegisterLayer(uint32_t number, const std::string& name)
{
    if (number >= static_cast<uint32_t>(kLayerCount))
        return;
    TagTables& tables = Tables();
    if (!tables.layerByName.emplace(name, number).second && !name.empty())
        LogAlreadyRegistered("Default GameObject BitMask: " + name + " already registered");
    if (!tables.layerNames[number].empty())
        LogAlreadyRegistered("Default GameObject BitMask for name: " + name + " already registered");
    else
        tables.layerNames[number] = name;
}

const std::string& TagManager::TagToString(uint32_t value)
{
    const TagTables& tables = Tables();
    const auto found = tables.nameByTag.find(value);
    return found != tables.nameByTag.end() ? found->second : EmptyName();
}

int TagManager::StringToTag(const std::string& name)
{
    const TagTables& tables = Tables();
    const auto found = tables.tagByName.find(name);
    return found != tables.tagByName.end() ? static_cast<int>(found->second) : -1;
}

const std::string& TagManager::LayerToString(uint32_t number)
{
    if (number >= static_cast<uint32_t>(kLayerCount))
    {
        ReportMessage("Layer index out of bounds", 0, kSourcePath, __LINE__, kLogFlagError, 0, 0);
        return EmptyName();
    }
    return Tables().layerNames[number];
}

int TagManager::StringToLayer(const std::string& name)
{
    const TagTables& tables = Tables();
    const auto found = tables.layerByName.find(name);
    return found != tables.layerByName.end() ? static_cast<int>(found->second) : -1;
}

void TagManager::ApplySerializedTagsAndLayers(const std::vector<std::string>& tags, const std::string (&layers)[32])
{
    RegisterDefaultTagsAndLayers();
    for (size_t index = 0; index < tags.size(); ++index)
        RegisterTag(kFirstUserTag + static_cast<uint32_t>(index), tags[index]);
    for (int number = kFirstUserLayer; number < kLayerCount; ++number)
        RegisterLayer(static_cast<uint32_t>(number), layers[number]);
}

std::vector<std::string> TagManager::CollectSerializedTags()
{
    std::vector<std::string> tags;
    const TagTables& tables = Tables();
    for (auto it = tables.nameByTag.lower_bound(kFirstUserTag); it != tables.nameByTag.end() && it->first <= kLastUserTag; ++it)
        tags.push_back(it->second);
    if (tags.empty() || !tags.back().empty())
        tags.emplace_back();
    return tags;
}

// The manager holds no tag data: reading fills the process-wide tables,
// every other kind visits what the tables hold.
template<class TransferFunction>
void TagManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    std::vector<std::string> tags;
    std::string layers[kLayerCount];
    if constexpr (!TransferFunction::IsReading())
    {
        tags = CollectSerializedTags();
        for (int number = 0; number < kLayerCount; ++number)
            layers[number] = Tables().layerNames[number];
    }
    transfer.Transfer(tags, "tags", 2048);
    for (int number = 0; number < kLayerCount; ++number)
    {
        char fieldName[32];
        std::snprintf(fieldName, sizeof(fieldName), number < kFirstUserLayer ? "Builtin Layer %d" : "User Layer %d", number);
        transfer.Transfer(layers[number], fieldName, number < kFirstUserLayer ? 16 : 0);
    }
    if constexpr (TransferFunction::IsReading())
        ApplySerializedTagsAndLayers(tags, layers);
}

int GetDefaultLayer()
{
    return 0;
}

void ResetTagsAndLayersForTests()
{
    ClearTables();
}
