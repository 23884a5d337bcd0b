using System;
using System.Collections.Generic;
using ZorvoEngine.SocialPlatforms.Impl;

namespace ZorvoEngine.SocialPlatforms
{
    // A backend that needs no service: authentication always succeeds and
    // brings sample players, achievements and a leaderboard; reports are
    // kept in memory. Every answer is given at once.
    public class LocalSocialBackend : ISocialBackend
    {
        const string kFormattedSuffix = " points";
        const string kSampleLeaderboard = "sample.leaderboard";

        static LocalPlayerProfile s_LocalPlayer;
        static Comparison<Score> s_ScoreComparison;

        List<PlayerProfile> m_Friends = new List<PlayerProfile>();
        List<PlayerProfile> m_Users = new List<PlayerProfile>();
        List<AchievementInfo> m_AchievementDescriptions = new List<AchievementInfo>();
        List<AchievementState> m_Achievements = new List<AchievementState>();
        List<LeaderboardQuery> m_Leaderboards = new List<LeaderboardQuery>();
        Texture2D m_DefaultTexture;

        public ILocalPlayerProfile localPlayer
        {
            get
            {
                if (s_LocalPlayer == null)
                    s_LocalPlayer = new LocalPlayerProfile();
                return s_LocalPlayer;
            }
        }

        public void Authenticate(ILocalPlayerProfile player, Action<bool> callback)
        {
            LocalPlayerProfile local = (LocalPlayerProfile)player;
            m_DefaultTexture = CreateDummyTexture(32, 32);
            PopulateStaticData();
            local.SetAuthenticated(true);
            local.SetUnderage(false);
            local.SetPlayerId("1000");
            local.SetDisplayName("Lerpz");
            local.SetPhoto(m_DefaultTexture);
            if (callback != null)
                callback(true);
        }

        public void LoadFriends(ILocalPlayerProfile player, Action<bool> callback)
        {
            if (!RequireLocalUser())
                return;
            ((LocalPlayerProfile)player).SetFriends(m_Friends.ToArray());
            if (callback != null)
                callback(true);
        }

        public void LoadUsers(string[] userIDs, Action<IUserProfile[]> callback)
        {
            if (!RequireLocalUser())
                return;
            List<IUserProfile> found = new List<IUserProfile>();
            foreach (string userID in userIDs)
            {
                foreach (PlayerProfile user in m_Users)
                    if (user.playerId == userID)
                        found.Add(user);
                foreach (PlayerProfile friend in m_Friends)
                    if (friend.playerId == userID)
                        found.Add(friend);
            }
            if (callback != null)
                callback(found.ToArray());
        }

        public void ReportProgress(string id, double progress, Action<bool> callback)
        {
            if (!RequireLocalUser())
                return;
            foreach (AchievementState achievement in m_Achievements)
            {
                if (achievement.id != id || achievement.percentCompleted > progress)
                    continue;
                if (progress >= 100.0)
                    achievement.SetCompleted(true);
                achievement.SetHidden(false);
                achievement.SetLastReportedDate(DateTime.Now);
                achievement.percentCompleted = progress;
                if (callback != null)
                    callback(true);
                return;
            }
            foreach (AchievementInfo description in m_AchievementDescriptions)
            {
                if (description.id != id)
                    continue;
                m_Achievements.Add(new AchievementState(id, progress, progress >= 100.0, false, DateTime.Now));
                if (callback != null)
                    callback(true);
                return;
            }
            Debug.LogError("Achievement ID not found");
            if (callback != null)
                callback(false);
        }

        public void LoadAchievementDescriptions(Action<IAchievementDescription[]> callback)
        {
            if (RequireLocalUser() && callback != null)
                callback(m_AchievementDescriptions.ToArray());
        }

        public void LoadAchievements(Action<IAchievement[]> callback)
        {
            if (RequireLocalUser() && callback != null)
                callback(m_Achievements.ToArray());
        }

        public void ReportScore(long score, string board, Action<bool> callback)
        {
            if (!RequireLocalUser())
                return;
            foreach (LeaderboardQuery leaderboard in m_Leaderboards)
            {
                if (leaderboard.id != board)
                    continue;
                List<IScore> scores = new List<IScore>(leaderboard.scores);
                scores.Add(new Score(board, score, localPlayer.playerId, DateTime.Now, score + kFormattedSuffix, 0));
                leaderboard.SetScores(scores.ToArray());
                if (callback != null)
                    callback(true);
                return;
            }
            Debug.LogError("Leaderboard not found");
            if (callback != null)
                callback(false);
        }

        public void LoadScores(string leaderboardID, Action<IScore[]> callback)
        {
            if (!RequireLocalUser())
                return;
            foreach (LeaderboardQuery leaderboard in m_Leaderboards)
            {
                if (leaderboard.id != leaderboardID)
                    continue;
                SortScores(leaderboard);
                if (callback != null)
                    callback(leaderboard.scores);
                return;
            }
            Debug.LogError("Leaderboard not found");
            if (callback != null)
                callback(new Score[0]);
        }

