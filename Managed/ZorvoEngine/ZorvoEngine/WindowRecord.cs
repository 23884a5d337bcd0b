using System;

namespace ZorvoEngine
{
    // A declared GUI window and the GUI state it was declared in; records sort
    // by depth, front first.
    internal sealed class WindowRecord : IComparable
    {
        private const string kHintPrefix = "GUIWindow";

        public GUIStyle style;
        public GUIControlContent title = new GUIControlContent();
        public GUI.WindowBody func;
        public GUISkin skin;
        public Rect rect;
        public int depth;
        public float opacity = 1;
        public int id;
        public bool used;
        public bool moved;
        public bool forceRect;
        public Color color;
        public Color backgroundColor;
        public Color contentColor;
        public Matrix4x4 matrix;
        public int hint;
        public bool enabled;
        // A window declared without a function says so once, not on every pass.
        private bool m_ReportedNoFunction;

        // The window being run, null outside window functions.
        public static WindowRecord currentWindow;

        public WindowRecord(int windowID, int windowDepth)
        {
            id = windowID;
            depth = windowDepth;
            hint = (kHintPrefix + windowID).GetHashCode();
        }

        public int CompareTo(object other)
        {
            return depth - ((WindowRecord)other).depth;
        }

        public void SetupGUIValues()
        {
            GUI.color = color;
            GUI.backgroundColor = backgroundColor;
            GUI.contentColor = contentColor;
            GUI.matrix = matrix;
            GUI.skin = skin;
            GUI.enabled = enabled;
        }

        public void Do()
        {
            if (func == null)
            {
                if (!m_ReportedNoFunction)
                    Debug.LogError("GUI window " + id + " has no window function");
                m_ReportedNoFunction = true;
                return;
            }
            GUIUtility.GetControlID(hint, FocusType.Passive);
            currentWindow = this;
            GUIClip.Push(rect, Vector2.zero, Vector2.zero, false);
            GUIStyle.drawKeyboardFocus = GUI.focusedWindowID == id;
            try
            {
                func(id);
            }
            finally
            {
                GUIStyle.drawKeyboardFocus = true;
                GUIClip.Pop();
                currentWindow = null;
            }
        }
    }
}
