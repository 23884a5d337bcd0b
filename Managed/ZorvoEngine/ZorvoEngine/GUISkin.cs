using System;
using System.Collections;
using System.Collections.Generic;

namespace ZorvoEngine
{
    // The styles controls use when the script passes none: one per kind of
    // control, named custom styles, a default font and text-editing settings.
    [Serializable]
    public sealed class GUISkin : ScriptableObject
    {
        [SerializeField] private Font m_Font;
        [SerializeField] private GUIStyle m_box;
        [SerializeField] private GUIStyle m_button;
        [SerializeField] private GUIStyle m_toggle;
        [SerializeField] private GUIStyle m_label;
        [SerializeField] private GUIStyle m_textField;
        [SerializeField] private GUIStyle m_textArea;
        [SerializeField] private GUIStyle m_window;
        [SerializeField] private GUIStyle m_horizontalSlider;
        [SerializeField] private GUIStyle m_horizontalSliderThumb;
        [SerializeField] private GUIStyle m_verticalSlider;
        [SerializeField] private GUIStyle m_verticalSliderThumb;
        [SerializeField] private GUIStyle m_horizontalScrollbar;
        [SerializeField] private GUIStyle m_horizontalScrollbarThumb;
        [SerializeField] private GUIStyle m_horizontalScrollbarLeftButton;
        [SerializeField] private GUIStyle m_horizontalScrollbarRightButton;
        [SerializeField] private GUIStyle m_verticalScrollbar;
        [SerializeField] private GUIStyle m_verticalScrollbarThumb;
        [SerializeField] private GUIStyle m_verticalScrollbarUpButton;
        [SerializeField] private GUIStyle m_verticalScrollbarDownButton;
        [SerializeField] private GUIStyle m_ScrollView;
        [SerializeField] internal GUIStyle[] m_CustomStyles = new GUIStyle[1];
        [SerializeField] private GUISettings m_Settings = new GUISettings();

        private Dictionary<string, GUIStyle> m_Styles;

        internal static GUISkin current;
        private static GUIStyle s_Error;

        public delegate void SkinChangedDelegate();
        internal static SkinChangedDelegate m_SkinChanged;

        public Font font { get { return m_Font; } set { m_Font = value; Apply(); } }
        public GUIStyle box { get { return m_box; } set { m_box = value; Apply(); } }
        public GUIStyle button { get { return m_button; } set { m_button = value; Apply(); } }
        public GUIStyle toggle { get { return m_toggle; } set { m_toggle = value; Apply(); } }
        public GUIStyle label { get { return m_label; } set { m_label = value; Apply(); } }
        public GUIStyle textField { get { return m_textField; } set { m_textField = value; Apply(); } }
        public GUIStyle textArea { get { return m_textArea; } set { m_textArea = value; Apply(); } }
        public GUIStyle window { get { return m_window; } set { m_window = value; Apply(); } }
        public GUIStyle horizontalSlider { get { return m_horizontalSlider; } set { m_horizontalSlider = value; Apply(); } }
        public GUIStyle horizontalSliderThumb { get { return m_horizontalSliderThumb; } set { m_horizontalSliderThumb = value; Apply(); } }
        public GUIStyle verticalSlider { get { return m_verticalSlider; } set { m_verticalSlider = value; Apply(); } }
        public GUIStyle verticalSliderThumb { get { return m_verticalSliderThumb; } set { m_verticalSliderThumb = value; Apply(); } }
        public GUIStyle horizontalScrollbar { get { return m_horizontalScrollbar; } set { m_horizontalScrollbar = value; Apply(); } }
        public GUIStyle horizontalScrollbarThumb { get { return m_horizontalScrollbarThumb; } set { m_horizontalScrollbarThumb = value; Apply(); } }
        public GUIStyle horizontalScrollbarLeftButton { get { return m_horizontalScrollbarLeftButton; } set { m_horizontalScrollbarLeftButton = value; Apply(); } }
        public GUIStyle horizontalScrollbarRightButton { get { return m_horizontalScrollbarRightButton; } set { m_horizontalScrollbarRightButton = value; Apply(); } }
        public GUIStyle verticalScrollbar { get { return m_verticalScrollbar; } set { m_verticalScrollbar = value; Apply(); } }
        public GUIStyle verticalScrollbarThumb { get { return m_verticalScrollbarThumb; } set { m_verticalScrollbarThumb = value; Apply(); } }
        public GUIStyle verticalScrollbarUpButton { get { return m_verticalScrollbarUpButton; } set { m_verticalScrollbarUpButton = value; Apply(); } }
        public GUIStyle verticalScrollbarDownButton { get { return m_verticalScrollbarDownButton; } set { m_verticalScrollbarDownButton = value; Apply(); } }
        public GUIStyle scrollView { get { return m_ScrollView; } set { m_ScrollView = value; Apply(); } }
        public GUIStyle[] customStyles { get { return m_CustomStyles; } set { m_CustomStyles = value; Apply(); } }
        public GUISettings settings { get { return m_Settings; } }

