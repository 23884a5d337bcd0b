using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // Merges the meshes of objects that do not move, so that objects sharing a
    // material draw from one vertex and index buffer. The engine does the merge.
    public sealed class StaticBatchingUtility
    {
        // A new mesh of that name holding every instance's vertices, in array order.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern Mesh InternalCombineVertices(MeshSubsetCombineUtility.MeshInstance[] meshes,
                                                            string meshName);

        // One submesh of the combined mesh per record, in record order.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void InternalCombineIndices(MeshSubsetCombineUtility.SubMeshInstance[] submeshes,
                                                           bool generateStrips, ref Mesh combinedMesh);
    }
}
