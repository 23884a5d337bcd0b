namespace ZorvoEngine.SocialPlatforms
{
    public enum LeaderboardPlayerScope
    {
        Global = 0,
        FriendsOnly = 1
    }
}
