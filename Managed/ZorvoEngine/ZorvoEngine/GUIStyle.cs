using System;
using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // How a control looks. The managed fields hold the values; every change
    // copies the whole style into its native record, which drawing and
    // measuring read.
    [Serializable]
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
        public int fontSize { get { return m_FontSize; } set { m_FontSize = value; Apply(); } }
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
    }
}
