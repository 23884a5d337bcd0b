using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace ZorvoEngine
{
    // The native tree renderer of one terrain for one camera. Made once,
    // driven every frame by the terrain, released with Cleanup.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class TreeRenderer
    {
#pragma warning disable 0169, 0649
        private IntPtr m_Renderer;
#pragma warning restore 0169, 0649

        public TreeRenderer(TerrainData terrainData, Vector3 position, int lightmapIndex)
        {
            INTERNAL_CALL_TreeRenderer(this, terrainData, ref position, lightmapIndex);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_TreeRenderer(TreeRenderer self, TerrainData terrainData, ref Vector3 position,
                                                              int lightmapIndex);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void ReloadTrees();

        public void Render(Camera camera, Light[] lights, float billboardDistance, float treeDistance, float crossFadeLength,
                           int maximumMeshTrees, int layer)
        {
            RenderArguments arguments = new RenderArguments();
            arguments.camera = camera;
            arguments.lights = lights;
            arguments.billboardDistance = billboardDistance;
            arguments.treeDistance = treeDistance;
            arguments.crossFadeLength = crossFadeLength;
            arguments.maximumMeshTrees = maximumMeshTrees;
            arguments.layer = layer;
            Render(ref arguments);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Render(ref RenderArguments arguments);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void RenderShadowCasters(Light light, Camera camera, float distance, int maximumMeshTrees, int layer);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Cleanup();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void InjectTree(ref TreeInstance tree);

        public void RemoveTrees(Vector3 position, float radius, int prototypeIndex)
        {
            INTERNAL_CALL_RemoveTrees(this, ref position, radius, prototypeIndex);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_RemoveTrees(TreeRenderer self, ref Vector3 position, float radius, int prototypeIndex);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void InvalidateImposters();

        public extern int lightmapIndex
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
