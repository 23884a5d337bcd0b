#pragma once

// The GameCenter operations the scripting API's internal calls reach: the
// local player's authentication, players and friends with their photos,
// achievements and their descriptions, progress reports through the
// achievement cache, scores and leaderboards. Each starts a request of the
// game service; its answer is brought to the main thread, turned into the
// bridge's records and handed to the managed side by name.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <mono/metadata/object.h>

struct GameKitLeaderboard;
struct GcLeaderboardTarget;

void GameCenterAuthenticate();
void GameCenterLoadFriends();
void GameCenterLoadUsers(const std::vector<std::string>& playerIDs);
void GameCenterLoadAchievements();
void GameCenterLoadAchievementDescriptions();
void GameCenterReportProgress(const std::string& identifier, double percent);
void GameCenterReportScore(int64_t score, const std::string& category);
// The best score of the category, of all time, to "ScoreLoaderCallbackWrapper".
void GameCenterLoadTopScore(const std::string& category);
// This host has no GameKit screens: their view controllers are never made, so nothing shows.
void GameCenterShowAchievementsUI();
void GameCenterShowLeaderboardUI();
void GameCenterResetAllAchievements();
void GameCenterSetShowsCompletionBanner(bool shows);

// The native side of a managed GcLeaderboard: the request and the managed
// object its scores go to.
class GcLeaderboard
{
public:
    static GcLeaderboard* Create(MonoObject* target);
    // Limits the request to these players (GameKit's initWithPlayerIDs:).
    void SetPlayerIDs(const std::vector<std::string>& playerIDs);
    ~GcLeaderboard();

    void LoadScores(const std::string& category, int from, int count, int playerScope, int timeScope);
    bool IsLoading() const;

private:
    explicit GcLeaderboard(MonoObject* target);

    std::shared_ptr<GameKitLeaderboard> m_Leaderboard;
    std::shared_ptr<GcLeaderboardTarget> m_Target;
};

// Forgets the achievement cache and the banner flag (tests).
void ResetGameCenterOperationsForTests();
