using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace ZorvoEngine
{
    // How a control looks. The managed fields hold the values; every change
    // copies the whole style into its native record, which drawing and
    // measuring read.
    [StructLayout(LayoutKind.Sequential)]
    internal struct Internal_DrawArguments
    {
        public Texture image;
        public IntPtr target;
        public Rect position;
    }

    [StructLayout(LayoutKind.Sequential)]
    internal struct Internal_DrawWithTextSelectionArguments
    {
        public IntPtr target;
        public Texture image;
        public Rect position;
        public int firstPos;
        public int lastPos;
        public Color cursorColor;
        public Color selectionColor;
    }

    [Serializable]
    [SerializePrivateVariables]
    public sealed class GUIStyle
    {
        [NonSerialized]
        internal IntPtr m_Ptr;
        private string m_Name = "";
        private GUIStateLook m_Normal = new GUIStateLook();
        private GUIStateLook m_Hover = new GUIStateLook();
        private GUIStateLook m_Active = new GUIStateLook();
        private GUIStateLook m_Focused = new GUIStateLook();
        private GUIStateLook m_OnNormal = new GUIStateLook();
        private GUIStateLook m_OnHover = new GUIStateLook();
        private GUIStateLook m_OnActive = new GUIStateLook();
        private GUIStateLook m_OnFocused = new GUIStateLook();
        private RectEdges m_Border = new RectEdges();
        private RectEdges m_Padding = new RectEdges();
        private RectEdges m_Margin = new RectEdges();
        private RectEdges m_Overflow = new RectEdges();
        private Font m_Font;
        private ImagePlacement m_ImagePlacement = ImagePlacement.ImageLeft;
        private TextAnchor m_Alignment = TextAnchor.UpperLeft;
        private bool m_WordWrap;
        private TextClipMode m_TextClipping = TextClipMode.Clip;
        private Vector2 m_ContentOffset;
        private Vector2 m_ClipOffset;
        private float m_FixedWidth;
        private float m_FixedHeight;
        private int m_FontSize;
        private FontStyle m_FontStyle;
        private bool m_StretchWidth = true;
        private bool m_StretchHeight;

        public static bool drawKeyboardFocus = true;
        private static GUIStyle s_EmptyStyle;

        public GUIStyle()
        {
            Init();
            Apply();
        }

        public GUIStyle(GUIStyle other)
        {
            Init();
            m_Normal.CopyFrom(other.m_Normal);
            m_Hover.CopyFrom(other.m_Hover);
            m_Active.CopyFrom(other.m_Active);
            m_Focused.CopyFrom(other.m_Focused);
            m_OnNormal.CopyFrom(other.m_OnNormal);
            m_OnHover.CopyFrom(other.m_OnHover);
            m_OnActive.CopyFrom(other.m_OnActive);
            m_OnFocused.CopyFrom(other.m_OnFocused);
            m_Border.CopyFrom(other.m_Border);
            m_Padding.CopyFrom(other.m_Padding);
            m_Margin.CopyFrom(other.m_Margin);
            m_Overflow.CopyFrom(other.m_Overflow);
            m_Font = other.m_Font;
            m_ImagePlacement = other.m_ImagePlacement;
            m_Alignment = other.m_Alignment;
            m_WordWrap = other.m_WordWrap;
            m_TextClipping = other.m_TextClipping;
            m_ContentOffset = other.m_ContentOffset;
            m_ClipOffset = other.m_ClipOffset;
            m_FixedWidth = other.m_FixedWidth;
            m_FixedHeight = other.m_FixedHeight;
            m_FontSize = other.m_FontSize;
            m_FontStyle = other.m_FontStyle;
            m_StretchWidth = other.m_StretchWidth;
            m_StretchHeight = other.m_StretchHeight;
            m_Name = other.m_Name;
            Apply();
        }

        ~GUIStyle()
        {
            Cleanup();
        }

        public static GUIStyle emptyStyle
        {
            get
            {
                if (s_EmptyStyle == null)
                    s_EmptyStyle = new GUIStyle();
                return s_EmptyStyle;
            }
        }

        public string name { get { return m_Name; } set { m_Name = value; } }

        public GUIStateLook normal { get { return m_Normal; } set { m_Normal.CopyFrom(value); } }
        public GUIStateLook hover { get { return m_Hover; } set { m_Hover.CopyFrom(value); } }
        public GUIStateLook active { get { return m_Active; } set { m_Active.CopyFrom(value); } }
        public GUIStateLook focused { get { return m_Focused; } set { m_Focused.CopyFrom(value); } }
        public GUIStateLook onNormal { get { return m_OnNormal; } set { m_OnNormal.CopyFrom(value); } }
        public GUIStateLook onHover { get { return m_OnHover; } set { m_OnHover.CopyFrom(value); } }
        public GUIStateLook onActive { get { return m_OnActive; } set { m_OnActive.CopyFrom(value); } }
        public GUIStateLook onFocused { get { return m_OnFocused; } set { m_OnFocused.CopyFrom(value); } }

        public RectEdges border { get { return m_Border; } set { m_Border.CopyFrom(value); } }
        public RectEdges padding { get { return m_Padding; } set { m_Padding.CopyFrom(value); } }
        public RectEdges margin { get { return m_Margin; } set { m_Margin.CopyFrom(value); } }
        public RectEdges overflow { get { return m_Overflow; } set { m_Overflow.CopyFrom(value); } }

        public Font font { get { return m_Font; } set { m_Font = value; Apply(); } }
        public ImagePlacement imagePlacement { get { return m_ImagePlacement; } set { m_ImagePlacement = value; Apply(); } }
        public TextAnchor alignment { get { return m_Alignment; } set { m_Alignment = value; Apply(); } }
        public bool wordWrap { get { return m_WordWrap; } set { m_WordWrap = value; Apply(); } }
        public TextClipMode textClipping { get { return m_TextClipping; } set { m_TextClipping = value; Apply(); } }
        public Vector2 contentOffset { get { return m_ContentOffset; } set { m_ContentOffset = value; Apply(); } }
        public Vector2 clipOffset { get { return m_ClipOffset; } set { m_ClipOffset = value; Apply(); } }
        internal Vector2 scrollClipOffset { get { return m_ClipOffset; } set { m_ClipOffset = value; Apply(); } }
        public float fixedWidth { get { return m_FixedWidth; } set { m_FixedWidth = value; Apply(); } }
        public float fixedHeight { get { return m_FixedHeight; } set { m_FixedHeight = value; Apply(); } }
        public int fontSize
        {
            get { return m_FontSize; }
            set
            {
                // 0 stands for the font's own size; no font has a size below it.
                if (value < 0)
                {
                    Debug.LogError("GUIStyle.fontSize must not be negative, not " + value + "; it keeps its value.");
                    return;
                }
                m_FontSize = value;
                Apply();
            }
        }
        public FontStyle fontStyle { get { return m_FontStyle; } set { m_FontStyle = value; Apply(); } }
        public bool stretchWidth { get { return m_StretchWidth; } set { m_StretchWidth = value; Apply(); } }
        public bool stretchHeight { get { return m_StretchHeight; } set { m_StretchHeight = value; Apply(); } }

        public bool heightDependsOnWidth
        {
            get { return m_FixedHeight == 0 && m_WordWrap && m_ImagePlacement != ImagePlacement.ImageOnly; }
        }

        public Vector2 CalcScreenSize(Vector2 contentSize)
        {
            return new Vector2(
                m_FixedWidth != 0 ? m_FixedWidth : Mathf.Ceil(contentSize.x + m_Padding.left + m_Padding.right),
                m_FixedHeight != 0 ? m_FixedHeight : Mathf.Ceil(contentSize.y + m_Padding.top + m_Padding.bottom));
        }

        public float lineHeight
        {
            get { return Mathf.Round(Internal_GetLineHeight(m_Ptr)); }
        }

        public void Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
        {
            Internal_Draw(position, null, null, isHover, isActive, on, hasKeyboardFocus);
        }

        public void Draw(Rect position, string text, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
        {
            Internal_Draw(position, text, null, isHover, isActive, on, hasKeyboardFocus);
        }

        public void Draw(Rect position, Texture image, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
        {
            Internal_Draw(position, null, image, isHover, isActive, on, hasKeyboardFocus);
        }

        public void Draw(Rect position, GUIControlContent content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
        {
            Internal_Draw(position, content.text, content.image, isHover, isActive, on, hasKeyboardFocus);
        }

        public void Draw(Rect position, GUIControlContent content, int controlID)
        {
            Draw(position, content, controlID, false);
        }

        public void Draw(Rect position, GUIControlContent content, int controlID, bool on)
        {
            Event evt = Event.current;
            bool containsMouse = position.Contains(evt.mousePosition) && Internal_AnyTouchesOnScreen();
            bool isHover = false;
            if (containsMouse && GUIClip.enabled)
            {
                GUIUtility.mouseUsed = true;
                isHover = GUIUtility.hotControl == controlID || GUIUtility.hotControl == 0;
            }
            bool isActive = GUIUtility.hotControl == controlID && GUI.enabled && containsMouse;
            bool hasKeyboardFocus = GUIUtility.keyboardControl == controlID && GUI.enabled && drawKeyboardFocus;
            Internal_Draw(position, content.text, content.image, isHover, isActive, on, hasKeyboardFocus);
        }

        public void DrawCursor(Rect position, GUIControlContent content, int controlID, int character)
        {
            Event evt = Event.current;
            if (evt.type != EventType.Repaint)
                return;
            Apply();
            Color cursorColor = CursorColor();
            Internal_DrawCursor(m_Ptr, position, content.text, content.image, character, cursorColor);
        }

        public void DrawWithTextSelection(Rect position, GUIControlContent content, int controlID, int firstSelectedCharacter, int lastSelectedCharacter)
        {
            DrawWithTextSelection(position, content, controlID, firstSelectedCharacter, lastSelectedCharacter, false);
        }

        public void DrawWithTextSelection(Rect position, GUIControlContent content, int controlID, int firstSelectedCharacter, int lastSelectedCharacter, bool drawSelectionAsComposition)
        {
            Internal_DrawWithTextSelectionArguments arguments = new Internal_DrawWithTextSelectionArguments();
            arguments.target = m_Ptr;
            arguments.image = content.image;
            arguments.position = position;
            arguments.firstPos = firstSelectedCharacter;
            arguments.lastPos = lastSelectedCharacter;
            arguments.cursorColor = CursorColor();
            arguments.selectionColor = GUISkin.current != null ? GUISkin.current.settings.selectionColor : new Color(0.5f, 0.5f, 1, 1);
            Internal_DrawWithTextSelection(ref arguments, content.text, position.Contains(Event.current.mousePosition),
                GUIUtility.hotControl == controlID, false, GUIUtility.keyboardControl == controlID && drawKeyboardFocus,
                drawSelectionAsComposition);
        }

        public Vector2 GetCursorPixelPosition(Rect position, GUIControlContent content, int cursorStringIndex)
        {
            Apply();
            return Internal_GetCursorPixelPosition(m_Ptr, position, content.text, content.image, cursorStringIndex);
        }

        public int GetCursorStringIndex(Rect position, GUIControlContent content, Vector2 cursorPixelPosition)
        {
            Apply();
            return Internal_GetCursorStringIndex(m_Ptr, position, content.text, content.image, cursorPixelPosition);
        }

        public Vector2 CalcSize(GUIControlContent content)
        {
            Vector2 size;
            Internal_CalcSize(m_Ptr, content.text, content.image, out size);
            return size;
        }

        public float CalcHeight(GUIControlContent content, float width)
        {
            return Internal_CalcHeight(m_Ptr, content.text, content.image, width);
        }

        public void CalcMinMaxWidth(GUIControlContent content, out float minWidth, out float maxWidth)
        {
            Internal_CalcMinMaxWidth(m_Ptr, content.text, content.image, out minWidth, out maxWidth);
        }

        // The skin's cursor colour while the blink is in its visible half, else transparent.
        private static Color CursorColor()
        {
            GUISettings settings = GUISkin.current != null ? GUISkin.current.settings : null;
            Color color = settings != null ? settings.cursorColor : Color.white;
            float speed = settings != null ? settings.cursorFlashSpeed : 2.0f;
            if (speed == 0)
                return color;
            double phase = (Time.realtimeSinceStartup - (double)Internal_GetCursorFlashOffset()) % speed;
            return phase / speed < 0.5 ? color : new Color(0, 0, 0, 0);
        }

        private static void Internal_DrawCursor(IntPtr target, Rect position, string text, Texture image, int pos, Color cursorColor)
        {
            INTERNAL_CALL_Internal_DrawCursor(target, ref position, text, image, pos, ref cursorColor);
        }

        private static Vector2 Internal_GetCursorPixelPosition(IntPtr target, Rect position, string text, Texture image, int cursorStringIndex)
        {
            Vector2 pixel;
            INTERNAL_CALL_Internal_GetCursorPixelPosition(target, ref position, text, image, cursorStringIndex, out pixel);
            return pixel;
        }

        private static int Internal_GetCursorStringIndex(IntPtr target, Rect position, string text, Texture image, Vector2 cursorPixelPosition)
        {
            return INTERNAL_CALL_Internal_GetCursorStringIndex(target, ref position, text, image, ref cursorPixelPosition);
        }

        private void Internal_Draw(Rect position, string text, Texture image, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
        {
            if (!IsFinitePosition(position))
                return;
            Internal_DrawArguments arguments = new Internal_DrawArguments();
            arguments.image = image;
            arguments.target = m_Ptr;
            arguments.position = position;
            Internal_Draw(ref arguments, text, isHover, isActive, on, hasKeyboardFocus);
        }

        // Controls are drawn again every frame, so a position that is no number is said once a run, not each frame.
        private static bool s_ToldOfPositionNotANumber;

        private bool IsFinitePosition(Rect position)
        {
            if (!float.IsNaN(position.x) && !float.IsInfinity(position.x) && !float.IsNaN(position.y) &&
                !float.IsInfinity(position.y) && !float.IsNaN(position.width) && !float.IsInfinity(position.width) &&
                !float.IsNaN(position.height) && !float.IsInfinity(position.height))
                return true;
            if (!s_ToldOfPositionNotANumber)
            {
                s_ToldOfPositionNotANumber = true;
                Debug.LogError("GUIStyle '" + m_Name + "' was asked to draw at a position that is not finite numbers, (" +
                               position.x + ", " + position.y + ", " + position.width + ", " + position.height +
                               "); nothing is drawn there. This is said once a run.");
            }
            return false;
        }

        public override string ToString()
        {
            return string.Format("GUIStyle '{0}'", m_Name);
        }

        public static implicit operator GUIStyle(string name)
        {
            if (GUISkin.current == null)
            {
                Debug.LogError("There is no GUISkin to find the style '" + name + "' in: use styles inside OnGUI.");
                return GUISkin.error;
            }
            return GUISkin.current.GetStyle(name);
        }

        // Also run by the engine after the style was read from a file, when
        // the constructor may not have run.
        internal void Apply()
        {
            if (m_Ptr == IntPtr.Zero)
                Init();
            m_Normal.m_Owner = m_Hover.m_Owner = m_Active.m_Owner = m_Focused.m_Owner = this;
            m_OnNormal.m_Owner = m_OnHover.m_Owner = m_OnActive.m_Owner = m_OnFocused.m_Owner = this;
            m_Border.m_Owner = m_Padding.m_Owner = m_Margin.m_Owner = m_Overflow.m_Owner = this;
            Internal_ApplyToCache(this);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Init();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Cleanup();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_ApplyToCache(GUIStyle style);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetDefaultFont(Font font);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_Draw(ref Internal_DrawArguments arguments, string text, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_DrawWithTextSelection(ref Internal_DrawWithTextSelectionArguments arguments, string text, bool isHover, bool isActive, bool on, bool hasKeyboardFocus, bool drawSelectionAsComposition);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Internal_DrawCursor(IntPtr target, ref Rect position, string text, Texture image, int pos, ref Color cursorColor);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_CalcSize(IntPtr target, string text, Texture image, out Vector2 size);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern float Internal_CalcHeight(IntPtr target, string text, Texture image, float width);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_CalcMinMaxWidth(IntPtr target, string text, Texture image, out float minWidth, out float maxWidth);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Internal_GetCursorPixelPosition(IntPtr target, ref Rect position, string text, Texture image, int cursorStringIndex, out Vector2 pixel);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int INTERNAL_CALL_Internal_GetCursorStringIndex(IntPtr target, ref Rect position, string text, Texture image, ref Vector2 cursorPixelPosition);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern float Internal_GetLineHeight(IntPtr target);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern float Internal_GetCursorFlashOffset();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool Internal_AnyTouchesOnScreen();
    }
}
