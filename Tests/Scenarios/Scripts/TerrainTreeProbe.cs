using ZorvoEngine;

// Gives the scene's terrain its collider's data, reports its trees and what
// a ray straight down onto the first tree meets, and adds a tree at frame 5.
public class TerrainTreeProbe : MonoBehaviour
{
    private Terrain terrain;
    private int frame;

    private void Start()
    {
        terrain = (Terrain)GameObject.Find("Terrain").GetComponent(typeof(Terrain));
        TerrainData data = terrain.terrainData;
        TreePrototype[] prototypes = data.treePrototypes;
        TreeInstance[] trees = data.treeInstances;
        Debug.Log("trees " + trees.Length + " prototypes " + prototypes.Length + " prefab " + prototypes[0].prefab.name +
                  " first at " + trees[0].position.x.ToString("0.00") + " " + trees[0].position.z.ToString("0.00") +
                  " scale " + trees[0].widthScale.ToString("0.0") + " " + trees[0].heightScale.ToString("0.0"));
        Vector3 size = data.size;
        Vector3 top = terrain.transform.position + new Vector3(trees[1].position.x * size.x, 30.0f, trees[1].position.z * size.z);
        RaycastHit hit;
        if (Physics.Raycast(top, new Vector3(0, -1, 0), out hit, 100.0f))
            Debug.Log("ray down onto the far tree meets " + hit.collider.name + " at " + hit.point.y.ToString("0.0"));
        else
            Debug.Log("ray down onto the far tree meets nothing");
    }

    // The tree the scenarios add, 3 wide and 8 high, left of the near one, at that height.
    public static TreeInstance AddedTree(float height)
    {
        TreeInstance added = new TreeInstance();
        added.position = new Vector3(0.45f, height, 0.2f);
        added.widthScale = 3.0f;
        added.heightScale = 4.0f;
        added.color = Color.white;
        added.lightmapColor = Color.white;
        added.prototypeIndex = 0;
        return added;
    }

    private void Update()
    {
        if (terrain == null || ++frame != 5)
            return;
        // Given 0.9 up: adding it puts it on the ground.
        terrain.AddTree(AddedTree(0.9f));
        TreeInstance[] trees = terrain.terrainData.treeInstances;
        Debug.Log("added tree " + trees.Length + " on the ground " + trees[trees.Length - 1].position.y.ToString("0.00"));
    }
}
