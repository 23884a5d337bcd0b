using ZorvoEngine;

// Reports the scene terrain's detail data, checks its prototypes and layers
// through the script API, and clears the grass layer at frame 6.
public class TerrainDetailProbe : MonoBehaviour
{
    private Terrain terrain;
    private int frame;

    private void Start()
    {
        terrain = Terrain.lastEnabledTerrain;
        if (terrain == null)
        {
            Debug.Log("no enabled terrain");
            return;
        }
        TerrainData data = terrain.terrainData;
        DetailPrototype[] prototypes = data.detailPrototypes;
        Debug.Log("details " + data.detailWidth + " x " + data.detailHeight + " per patch " + data.detailResolutionPerPatch +
                  " prototypes " + prototypes.Length + " modes " + prototypes[0].renderMode + " " + prototypes[1].renderMode +
                  " mesh " + prototypes[1].usePrototypeMesh + " width " + prototypes[0].maxWidth.ToString("0.0"));
        int[] layers = data.GetSupportedLayers(0, 0, data.detailWidth, data.detailHeight);
        Debug.Log("supported layers " + layers.Length + " first " + layers[0] + " last " + layers[layers.Length - 1]);
        int[,] grass = data.GetDetailLayer(14, 3, 4, 2, 0);
        Debug.Log("grass counts " + grass[0, 0] + " " + grass[0, 1] + " " + grass[0, 2] + " " + grass[1, 3]);
        Debug.Log("waving strength " + data.wavingGrassStrength.ToString("0.0") + " tint " + data.wavingGrassTint.r.ToString("0.0"));
        DetailPrototype made = new DetailPrototype();
        Debug.Log("new prototype spread " + made.noiseSpread.ToString("0.0") + " mode " + made.renderMode);
        RoundTrip(made);
    }

    // A prototype written to a script's own terrain data and read back keeps its values.
    private void RoundTrip(DetailPrototype made)
    {
        made.minWidth = 0.25f;
        made.maxHeight = 3.5f;
        made.bendFactor = 0.75f;
        made.dryColor = new Color(0.5f, 0.25f, 0.0f, 1.0f);
        made.renderMode = DetailRenderMode.Vertexlit;
        TerrainData own = new TerrainData();
        own.detailPrototypes = new DetailPrototype[] { made };
        DetailPrototype back = own.detailPrototypes[0];
        Debug.Log("read back " + back.minWidth.ToString("0.00") + " " + back.maxWidth.ToString("0.0") + " " +
                  back.maxHeight.ToString("0.0") + " " + back.noiseSpread.ToString("0.0") + " " +
                  back.bendFactor.ToString("0.00") + " " + back.dryColor.g.ToString("0.00") + " " + back.renderMode +
                  " " + back.usePrototypeMesh + " " + (back.prototype == null) + " " + (back.prototypeTexture == null));
        try
        {
            own.detailPrototypes = new DetailPrototype[] { made, null };
        }
        catch (System.NullReferenceException e)
        {
            Debug.Log("null prototype: " + e.Message + ", still " + own.detailPrototypes.Length);
        }
        own.SetDetailResolution(64, 16);
        Debug.Log("own details " + own.detailResolution + " per patch " + own.detailResolutionPerPatch);
        own.RemoveDetailPrototype(0);
    }

    private void Update()
    {
        if (terrain == null)
            return;
        ++frame;
        if (frame != 6)
            return;
        TerrainData data = terrain.terrainData;
        data.SetDetailLayer(0, 0, 0, new int[data.detailHeight, data.detailWidth]);
        Debug.Log("cleared grass, supported layers now " + data.GetSupportedLayers(0, 0, data.detailWidth, data.detailHeight).Length);
        int[,] over = new int[2, 2];
        over[0, 0] = 300;
        data.SetDetailLayer(0, 0, 1, over);
        Debug.Log("stored " + data.GetDetailLayer(0, 0, 1, 1, 1)[0, 0]);
        data.SetDetailLayer(0, 0, -1, over);
    }
}
