#pragma once

// The project's resources by path, with the objects each one needs loaded
// beside it; stored in "mainData" and read-only at run time.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Misc/SerializedMultimap.h"

struct ResourceManager_Dependency
{
    PPtr<Object> m_Object;
    std::vector<PPtr<Object>> m_Dependencies;

    static const char* GetTypeString() { return "ResourceManager_Dependency"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Object, "m_Object");
        transfer.Transfer(m_Dependencies, "m_Dependencies");
    }
};

class ResourceManager : public GlobalGameManager
{
    ZORVO_DECLARE_OBJECT_CLASS(ResourceManager, GlobalGameManager, 147, false)
    ZORVO_DECLARE_SERIALIZE(ResourceManager)
public:
    using Container = std::multimap<std::string, PPtr<Object>>;
    using Range = std::pair<Container::const_iterator, Container::const_iterator>;

    explicit ResourceManager(MemoryLabel label) : GlobalGameManager(label) {}

    // Re-sorts the dependency list: instance IDs exist only once references are resolved.
    void AfterLoad(int mode) override;
    bool SkipsReferenceScan() const override { return true; }

    // Keys are matched exactly against the lower-cased path.
    Range GetPathRange(const std::string& path) const;
    const Container& GetAllResources() const { return m_Container; }
    // Loads everything the object depends on, transitively; each object once.
    void PreloadDependencies(int instanceID) const;

    Container m_Container;
    std::vector<ResourceManager_Dependency> m_DependentAssets;

private:
    void PreloadDependenciesStep(int instanceID, std::set<int>& visited) const;
};

// Manager-context slot 14; null before the global managers load.
ResourceManager* GetResourceManager();

ZORVO_DECLARE_CLASS_REGISTRATION(ResourceManager);
