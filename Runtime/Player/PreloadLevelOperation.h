#pragma once

// Level loads and asset-bundle preloads: the loading thread reads the
// objects, the main thread integrates them and installs the level by mode.

#include <string>
#include <vector>

#include "Runtime/Misc/PreloadManager.h"

class AssetBundle;
struct LoadProgress;

enum LevelLoadMode
{
    kLoadLevel = 0,
    kLoadLevelAdditive = 1,
    kLoadMainData = 2,
    kPreloadAssetBundle = 3
};

class PreloadLevelOperation : public PreloadManagerOperation
{
public:
    // Queued; the caller keeps the creator's reference.
    static PreloadLevelOperation* LoadLevel(const std::string& levelPath, const std::string& assetPath, int levelIndex,
                                            LevelLoadMode mode, bool mustComplete);

    void RunOnLoadingThread() override;
    void FinishOnMainThread() override;
    bool NeedsMainThreadIntegration() override { return !m_LevelPath.empty(); }
    bool MustCompleteThisFrame() override { return m_MustComplete; }

    const std::vector<int>& GetLevelManagers() const { return m_LevelManagers; }
    const std::vector<int>& GetLoadedObjects() const { return m_LoadedObjects; }
    const std::vector<int>& GetPreloadList() const { return m_PreloadList; }

private:
    friend PreloadLevelOperation* LoadAssetBundleAssetAsync(AssetBundle& bundle, const std::string& assetName);

    PreloadLevelOperation(const std::string& levelPath, const std::string& assetPath, int levelIndex,
                          LevelLoadMode mode, bool mustComplete);

    void ReadPreloadData();
    // Local IDs of the level file's objects to load; the positions of the level managers among them.
    void ClassifyLevelObjects(std::vector<int32_t>& objectList, std::vector<size_t>& managerPositions);
    void LoadLevelObjects(const std::vector<int32_t>& objectList, const std::vector<size_t>& managerPositions,
                          LoadProgress& progress);
    void MarkFinished();

    std::vector<int> m_PreloadList;
    int m_LevelIndex;
    std::string m_LevelPath;
    std::string m_AssetPath;
    LevelLoadMode m_Mode;
    bool m_MustComplete;
    std::vector<int> m_LevelManagers;
    std::vector<int> m_LoadedObjects;
};

// The preload range of the asset (the main asset for the empty name) on the
// loading thread. Done at once, and not queued, when there is nothing to load.
PreloadLevelOperation* LoadAssetBundleAssetAsync(AssetBundle& bundle, const std::string& assetName);
// The same range, loaded on the calling thread.
void PreloadAssetBundleAsset(AssetBundle& bundle, const std::string& assetName);
