namespace ZorvoEngine
{
    // Whether a queued copy waits for the states playing on its layer or starts at once.
    public enum QueueMode
    {
        CompleteOthers = 0,
        PlayNow = 2
    }
}
