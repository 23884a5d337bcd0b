namespace ZorvoEngine
{
    // What the terrain data tells its users through "OnTerrainChanged".
    public enum TerrainChangedFlags
    {
        HeightsChanged = 1,
        TreeInstancesChanged = 2,
        HeightsChangedLodDelayed = 4,
        PrototypesChanged = 8,
        DetailLayerChanged = 16,
        TerrainDataDestroyed = 256,
    }
}