        public void LoadScores(ILeaderboardQuery query, Action<bool> callback)
        {
            if (!RequireLocalUser())
                return;
            LeaderboardQuery target = (LeaderboardQuery)query;
            foreach (LeaderboardQuery leaderboard in m_Leaderboards)
            {
                if (leaderboard.id != target.id)
                    continue;
                target.SetTitle(leaderboard.title);
                target.SetScores(leaderboard.scores);
                target.SetMaxRange((uint)leaderboard.scores.Length);
            }
            SortScores(target);
            SetLocalUserScore(target);
            if (callback != null)
                callback(true);
        }

        public bool IsLeaderboardLoading(ILeaderboardQuery query)
        {
            if (!RequireLocalUser())
                return false;
            return ((LeaderboardQuery)query).loadingFlag;
        }

        public IAchievement NewAchievement()
        {
            return new AchievementState();
        }

        public ILeaderboardQuery NewLeaderboard()
        {
            return new LeaderboardQuery();
        }

        public void ShowAchievementsUI()
        {
            Debug.Log("The achievements screen is not available with the local social backend");
        }

        public void ShowLeaderboardUI()
        {
            Debug.Log("The leaderboard screen is not available with the local social backend");
        }

        bool RequireLocalUser()
        {
            if (localPlayer.authenticated)
                return true;
            Debug.LogError(SocialTexts.NotAuthenticated);
            return false;
        }

        void SortScores(LeaderboardQuery leaderboard)
        {
            List<Score> sorted = new List<Score>();
            foreach (IScore score in leaderboard.scores)
                sorted.Add((Score)score);
            if (s_ScoreComparison == null)
                s_ScoreComparison = delegate(Score left, Score right) { return right.value.CompareTo(left.value); };
            sorted.Sort(s_ScoreComparison);
            for (int i = 0; i < sorted.Count; ++i)
                sorted[i].SetRank(i + 1);
        }

        void SetLocalUserScore(LeaderboardQuery leaderboard)
        {
            foreach (IScore score in leaderboard.scores)
            {
                if (score.userID == localPlayer.playerId)
                {
                    leaderboard.SetLocalUserScore(score);
                    return;
                }
            }
        }

        void PopulateStaticData()
        {
            m_Friends.Add(new PlayerProfile("Fred", "1001", true, PlayerPresence.Online, m_DefaultTexture));
            m_Friends.Add(new PlayerProfile("Julia", "1002", true, PlayerPresence.Online, m_DefaultTexture));
            m_Friends.Add(new PlayerProfile("Jeff", "1003", true, PlayerPresence.Online, m_DefaultTexture));
            m_Users.Add(new PlayerProfile("Sam", "1004", false, PlayerPresence.Offline, m_DefaultTexture));
            m_Users.Add(new PlayerProfile("Max", "1005", false, PlayerPresence.Offline, m_DefaultTexture));
            m_AchievementDescriptions.Add(new AchievementInfo("Achievement01", "First achievement", m_DefaultTexture,
                                                              "Get first achievement", "Received first achievement",
                                                              false, 10));
            m_AchievementDescriptions.Add(new AchievementInfo("Achievement02", "Second achievement", m_DefaultTexture,
                                                              "Get second achievement", "Received second achievement",
                                                              false, 20));
            m_AchievementDescriptions.Add(new AchievementInfo("Achievement03", "Third achievement", m_DefaultTexture,
                                                              "Get third achievement", "Received third achievement",
                                                              false, 15));
            LeaderboardQuery leaderboard = new LeaderboardQuery();
            leaderboard.SetTitle("High Scores");
            leaderboard.id = kSampleLeaderboard;
            DateTime yesterday = DateTime.Now.AddDays(-1);
            leaderboard.SetScores(new IScore[] {
                new Score(kSampleLeaderboard, 300, "1001", yesterday, "300" + kFormattedSuffix, 1),
                new Score(kSampleLeaderboard, 255, "1002", yesterday, "255" + kFormattedSuffix, 2),
                new Score(kSampleLeaderboard, 55, "1003", yesterday, "55" + kFormattedSuffix, 3),
                new Score(kSampleLeaderboard, 10, "1004", yesterday, "10" + kFormattedSuffix, 4)
            });
            m_Leaderboards.Add(leaderboard);
        }

        static Texture2D CreateDummyTexture(int width, int height)
        {
            Texture2D texture = new Texture2D(width, height);
            for (int y = 0; y < height; ++y)
            {
                for (int x = 0; x < width; ++x)
                {
                    Color color = (x & y) > 0 ? new Color(1f, 1f, 1f, 1f) : new Color(0.5f, 0.5f, 0.5f, 1f);
                    texture.SetPixel(x, y, color);
                }
            }
            texture.Apply();
            return texture;
        }
    }
}
