using System.Runtime.InteropServices;

namespace ZorvoEngine
{
    // A motor that drives a hinge to a target speed in degrees per second.
    [StructLayout(LayoutKind.Sequential)]
    public struct JointMotor
    {
        private float m_TargetVelocity;
        private float m_Force;
        // One byte of flag at the start of its word; the rest stays zero.
        private int m_FreeSpin;

        public float targetVelocity { get { return m_TargetVelocity; } set { m_TargetVelocity = value; } }
        public float force { get { return m_Force; } set { m_Force = value; } }
        public bool freeSpin { get { return (m_FreeSpin & 0xFF) != 0; } set { m_FreeSpin = value ? 1 : 0; } }
    }
}
