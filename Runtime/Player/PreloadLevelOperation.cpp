#include "Runtime/Player/PreloadLevelOperation.h"

#include <algorithm>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Bundles/AssetBundle.h"
#include "Runtime/Player/PlayerLevelLoading.h"
#include "Runtime/Player/PreloadData.h"
#include "Runtime/Serialize/PersistentManager.h"

namespace
{
const float kLoadingThreadProgressShare = 0.9f;
const int kLightmapSettingsClassID = 157;
const int32_t kPreloadDataLocalID = 1;

// The asset entry whose preload range has to be loaded, null when there is nothing to do.
const AssetInfo* FindAssetInfoToPreload(const AssetBundle& bundle, const std::string& assetName)
{
    const AssetInfo* info = &bundle.m_MainAsset;
    if (!assetName.empty())
    {
        const AssetBundle::Range range = bundle.GetPathRange(assetName);
        if (range.first == range.second)
            return nullptr;
        info = &range.first->second;
    }
    if (info->preloadSize == 0 || Object::IDToPointer(info->asset.GetInstanceID()) != nullptr)
        return nullptr;
    return info;
}
} // namespace

PreloadLevelOperation::PreloadLevelOperation(const std::string& levelPath, const std::string& assetPath, int levelIndex,
                                             LevelLoadMode mode, bool mustComplete)
    : m_LevelIndex(levelIndex)
    , m_LevelPath(levelPath)
    , m_AssetPath(assetPath)
    , m_Mode(mode)
    , m_MustComplete(mustComplete)
{
}

PreloadLevelOperation* PreloadLevelOperation::LoadLevel(const std::string& levelPath, const std::string& assetPath,
                                                        int levelIndex, LevelLoadMode mode, bool mustComplete)
{
    auto* operation = new PreloadLevelOperation(levelPath, assetPath, levelIndex, mode, mustComplete);
    GetPreloadManager().QueueOperation(operation);
    return operation;
}

void PreloadLevelOperation::ReadPreloadData()
{
    PersistentManager& manager = GetPersistentManager();
    const int instanceID = manager.GetInstanceIDFromPathAndFileID(m_AssetPath, kPreloadDataLocalID);
    Object* object = Object::IDToPointer(instanceID);
    if (object == nullptr)
        object = manager.ReadObjectThreaded(instanceID);
    if (object == nullptr || !Object::IsDerivedFrom(*object, PreloadData::kClassID))
        return;
    const auto& assets = static_cast<PreloadData*>(object)->m_Assets;
    m_PreloadList.clear();
    for (const PPtr<Object>& asset : assets)
        m_PreloadList.push_back(asset.GetInstanceID());
}

void PreloadLevelOperation::ClassifyLevelObjects(std::vector<int32_t>& objectList, std::vector<size_t>& managerPositions)
{
    PersistentManager& manager = GetPersistentManager();
    manager.Lock();
    if (SerializedFile* file = manager.GetSerializedFile(m_LevelPath))
    {
        std::vector<int32_t> localIDs;
        file->GetAllFileIDs(localIDs);
        for (int32_t localID : localIDs)
        {
            const int classID = file->GetClassID(localID);
            if (Object::IsDerivedFromClassID(classID, GlobalGameManager::kClassID))
                continue;
            if (Object::IsDerivedFromClassID(classID, LevelGameManager::kClassID))
            {
                // An additive load keeps the current level's managers, except that lightmaps are merged.
                if (m_Mode == kLoadLevelAdditive && classID != kLightmapSettingsClassID)
                    continue;
                managerPositions.push_back(objectList.size());
            }
            objectList.push_back(localID);
        }
    }
    manager.Unlock();
}

void PreloadLevelOperation::LoadLevelObjects(const std::vector<int32_t>& objectList,
                                             const std::vector<size_t>& managerPositions, LoadProgress& progress)
{
    PersistentManager& manager = GetPersistentManager();
    if (!m_AssetPath.empty())
    {
        std::vector<int32_t> sharedLocalIDs;
        std::vector<int> sharedInstanceIDs;
        manager.LoadFileObjectsThreaded(m_AssetPath, sharedLocalIDs, sharedInstanceIDs, -1, false, &progress);
    }
    manager.AllowIntegrationAndWait();

    m_LoadedObjects.assign(objectList.size(), 0);
    if (!objectList.empty())
    {
        std::vector<int32_t> levelLocalIDs = objectList;
        manager.LoadFileObjectsThreaded(m_LevelPath, levelLocalIDs, m_LoadedObjects,
                                        static_cast<int>(levelLocalIDs.size()), true, &progress);
    }
    m_LevelManagers.clear();
    for (size_t position : managerPositions)
        m_LevelManagers.push_back(m_LoadedObjects[position]);
    m_Progress = kLoadingThreadProgressShare;
}

void PreloadLevelOperation::RunOnLoadingThread()
{
    if (!m_AssetPath.empty())
        ReadPreloadData();

    std::vector<int32_t> objectList;
    std::vector<size_t> managerPositions;
    if (!m_LevelPath.empty())
        ClassifyLevelObjects(objectList, managerPositions);

    LoadProgress progress;
    progress.progress = &m_Progress;
    progress.scale = kLoadingThreadProgressShare;
    progress.total = static_cast<int>(objectList.size() + m_PreloadList.size());

    PersistentManager& manager = GetPersistentManager();
    manager.LoadObjectsThreaded(m_PreloadList, &progress);

    if (!m_LevelPath.empty())
    {
        LoadLevelObjects(objectList, managerPositions, progress);
        return;
    }
    manager.AllowIntegrationAndWait();
    MarkFinished();
}

void PreloadLevelOperation::FinishOnMainThread()
{
    switch (m_Mode)
    {
    case kLoadLevel:
        ReplaceLevel(m_LevelIndex, m_LevelPath, m_LevelManagers);
        break;
    case kLoadLevelAdditive:
        IntegrateAdditiveLevel(m_LevelPath, m_LoadedObjects);
        break;
    case kLoadMainData:
        InstallFirstLevel(m_LevelManagers);
        break;
    case kPreloadAssetBundle:
        break;
    }
    MarkFinished();
}

void PreloadLevelOperation::MarkFinished()
{
    m_Progress = 1.0f;
    MarkDone();
}

PreloadLevelOperation* LoadAssetBundleAssetAsync(AssetBundle& bundle, const std::string& assetName)
{
    auto* operation = new PreloadLevelOperation(std::string(), std::string(), -1, kPreloadAssetBundle, false);
    const AssetInfo* info = FindAssetInfoToPreload(bundle, assetName);
    if (info == nullptr)
    {
        operation->MarkFinished();
        return operation;
    }
    // The range comes from the bundle's file: clip it to the table.
    const int64_t tableSize = static_cast<int64_t>(bundle.m_PreloadTable.size());
    const int64_t begin = std::clamp<int64_t>(info->preloadIndex, 0, tableSize);
    const int64_t end = std::clamp<int64_t>(static_cast<int64_t>(info->preloadIndex) + info->preloadSize, begin, tableSize);
    for (int64_t i = begin; i < end; ++i)
        operation->m_PreloadList.push_back(bundle.m_PreloadTable[static_cast<size_t>(i)].GetInstanceID());
    GetPreloadManager().QueueOperation(operation);
    return operation;
}

void PreloadAssetBundleAsset(AssetBundle& bundle, const std::string& assetName)
{
    if (const AssetInfo* info = FindAssetInfoToPreload(bundle, assetName))
        bundle.PreloadAssetInfo(*info);
}