        // Red text: what a style name with no entry draws with.
        internal static GUIStyle error
        {
            get
            {
                if (s_Error == null)
                    SetUpErrorStyle();
                return s_Error;
            }
        }

        private static void SetUpErrorStyle()
        {
            if (s_Error == null)
                s_Error = new GUIStyle();
            s_Error.stretchHeight = true;
            s_Error.normal.textColor = Color.red;
        }

        internal void OnEnable()
        {
            Apply();
        }

        internal void MakeCurrent()
        {
            current = this;
            GUIStyle.SetDefaultFont(m_Font);
            if (m_SkinChanged != null)
                m_SkinChanged();
        }

        public GUIStyle GetStyle(string styleName)
        {
            GUIStyle style = FindStyle(styleName);
            if (style != null)
                return style;
            Event evt = Event.current;
            Debug.LogWarning("Unable to find style '" + styleName + "' in skin '" + name + "' " +
                (evt != null ? evt.type.ToString() : "<called outside OnGUI>"));
            return error;
        }

        public GUIStyle FindStyle(string styleName)
        {
            if (this == null)
            {
                Debug.LogError("GUISkin is NULL");
                return null;
            }
            if (m_Styles == null)
                BuildStyleCache();
            GUIStyle style;
            return m_Styles.TryGetValue(styleName.ToLower(), out style) ? style : null;
        }

        public IEnumerator GetEnumerator()
        {
            if (m_Styles == null)
                BuildStyleCache();
            return m_Styles.Values.GetEnumerator();
        }

        private void Apply()
        {
            BuildStyleCache();
        }

        private void BuildStyleCache()
        {
            GUIStyle[] builtins = {
                m_box = m_box ?? new GUIStyle(), m_button = m_button ?? new GUIStyle(),
                m_toggle = m_toggle ?? new GUIStyle(), m_label = m_label ?? new GUIStyle(),
                m_window = m_window ?? new GUIStyle(), m_textField = m_textField ?? new GUIStyle(),
                m_textArea = m_textArea ?? new GUIStyle(),
                m_horizontalSlider = m_horizontalSlider ?? new GUIStyle(),
                m_horizontalSliderThumb = m_horizontalSliderThumb ?? new GUIStyle(),
                m_verticalSlider = m_verticalSlider ?? new GUIStyle(),
                m_verticalSliderThumb = m_verticalSliderThumb ?? new GUIStyle(),
                m_horizontalScrollbar = m_horizontalScrollbar ?? new GUIStyle(),
                m_horizontalScrollbarThumb = m_horizontalScrollbarThumb ?? new GUIStyle(),
                m_horizontalScrollbarLeftButton = m_horizontalScrollbarLeftButton ?? new GUIStyle(),
                m_horizontalScrollbarRightButton = m_horizontalScrollbarRightButton ?? new GUIStyle(),
                m_verticalScrollbar = m_verticalScrollbar ?? new GUIStyle(),
                m_verticalScrollbarThumb = m_verticalScrollbarThumb ?? new GUIStyle(),
                m_verticalScrollbarUpButton = m_verticalScrollbarUpButton ?? new GUIStyle(),
                m_verticalScrollbarDownButton = m_verticalScrollbarDownButton ?? new GUIStyle(),
                m_ScrollView = m_ScrollView ?? new GUIStyle()
            };
            string[] names = {
                "box", "button", "toggle", "label", "window", "textfield", "textarea", "horizontalslider",
                "horizontalsliderthumb", "verticalslider", "verticalsliderthumb", "horizontalscrollbar",
                "horizontalscrollbarthumb", "horizontalscrollbarleftbutton", "horizontalscrollbarrightbutton",
                "verticalscrollbar", "verticalscrollbarthumb", "verticalscrollbarupbutton",
                "verticalscrollbardownbutton", "scrollview"
            };
            m_Styles = new Dictionary<string, GUIStyle>();
            for (int i = 0; i < builtins.Length; ++i)
            {
                builtins[i].name = names[i];
                m_Styles[names[i]] = builtins[i];
            }
            if (m_CustomStyles != null)
                foreach (GUIStyle style in m_CustomStyles)
                    if (style != null)
                        m_Styles[style.name.ToLower()] = style;
            SetUpErrorStyle();
        }
    }
}
