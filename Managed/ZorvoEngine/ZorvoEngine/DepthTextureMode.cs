namespace ZorvoEngine
{
    // The depth textures a camera asks for, as flags.
    public enum DepthTextureMode
    {
        None = 0,
        Depth = 1,
        DepthNormals = 2
    }
}
