namespace ZorvoEngine
{
    // The platform a player runs on; this player reports its own code only.
    public enum RuntimePlatform
    {
        IPhonePlayer = 8
    }
}
