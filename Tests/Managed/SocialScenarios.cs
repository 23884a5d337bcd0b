using System;
using System.Reflection;
using ZorvoEngine;
using ZorvoEngine.SocialPlatforms;
using ZorvoEngine.SocialPlatforms.GameCenter;
using ZorvoEngine.SocialPlatforms.Impl;

namespace ZorvoTests
{
    // The social API from script: what the GameCenter platform's arrays hold
    // after native calls, the records' conversions and the local backend.
    public static class SocialScenarios
    {
        static string s_Heard = "";

        static object PlatformField(string name)
        {
            return typeof(GameCenterPlatform).GetField(name, BindingFlags.NonPublic | BindingFlags.Static).GetValue(null);
        }

        static void SetPlatformField(string name, object value)
        {
            typeof(GameCenterPlatform).GetField(name, BindingFlags.NonPublic | BindingFlags.Static).SetValue(null, value);
        }

        public static int UserListLength() { return ((PlayerProfile[])PlatformField("s_UserList")).Length; }
        public static int FriendListLength() { return ((PlayerProfile[])PlatformField("s_FriendList")).Length; }

        // The users callback as a script would have set it by loading users.
        public static void ListenForUsers()
        {
            s_Heard = "";
            Action<IUserProfile[]> callback = delegate(IUserProfile[] users) { s_Heard = "users " + users.Length; };
            SetPlatformField("s_OnUsersLoaded", callback);
        }

        public static void ListenForAuthentication()
        {
            s_Heard = "";
            Action<bool> callback = delegate(bool success) { s_Heard = "authenticated " + success; };
            SetPlatformField("s_OnAuthenticated", callback);
        }

        public static string Heard() { return s_Heard; }

        public static string DescribeScore(GcScoreData data)
        {
            Score score = data.CreateScore();
            return score.leaderboardID + " " + score.value + " by " + score.userID + " rank " + score.rank + " '" +
                   score.formattedValue + "' " + score.date.ToString("yyyy-MM-dd HH:mm:ss");
        }

        public static string DescribeUser(GcUserProfileData data)
        {
            PlayerProfile profile = data.ToPlayerProfile();
            return profile.playerId + " " + profile.displayName + " friend " + profile.isFriend + " presence " +
                   (int)profile.presence + " photo " + (profile.photo == null ? "none" : profile.photo.width + "x" + profile.photo.height);
        }

        public static string DescribeAchievement(GcAchievementData data)
        {
            AchievementState state = data.ToAchievementState();
            return state.id + " " + state.percentCompleted + " completed " + state.completed + " hidden " + state.hidden +
                   " " + state.lastReportedDate.ToString("yyyy-MM-dd HH:mm:ss");
        }

        public static string Defaults()
        {
            LeaderboardQuery query = new LeaderboardQuery();
            Score score = new Score("board", 5);
            return "range " + query.range.from + "+" + query.range.count + " " + query.timeScope + " " +
                   query.playerScope + " users " + query.userIDs.Length + "; score rank " + score.rank + " formatted [" +
                   score.formattedValue + "]; achievement " + new AchievementState().percentCompleted + " " +
                   new AchievementState("a", 5).lastReportedDate.Year;
        }

        // The default backend, then every object's call going to the one set.
        public static string Routing()
        {
            ActiveSocialBackend.Instance = null;
            string text = SocialService.Active.GetType().Name;
            LocalSocialBackend local = new LocalSocialBackend();
            SocialService.Active = local;
            local.Authenticate(local.localPlayer, null);
            bool reported = false;
            new Score("sample.leaderboard", 7).ReportScore(delegate(bool ok) { reported = ok; });
            ILeaderboardQuery query = SocialService.NewLeaderboard();
            query.id = "sample.leaderboard";
            bool loaded = false;
            query.LoadScores(delegate(bool ok) { loaded = ok; });
            text += " " + SocialService.Active.GetType().Name + " score " + reported + " board " + loaded + " " +
                    query.scores.Length + " max " + query.maxRange + " local " + query.localUserScore.value +
                    " loading " + query.loading;
            ActiveSocialBackend.Instance = null;
            return text;
        }

        // Reports against a local backend; each line: the reports stored so far.
        public static string LocalProgress()
        {
            LocalSocialBackend local = new LocalSocialBackend();
            local.Authenticate(local.localPlayer, null);
            string text = "";
            Action<string, double> report = delegate(string id, double progress) {
                local.ReportProgress(id, progress, null);
                local.LoadAchievements(delegate(IAchievement[] achievements) {
                    text += "|";
                    foreach (IAchievement achievement in achievements)
                        text += " " + achievement.id + "=" + achievement.percentCompleted + (achievement.completed ? "!" : "");
                });
            };
            report("Achievement02", 80.0);
            report("Achievement02", 50.0);
            report("Achievement02", 90.0);
            report("Achievement03", 100.0);
            int friends = 0;
            local.Authenticate(local.localPlayer, null);
            local.LoadFriends(local.localPlayer, delegate(bool ok) { friends = local.localPlayer.friends.Length; });
            return text + " friends after two authentications " + friends;
        }

        public static string DummyTexturePixels()
        {
            LocalSocialBackend local = new LocalSocialBackend();
            local.Authenticate(local.localPlayer, null);
            Texture2D texture = local.localPlayer.photo;
            return texture.width + "x" + texture.height + " " + texture.GetPixel(0, 5).r + " " + texture.GetPixel(5, 0).r +
                   " " + texture.GetPixel(3, 1).r + " " + texture.GetPixel(2, 1).r;
        }
    }
}
