using System;
using System.Collections.Generic;

namespace ZorvoEngine
{
    // Groups objects that share a material into combined meshes of at most
    // kMaxBatchVertices vertices and points each object at its batch.
    internal static class StaticBatchBuilder
    {
        const int kMaxBatchVertices = 64000;

        public static void CombineObjects(GameObject[] objects, GameObject staticBatchRoot, bool allowStrips)
        {
            Matrix4x4 rootMatrix = Matrix4x4.identity;
            Transform rootTransform = null;
            if (staticBatchRoot != null)
            {
                rootTransform = staticBatchRoot.transform;
                rootMatrix = rootTransform.worldToLocalMatrix;
            }

            int batchIndex = 0;
            int batchVertices = 0;
            List<MeshSubsetCombineUtility.MeshInstance> meshes = new List<MeshSubsetCombineUtility.MeshInstance>();
            List<MeshSubsetCombineUtility.SubMeshInstance> submeshes = new List<MeshSubsetCombineUtility.SubMeshInstance>();

            Array.Sort(objects, new BatchOrderComparer());
            foreach (GameObject gameObject in objects)
            {
                // A hole in the caller's array, or an object destroyed since, is nothing to batch.
                if (gameObject == null)
                    continue;
                MeshFilter filter = gameObject.GetComponent(typeof(MeshFilter)) as MeshFilter;
                if (filter == null)
                    continue;
                Mesh mesh = filter.sharedMesh;
                Renderer renderer = filter.renderer;
                if (mesh == null || renderer == null || !renderer.enabled || renderer.staticBatchIndex != 0)
                    continue;

                int vertexCount = mesh.vertexCount;
                if (batchVertices + vertexCount > kMaxBatchVertices)
                {
                    BuildBatch(meshes, submeshes, rootTransform, batchIndex, allowStrips);
                    ++batchIndex;
                    meshes.Clear();
                    submeshes.Clear();
                    batchVertices = 0;
                }

                MeshSubsetCombineUtility.MeshInstance instance = new MeshSubsetCombineUtility.MeshInstance();
                instance.mesh = mesh;
                instance.renderer = renderer;
                instance.transform = rootMatrix * gameObject.transform.localToWorldMatrix;
                instance.lightmapTilingOffset = renderer.lightmapTilingOffset;
                meshes.Add(instance);

                bool mirrored = HasMirroringScale(gameObject.transform);
                Material[] materials = renderer.sharedMaterials;
                int subMeshCount = mesh.subMeshCount;
                if (materials.Length > subMeshCount)
                {
                    Debug.LogWarning("Mesh '" + mesh.name + "' has " + subMeshCount + " submeshes but its renderer has " +
                                     materials.Length + " materials; the surplus materials are dropped.", renderer);
                    Material[] kept = new Material[subMeshCount];
                    Array.Copy(materials, kept, subMeshCount);
                    renderer.sharedMaterials = kept;
                }
                int slots = Math.Min(materials.Length, subMeshCount);
                for (int j = 0; j < slots; ++j)
                {
                    MeshSubsetCombineUtility.SubMeshInstance submesh = new MeshSubsetCombineUtility.SubMeshInstance();
                    submesh.mesh = mesh;
                    submesh.vertexOffset = batchVertices;
                    submesh.gameObject = gameObject;
                    submesh.subMeshIndex = j;
                    submesh.mirrored = mirrored;
                    submeshes.Add(submesh);
                }
                batchVertices += vertexCount;
            }
            BuildBatch(meshes, submeshes, rootTransform, batchIndex, allowStrips);
        }

        static void BuildBatch(List<MeshSubsetCombineUtility.MeshInstance> meshes,
                               List<MeshSubsetCombineUtility.SubMeshInstance> submeshes, Transform rootTransform,
                               int batchIndex, bool allowStrips)
        {
            if (meshes.Count < 2)
                return;
            MeshSubsetCombineUtility.SubMeshInstance[] records = submeshes.ToArray();
            string name = "Combined Mesh of " + (rootTransform != null ? rootTransform.name : "the scene");
            if (batchIndex > 0)
                name += " #" + (batchIndex + 1);

            Mesh merged = StaticBatchingUtility.InternalCombineVertices(meshes.ToArray(), name);
            StaticBatchingUtility.InternalCombineIndices(records, allowStrips, ref merged);

            for (int k = 0; k < records.Length; ++k)
            {
                GameObject gameObject = records[k].gameObject;
                MeshFilter filter = (MeshFilter)gameObject.GetComponent(typeof(MeshFilter));
                filter.sharedMesh = merged;
                Renderer renderer = gameObject.renderer;
                renderer.SetSubsetIndex(records[k].subMeshIndex, k);
                renderer.staticBatchRootTransform = rootTransform;
                // Off and on again: the renderer leaves the scene and comes back with its new mesh and
                // hears OnBecameInvisible / OnBecameVisible as it does.
                renderer.enabled = false;
                renderer.enabled = true;
            }
        }

        // An odd number of negative scale components turns the triangles' winding.
        static bool HasMirroringScale(Transform transform)
        {
            Vector3 scale = transform.lossyScale;
            return (scale.x < 0) ^ (scale.y < 0) ^ (scale.z < 0);
        }

        // Objects sharing a material, then a lightmap, end next to each other.
        sealed class BatchOrderComparer : IComparer<GameObject>
        {
            public int Compare(GameObject a, GameObject b)
            {
                if ((object)a == (object)b)
                    return 0;
                Renderer left = RendererOf(a);
                Renderer right = RendererOf(b);
                int order = MaterialKey(left).CompareTo(MaterialKey(right));
                return order != 0 ? order : LightmapKey(left).CompareTo(LightmapKey(right));
            }

            static Renderer RendererOf(GameObject gameObject)
            {
                if (gameObject == null)
                    return null;
                MeshFilter filter = gameObject.GetComponent(typeof(MeshFilter)) as MeshFilter;
                return filter != null ? filter.renderer : null;
            }

            // A renderer without a shared material sorts with key 0 instead of failing the whole combine.
            static int MaterialKey(Renderer renderer)
            {
                if (renderer == null)
                    return 0;
                Material material = renderer.sharedMaterial;
                return material != null ? material.GetInstanceID() : 0;
            }

            static int LightmapKey(Renderer renderer)
            {
                return renderer != null ? renderer.lightmapIndex : -1;
            }
        }
    }
}
