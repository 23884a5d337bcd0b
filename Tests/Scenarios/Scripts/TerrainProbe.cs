using ZorvoEngine;

// Gives the scene's terrain its collider's data, reports heights under a few points,
// and raises the whole terrain to full height at frame 5.
public class TerrainProbe : MonoBehaviour
{
    private Terrain terrain;
    private int frame;

    private void Start()
    {
        terrain = TakeColliderData();
        if (terrain == null)
            return;
        TerrainCollider collider = (TerrainCollider)terrain.GetComponent(typeof(TerrainCollider));
        TerrainData data = terrain.terrainData;
        Debug.Log("terrain data " + data.name + " heightmap " + data.heightmapWidth + " x " + data.heightmapHeight +
                  " user " + data.HasUser(terrain.gameObject) + " layers " + data.alphamapLayers);
        Report("start");
        Debug.Log("collider data " + collider.terrainData.name);
    }

    // The scene's terrain, given its collider's data and registered as its user; null without one.
    public static Terrain TakeColliderData()
    {
        Terrain terrain = Terrain.lastEnabledTerrain;
        if (terrain == null)
        {
            Debug.Log("no enabled terrain");
            return null;
        }
        TerrainCollider collider = (TerrainCollider)terrain.GetComponent(typeof(TerrainCollider));
        terrain.terrainData = collider.terrainData;
        Terrain.RefreshTerrainDataUsers();
        return terrain;
    }

    private void Report(string when)
    {
        Vector3 origin = terrain.transform.position;
        foreach (float x in new float[] { 0.0f, 8.0f, 16.0f, 32.0f })
            Debug.Log(when + " height at " + x.ToString("0.0") + " " +
                      terrain.GetHeightAt(origin + new Vector3(x, 100.0f, 16.0f)).ToString("0.000"));
    }

    private void Update()
    {
        if (terrain == null)
            return;
        ++frame;
        GameObject ball = GameObject.Find("Ball");
        if (frame == 290 && ball != null)
            Debug.Log("ball at " + ball.transform.position.y.ToString("0.0"));
        if (frame != 5)
            return;
        TerrainData data = terrain.terrainData;
        float[,] heights = new float[data.heightmapHeight, data.heightmapWidth];
        for (int z = 0; z < data.heightmapHeight; z++)
            for (int x = 0; x < data.heightmapWidth; x++)
                heights[z, x] = 1.0f;
        data.SetHeights(0, 0, heights);
        Report("raised");
        try
        {
            data.SetHeights(1, 0, heights);
        }
        catch (System.Exception e)
        {
            Debug.Log("one column too many: " + e.Message);
        }
        float[,] back = data.GetHeights(0, 0, 2, 1);
        Debug.Log("read back " + back.GetLength(0) + " x " + back.GetLength(1) + " " + back[0, 1].ToString("0.000"));
    }
}
