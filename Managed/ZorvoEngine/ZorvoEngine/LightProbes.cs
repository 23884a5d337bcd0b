using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // Baked light probes: positions and 27 spherical-harmonics coefficients per probe.
    public sealed class LightProbes : Object
    {
        // Writes the 27 coefficients interpolated at the position; the array must hold exactly 27. The
        // renderer, when given, remembers where the search ended and starts the next one there.
        public void GetInterpolatedLightProbe(Vector3 position, Renderer renderer, float[] coefficients)
        {
            INTERNAL_CALL_GetInterpolatedLightProbe(this, ref position, renderer, coefficients);
        }

        public extern Vector3[] positions
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Probe count x 27 floats.
        public extern float[] coefficients
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern int count
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern int cellCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_GetInterpolatedLightProbe(LightProbes self, ref Vector3 position,
                                                                          Renderer renderer, float[] coefficients);
    }
}
