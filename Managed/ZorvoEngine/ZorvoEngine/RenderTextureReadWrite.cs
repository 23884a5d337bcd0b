namespace ZorvoEngine
{
    // Colour-space mode of a new render texture.
    public enum RenderTextureReadWrite
    {
        Default = 0,
        Linear = 1,
        sRGB = 2
    }
}
