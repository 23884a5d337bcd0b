using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // Names the mesh its game object shows.
    public sealed class MeshFilter : Component
    {
        // The filter's own copy of the mesh, made on first use.
        public extern Mesh mesh
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern Mesh sharedMesh
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
