namespace ZorvoEngine
{
    // Priority of a background thread, in the engine's thread priority values.
    public enum ThreadPriority
    {
        Low = 0,
        BelowNormal = 1,
        Normal = 2,
        High = 4
    }
}
