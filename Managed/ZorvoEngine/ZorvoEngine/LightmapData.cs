namespace ZorvoEngine
{
    // One lightmap of the level.
    public sealed class LightmapData
    {
        public Texture2D lightmap;
        public Texture2D indirectLightmap;
    }
}
