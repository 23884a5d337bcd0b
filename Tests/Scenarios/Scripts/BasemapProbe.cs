using ZorvoEngine;

// Gives the scene's terrain its collider's data, reports its base-map settings and clears the base map's dirty mark
// before the first frame, so the terrain draws the base map the level load left.
public class BasemapProbe : MonoBehaviour
{
    private void Start()
    {
        Terrain terrain = TerrainProbe.TakeColliderData();
        if (terrain == null)
            return;
        TerrainData data = terrain.terrainData;
        data.SetBasemapDirty(false);
        Debug.Log("base map " + data.baseMapResolution + " layers " + data.alphamapLayers + " distance " +
                  terrain.basemapDistance.ToString("0.0"));
    }
}
