#pragma once

// Which level is loaded and which objects outlive a level change. Kept below
// the level loading so that what loads objects (asset bundles) can mark them.

#include <set>

class Object;

struct PlayerLevelState
{
    // Index of the last level loaded by a replacing load.
    int loadedLevel = -1;
    // Instance IDs marked by DontDestroyOnLoad; never emptied by a load.
    std::set<int> keepOnLoad;
};

PlayerLevelState& GetPlayerLevelState();
void ResetLevelState(PlayerLevelState& state, int levelIndex);

// A null object inserts 0.
void DontDestroyOnLoad(Object* object);
// For objects made at run time: only while the world plays.
void DontDestroyOnLoadIfPlaying(Object* object);
