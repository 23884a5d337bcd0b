using System.Runtime.InteropServices;

namespace ZorvoEngine
{
    // One key of a float curve; laid out as the engine's key, so key arrays cross as blocks.
    [StructLayout(LayoutKind.Sequential)]
    public struct Keyframe
    {
        private float m_Time;
        private float m_Value;
        private float m_InSlope;
        private float m_OutSlope;

        public Keyframe(float time, float value)
        {
            m_Time = time;
            m_Value = value;
            m_InSlope = 0.0f;
            m_OutSlope = 0.0f;
        }

        public Keyframe(float time, float value, float inSlope, float outSlope)
        {
            m_Time = time;
            m_Value = value;
            m_InSlope = inSlope;
            m_OutSlope = outSlope;
        }

        public float time
        {
            get { return m_Time; }
            set { m_Time = value; }
        }

        public float value
        {
            get { return m_Value; }
            set { m_Value = value; }
        }

        public float inSlope
        {
            get { return m_InSlope; }
            set { m_InSlope = value; }
        }

        public float outSlope
        {
            get { return m_OutSlope; }
            set { m_OutSlope = value; }
        }
    }
}
