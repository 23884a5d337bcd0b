using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // Merges the meshes of objects that do not move, so that objects sharing a
    // material draw from one vertex and index buffer. The engine does the merge.
    public sealed class StaticBatchingUtility
    {
        // Every game object of the scene under the root; every one when the root is null.
        public static void Combine(GameObject staticBatchRoot)
        {
            Object[] all = Object.FindObjectsOfType(typeof(GameObject));
            List<GameObject> kept = new List<GameObject>();
            foreach (Object candidate in all)
            {
                GameObject gameObject = (GameObject)candidate;
                if (staticBatchRoot == null || gameObject.transform.IsChildOf(staticBatchRoot.transform))
                    kept.Add(gameObject);
            }
            StaticBatchBuilder.CombineObjects(kept.ToArray(), staticBatchRoot, true);
        }

        // Sorts the given array in place.
        public static void Combine(GameObject[] gos, GameObject staticBatchRoot)
        {
            StaticBatchBuilder.CombineObjects(gos, staticBatchRoot, true);
        }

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
