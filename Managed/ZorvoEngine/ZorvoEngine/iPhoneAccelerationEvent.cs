using System.Runtime.InteropServices;

namespace ZorvoEngine
{
    // One accelerometer sample, in g, with the time since the previous one.
    [StructLayout(LayoutKind.Sequential)]
    public struct iPhoneAccelerationEvent
    {
        private Vector3 m_Acceleration;
        private float m_TimeDelta;

        public Vector3 acceleration { get { return m_Acceleration; } }
        public float timeDelta { get { return m_TimeDelta; } }
        public float deltaTime { get { return m_TimeDelta; } }
    }
}
