using System.Runtime.InteropServices;

namespace ZorvoEngine
{
    // One accelerometer sample of this frame, in g, with the time since the previous sample.
    [StructLayout(LayoutKind.Sequential)]
    public struct AccelerationEvent
    {
        private Vector3 m_Acceleration;
        private float m_TimeDelta;

        public Vector3 acceleration { get { return m_Acceleration; } }
        public float timeDelta { get { return m_TimeDelta; } }
    }
}
