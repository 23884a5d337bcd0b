using System;
using System.Collections.Generic;
using System.Text;

namespace ZorvoEngine
{
    // A column or row of layout items. Sizes add up along the direction, with
    // neighbouring margins collapsing to the larger one, and combine by the
    // largest across it; free space goes first to each item's range, then by
    // stretch factors.
    internal class GUILayoutBlock : GUILayoutItem
    {
        public List<GUILayoutItem> items = new List<GUILayoutItem>();
        public RectEdges ownMargin = new RectEdges();
        public bool vertical = true;
        public bool localOrigin;
        public float spacing;
        public bool isWindow;
        public int windowID = -1;
        public int cursor;
        public int stretchSumX = 100;
        public int stretchSumY = 100;
        public bool heightHinted;
        public bool widthHinted;
        public float childMinWidth = 100;
        public float childMaxWidth = 100;
        public float childMinHeight = 100;
        public float childMaxHeight = 100;

        public GUILayoutBlock() : base(0, 0, 0, 0, GUIStyle.emptyStyle)
        {
        }

        public override RectEdges margin
        {
            get { return ownMargin; }
        }

        public void AddItem(GUILayoutItem item)
        {
            items.Add(item);
        }

        public void Rewind()
        {
            cursor = 0;
        }

        public GUILayoutItem NextItem()
        {
            if (cursor >= items.Count)
                throw new ArgumentException("Getting control " + cursor + "'s position in a group with only " +
                    items.Count + " controls when doing " + Event.current.rawType +
                    ": the layout calls differ from those of the layout event");
            return items[cursor++];
        }

        public Rect LastItemRect()
        {
            if (cursor == 0)
            {
                Debug.LogError("You cannot call GetLast immediately after beginning a group.");
                return itemPlaceholderRect;
            }
            if (cursor <= items.Count)
                return items[cursor - 1].rect;
            Debug.LogError("Getting control " + cursor + "'s position in a group with only " + items.Count +
                " controls when doing " + Event.current.rawType);
            return itemPlaceholderRect;
        }

        public override void ApplyHints(GUILayoutHint[] hints)
        {
            if (hints == null)
                return;
            base.ApplyHints(hints);
            foreach (GUILayoutHint hint in hints)
            {
                switch (hint.kind)
                {
                    case GUILayoutHint.FixedWidth:
                    case GUILayoutHint.MinWidth:
                    case GUILayoutHint.MaxWidth:
                        widthHinted = true;
                        break;
                    case GUILayoutHint.FixedHeight:
                    case GUILayoutHint.MinHeight:
                    case GUILayoutHint.MaxHeight:
                        heightHinted = true;
                        break;
                    case GUILayoutHint.Spacing:
                        spacing = (int)hint.value;
                        break;
                }
            }
        }

        protected override void TakeStyle(GUIStyle newStyle)
        {
            base.TakeStyle(newStyle);
            ownMargin.left = newStyle.margin.left;
            ownMargin.right = newStyle.margin.right;
            ownMargin.top = newStyle.margin.top;
            ownMargin.bottom = newStyle.margin.bottom;
        }

        private bool IsSpace(GUILayoutItem item)
        {
            return ReferenceEquals(item.style, GUILayoutUtility.spaceStyle);
        }

        private bool IsEmptyStyle
        {
            get { return ReferenceEquals(style, GUIStyle.emptyStyle); }
        }

        public override void MeasureWidth()
        {
            Measure(true);
        }

        public override void MeasureHeight()
        {
            Measure(false);
        }

        public override void PlaceHorizontally(float x, float width)
        {
            base.PlaceHorizontally(x, width);
            Place(true, x, width);
        }

        public override void PlaceVertically(float y, float height)
        {
            base.PlaceVertically(y, height);
            Place(false, y, height);
        }

