namespace ZorvoEngine
{
    // Numbered as the platform numbers its touch phases.
    public enum TouchPhase
    {
        Began = 0,
        Moved = 1,
        Stationary = 2,
        Ended = 3,
        Canceled = 4
    }
}
