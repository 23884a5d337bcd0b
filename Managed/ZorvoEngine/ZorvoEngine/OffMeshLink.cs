using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // A link between two places of the navigation mesh that agents cross off the mesh.
    public sealed class OffMeshLink : Component
    {
        public extern bool activated
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // An agent is on the link.
        public extern bool occupied
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Negative: the layer's cost holds.
        public extern float costOverride
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
