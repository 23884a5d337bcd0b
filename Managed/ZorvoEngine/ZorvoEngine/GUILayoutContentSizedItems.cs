namespace ZorvoEngine
{
    // Text whose style wraps words: its height is measured at the width it gets.
    internal sealed class GUIWrappedTextItem : GUILayoutItem
    {
        public GUIControlContent content;
        public float forcedMinHeight;
        public float forcedMaxHeight;

        public GUIWrappedTextItem(GUIStyle style, GUIControlContent content, GUILayoutHint[] hints)
            : base(0, 0, 0, 0, style)
        {
            this.content = new GUIControlContent(content);
            ApplyHints(hints);
            forcedMinHeight = minHeight;
            forcedMaxHeight = maxHeight;
        }

        public override void MeasureWidth()
        {
            if (minWidth != 0 && maxWidth != 0)
                return;
            float least, most;
            style.CalcMinMaxWidth(content, out least, out most);
            if (minWidth == 0)
                minWidth = least;
            if (maxWidth == 0)
                maxWidth = most;
        }

        public override void MeasureHeight()
        {
            if (forcedMinHeight != 0 && forcedMaxHeight != 0)
                return;
            float height = style.CalcHeight(content, rect.width);
            minHeight = forcedMinHeight != 0 ? forcedMinHeight : height;
            maxHeight = forcedMaxHeight != 0 ? forcedMaxHeight : height;
        }
    }

    // An item whose height follows its width.
    internal sealed class GUIAspectItem : GUILayoutItem
    {
        public float aspect;

        public GUIAspectItem(float aspect, GUILayoutHint[] hints) : base(0, 0, 0, 0, GUIStyle.emptyStyle)
        {
            this.aspect = aspect;
            ApplyHints(hints);
        }

        public override void MeasureHeight()
        {
            minHeight = maxHeight = rect.width / aspect;
        }
    }

    // A grid of equal cells sized from the largest content.
    internal sealed class GUIGridItem : GUILayoutItem
    {
        public int count;
        public int columns;
        public float minButtonWidth = -1;
        public float maxButtonWidth = -1;
        public float minButtonHeight = -1;
        public float maxButtonHeight = -1;

        public GUIGridItem(GUIControlContent[] contents, int columns, GUIStyle cellStyle, GUILayoutHint[] hints)
            : base(0, 0, 0, 0, GUIStyle.emptyStyle)
        {
            count = contents.Length;
            this.columns = columns;
            style = cellStyle;
            ApplyHints(hints);
            if (columns == 0 || count == 0)
                return;
            int rows = Rows();
            RectEdges m = cellStyle.margin;
            float horizontalSpace = System.Math.Max(m.left, m.right) * (columns - 1);
            float verticalSpace = System.Math.Max(m.top, m.bottom) * (rows - 1);
            if (cellStyle.fixedWidth != 0)
                minButtonWidth = maxButtonWidth = cellStyle.fixedWidth;
            if (cellStyle.fixedHeight != 0)
                minButtonHeight = maxButtonHeight = cellStyle.fixedHeight;
            if (minButtonWidth == -1)
            {
                if (minWidth != 0)
                    minButtonWidth = (minWidth - horizontalSpace) / columns;
                if (maxWidth != 0)
                    maxButtonWidth = (maxWidth - horizontalSpace) / columns;
            }
            if (minButtonHeight == -1)
            {
                if (minHeight != 0)
                    minButtonHeight = (minHeight - verticalSpace) / rows;
                if (maxHeight != 0)
                    maxButtonHeight = (maxHeight - verticalSpace) / rows;
            }
            if (minButtonWidth == -1 || maxButtonWidth == -1 || minButtonHeight == -1 || maxButtonHeight == -1)
            {
                float widest = 0, tallest = 0;
                foreach (GUIControlContent content in contents)
                {
                    Vector2 size = cellStyle.CalcSize(content);
                    widest = System.Math.Max(widest, size.x);
                    tallest = System.Math.Max(tallest, size.y);
                }
                if (minButtonWidth == -1)
                    minButtonWidth = maxButtonWidth != -1 ? System.Math.Min(widest, maxButtonWidth) : widest;
                if (maxButtonWidth == -1)
                    maxButtonWidth = minButtonWidth != -1 ? System.Math.Max(widest, minButtonWidth) : widest;
                if (minButtonHeight == -1)
                    minButtonHeight = maxButtonHeight != -1 ? System.Math.Min(tallest, maxButtonHeight) : tallest;
                if (maxButtonHeight == -1)
                    maxButtonHeight = minButtonHeight != -1 ? System.Math.Max(tallest, minButtonHeight) : tallest;
            }
            minWidth = minButtonWidth * columns + horizontalSpace;
            maxWidth = maxButtonWidth * columns + horizontalSpace;
            minHeight = minButtonHeight * rows + verticalSpace;
            maxHeight = maxButtonHeight * rows + verticalSpace;
        }

        public int Rows()
        {
            return count / columns + (count % columns != 0 ? 1 : 0);
        }

        public static Rect ReserveGridRect(GUIControlContent[] contents, int columns, GUIStyle style,
            GUILayoutHint[] hints)
        {
            switch (Event.current.type)
            {
                case EventType.Layout:
                    GUILayoutUtility.current.topBlock.AddItem(new GUIGridItem(contents, columns, style, hints));
                    return new Rect(0, 0, 0, 0);
                case EventType.Used:
                    return itemPlaceholderRect;
                default:
                    return GUILayoutUtility.current.topBlock.NextItem().rect;
            }
        }
    }
}
