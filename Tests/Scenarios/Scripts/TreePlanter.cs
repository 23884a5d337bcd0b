using ZorvoEngine;

// Adds a tree at its 5th update, removes it at its 8th and adds it again at
// its 11th, reporting the frame of each; before the last two, a height edit
// of the terrain's corner leaves the terrain a full tree reload to do.
public class TreePlanter : MonoBehaviour
{
    private Terrain terrain;
    private int updates;

    private void Start()
    {
        terrain = (Terrain)GameObject.Find("Terrain").GetComponent(typeof(Terrain));
    }

    private void Update()
    {
        ++updates;
        if (updates == 8 || updates == 11)
            terrain.terrainData.SetHeights(0, 0, new float[1, 1]);
        if (updates == 5 || updates == 11)
        {
            terrain.AddTree(TerrainTreeProbe.AddedTree(0.0f));
            Debug.Log("planted at frame " + Time.frameCount + " trees " + terrain.terrainData.treeInstances.Length);
        }
        else if (updates == 8)
        {
            terrain.RemoveTrees(new Vector2(0.45f, 0.2f), 0.01f, -1);
            Debug.Log("cleared at frame " + Time.frameCount + " trees " + terrain.terrainData.treeInstances.Length);
        }
    }
}
