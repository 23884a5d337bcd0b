namespace ZorvoEngine
{
    // What the viewer can do while a full-screen movie plays.
    public enum FullScreenMovieControlMode
    {
        Full = 0,
        Minimal = 1,
        CancelOnInput = 2,
        Hidden = 3,
    }
}
