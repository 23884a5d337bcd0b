using System;
using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // The text-editing settings of a skin.
    [Serializable]
    [SerializePrivateVariables]
    public sealed class GUISettings
    {
        private bool m_SettingsFlag1 = true;
        private bool m_SettingsFlag2 = true;
        private Color m_CursorColor = Color.white;
        private float m_CursorFlashSpeed = -1;
        private Color m_SelectionColor = new Color(0.5f, 0.5f, 1f, 1f);

        // Stored and serialized only.
        public bool settingsFlag1 { get { return m_SettingsFlag1; } set { m_SettingsFlag1 = value; } }
        public bool settingsFlag2 { get { return m_SettingsFlag2; } set { m_SettingsFlag2 = value; } }
        public Color cursorColor { get { return m_CursorColor; } set { m_CursorColor = value; } }
        public Color selectionColor { get { return m_SelectionColor; } set { m_SelectionColor = value; } }

        // Seconds per blink; a negative value stands for the platform's own.
        public float cursorFlashSpeed
        {
            get { return m_CursorFlashSpeed >= 0 ? m_CursorFlashSpeed : Internal_GetCursorFlashSpeed(); }
            set { m_CursorFlashSpeed = value; }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern float Internal_GetCursorFlashSpeed();
    }
}
