using System.Runtime.InteropServices;

namespace ZorvoEngine
{
    // One finger on the screen in one frame; the engine copies its 32-byte record in whole.
    [StructLayout(LayoutKind.Sequential)]
    public struct Touch
    {
        private int m_TouchId;
        private Vector2 m_Position;
        private Vector2 m_PositionDelta;
        private float m_TimeDelta;
        private int m_TapCount;
        private int m_Phase;

        // The touch slot, stable while the finger is down.
        public int touchId { get { return m_TouchId; } }
        public Vector2 position { get { return m_Position; } }
        public Vector2 positionDelta { get { return m_PositionDelta; } }
        public float timeDelta { get { return m_TimeDelta; } }
        public int tapCount { get { return m_TapCount; } }
        public TouchPhase phase { get { return (TouchPhase)m_Phase; } }
    }
}