        // Both axes size alike: along the block's direction sizes add up, with
        // spacing and collapsing margins; across it the largest counts, margins
        // included for widths only.
        private void Measure(bool x)
        {
            RectEdges padding = style.padding;
            int padStart = Start(padding, x), padEnd = End(padding, x);
            if (items.Count == 0)
            {
                SetMin(this, x, padStart + padEnd);
                SetMax(this, x, padStart + padEnd);
                return;
            }
            float childMin = 0, childMax = 0;
            int start = 0, end = 0, stretchSum = 0;
            bool first = true;
            if (vertical == x)
            {
                foreach (GUILayoutItem item in items)
                {
                    Measure(item, x);
                    RectEdges m = item.margin;
                    if (!IsSpace(item))
                    {
                        start = first ? Start(m, x) : Math.Min(Start(m, x), start);
                        end = first ? End(m, x) : Math.Min(End(m, x), end);
                        first = false;
                        int around = x ? Start(m, x) + End(m, x) : 0;
                        childMin = Math.Max(Min(item, x) + around, childMin);
                        childMax = Math.Max(Max(item, x) + around, childMax);
                    }
                    stretchSum += Stretch(item, x);
                }
                if (x)
                {
                    childMin -= start + end;
                    childMax -= start + end;
                }
            }
            else
            {
                int last = 0;
                foreach (GUILayoutItem item in items)
                {
                    Measure(item, x);
                    RectEdges m = item.margin;
                    if (!IsSpace(item))
                    {
                        int gap = first ? 0 : Math.Max(last, Start(m, x));
                        first = false;
                        childMin += Min(item, x) + spacing + gap;
                        childMax += Max(item, x) + spacing + gap;
                        last = End(m, x);
                    }
                    else
                    {
                        childMin += Min(item, x);
                        childMax += Max(item, x);
                    }
                    stretchSum += Stretch(item, x);
                }
                childMin -= spacing;
                childMax -= spacing;
                start = Start(items[0].margin, x);
                end = last;
            }
            float padBefore, padAfter;
            if (!IsEmptyStyle || (x ? heightHinted : widthHinted))
            {
                padBefore = Math.Max(padStart, start);
                padAfter = Math.Max(padEnd, end);
            }
            else
            {
                padBefore = padAfter = 0;
                SetStart(ownMargin, x, start);
                SetEnd(ownMargin, x, end);
            }
            if (x)
            {
                childMinWidth = childMin;
                childMaxWidth = childMax;
                stretchSumX = stretchSum;
            }
            else
            {
                childMinHeight = childMin;
                childMaxHeight = childMax;
                stretchSumY = stretchSum;
            }
            SetMin(this, x, Math.Max(Min(this, x), childMin + padBefore + padAfter));
            if (Max(this, x) == 0)
            {
                SetStretch(this, x, Stretch(this, x) + stretchSum + ((x ? style.stretchWidth : style.stretchHeight) ? 1 : 0));
                SetMax(this, x, childMax + padBefore + padAfter);
            }
            else
                SetStretch(this, x, 0);
            SetMax(this, x, Math.Max(Max(this, x), Min(this, x)));
            float fixedSize = x ? style.fixedWidth : style.fixedHeight;
            if (fixedSize != 0)
            {
                SetMin(this, x, fixedSize);
                SetMax(this, x, fixedSize);
                SetStretch(this, x, 0);
            }
        }

