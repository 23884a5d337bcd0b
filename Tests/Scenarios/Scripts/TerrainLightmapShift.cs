using System.Collections;
using ZorvoEngine;

// Adds the second level, whose lightmap goes after this level's two, and reports the
// lightmap index its terrain ends with.
public class TerrainLightmapShift : MonoBehaviour
{
    IEnumerator Start()
    {
        DontDestroyOnLoad(gameObject);
        Debug.Log("lightmaps before " + LightmapSettings.lightmaps.Length);
        Application.LoadLevelAdditive("Added");
        yield return null;
        Terrain terrain = Terrain.lastEnabledTerrain;
        Debug.Log("lightmaps after " + LightmapSettings.lightmaps.Length + ", added terrain lightmap index " +
                  (terrain != null ? terrain.lightmapIndex.ToString() : "none"));
    }
}
