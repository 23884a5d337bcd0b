using System;
using ZorvoEngine;

// The renderer base class from a script: visibility messages when switched
// off, material copies, subset indices, lightmap indices and bounds.
public class RendererEdgeCases : MonoBehaviour
{
    GameObject m_Seen;
    GameObject m_Unseen;

    void Start()
    {
        GameObject eye = new GameObject("Eye", typeof(Camera));
        eye.transform.position = new Vector3(0f, 0f, -5f);
        m_Seen = GameObject.CreatePrimitive(PrimitiveType.Cube);
        m_Seen.name = "Seen";
        m_Seen.AddComponent<EdgeWitness>();
        m_Unseen = GameObject.CreatePrimitive(PrimitiveType.Cube);
        m_Unseen.name = "Unseen";
        m_Unseen.transform.position = new Vector3(0f, 0f, -50f);
        m_Unseen.AddComponent<EdgeWitness>();

        Renderer three = GameObject.CreatePrimitive(PrimitiveType.Cube).renderer;
        Material first = three.sharedMaterial;
        three.sharedMaterials = new Material[] { first, first, first };
        Material other = new Material(first);
        three.material = other;
        Console.WriteLine("RendererEdgeCases three " + three.sharedMaterials.Length + " " + (three.sharedMaterials[0] == other) +
                          " " + (three.sharedMaterials[1] == first));
        GameObject bare = new GameObject("Bare", typeof(MeshFilter));
        Renderer none = (Renderer)bare.AddComponent("MeshRenderer");
        none.material = other;
        Console.WriteLine("RendererEdgeCases none " + none.sharedMaterials.Length);

        Renderer copied = GameObject.CreatePrimitive(PrimitiveType.Cube).renderer;
        Material copy = copied.material;
        Console.WriteLine("RendererEdgeCases copy " + (copy == copied.material) + " " + (copied.sharedMaterial == copy) + " " +
                          copy.name);

        Renderer subsets = GameObject.CreatePrimitive(PrimitiveType.Cube).renderer;
        subsets.transform.position = new Vector3(3f, 0f, 0f);
        subsets.SetSubsetIndex(2, 5);
        Console.WriteLine("RendererEdgeCases subsets " + subsets.sharedMaterials.Length + " " + (subsets.sharedMaterials[1] == null) +
                          " identity " + (subsets.localToWorldMatrix == Matrix4x4.identity));

        Renderer mapped = GameObject.CreatePrimitive(PrimitiveType.Cube).renderer;
        mapped.lightmapIndex = -1;
        string read = "" + mapped.lightmapIndex;
        mapped.lightmapIndex = 254;
        read += " " + mapped.lightmapIndex;
        mapped.lightmapIndex = 300;
        read += " " + mapped.lightmapIndex;
        Console.WriteLine("RendererEdgeCases lightmap " + read);
    }

    void Update()
    {
        if (Time.frameCount != 3)
            return;
        Console.WriteLine("RendererEdgeCases before " + m_Seen.renderer.isVisible + " " + m_Unseen.renderer.isVisible);
        m_Seen.renderer.enabled = false;
        m_Unseen.renderer.enabled = false;
        Console.WriteLine("RendererEdgeCases after " + m_Seen.renderer.isVisible);
        m_Seen.renderer.enabled = true;
        m_Seen.renderer.enabled = false;
        Console.WriteLine("RendererEdgeCases switched twice");
    }
}

public class EdgeWitness : MonoBehaviour
{
    void OnBecameInvisible()
    {
        Console.WriteLine("RendererEdgeCases invisible " + name);
    }
}
