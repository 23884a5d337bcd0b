namespace ZorvoEngine
{
    // What a camera clears its target with before drawing.
    public enum CameraClearFlags
    {
        Skybox = 1,
        Color = 2,
        SolidColor = 2,
        Depth = 3,
        Nothing = 4
    }
}
