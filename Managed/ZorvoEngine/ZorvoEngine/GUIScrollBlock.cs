namespace ZorvoEngine
{
    // The block of a laid-out scroll area: its content may be larger than the
    // area, and it tells the scroll view how large the content is.
    internal sealed class GUIScrollBlock : GUILayoutBlock
    {
        public GUIStyle horizontalBar;
        public GUIStyle verticalBar;
        public float calcMinWidth;
        public float calcMaxWidth;
        public float calcMinHeight;
        public float calcMaxHeight;
        public float clientWidth;
        public float clientHeight;
        public bool allowHorizontal = true;
        public bool allowVertical = true;
        public bool needsHorizontal;
        public bool needsVertical;

        private const float kSmallestScrollSize = 32;

        public override void MeasureWidth()
        {
            float hintedMin = minWidth, hintedMax = maxWidth;
            if (allowHorizontal)
                minWidth = maxWidth = 0;
            base.MeasureWidth();
            calcMinWidth = minWidth;
            calcMaxWidth = maxWidth;
            if (!allowHorizontal)
                return;
            if (minWidth > kSmallestScrollSize)
                minWidth = kSmallestScrollSize;
            if (hintedMin != 0)
                minWidth = hintedMin;
            if (hintedMax != 0)
            {
                maxWidth = hintedMax;
                stretchWidth = 0;
            }
        }

        public override void PlaceHorizontally(float x, float width)
        {
            float contentWidth = width;
            if (needsVertical)
                contentWidth -= verticalBar.fixedWidth + verticalBar.margin.left;
            if (allowHorizontal && contentWidth < calcMinWidth)
            {
                needsHorizontal = true;
                minWidth = calcMinWidth;
                maxWidth = calcMaxWidth;
                base.PlaceHorizontally(x, calcMinWidth);
                rect.width = width;
                clientWidth = calcMinWidth;
                return;
            }
            needsHorizontal = false;
            if (allowHorizontal)
            {
                minWidth = calcMinWidth;
                maxWidth = calcMaxWidth;
            }
            base.PlaceHorizontally(x, contentWidth);
            rect.width = width;
            clientWidth = contentWidth;
        }

        public override void MeasureHeight()
        {
            float hintedMin = minHeight, hintedMax = maxHeight;
            if (allowVertical)
                minHeight = maxHeight = 0;
            base.MeasureHeight();
            calcMinHeight = minHeight;
            calcMaxHeight = maxHeight;
            if (needsHorizontal)
            {
                float bar = horizontalBar.fixedHeight + horizontalBar.margin.top;
                minHeight += bar;
                maxHeight += bar;
            }
            if (!allowVertical)
                return;
            if (minHeight > kSmallestScrollSize)
                minHeight = kSmallestScrollSize;
            if (hintedMin != 0)
                minHeight = hintedMin;
            if (hintedMax != 0)
            {
                maxHeight = hintedMax;
                stretchHeight = 0;
            }
        }

        public override void PlaceVertically(float y, float height)
        {
            float available = height;
            if (needsHorizontal)
                available -= horizontalBar.fixedHeight + horizontalBar.margin.top;
            if (allowVertical && available < calcMinHeight)
            {
                if (!needsHorizontal && !needsVertical)
                {
                    // The content no longer fits: make room for the vertical bar and measure again.
                    clientWidth = rect.width - verticalBar.fixedWidth - verticalBar.margin.left;
                    if (clientWidth < calcMinWidth)
                        clientWidth = calcMinWidth;
                    float keptWidth = rect.width;
                    PlaceHorizontally(rect.x, clientWidth);
                    MeasureHeight();
                    rect.width = keptWidth;
                }
                float keptMin = minHeight, keptMax = maxHeight;
                minHeight = calcMinHeight;
                maxHeight = calcMaxHeight;
                base.PlaceVertically(y, calcMinHeight);
                minHeight = keptMin;
                maxHeight = keptMax;
                rect.height = height;
                clientHeight = calcMinHeight;
                return;
            }
            if (allowVertical)
            {
                minHeight = calcMinHeight;
                maxHeight = calcMaxHeight;
            }
            base.PlaceVertically(y, available);
            rect.height = height;
            clientHeight = available;
        }
    }
}
