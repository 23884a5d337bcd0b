using System;
using ZorvoEngine;

// Edits the scene's terrain trees through the scripting interface and
// reports what the terrain data holds after each step.
public class TreeEditor : MonoBehaviour
{
    private static string Format(Color c)
    {
        return c.r.ToString("0.000") + " " + c.g.ToString("0.000") + " " + c.b.ToString("0.000") + " " + c.a.ToString("0.000");
    }

    private static TreeInstance At(float x, float z, int prototype)
    {
        TreeInstance tree = new TreeInstance();
        tree.position = new Vector3(x, 0.0f, z);
        tree.widthScale = 1.0f;
        tree.heightScale = 1.0f;
        tree.color = Color.white;
        tree.lightmapColor = Color.white;
        tree.prototypeIndex = prototype;
        return tree;
    }

    private static void Expect(string what, Action action)
    {
        try
        {
            action();
            Debug.Log(what + " raises nothing");
        }
        catch (Exception e)
        {
            Debug.Log(what + " raises " + e.GetType().Name + " '" + e.Message + "'");
        }
    }

    private void Start()
    {
        Terrain terrain = (Terrain)GameObject.Find("Terrain").GetComponent(typeof(Terrain));
        TerrainData data = terrain.terrainData;
        Debug.Log("has trees " + data.HasTreeInstances() + " " + data.treeInstances.Length);

        TreeInstance tinted = new TreeInstance();
        tinted.color = new Color(1.2f, -0.5f, 0.5f, 1.0f);
        Debug.Log("tint " + Format(tinted.color));

        data.treeInstances = new TreeInstance[] { At(0.5f, 0.5f, 5), At(0.55f, 0.5f, -3), At(-1.0f, 0.9f, 0) };
        TreeInstance[] trees = data.treeInstances;
        Debug.Log("replaced " + trees.Length + " indices " + trees[0].prototypeIndex + " " + trees[1].prototypeIndex +
                  " clamped x " + trees[2].position.x.ToString("0.00"));
        Debug.Log("removed near the middle " + data.RemoveTrees(new Vector2(0.5f, 0.5f), 0.1f, -1) + " left " +
                  data.treeInstances.Length + " none more " + data.RemoveTrees(new Vector2(0.5f, 0.5f), 0.1f, -1));

        float[,] heights = new float[data.heightmapHeight, data.heightmapWidth];
        for (int z = 0; z < data.heightmapHeight; z++)
            for (int x = 0; x < data.heightmapWidth; x++)
                heights[z, x] = 0.5f;
        data.SetHeights(0, 0, heights);
        Debug.Log("tree on the raised ground " + data.treeInstances[0].position.y.ToString("0.00"));

        TreePrototype[] prototypes = data.treePrototypes;
        Debug.Log("prototype " + prototypes[0].prefab.name + " bends " + prototypes[0].bendFactor.ToString("0.00"));
        TreePrototype bent = new TreePrototype();
        bent.prefab = prototypes[0].prefab;
        bent.bendFactor = 0.5f;
        data.treePrototypes = new TreePrototype[] { bent, new TreePrototype() };
        Debug.Log("prototypes " + data.treePrototypes.Length + " bends " + data.treePrototypes[0].bendFactor.ToString("0.00") +
                  " second prefab null " + (data.treePrototypes[1].prefab == null));
        Expect("null prototypes", () => data.treePrototypes = null);
        Expect("a null prototype", () => data.treePrototypes = new TreePrototype[] { null });
        Expect("null instances", () => data.treeInstances = null);
        data.RemoveTreePrototype(0);
        data.RefreshPrototypes();
        data.RecalculateTreePositions();
        Debug.Log("still " + data.treePrototypes.Length + " prototypes and " + data.treeInstances.Length + " trees");

        TreeRenderer renderer = new TreeRenderer(data, terrain.transform.position, -1);
        renderer.lightmapIndex = 3;
        Debug.Log("renderer lightmap " + renderer.lightmapIndex);
        renderer.Render(Camera.main, new Light[0], 50.0f, 5000.0f, 5.0f, 50, 0);
        renderer.InvalidateImposters();
        renderer.ReloadTrees();
        renderer.RemoveTrees(new Vector3(0, 0, 0), 1.0f, -1);
        Expect("rendering for no camera", () => renderer.Render(null, null, 50.0f, 5000.0f, 5.0f, 50, 0));
        Expect("shadow casters of no light", () => renderer.RenderShadowCasters(null, Camera.main, 50.0f, 50, 0));
        renderer.Cleanup();
        Expect("a second clean-up", () => renderer.Cleanup());
        Expect("a renderer of no data", () => new TreeRenderer(null, Vector3.zero, -1));
    }
}
