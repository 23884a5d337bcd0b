using System;
using ZorvoEngine;

// Reads the mesh that the level's MeshFilter on this game object names, then
// the filter's own copy of it.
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

        // The filter's own copy: made once, named after the shared mesh, and shown from then on.
        Mesh own = filter.mesh;
        Console.WriteLine("MeshReader own " + own.name + " " + (own != mesh) + " " + (filter.mesh == own) + " " +
                          (filter.sharedMesh == own) + " " + own.vertexCount);
    }
}
