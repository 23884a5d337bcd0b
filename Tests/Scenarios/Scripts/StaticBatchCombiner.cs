using System;
using System.Reflection;
using ZorvoEngine;

// Runs the steps of static batching that the batch builder calls, the engine's
// and their managed form, on two copies of a quad: the second one moved,
// lightmapped into a quarter and mirrored. They are internal to the engine's
// assembly, so they are reached through reflection.
public class StaticBatchCombiner : MonoBehaviour
{
    const BindingFlags kStatic = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Static;

    void Start()
    {
        Type utility = typeof(Mesh).Assembly.GetType("ZorvoEngine.MeshSubsetCombineUtility");
        Type meshInstance = utility.GetNestedType("MeshInstance");
        Type subMeshInstance = utility.GetNestedType("SubMeshInstance");

        Mesh quad = new Mesh();
        quad.vertices = new Vector3[] { new Vector3(0, 0, 0), new Vector3(1, 0, 0), new Vector3(1, 1, 0), new Vector3(0, 1, 0) };
        quad.uv = new Vector2[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(1, 1), new Vector2(0, 1) };
        quad.triangles = new int[] { 0, 1, 2, 0, 2, 3 };

        Array meshes = Array.CreateInstance(meshInstance, 2);
        meshes.SetValue(MeshRecord(meshInstance, quad, Matrix4x4.identity, new Vector4(1, 1, 0, 0)), 0);
        meshes.SetValue(MeshRecord(meshInstance, quad, Matrix4x4.TRS(new Vector3(10, 0, 0), Quaternion.identity, Vector3.one),
                                   new Vector4(0.5f, 0.5f, 0.25f, 0)), 1);
        Array submeshes = Array.CreateInstance(subMeshInstance, 2);
        submeshes.SetValue(SubMeshRecord(subMeshInstance, quad, 0, false), 0);
        submeshes.SetValue(SubMeshRecord(subMeshInstance, quad, 4, true), 1);

        Mesh engine = (Mesh)typeof(StaticBatchingUtility).GetMethod("InternalCombineVertices", kStatic)
                          .Invoke(null, new object[] { meshes, "Batch" });
        typeof(StaticBatchingUtility).GetMethod("InternalCombineIndices", kStatic)
            .Invoke(null, new object[] { submeshes, false, engine });
        Print("engine", engine);

        Mesh managed = (Mesh)utility.GetMethod("CombineVertices", kStatic).Invoke(null, new object[] { meshes, "Batch" });
        utility.GetMethod("CombineIndices", kStatic).Invoke(null, new object[] { submeshes, false, managed });
        Print("managed", managed);

        Mesh empty = (Mesh)typeof(StaticBatchingUtility).GetMethod("InternalCombineVertices", kStatic)
                         .Invoke(null, new object[] { Array.CreateInstance(meshInstance, 0), "Empty" });
        Console.WriteLine("StaticBatch empty " + (empty != null) + " " + empty.vertexCount);
    }

    static void Print(string kind, Mesh mesh)
    {
        Console.WriteLine("StaticBatch " + kind + " " + mesh.name + " " + mesh.vertexCount + " " + mesh.vertices[5].x +
                          " " + mesh.uv2[6].x + " " + mesh.uv2[6].y + " " + mesh.subMeshCount + " " +
                          string.Join(",", Array.ConvertAll(mesh.GetTriangles(1), i => i.ToString())));
    }

    static object MeshRecord(Type type, Mesh mesh, Matrix4x4 transform, Vector4 tiling)
    {
        object record = Activator.CreateInstance(type);
        type.GetField("mesh").SetValue(record, mesh);
        type.GetField("transform").SetValue(record, transform);
        type.GetField("lightmapTilingOffset").SetValue(record, tiling);
        return record;
    }

    static object SubMeshRecord(Type type, Mesh mesh, int vertexOffset, bool mirrored)
    {
        object record = Activator.CreateInstance(type);
        type.GetField("mesh").SetValue(record, mesh);
        type.GetField("vertexOffset").SetValue(record, vertexOffset);
        type.GetField("subMeshIndex").SetValue(record, 0);
        type.GetField("mirrored").SetValue(record, mirrored);
        return record;
    }
}
