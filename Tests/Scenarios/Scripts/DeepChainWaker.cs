using System;
using ZorvoEngine;

// A chain a hundred thousand levels deep, deeper than any stack frame per
// level allows, is deactivated and reactivated whole, then cloned; the clone
// is walked down to its leaf, and both chains are destroyed.
public class DeepChainWaker : MonoBehaviour
{
    const int kDepth = 100000;

    void Start()
    {
        Transform root;
        Transform leaf = DeepChainBuilder.BuildChain("WakerRoot", kDepth, out root);
        leaf.name = "WakerLeaf";
        leaf.localPosition = new Vector3(1, 0, 0);
        root.gameObject.SetActiveRecursively(false);
        bool inactive = !leaf.gameObject.active;
        root.gameObject.SetActiveRecursively(true);
        Console.WriteLine("DeepChainWaker deactivated " + inactive + " reactivated " + leaf.gameObject.active);

        Transform clone = (Transform)Instantiate(root, new Vector3(0, 2, 0), Quaternion.identity);
        int depth = 1;
        Transform cloneLeaf = clone;
        while (cloneLeaf.childCount == 1)
        {
            cloneLeaf = cloneLeaf.GetChild(0);
            ++depth;
        }
        Vector3 at = cloneLeaf.position;
        Console.WriteLine("DeepChainWaker clone " + clone.name + " depth " + depth + " leaf " + cloneLeaf.name + " at " +
                          at.x.ToString("F2") + " " + at.y.ToString("F2") + " active " + cloneLeaf.gameObject.active);
        DestroyImmediate(clone.gameObject);
        DestroyImmediate(root.gameObject);
        Console.WriteLine("DeepChainWaker destroyed " + (GameObject.Find("WakerLeaf") == null));
        Application.Quit();
    }
}
