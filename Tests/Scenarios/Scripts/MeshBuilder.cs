using System;
using ZorvoEngine;

// Builds a quad from code, recalculates its normals and bounds, hands it to a
// new MeshFilter and prints what reads back.
public class MeshBuilder : MonoBehaviour
{
    void Start()
    {
        Mesh mesh = new Mesh();
        mesh.vertices = new Vector3[] {
            new Vector3(0, 0, 0), new Vector3(2, 0, 0), new Vector3(2, 4, 0), new Vector3(0, 4, -2)
        };
        mesh.triangles = new int[] { 0, 2, 1, 0, 3, 2 };
        mesh.RecalculateNormals();
        mesh.RecalculateBounds();
        MeshFilter filter = gameObject.AddComponent<MeshFilter>();
        filter.sharedMesh = mesh;

        Mesh back = filter.sharedMesh;
        Console.WriteLine("MeshBuilder same mesh " + (back == mesh));
        Console.WriteLine("MeshBuilder counts " + back.vertexCount + " " + back.triangles.Length + " " +
                          back.normals.Length + " " + back.subMeshCount);
        Bounds bounds = back.bounds;
        Console.WriteLine("MeshBuilder bounds " + bounds.center.x + " " + bounds.center.y + " " + bounds.center.z +
                          " " + bounds.extents.x + " " + bounds.extents.y + " " + bounds.extents.z);
        Vector3 n = back.normals[1];
        Console.WriteLine("MeshBuilder normal1 " + Math.Round(n.x, 3) + " " + Math.Round(n.y, 3) + " " +
                          Math.Round(n.z, 3));

        CombineInstance[] parts = new CombineInstance[2];
        parts[0].mesh = mesh;
        parts[0].transform = Matrix4x4.identity;
        parts[1].mesh = mesh;
        parts[1].transform = Matrix4x4.TRS(new Vector3(10, 0, 0), Quaternion.identity, new Vector3(1, 1, 1));
        Mesh combined = new Mesh();
        combined.CombineMeshes(parts);
        Console.WriteLine("MeshBuilder combined " + combined.vertexCount + " " + combined.triangles.Length + " " +
                          combined.subMeshCount + " " + combined.bounds.center.x + " " + combined.triangles[7]);

        BoneWeight weight = new BoneWeight();
        weight.weight0 = 1;
        weight.boneIndex0 = 3;
        mesh.boneWeights = new BoneWeight[] { weight, weight, weight, weight };
        Console.WriteLine("MeshBuilder skin " + mesh.boneWeights.Length + " " + mesh.boneWeights[2].boneIndex0 + " " +
                          (mesh.boneWeights[1] == weight));
        mesh.boneWeights = new BoneWeight[] { weight };

        mesh.vertices = new Vector3[] { new Vector3(0, 0, 0) };
        Console.WriteLine("MeshBuilder after shrink " + mesh.vertexCount);

        // A position that is not a number or endless is refused: the bounds stay those of the vertices before.
        float[] bad = { float.NaN, float.PositiveInfinity, float.NegativeInfinity };
        for (int i = 0; i < bad.Length; ++i)
        {
            mesh.vertices = new Vector3[] { Vector3.zero, new Vector3(0, bad[i], 0), Vector3.zero, Vector3.zero, Vector3.zero };
            Console.WriteLine("MeshBuilder refused " + i + " " + mesh.vertexCount + " " + mesh.bounds.center.y + " " +
                              mesh.bounds.extents.y);
        }

        // Too many vertices are refused before the mesh is looked at: a destroyed one logs instead of raising.
        Mesh gone = new Mesh();
        DestroyImmediate(gone);
        gone.vertices = new Vector3[65536];
        Console.WriteLine("MeshBuilder too many for a destroyed mesh logged");
    }
}
