namespace ZorvoEngine
{
    // Which parts of a terrain are drawn.
    public enum TerrainRenderParts
    {
        Heightmap = 1,
        Trees = 2,
        Details = 4,
        All = 7,
    }
}
