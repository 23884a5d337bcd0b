using System;
using ZorvoEngine;

// Reads the mesh that the level's MeshFilter on this game object names.
public class MeshReader : MonoBehaviour
{
    void Start()
    {
        MeshFilter filter = GetComponent<MeshFilter>();
        Mesh mesh = filter != null ? filter.sharedMesh : null;
        if (mesh == null)
        {
            Console.WriteLine("MeshReader no mesh");
            return;
        }
        Bounds bounds = mesh.bounds;
        Console.WriteLine("MeshReader " + mesh.name + " " + mesh.vertexCount + " " + mesh.triangles.Length + " " +
                          mesh.normals.Length + " " + mesh.uv.Length + " " + Math.Round(bounds.extents.x, 3) + " " +
                          Math.Round(bounds.extents.y, 3) + " " + Math.Round(bounds.extents.z, 3) + " " +
                          mesh.boneWeights.Length + " " + mesh.bindposes.Length);
    }
}
