using ZorvoEngine;

// Names the scene's terrain's detail prototypes' textures.
public class DetailPrototypeLister : MonoBehaviour
{
    private void Start()
    {
        Terrain terrain = (Terrain)GameObject.Find("Terrain").GetComponent(typeof(Terrain));
        string names = "";
        foreach (DetailPrototype prototype in terrain.terrainData.detailPrototypes)
            names += " " + prototype.prototypeTexture.name;
        Debug.Log("detail textures" + names);
    }
}
