#include "Runtime/Misc/PlayerLevelState.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"

PlayerLevelState& GetPlayerLevelState()
{
    static PlayerLevelState state;
    return state;
}

void ResetLevelState(PlayerLevelState& state, int levelIndex)
{
    state.keepOnLoad.clear();
    state.loadedLevel = levelIndex;
}

void DontDestroyOnLoad(Object* object)
{
    GetPlayerLevelState().keepOnLoad.insert(object != nullptr ? object->GetInstanceID() : 0);
}

void DontDestroyOnLoadIfPlaying(Object* object)
{
    if (IsWorldPlaying() && object != nullptr)
        DontDestroyOnLoad(object);
}
