namespace ZorvoEngine
{
    // Passed with every message; the engine accepts either value and drops a message nobody receives.
    public enum SendMessageOptions
    {
        RequireReceiver = 0,
        DontRequireReceiver = 1
    }
}
