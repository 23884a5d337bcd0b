#include "Runtime/Bindings/GameCenterBindings.h"

#include <string>
#include <vector>

#include "PlatformDependent/iPhonePlayer/GameCenter/GameCenterBridge.h"
#include "PlatformDependent/iPhonePlayer/GameCenter/GameCenterOperations.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingUtility.h"

namespace
{
// Null strings become empty ones; a null array has no elements.
std::vector<std::string> StringsOf(MonoArray* array)
{
    std::vector<std::string> strings;
    const int count = array != nullptr ? GetScriptingArrayLength(array) : 0;
    for (int i = 0; i < count; ++i)
        strings.push_back(ScriptingStringToCppReturn(mono_array_get(array, MonoString*, i)));
    return strings;
}

// The holder's native record field; null, after raising NullReferenceException, for a null object.
GcLeaderboard** RecordField(MonoObject* self)
{
    if (self == nullptr)
    {
        RaiseNullException();
        return nullptr;
    }
    return reinterpret_cast<GcLeaderboard**>(&reinterpret_cast<ScriptingNativeRecordHolder*>(self)->nativePointer);
}

// Each load gets a new record; the one of an earlier load is released.
GcLeaderboard* ReplaceRecord(MonoObject* self, GcLeaderboard* (*create)(MonoObject*))
{
    GcLeaderboard** field = RecordField(self);
    if (field == nullptr)
        return nullptr;
    delete *field;
    *field = create(self);
    return *field;
}
} // namespace

void GameCenterPlatform_Internal_Authenticate()
{
    GameCenterAuthenticate();
}

MonoBoolean GameCenterPlatform_Internal_Authenticated()
{
    return GameCenterState::Get().IsAuthenticated();
}

MonoString* GameCenterPlatform_Internal_UserName()
{
    return StdStringToScripting(GameCenterState::Get().GetUserName());
}

MonoString* GameCenterPlatform_Internal_UserID()
{
    return StdStringToScripting(GameCenterState::Get().GetUserID());
}

MonoBoolean GameCenterPlatform_Internal_Underage()
{
    return GameCenterState::Get().IsUnderage();
}

MonoObject* GameCenterPlatform_Internal_UserImage()
{
    return GameCenterState::Get().GetLocalPlayerImage();
}

void GameCenterPlatform_Internal_LoadFriends()
{
    GameCenterLoadFriends();
}

void GameCenterPlatform_Internal_LoadAchievementDescriptions()
{
    GameCenterState::Get();
    GameCenterLoadAchievementDescriptions();
}

void GameCenterPlatform_Internal_LoadAchievements()
{
    GameCenterState::Get();
    GameCenterLoadAchievements();
}

void GameCenterPlatform_Internal_ReportProgress(MonoString* identifier, double progress)
{
    GameCenterState::Get();
    GameCenterReportProgress(ScriptingStringToCppReturn(identifier), progress);
}

void GameCenterPlatform_Internal_ReportScore(int64_t score, MonoString* category)
{
    GameCenterState::Get();
    GameCenterReportScore(score, ScriptingStringToCppReturn(category));
}

void GameCenterPlatform_Internal_LoadScores(MonoString* category)
{
    GameCenterState::Get();
    GameCenterLoadTopScore(ScriptingStringToCppReturn(category));
}

void GameCenterPlatform_Internal_ShowAchievementsUI()
{
    GameCenterShowAchievementsUI();
}

void GameCenterPlatform_Internal_ShowLeaderboardUI()
{
    GameCenterShowLeaderboardUI();
}

void GameCenterPlatform_Internal_LoadUsers(MonoArray* userIDs)
{
    GameCenterState::Get();
    GameCenterLoadUsers(StringsOf(userIDs));
}

void GameCenterPlatform_Internal_ResetAllAchievements()
{
    GameCenterState::Get();
    GameCenterResetAllAchievements();
}

void GameCenterPlatform_Internal_ShowDefaultAchievementBanner(MonoBoolean value)
{
    GameCenterSetShowsCompletionBanner(value != 0);
}

void GcLeaderboard_Internal_LoadScores(MonoObject* self, MonoString* category, int from, int count, int playerScope,
                                       int timeScope)
{
    GameCenterState::Get();
    if (GcLeaderboard* record = ReplaceRecord(self, GcLeaderboard::Create))
        record->LoadScores(ScriptingStringToCppReturn(category), from, count, playerScope, timeScope);
}

void GcLeaderboard_Internal_LoadScoresWithUsers(MonoObject* self, MonoString* category, int timeScope,
                                                MonoArray* userIDs)
{
    GameCenterState::Get();
    const std::vector<std::string> playerIDs = StringsOf(userIDs);
    GcLeaderboard* record = ReplaceRecord(self, GcLeaderboard::Create);
    if (record != nullptr)
    {
        record->SetPlayerIDs(playerIDs);
        record->LoadScores(ScriptingStringToCppReturn(category), 1, 10, 0, timeScope);
    }
}

MonoBoolean GcLeaderboard_Loading(MonoObject* self)
{
    GcLeaderboard** field = RecordField(self);
    return field != nullptr && *field != nullptr && (*field)->IsLoading();
}

void GcLeaderboard_Dispose(MonoObject* self)
{
    if (GcLeaderboard** field = RecordField(self))
    {
        delete *field;
        *field = nullptr;
    }
}
