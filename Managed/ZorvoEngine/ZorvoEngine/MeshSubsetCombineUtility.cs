using System.Runtime.InteropServices;

namespace ZorvoEngine
{
    // The records of static batching, and the managed form of its two merge steps.
    internal class MeshSubsetCombineUtility
    {
        // One merged object; the engine reads the fields in this order.
        [StructLayout(LayoutKind.Sequential)]
        public struct MeshInstance
        {
            public Mesh mesh;
            public Renderer renderer;
            // The object's local-to-world matrix in the space of the batch root.
            public Matrix4x4 transform;
            // Lightmap scale (x, y) and offset (z, w).
            public Vector4 lightmapTilingOffset;
        }

        // One material slot of a merged object.
        [StructLayout(LayoutKind.Sequential)]
        public struct SubMeshInstance
        {
            public Mesh mesh;
            // Where the source mesh's vertices start in the combined mesh.
            public int vertexOffset;
            public GameObject gameObject;
            public int subMeshIndex;
            // An odd number of negative scale components: the winding is turned.
            public bool mirrored;
        }

        static readonly Vector4 kIdentityTiling = new Vector4(1, 1, 0, 0);

        public static Mesh CombineVertices(MeshInstance[] meshes, string meshName)
        {
            int total = 0;
            bool hasNormals = false, hasTangents = false, hasUV = false, hasUV2 = false, hasColors = false;
            foreach (MeshInstance instance in meshes)
            {
                Mesh source = instance.mesh;
                total += source.vertexCount;
                hasNormals |= source.normals.Length != 0;
                hasTangents |= source.tangents.Length != 0;
                hasUV |= source.uv.Length != 0;
                hasUV2 |= source.uv2.Length != 0 || instance.lightmapTilingOffset != kIdentityTiling;
                hasColors |= source.colors.Length != 0;
            }

            Vector3[] positions = new Vector3[total];
            Vector3[] normals = new Vector3[hasNormals ? total : 0];
            Vector4[] tangents = new Vector4[hasTangents ? total : 0];
            Vector2[] uv = new Vector2[hasUV ? total : 0];
            Vector2[] uv2 = new Vector2[hasUV2 ? total : 0];
            Color[] colors = new Color[hasColors ? total : 0];

            int offset = 0;
            foreach (MeshInstance instance in meshes)
            {
                Mesh source = instance.mesh;
                Matrix4x4 m = instance.transform;
                int count = source.vertexCount;
                Vector3[] sourcePositions = source.vertices;
                for (int i = 0; i < count; ++i)
                    positions[offset + i] = m.MultiplyPoint(sourcePositions[i]);
                if (hasNormals)
                {
                    Vector3[] values = source.normals;
                    for (int i = 0; i < count; ++i)
                        normals[offset + i] = i < values.Length ? m.MultiplyVector(values[i]).normalized
                                                                : new Vector3(0, 1, 0);
                }
                if (hasTangents)
                {
                    Vector4[] values = source.tangents;
                    for (int i = 0; i < count; ++i)
                    {
                        if (i < values.Length)
                        {
                            Vector3 t = m.MultiplyVector(new Vector3(values[i].x, values[i].y, values[i].z)).normalized;
                            tangents[offset + i] = new Vector4(t.x, t.y, t.z, values[i].w);
                        }
                        else
                            tangents[offset + i] = new Vector4(0, 0, 1, 0);
                    }
                }
                if (hasUV)
                {
                    Vector2[] values = source.uv;
                    for (int i = 0; i < count && i < values.Length; ++i)
                        uv[offset + i] = values[i];
                }
                if (hasUV2)
                    CopyLightmapUVs(source, instance.lightmapTilingOffset, uv2, offset);
                if (hasColors)
                {
                    Color[] values = source.colors;
                    for (int i = 0; i < count; ++i)
                        colors[offset + i] = i < values.Length ? values[i] : Color.white;
                }
                offset += count;
            }

            Mesh combined = new Mesh();
            combined.name = meshName;
            combined.vertices = positions;
            combined.normals = normals;
            combined.colors = colors;
            combined.uv = uv;
            combined.uv2 = uv2;
            combined.tangents = tangents;
            return combined;
        }

        // The second uv set, or the first when there is none, scaled and offset for the lightmap.
        static void CopyLightmapUVs(Mesh source, Vector4 tiling, Vector2[] uv2, int offset)
        {
            Vector2[] values = source.uv2;
            if (values.Length == 0)
                values = source.uv;
            if (values.Length == 0)
            {
                Debug.LogError("Mesh '" + source.name + "' has no texture coordinates for its lightmap.");
                return;
            }
            bool identity = tiling == kIdentityTiling;
            for (int i = 0; i < values.Length; ++i)
                uv2[offset + i] = identity ? values[i]
                                           : new Vector2(values[i].x * tiling.x + tiling.z,
                                                         values[i].y * tiling.y + tiling.w);
        }

        public static void CombineIndices(SubMeshInstance[] submeshes, bool generateStrips, ref Mesh combinedMesh)
        {
            bool strips = generateStrips;
            foreach (SubMeshInstance instance in submeshes)
                strips = strips && instance.mesh.GetTriangleStrip(instance.subMeshIndex).Length != 0;

            combinedMesh.subMeshCount = submeshes.Length;
            for (int k = 0; k < submeshes.Length; ++k)
            {
                SubMeshInstance instance = submeshes[k];
                int[] source = strips ? instance.mesh.GetTriangleStrip(instance.subMeshIndex)
                                      : instance.mesh.GetTriangles(instance.subMeshIndex);
                int n = source.Length;
                int[] indices;
                if (!instance.mirrored)
                {
                    indices = new int[n];
                    for (int i = 0; i < n; ++i)
                        indices[i] = source[i] + instance.vertexOffset;
                }
                else if (strips)
                {
                    // Repeating the first index turns the winding of every triangle.
                    indices = new int[n + 1];
                    indices[0] = source[0] + instance.vertexOffset;
                    for (int i = 0; i < n; ++i)
                        indices[i + 1] = source[i] + instance.vertexOffset;
                }
                else
                {
                    indices = new int[n];
                    for (int i = 0; i < n; ++i)
                        indices[i] = source[n - 1 - i] + instance.vertexOffset;
                }
                combinedMesh.SetTrianglesDontRebuildCollisionTriangles(indices, strips, k);
            }
        }
    }
}
