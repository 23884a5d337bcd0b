namespace ZorvoEngine.SocialPlatforms.Impl
{
    // The fixed texts the social objects share: placeholders of objects not
    // yet filled, the separator of their text forms and the common log lines.
    internal static class SocialTexts
    {
        public const string PlayerName = "Uninitialized";
        public const string PlayerId = "0";
        public const string AchievementId = "unknownachievement";
        public const string Leaderboard = "unknownleaderboard";
        public const string Separator = " - ";
        public const string NotAuthenticated = "You need to authenticate the local player before using this function";
    }
}
