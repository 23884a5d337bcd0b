using System.Text;

namespace ZorvoEngine
{
    // A rect automatic layout hands out: the sizes its control may take, how it
    // grows, the style whose margins surround it, and where it was placed.
    internal class GUILayoutItem
    {
        private GUIStyle m_Style = GUIStyle.emptyStyle;
        public float minWidth;
        public float maxWidth;
        public float minHeight;
        public float maxHeight;
        public Rect rect = new Rect(0, 0, 0, 0);
        public int stretchWidth;
        public int stretchHeight;

        internal static Rect itemPlaceholderRect = new Rect(0, 0, 1, 1);
        protected static int debugIndent;

        public GUILayoutItem(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style)
        {
            this.minWidth = minWidth;
            this.maxWidth = maxWidth;
            this.minHeight = minHeight;
            this.maxHeight = maxHeight;
            this.style = style ?? GUIStyle.emptyStyle;
        }

        public GUILayoutItem(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style,
            GUILayoutHint[] hints)
        {
            this.minWidth = minWidth;
            this.maxWidth = maxWidth;
            this.minHeight = minHeight;
            this.maxHeight = maxHeight;
            this.style = style;
            ApplyHints(hints);
        }

        public GUIStyle style
        {
            get { return m_Style; }
            set
            {
                m_Style = value;
                TakeStyle(value);
            }
        }

        public virtual RectEdges margin
        {
            get { return m_Style.margin; }
        }

        public virtual void ApplyHints(GUILayoutHint[] hints)
        {
            if (hints == null)
                return;
            foreach (GUILayoutHint hint in hints)
            {
                switch (hint.kind)
                {
                    case GUILayoutHint.FixedWidth:
                        minWidth = maxWidth = (float)hint.value;
                        stretchWidth = 0;
                        break;
                    case GUILayoutHint.FixedHeight:
                        minHeight = maxHeight = (float)hint.value;
                        stretchHeight = 0;
                        break;
                    case GUILayoutHint.MinWidth:
                        minWidth = (float)hint.value;
                        if (maxWidth < minWidth)
                            maxWidth = minWidth;
                        break;
                    case GUILayoutHint.MaxWidth:
                        maxWidth = (float)hint.value;
                        if (minWidth > maxWidth)
                            minWidth = maxWidth;
                        stretchWidth = 0;
                        break;
                    case GUILayoutHint.MinHeight:
                        minHeight = (float)hint.value;
                        if (maxHeight < minHeight)
                            maxHeight = minHeight;
                        break;
                    case GUILayoutHint.MaxHeight:
                        maxHeight = (float)hint.value;
                        if (minHeight > maxHeight)
                            minHeight = maxHeight;
                        stretchHeight = 0;
                        break;
                    case GUILayoutHint.StretchWidth:
                        stretchWidth = (int)hint.value;
                        break;
                    case GUILayoutHint.StretchHeight:
                        stretchHeight = (int)hint.value;
                        break;
                }
            }
            if (maxWidth != 0 && maxWidth < minWidth)
                maxWidth = minWidth;
            if (maxHeight != 0 && maxHeight < minHeight)
                maxHeight = minHeight;
        }

        protected virtual void TakeStyle(GUIStyle newStyle)
        {
            stretchWidth = newStyle.fixedWidth == 0 && newStyle.stretchWidth ? 1 : 0;
            stretchHeight = newStyle.fixedHeight == 0 && newStyle.stretchHeight ? 1 : 0;
            m_Style = newStyle;
        }

        public virtual void PlaceVertically(float y, float height)
        {
            rect.y = y;
            rect.height = height;
        }

        public virtual void PlaceHorizontally(float x, float width)
        {
            rect.x = x;
            rect.width = width;
        }

        public virtual void MeasureHeight() { }

        public virtual void MeasureWidth() { }

        public override string ToString()
        {
            StringBuilder text = new StringBuilder();
            text.Append(' ', debugIndent);
            text.Append(m_Style != null ? m_Style.name : "<no style>").Append(' ').Append(GetType().Name);
            text.Append(" (").Append(rect.x).Append(", ").Append(rect.xMax).Append(", ").Append(rect.y).Append(", ")
                .Append(rect.yMax).Append(") - W: ").Append(minWidth).Append('-').Append(maxWidth)
                .Append(stretchWidth != 0 ? "+" : "").Append(", H: ").Append(minHeight).Append('-').Append(maxHeight)
                .Append(stretchHeight != 0 ? "+" : "");
            return text.ToString();
        }
    }
}
