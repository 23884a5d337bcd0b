using System;

namespace ZorvoEngine.SocialPlatforms
{
    // What a social service offers scripts; every answer comes through the callback.
    public interface ISocialBackend
    {
        ILocalPlayerProfile localPlayer { get; }
        void LoadUsers(string[] userIDs, Action<IUserProfile[]> callback);
        void ReportProgress(string achievementID, double progress, Action<bool> callback);
        void LoadAchievementDescriptions(Action<IAchievementDescription[]> callback);
        void LoadAchievements(Action<IAchievement[]> callback);
        IAchievement NewAchievement();
        void ReportScore(long score, string leaderboardID, Action<bool> callback);
        void LoadScores(string leaderboardID, Action<IScore[]> callback);
        ILeaderboardQuery NewLeaderboard();
        void ShowAchievementsUI();
        void ShowLeaderboardUI();
        void Authenticate(ILocalPlayerProfile player, Action<bool> callback);
        void LoadFriends(ILocalPlayerProfile player, Action<bool> callback);
        void LoadScores(ILeaderboardQuery query, Action<bool> callback);
        bool IsLeaderboardLoading(ILeaderboardQuery query);
    }
}
