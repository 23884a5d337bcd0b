using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // The level's baked lighting.
    public sealed class LightmapSettings
    {
        // The light-probe asset the renderers take their probe lighting from; null when none.
        public static extern LightProbes lightProbes
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
