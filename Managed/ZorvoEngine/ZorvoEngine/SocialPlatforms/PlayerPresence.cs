namespace ZorvoEngine.SocialPlatforms
{
    public enum PlayerPresence
    {
        Online = 0,
        OnlineAndPlaying = 1,
        Away = 2,
        Offline = 3
    }
}
