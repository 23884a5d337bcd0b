namespace ZorvoEngine
{
    // Numbered as the graphics capability record numbers its render-texture formats.
    public enum RenderTextureFormat
    {
        ARGB32 = 0,
        Depth = 1,
        ARGBHalf = 2,
        ShadowMap = 3,
        RGB565 = 4,
        ARGB4444 = 5,
        ARGB1555 = 6,
        Default = 7,
        DefaultHDR = 9
    }
}
