using System.Runtime.InteropServices;

namespace ZorvoEngine
{
    // One explicitly emitted particle on its way to the engine.
    [StructLayout(LayoutKind.Sequential)]
    internal struct InternalEmitParticleArguments
    {
        public Vector3 pos;
        public Vector3 velocity;
        public float size;
        public float energy;
        public Color color;
        public float rotation;
        public float angularVelocity;
    }
}
