using System;

namespace ZorvoEngine
{
    // The look of a style in one state: background image and text colour.
    // Changes reach the owning style's native record at once.
    [Serializable]
    [SerializePrivateVariables]
    public sealed class GUIStateLook
    {
        private Texture2D m_Background;
        private Color m_TextColor = Color.black;
        [NonSerialized]
        internal GUIStyle m_Owner;

        public Texture2D background
        {
            get { return m_Background; }
            set { m_Background = value; ApplyToOwner(); }
        }

        public Color textColor
        {
            get { return m_TextColor; }
            set { m_TextColor = value; ApplyToOwner(); }
        }

        internal void CopyFrom(GUIStateLook other)
        {
            m_Background = other.m_Background;
            m_TextColor = other.m_TextColor;
            ApplyToOwner();
        }

        private void ApplyToOwner()
        {
            if (m_Owner != null)
                m_Owner.Apply();
        }
    }
}
