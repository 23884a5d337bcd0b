using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // Draws the simulated cloth of its game object.
    public sealed class ClothRenderer : Renderer
    {
        // While set, the cloth stops simulating when no camera sees it.
        public extern bool pauseWhenNotVisible
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
