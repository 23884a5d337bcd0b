#pragma once

// Native bodies of the GameCenter classes of the social API:
// GameCenterPlatform's static internal calls and the holder of a native
// leaderboard request, GcLeaderboard. None waits for the game service; the
// answers come later by name.

#include <mono/metadata/object.h>

void GameCenterPlatform_Internal_Authenticate();
MonoBoolean GameCenterPlatform_Internal_Authenticated();
MonoString* GameCenterPlatform_Internal_UserName();
MonoString* GameCenterPlatform_Internal_UserID();
MonoBoolean GameCenterPlatform_Internal_Underage();
MonoObject* GameCenterPlatform_Internal_UserImage();
void GameCenterPlatform_Internal_LoadFriends();
void GameCenterPlatform_Internal_LoadAchievementDescriptions();
void GameCenterPlatform_Internal_LoadAchievements();
void GameCenterPlatform_Internal_ReportProgress(MonoString* identifier, double progress);
void GameCenterPlatform_Internal_ReportScore(int64_t score, MonoString* category);
void GameCenterPlatform_Internal_LoadScores(MonoString* category);
void GameCenterPlatform_Internal_ShowAchievementsUI();
void GameCenterPlatform_Internal_ShowLeaderboardUI();
void GameCenterPlatform_Internal_LoadUsers(MonoArray* userIDs);
void GameCenterPlatform_Internal_ResetAllAchievements();
void GameCenterPlatform_Internal_ShowDefaultAchievementBanner(MonoBoolean value);

void GcLeaderboard_Internal_LoadScores(MonoObject* self, MonoString* category, int from, int count, int playerScope,
                                       int timeScope);
void GcLeaderboard_Internal_LoadScoresWithUsers(MonoObject* self, MonoString* category, int timeScope,
                                                MonoArray* userIDs);
MonoBoolean GcLeaderboard_Loading(MonoObject* self);
void GcLeaderboard_Dispose(MonoObject* self);

#define ZORVO_GAMECENTER_PLATFORM "ZorvoEngine.SocialPlatforms.GameCenter.GameCenterPlatform::"
#define ZORVO_GC_LEADERBOARD "ZorvoEngine.SocialPlatforms.GameCenter.GcLeaderboard::"

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_GAMECENTER_CALLS(X) \
    X(ZORVO_GAMECENTER_PLATFORM "Internal_Authenticate", GameCenterPlatform_Internal_Authenticate) \
    X(ZORVO_GAMECENTER_PLATFORM "Internal_Authenticated", GameCenterPlatform_Internal_Authenticated) \
    X(ZORVO_GAMECENTER_PLATFORM "Internal_UserName", GameCenterPlatform_Internal_UserName) \
    X(ZORVO_GAMECENTER_PLATFORM "Internal_UserID", GameCenterPlatform_Internal_UserID) \
    X(ZORVO_GAMECENTER_PLATFORM "Internal_Underage", GameCenterPlatform_Internal_Underage) \
    X(ZORVO_GAMECENTER_PLATFORM "Internal_UserImage", GameCenterPlatform_Internal_UserImage) \
    X(ZORVO_GAMECENTER_PLATFORM "Internal_LoadFriends", GameCenterPlatform_Internal_LoadFriends) \
    X(ZORVO_GAMECENTER_PLATFORM "Internal_LoadAchievementDescriptions", \
      GameCenterPlatform_Internal_LoadAchievementDescriptions) \
    X(ZORVO_GAMECENTER_PLATFORM "Internal_LoadAchievements", GameCenterPlatform_Internal_LoadAchievements) \
    X(ZORVO_GAMECENTER_PLATFORM "Internal_ReportProgress", GameCenterPlatform_Internal_ReportProgress) \
    X(ZORVO_GAMECENTER_PLATFORM "Internal_ReportScore", GameCenterPlatform_Internal_ReportScore) \
    X(ZORVO_GAMECENTER_PLATFORM "Internal_LoadScores", GameCenterPlatform_Internal_LoadScores) \
    X(ZORVO_GAMECENTER_PLATFORM "Internal_ShowAchievementsUI", GameCenterPlatform_Internal_ShowAchievementsUI) \
    X(ZORVO_GAMECENTER_PLATFORM "Internal_ShowLeaderboardUI", GameCenterPlatform_Internal_ShowLeaderboardUI) \
    X(ZORVO_GAMECENTER_PLATFORM "Internal_LoadUsers", GameCenterPlatform_Internal_LoadUsers) \
    X(ZORVO_GAMECENTER_PLATFORM "Internal_ResetAllAchievements", GameCenterPlatform_Internal_ResetAllAchievements) \
    X(ZORVO_GAMECENTER_PLATFORM "Internal_ShowDefaultAchievementBanner", \
      GameCenterPlatform_Internal_ShowDefaultAchievementBanner) \
    X(ZORVO_GC_LEADERBOARD "Internal_LoadScores", GcLeaderboard_Internal_LoadScores) \
    X(ZORVO_GC_LEADERBOARD "Internal_LoadScoresWithUsers", GcLeaderboard_Internal_LoadScoresWithUsers) \
    X(ZORVO_GC_LEADERBOARD "Loading", GcLeaderboard_Loading) \
    X(ZORVO_GC_LEADERBOARD "Dispose", GcLeaderboard_Dispose)
