#pragma once

// The main-thread side of level changes: which objects survive a change,
// destroying the old scene, installing the new level's managers and telling
// the scene the level was loaded.

#include <string>
#include <vector>

#include "Runtime/Misc/PlayerLevelState.h"

class Object;
class PreloadLevelOperation;

// The stream "BuildPlayer-<name>" of a loaded asset bundle is open.
bool IsBundledLevelAvailable(const std::string& name);
// Resolves a level by name (index -1) or by index; a bundle's level wins
// over the build settings. False with an error in the log when there is none.
bool GetLevelPaths(const std::string& name, int index, std::string& levelPath, std::string& assetPath,
                   int& levelIndex);
// Resolves the level as GetLevelPaths does and queues its load; null when
// there is none.
PreloadLevelOperation* LoadLevelAsync(const std::string& name, int index, bool additive, bool mustCompleteNextFrame);
// True when the build settings or a loaded bundle hold the level.
bool CanStreamedLevelBeLoaded(const std::string& name);
std::string GetLoadedLevelName();

// Loads "mainData" with its shared assets before the first frame.
void PlayerLoadFirstLevel();

// The main-thread parts of the preload manager's level loads.
void ReplaceLevel(int levelIndex, const std::string& levelPath, const std::vector<int>& levelManagers);
void IntegrateAdditiveLevel(const std::string& levelPath, const std::vector<int>& loadedObjects);
// Merges the lightmap settings an additive level brought into the current
// ones before they are destroyed; installed at player start-up. Without it
// they are only destroyed.
using AdditiveLightmapMerge = void (*)(Object& loadedSettings, const std::vector<int>& loadedObjects);
void SetAdditiveLightmapMerge(AdditiveLightmapMerge merge);
// The clean-ups of a replacing load that belong to higher layers, installed
// at player start-up: one before the old scene goes (video textures pause),
// one once the assets nothing uses are unloaded (render textures release
// their surfaces), one as the load starts (a keyboard the old level opened
// does not outlive it). Any may be null.
struct LevelReplacementCleanUps
{
    void (*beforeDestroyingScene)() = nullptr;
    void (*afterUnloadingAssets)() = nullptr;
    void (*atStart)() = nullptr;
};
void SetLevelReplacementCleanUps(LevelReplacementCleanUps cleanUps);
void InstallFirstLevel(const std::vector<int>& levelManagers);
