#include "Runtime/Misc/ResourceManager.h"

#include <algorithm>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/Word.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(ResourceManager, "Runtime/Misc/ResourceManager")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(ResourceManager)

namespace
{
bool DependencyObjectLess(const ResourceManager_Dependency& dependency, int instanceID)
{
    return dependency.m_Object.GetInstanceID() < instanceID;
}
}

template<class TransferFunction>
void ResourceManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Container, "m_Container");
    transfer.Transfer(m_DependentAssets, "m_DependentAssets");
}

void ResourceManager::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    std::stable_sort(m_DependentAssets.begin(), m_DependentAssets.end(),
                     [](const ResourceManager_Dependency& a, const ResourceManager_Dependency& b)
                     { return a.m_Object.GetInstanceID() < b.m_Object.GetInstanceID(); });
}

ResourceManager::Range ResourceManager::GetPathRange(const std::string& path) const
{
    return m_Container.equal_range(ToLower(path));
}

void ResourceManager::PreloadDependencies(int instanceID) const
{
    std::set<int> visited;
    PreloadDependenciesStep(instanceID, visited);
}

void ResourceManager::PreloadDependenciesStep(int instanceID, std::set<int>& visited) const
{
    if (visited.count(instanceID) != 0)
        return;
    const auto found = std::lower_bound(m_DependentAssets.begin(), m_DependentAssets.end(), instanceID,
                                        &DependencyObjectLess);
    if (found == m_DependentAssets.end() || found->m_Object.GetInstanceID() != instanceID)
        return;
    visited.insert(instanceID);
    for (const PPtr<Object>& dependency : found->m_Dependencies)
    {
        const int dependencyID = dependency.GetInstanceID();
        if (Object::IDToPointer(dependencyID) == nullptr)
            ReadObjectFromPersistentManager(dependencyID);
        PreloadDependenciesStep(dependencyID, visited);
    }
}

ResourceManager* GetResourceManager()
{
    return CastObject<ResourceManager>(GetManagerFromContext(ManagerContext::kResourceManager));
}
