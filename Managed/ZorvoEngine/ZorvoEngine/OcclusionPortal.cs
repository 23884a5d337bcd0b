using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // A door of the scene's occlusion data: what lies behind a closed portal is not drawn.
    public sealed class OcclusionPortal : Component
    {
        public extern bool open
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
