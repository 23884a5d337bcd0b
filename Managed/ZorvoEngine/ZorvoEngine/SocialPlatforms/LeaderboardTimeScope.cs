namespace ZorvoEngine.SocialPlatforms
{
    public enum LeaderboardTimeScope
    {
        Today = 0,
        Week = 1,
        AllTime = 2
    }
}
