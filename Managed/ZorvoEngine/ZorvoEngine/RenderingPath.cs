namespace ZorvoEngine
{
    // The rendering path a camera asks for; -1 takes the player settings' path.
    public enum RenderingPath
    {
        UsePlayerSettings = -1,
        VertexLit = 0,
        Forward = 1,
        DeferredLighting = 2
    }
}