        private void Place(bool x, float position, float size)
        {
            if (items.Count == 0)
                return;
            if (localOrigin)
                position = 0;
            RectEdges padding = style.padding;
            if (vertical == x)
            {
                // Across the direction every item spans the block.
                foreach (GUILayoutItem item in items)
                {
                    RectEdges m = item.margin;
                    float itemPosition, itemSize;
                    if (!IsEmptyStyle)
                    {
                        float before = Math.Max(Start(m, x), Start(padding, x));
                        itemPosition = position + before;
                        itemSize = size - Math.Max(End(m, x), End(padding, x)) - before;
                    }
                    else
                    {
                        itemPosition = position - Start(ownMargin, x) + Start(m, x);
                        itemSize = size + Start(ownMargin, x) + End(ownMargin, x) - Start(m, x) - End(m, x);
                    }
                    if (Stretch(item, x) == 0)
                        itemSize = Clamp(itemSize, Min(item, x), Max(item, x));
                    Place(item, x, itemPosition, itemSize);
                }
                return;
            }
            if (!IsEmptyStyle)
            {
                float before = Math.Max(Start(padding, x), Start(items[0].margin, x));
                float after = Math.Max(End(padding, x), End(items[items.Count - 1].margin, x));
                position += before;
                size -= after + before;
            }
            float childMin = x ? childMinWidth : childMinHeight, childMax = x ? childMaxWidth : childMaxHeight;
            int stretchSum = x ? stretchSumX : stretchSumY;
            float available = size - spacing * (items.Count - 1);
            float share = 0;
            if (childMin != childMax)
                share = Clamp((available - childMin) / (childMax - childMin), 0, 1);
            float extra = 0;
            if (available > childMax && stretchSum > 0)
                extra = (available - childMax) / stretchSum;
            int last = 0;
            bool first = true;
            foreach (GUILayoutItem item in items)
            {
                float itemSize = Mathf.Lerp(Min(item, x), Max(item, x), share) + extra * Stretch(item, x);
                if (!IsSpace(item))
                {
                    int before = first ? 0 : Start(item.margin, x);
                    first = false;
                    position += Math.Max(last, before);
                    last = End(item.margin, x);
                }
                Place(item, x, Mathf.Round(position), Mathf.Round(itemSize));
                position += itemSize + spacing;
            }
        }

        private static void Measure(GUILayoutItem item, bool x)
        {
            if (x)
                item.MeasureWidth();
            else
                item.MeasureHeight();
        }

        private static void Place(GUILayoutItem item, bool x, float position, float size)
        {
            if (x)
                item.PlaceHorizontally(position, size);
            else
                item.PlaceVertically(position, size);
        }

        private static int Start(RectEdges edges, bool x) { return x ? edges.left : edges.top; }
        private static int End(RectEdges edges, bool x) { return x ? edges.right : edges.bottom; }
        private static float Min(GUILayoutItem item, bool x) { return x ? item.minWidth : item.minHeight; }
        private static float Max(GUILayoutItem item, bool x) { return x ? item.maxWidth : item.maxHeight; }
        private static int Stretch(GUILayoutItem item, bool x) { return x ? item.stretchWidth : item.stretchHeight; }

        private static void SetStart(RectEdges edges, bool x, int value)
        {
            if (x)
                edges.left = value;
            else
                edges.top = value;
        }

        private static void SetEnd(RectEdges edges, bool x, int value)
        {
            if (x)
                edges.right = value;
            else
                edges.bottom = value;
        }

        private static void SetMin(GUILayoutItem item, bool x, float value)
        {
            if (x)
                item.minWidth = value;
            else
                item.minHeight = value;
        }

        private static void SetMax(GUILayoutItem item, bool x, float value)
        {
            if (x)
                item.maxWidth = value;
            else
                item.maxHeight = value;
        }

        private static void SetStretch(GUILayoutItem item, bool x, int value)
        {
            if (x)
                item.stretchWidth = value;
            else
                item.stretchHeight = value;
        }

        private static float Clamp(float value, float low, float high)
        {
            if (value < low)
                return low;
            return value > high ? high : value;
        }

        public override string ToString()
        {
            StringBuilder text = new StringBuilder(base.ToString());
            text.Append(" child min height ").Append(childMinHeight).Append('\n');
            debugIndent += 4;
            foreach (GUILayoutItem item in items)
                text.Append(item).Append('\n');
            debugIndent -= 4;
            text.Append(' ', debugIndent).Append(']');
            return text.ToString();
        }
    }
}
