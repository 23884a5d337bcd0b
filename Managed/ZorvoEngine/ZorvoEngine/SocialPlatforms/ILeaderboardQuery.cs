using System;

namespace ZorvoEngine.SocialPlatforms
{
    public interface ILeaderboardQuery
    {
        void SetUserFilter(string[] userIDs);
        void LoadScores(Action<bool> callback);
        bool loading { get; }
        string id { get; set; }
        LeaderboardPlayerScope playerScope { get; set; }
        Range range { get; set; }
        LeaderboardTimeScope timeScope { get; set; }
        IScore localUserScore { get; }
        uint maxRange { get; }
        IScore[] scores { get; }
        string title { get; }
    }
}
