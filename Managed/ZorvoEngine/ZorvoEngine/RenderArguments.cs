using System.Runtime.InteropServices;

namespace ZorvoEngine
{
    // What the tree renderer draws with, handed over in one record; the engine finds its fields by name once.
    [StructLayout(LayoutKind.Sequential)]
    internal struct RenderArguments
    {
        public Camera camera;
        public Light[] lights;
        public float billboardDistance;
        public float treeDistance;
        public float crossFadeLength;
        public int maximumMeshTrees;
        public int layer;
    }
}
