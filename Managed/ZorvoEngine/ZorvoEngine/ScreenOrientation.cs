namespace ZorvoEngine
{
    // AutoRotation turns among the orientations the autorotate flags allow.
    public enum ScreenOrientation
    {
        Unknown = 0,
        Portrait = 1,
        PortraitUpsideDown = 2,
        LandscapeLeft = 3,
        LandscapeRight = 4,
        AutoRotation = 5
    }
}
