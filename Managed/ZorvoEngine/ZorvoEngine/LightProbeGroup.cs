using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // Places light probes.
    public sealed class LightProbeGroup : Component
    {
        // Always reads as an empty array; setting it does nothing.
        public extern Vector3[] probePositions
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
