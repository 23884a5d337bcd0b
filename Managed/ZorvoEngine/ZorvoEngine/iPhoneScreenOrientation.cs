namespace ZorvoEngine
{
    // The screen orientations of the handheld settings; AutoRotation turns among the allowed ones.
    public enum iPhoneScreenOrientation
    {
        Unknown = 0,
        Portrait = 1,
        PortraitUpsideDown = 2,
        LandscapeLeft = 3,
        LandscapeRight = 4,
        AutoRotation = 5,
    }
}
