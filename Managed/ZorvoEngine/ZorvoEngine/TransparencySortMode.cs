namespace ZorvoEngine
{
    // How a camera orders its transparent objects by distance.
    public enum TransparencySortMode
    {
        Default = 0,
        Perspective = 1,
        Orthographic = 2
    }
}
