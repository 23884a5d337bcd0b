using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // A material made from a procedural package. This engine has no
    // procedural generator: the material draws with the textures baked into it.
    public class ProceduralMaterial : Material
    {
        public ProceduralMaterial() : base("")
        {
        }

        // Nothing is ever being rebuilt, so there is nothing to stop.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StopRebuilds();
    }
}
