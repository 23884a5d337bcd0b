using System;

namespace ZorvoEngine.SocialPlatforms.Impl
{
    public class LeaderboardQuery : ILeaderboardQuery
    {
        IScore m_LocalUserScore;
        IScore[] m_Scores;
        string m_Title;
        string[] m_UserIDs;
        string m_Id;
        bool m_Loading;
        uint m_MaxRange;
        LeaderboardPlayerScope m_PlayerScope;
        Range m_Range;
        LeaderboardTimeScope m_TimeScope;

        public LeaderboardQuery()
        {
            m_LocalUserScore = new Score(SocialTexts.Leaderboard, 0);
            m_Scores = new IScore[0];
            m_Title = SocialTexts.Leaderboard;
            m_UserIDs = new string[0];
            m_Id = SocialTexts.Leaderboard;
            m_Loading = false;
            m_MaxRange = 0;
            m_PlayerScope = LeaderboardPlayerScope.Global;
            m_Range = new Range(1, 10);
            m_TimeScope = LeaderboardTimeScope.AllTime;
        }

        public void SetUserFilter(string[] userIDs) { m_UserIDs = userIDs; }
        public string[] userIDs { get { return m_UserIDs; } }

        public void LoadScores(Action<bool> callback)
        {
            ActiveSocialBackend.Instance.LoadScores(this, callback);
        }

        public bool loading { get { return ActiveSocialBackend.Instance.IsLeaderboardLoading(this); } }
        // The query's own flag, for backends that keep no request of their own.
        internal bool loadingFlag { get { return m_Loading; } }
        public string id { get { return m_Id; } set { m_Id = value; } }
        public LeaderboardPlayerScope playerScope { get { return m_PlayerScope; } set { m_PlayerScope = value; } }
        public Range range { get { return m_Range; } set { m_Range = value; } }
        public LeaderboardTimeScope timeScope { get { return m_TimeScope; } set { m_TimeScope = value; } }
        public IScore localUserScore { get { return m_LocalUserScore; } }
        public uint maxRange { get { return m_MaxRange; } }
        public IScore[] scores { get { return m_Scores; } }
        public string title { get { return m_Title; } }

        public void SetLocalUserScore(IScore score) { m_LocalUserScore = score; }
        public void SetMaxRange(uint maxRange) { m_MaxRange = maxRange; }
        public void SetScores(IScore[] scores) { m_Scores = scores; }
        public void SetTitle(string title) { m_Title = title; }

        public override string ToString()
        {
            return "ID: '" + m_Id + "' Title: '" + m_Title + "' Loading: '" + m_Loading + "' Range: [" +
                   m_Range.from + "," + m_Range.count + "] MaxRange: '" + m_MaxRange + "' Scores: '" +
                   m_Scores.Length + "' PlayerScope: '" + m_PlayerScope + "' TimeScope: '" + m_TimeScope +
                   "' UserFilter: '" + m_UserIDs.Length + "'";
        }
    }
}
