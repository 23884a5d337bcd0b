using System;
using ZorvoEngine;

// Parents each new object under the one made before it, a chain far deeper
// than any stack frame per level allows, then moves and turns the root and
// reads where the leaf has gone.
public class DeepChainBuilder : MonoBehaviour
{
    const int kDepth = 60000;

    // A root of that name and links below it, each under the one made before,
    // depth objects in all; returns the last link.
    public static Transform BuildChain(string rootName, int depth, out Transform root)
    {
        root = new GameObject(rootName).transform;
        Transform leaf = root;
        for (int i = 1; i < depth; ++i)
        {
            Transform link = new GameObject("Link").transform;
            link.parent = leaf;
            leaf = link;
        }
        return leaf;
    }

    void Start()
    {
        Transform root;
        Transform leaf = BuildChain("ChainRoot", kDepth, out root);
        leaf.localPosition = new Vector3(1, 0, 0);
        root.position = new Vector3(3, 4, 5);
        root.rotation = Quaternion.AngleAxis(90, Vector3.up);
        Vector3 reached = leaf.position;
        Console.WriteLine("DeepChainBuilder leaf at " + reached.x.ToString("F2") + " " + reached.y.ToString("F2") + " " +
                          reached.z.ToString("F2") + " below " + CountAncestors(leaf) + " ancestors");
        Application.Quit();
    }

    static int CountAncestors(Transform transform)
    {
        int count = 0;
        for (Transform parent = transform.parent; parent != null; parent = parent.parent)
            ++count;
        return count;
    }
}
