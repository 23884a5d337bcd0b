namespace ZorvoEngine.SocialPlatforms
{
    public interface IUserProfile
    {
        string displayName { get; }
        string playerId { get; }
        bool isFriend { get; }
        PlayerPresence presence { get; }
        Texture2D photo { get; }
    }
}
