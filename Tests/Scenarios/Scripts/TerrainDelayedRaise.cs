using ZorvoEngine;

// Raises the whole scene terrain by half its height at frame 3 through the
// delayed form of SetHeights, then applies the delayed changes.
public class TerrainDelayedRaise : MonoBehaviour
{
    private int frame;

    private void Update()
    {
        if (++frame != 3)
            return;
        Terrain terrain = Terrain.lastEnabledTerrain;
        TerrainData data = terrain.terrainData;
        int size = data.heightmapWidth;
        float[,] heights = new float[size, size];
        for (int z = 0; z < size; ++z)
            for (int x = 0; x < size; ++x)
                heights[z, x] = 0.5f;
        data.SetHeightsDelayLOD(0, 0, heights);
        terrain.ApplyDelayedHeightChanges();
        Debug.Log("raised to " + terrain.GetHeightAt(new Vector3(16, 0, 16)).ToString("0.0"));
    }
}
