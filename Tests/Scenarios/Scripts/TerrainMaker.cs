using ZorvoEngine;

// Makes terrain data and a terrain object for it from a script, gives the
// data two splat layers and their weights, then reports the terrain that is
// enabled, its heights, its layers and what a ray meets.
public class TerrainMaker : MonoBehaviour
{
    private int frame;

    private void Start()
    {
        TerrainData data = new TerrainData();
        Debug.Log("new data " + data.heightmapWidth + " x " + data.heightmapHeight + " steepness " +
                  data.GetSteepness(0.5f, 0.5f).ToString("0.0") + " adjusted 300 to " + data.GetAdjustedSize(300));
        data.heightmapResolution = 65;
        data.size = new Vector3(64.0f, 10.0f, 64.0f);
        // Sizes that are not numbers or endless are refused and the size stays.
        foreach (float wrong in new float[] { float.NaN, float.PositiveInfinity })
        {
            data.size = new Vector3(wrong, 10.0f, 64.0f);
            Debug.Log("size refused " + data.size.x.ToString("0.0") + " " + data.heightmapScale.x.ToString("0.0"));
        }
        float[,] heights = new float[65, 65];
        for (int z = 0; z < 65; z++)
            for (int x = 0; x < 65; x++)
                heights[z, x] = 0.25f;
        data.SetHeights(0, 0, heights);
        GameObject made = Terrain.CreateTerrainObject(data);
        Terrain terrain = (Terrain)made.GetComponent(typeof(Terrain));
        Debug.Log("made " + made.name + " enabled one " + (Terrain.lastEnabledTerrain == terrain) +
                  " user " + data.HasUser(made) + " height " + terrain.GetHeightAt(new Vector3(10.0f, 0.0f, 20.0f)).ToString("0.000") +
                  " scale " + data.heightmapScale.x.ToString("0.0"));
        SplatPrototype layer = new SplatPrototype();
        layer.tileSize = new Vector2(8.0f, 4.0f);
        data.splatPrototypes = new SplatPrototype[] { layer, new SplatPrototype() };
        data.alphamapResolution = 10;
        SplatPrototype[] back = data.splatPrototypes;
        float[,,] weights = data.GetAlphamaps(0, 0, 2, 1);
        Debug.Log("splats " + data.alphamapLayers + " tile " + back[0].tileSize.x.ToString("0") + "," + back[0].tileSize.y.ToString("0") +
                  " default " + back[1].tileSize.x.ToString("0") + " maps " + data.alphamapTextures.Length + " " +
                  data.GetAlphamapTexture(0).name + " resolution " + data.alphamapResolution + " " + data.alphamapWidth +
                  " weights " + weights.GetLength(0) + "x" + weights.GetLength(1) + "x" + weights.GetLength(2) + " " +
                  weights[0, 1, 0].ToString("0.0") + " " + weights[0, 1, 1].ToString("0.0"));
        float[,,] swapped = new float[1, 1, 2];
        swapped[0, 0, 1] = 1.0f;
        data.SetAlphamaps(15, 15, swapped);
        Debug.Log("written " + data.GetAlphamaps(15, 15, 1, 1)[0, 0, 1].ToString("0.0") + " " +
                  data.GetAlphamaps(15, 15, 1, 1)[0, 0, 0].ToString("0.0"));
        try
        {
            data.splatPrototypes = null;
        }
        catch (System.NullReferenceException e)
        {
            Debug.Log("null layers: " + e.Message + " still " + data.alphamapLayers);
        }
        // The delayed form has no checks of its own: the engine refuses the block past the edge.
        data.SetHeightsDelayLOD(60, 60, new float[10, 10]);
        Debug.Log("after the refused block " + data.GetHeight(64, 64).ToString("0.000") + " delayed " + data.ComputeDelayedLod().Length);
        try
        {
            data.GetHeights(-1, 0, 1, 1);
        }
        catch (System.Exception e)
        {
            Debug.Log("out of bounds: " + e.Message);
        }
    }

    private void Update()
    {
        if (++frame != 3)
            return;
        RaycastHit hit;
        if (Physics.Raycast(new Vector3(30.0f, 50.0f, 30.0f), new Vector3(0.0f, -1.0f, 0.0f), out hit))
            Debug.Log("ray meets " + hit.collider.name + " at " + hit.point.y.ToString("0.00"));
        else
            Debug.Log("ray meets nothing");
    }
}
