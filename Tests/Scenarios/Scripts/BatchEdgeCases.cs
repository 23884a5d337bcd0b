using System;
using ZorvoEngine;

// Static batching at its edges: a renderer with more materials than its mesh
// has submeshes, a mirrored object, and meshes that pass the vertex limit of a batch.
public class BatchEdgeCases : MonoBehaviour
{
    static GameObject Cube(string name, Vector3 scale)
    {
        GameObject cube = GameObject.CreatePrimitive(PrimitiveType.Cube);
        cube.name = name;
        cube.transform.localScale = scale;
        return cube;
    }

    static bool Matches(int[] merged, int[] source, bool reversed)
    {
        int offset = int.MaxValue;
        foreach (int index in merged)
            offset = Math.Min(offset, index);
        if (merged.Length != source.Length)
            return false;
        for (int i = 0; i < source.Length; ++i)
            if (merged[i] != source[reversed ? source.Length - 1 - i : i] + offset)
                return false;
        return true;
    }

    static GameObject Heavy(string name, int vertexCount)
    {
        Mesh mesh = new Mesh();
        mesh.vertices = new Vector3[vertexCount];
        mesh.triangles = new int[] { 0, 1, 2 };
        GameObject holder = new GameObject(name, typeof(MeshFilter));
        holder.AddComponent("MeshRenderer");
        holder.GetComponent<MeshFilter>().sharedMesh = mesh;
        holder.renderer.sharedMaterial = new Material("Shader \"Scenario/Plain\" { SubShader { Pass { Color (1, 1, 1, 1) } } }");
        return holder;
    }

    void Start()
    {
        GameObject plain = Cube("Plain", Vector3.one);
        GameObject mirrored = Cube("Mirrored", new Vector3(-1f, 1f, 1f));
        Material shared = plain.renderer.sharedMaterial;
        plain.renderer.sharedMaterials = new Material[] { shared, shared, shared };
        mirrored.renderer.sharedMaterial = shared;
        int[] source = plain.GetComponent<MeshFilter>().sharedMesh.GetTriangles(0);
        StaticBatchingUtility.Combine(new GameObject[] { plain, mirrored }, null);
        Mesh merged = plain.GetComponent<MeshFilter>().sharedMesh;
        int straight = 0, turned = 0;
        for (int k = 0; k < merged.subMeshCount; ++k)
        {
            straight += Matches(merged.GetTriangles(k), source, false) ? 1 : 0;
            turned += Matches(merged.GetTriangles(k), source, true) ? 1 : 0;
        }
        Console.WriteLine("BatchEdgeCases materials " + plain.renderer.sharedMaterials.Length + " submeshes " +
                          merged.subMeshCount + " straight " + straight + " turned " + turned);

        GameObject[] heavy = { Heavy("Heavy0", 30000), Heavy("Heavy1", 30000), Heavy("Heavy2", 30000) };
        StaticBatchingUtility.Combine(heavy, null);
        int batched = 0;
        foreach (GameObject holder in heavy)
            batched += holder.renderer.staticBatchIndex != 0 ? 1 : 0;
        Console.WriteLine("BatchEdgeCases heavy batched " + batched + " together " +
                          (heavy[0].GetComponent<MeshFilter>().sharedMesh == heavy[1].GetComponent<MeshFilter>().sharedMesh ||
                           heavy[1].GetComponent<MeshFilter>().sharedMesh == heavy[2].GetComponent<MeshFilter>().sharedMesh ||
                           heavy[0].GetComponent<MeshFilter>().sharedMesh == heavy[2].GetComponent<MeshFilter>().sharedMesh));
    }
}
