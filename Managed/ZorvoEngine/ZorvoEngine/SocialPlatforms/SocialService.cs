using System;

namespace ZorvoEngine.SocialPlatforms
{
    // The scripts' way to the active social backend.
    public static class SocialService
    {
        public static ISocialBackend Active
        {
            get { return ActiveSocialBackend.Instance; }
            set { ActiveSocialBackend.Instance = value; }
        }

        public static ILocalPlayerProfile localPlayer
        {
            get { return Active.localPlayer; }
        }

        public static void LoadUsers(string[] userIDs, Action<IUserProfile[]> callback)
        {
            Active.LoadUsers(userIDs, callback);
        }

        public static void ReportProgress(string achievementID, double progress, Action<bool> callback)
        {
            Active.ReportProgress(achievementID, progress, callback);
        }

        public static void LoadAchievementDescriptions(Action<IAchievementDescription[]> callback)
        {
            Active.LoadAchievementDescriptions(callback);
        }

        public static void LoadAchievements(Action<IAchievement[]> callback)
        {
            Active.LoadAchievements(callback);
        }

        public static void ReportScore(long score, string leaderboardID, Action<bool> callback)
        {
            Active.ReportScore(score, leaderboardID, callback);
        }

        public static void LoadScores(string leaderboardID, Action<IScore[]> callback)
        {
            Active.LoadScores(leaderboardID, callback);
        }

        public static ILeaderboardQuery NewLeaderboard()
        {
            return Active.NewLeaderboard();
        }

        public static IAchievement NewAchievement()
        {
            return Active.NewAchievement();
        }

        public static void ShowAchievementsUI()
        {
            Active.ShowAchievementsUI();
        }

        public static void ShowLeaderboardUI()
        {
            Active.ShowLeaderboardUI();
        }
    }
}
