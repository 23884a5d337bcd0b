using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // A camera on the same game object draws this material as its skybox,
    // in place of the render settings' one, while the component is enabled.
    public sealed class Skybox : Behaviour
    {
        public extern Material material
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
