using System;

namespace ZorvoEngine
{
    // Four edge sizes: the border, margin, padding or overflow of a style.
    // Changes reach the owning style's native record at once.
    [Serializable]
    [SerializePrivateVariables]
    public sealed class RectEdges
    {
        private int m_Left;
        private int m_Right;
        private int m_Top;
        private int m_Bottom;
        [NonSerialized]
        internal GUIStyle m_Owner;

        public RectEdges() { }

        public RectEdges(int left, int right, int top, int bottom)
        {
            m_Left = left;
            m_Right = right;
            m_Top = top;
            m_Bottom = bottom;
        }

        public int left { get { return m_Left; } set { m_Left = value; ApplyToOwner(); } }
        public int right { get { return m_Right; } set { m_Right = value; ApplyToOwner(); } }
        public int top { get { return m_Top; } set { m_Top = value; ApplyToOwner(); } }
        public int bottom { get { return m_Bottom; } set { m_Bottom = value; ApplyToOwner(); } }

        public int horizontal { get { return m_Left + m_Right; } }
        public int vertical { get { return m_Top + m_Bottom; } }

        public Rect Add(Rect rect)
        {
            return new Rect(rect.x - m_Left, rect.y - m_Top, rect.width + m_Left + m_Right, rect.height + m_Top + m_Bottom);
        }

        public Rect Remove(Rect rect)
        {
            return new Rect(rect.x + m_Left, rect.y + m_Top, rect.width - m_Left - m_Right, rect.height - m_Top - m_Bottom);
        }

        public override string ToString()
        {
            return string.Format("RectEdges (l:{0} r:{1} t:{2} b:{3})", m_Left, m_Right, m_Top, m_Bottom);
        }

        internal void CopyFrom(RectEdges other)
        {
            m_Left = other.m_Left;
            m_Right = other.m_Right;
            m_Top = other.m_Top;
            m_Bottom = other.m_Bottom;
            ApplyToOwner();
        }

        private void ApplyToOwner()
        {
            if (m_Owner != null)
                m_Owner.Apply();
        }
    }
}
