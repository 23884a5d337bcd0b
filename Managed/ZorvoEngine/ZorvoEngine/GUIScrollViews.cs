using System.Collections.Generic;

namespace ZorvoEngine
{
    // Groups and scroll views: nested coordinate spaces on the clip stack.
    public partial class GUI
    {
        private static readonly int s_ScrollViewHint = "ScrollView".GetHashCode();
        private static readonly Stack<ScrollViewRecord> s_ScrollViewStates = new Stack<ScrollViewRecord>();

        public static void BeginGroup(Rect position) { BeginGroupControl(position, GUIControlContent.emptyContent, GUIStyle.emptyStyle); }
        public static void BeginGroup(Rect position, string text) { BeginGroupControl(position, GUIControlContent.Temp(text), GUIStyle.emptyStyle); }
        public static void BeginGroup(Rect position, Texture image) { BeginGroupControl(position, GUIControlContent.Temp(image), GUIStyle.emptyStyle); }
        public static void BeginGroup(Rect position, GUIControlContent content) { BeginGroupControl(position, content, GUIStyle.emptyStyle); }
        public static void BeginGroup(Rect position, GUIStyle style) { BeginGroupControl(position, GUIControlContent.emptyContent, style); }
        public static void BeginGroup(Rect position, string text, GUIStyle style) { BeginGroupControl(position, GUIControlContent.Temp(text), style); }
        public static void BeginGroup(Rect position, Texture image, GUIStyle style) { BeginGroupControl(position, GUIControlContent.Temp(image), style); }
        public static void BeginGroup(Rect position, GUIControlContent content, GUIStyle style) { BeginGroupControl(position, content, style); }

        private static void BeginGroupControl(Rect position, GUIControlContent content, GUIStyle style)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(s_BeginGroupHint, FocusType.Passive);
            if (!ReferenceEquals(content, GUIControlContent.emptyContent) || !ReferenceEquals(style, GUIStyle.emptyStyle))
            {
                Event evt = Event.current;
                if (evt.type == EventType.Repaint)
                    style.Draw(position, content, id);
                else if (position.Contains(evt.mousePosition))
                    GUIUtility.mouseUsed = true;
            }
            GUIClip.Push(position, Vector2.zero, Vector2.zero, false);
        }

        public static void EndGroup()
        {
            GUIClip.Pop();
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect)
        {
            return BeginScrollViewControl(position, scrollPosition, viewRect, false, false, skin.horizontalScrollbar,
                skin.verticalScrollbar, skin.scrollView);
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect,
            bool alwaysShowHorizontal, bool alwaysShowVertical)
        {
            return BeginScrollViewControl(position, scrollPosition, viewRect, alwaysShowHorizontal, alwaysShowVertical,
                skin.horizontalScrollbar, skin.verticalScrollbar, skin.scrollView);
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect,
            GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar)
        {
            return BeginScrollViewControl(position, scrollPosition, viewRect, false, false, horizontalScrollbar,
                verticalScrollbar, skin.scrollView);
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect,
            bool alwaysShowHorizontal, bool alwaysShowVertical, GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar)
        {
            return BeginScrollViewControl(position, scrollPosition, viewRect, alwaysShowHorizontal, alwaysShowVertical,
                horizontalScrollbar, verticalScrollbar, null);
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect,
            bool alwaysShowHorizontal, bool alwaysShowVertical, GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar,
            GUIStyle background)
        {
            return BeginScrollViewControl(position, scrollPosition, viewRect, alwaysShowHorizontal, alwaysShowVertical,
                horizontalScrollbar, verticalScrollbar, background);
        }

        internal static Vector2 BeginScrollViewControl(Rect position, Vector2 scrollPosition, Rect viewRect,
            bool alwaysShowHorizontal, bool alwaysShowVertical, GUIStyle horizontalScrollbar,
            GUIStyle verticalScrollbar, GUIStyle background)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(s_ScrollViewHint, FocusType.Passive);
            ScrollViewRecord record = (ScrollViewRecord)GUIUtility.GetStateObject(typeof(ScrollViewRecord), id);
            if (record.apply)
            {
                scrollPosition = record.scrollPosition;
                record.apply = false;
            }
            record.position = position;
            record.scrollPosition = scrollPosition;
            record.visibleRect = new Rect(viewRect.x, viewRect.y,
                position.width - verticalScrollbar.fixedWidth + verticalScrollbar.margin.left,
                position.height - horizontalScrollbar.fixedHeight + horizontalScrollbar.margin.top);
            s_ScrollViewStates.Push(record);

            Rect clip = position;
            Event evt = Event.current;
            switch (evt.type)
            {
                case EventType.Layout:
                    SkipScrollbarIDs();
                    SkipScrollbarIDs();
                    break;
                case EventType.Used:
                    break;
                default:
                    bool needsHorizontal = alwaysShowHorizontal;
                    bool needsVertical = alwaysShowVertical;
                    if (needsHorizontal || viewRect.width > clip.width)
                    {
                        clip.height -= horizontalScrollbar.fixedHeight + horizontalScrollbar.margin.top;
                        needsHorizontal = true;
                    }
                    if (needsVertical || viewRect.height > clip.height)
                    {
                        clip.width -= verticalScrollbar.fixedWidth + verticalScrollbar.margin.left;
                        needsVertical = true;
                        if (!needsHorizontal && viewRect.width > clip.width)
                        {
                            clip.height -= horizontalScrollbar.fixedHeight + horizontalScrollbar.margin.top;
                            needsHorizontal = true;
                        }
                    }
                    if (evt.type == EventType.Repaint && background != null &&
                        !ReferenceEquals(background, GUIStyle.emptyStyle))
                        background.Draw(position, position.Contains(evt.mousePosition), false,
                            needsHorizontal && needsVertical, false);
                    if (needsHorizontal && !ReferenceEquals(horizontalScrollbar, GUIStyle.emptyStyle))
                        scrollPosition.x = HorizontalScrollbar(
                            new Rect(position.x, position.yMax - horizontalScrollbar.fixedHeight, clip.width,
                                horizontalScrollbar.fixedHeight),
                            scrollPosition.x, clip.width, 0, viewRect.width, horizontalScrollbar);
                    else
                    {
                        SkipScrollbarIDs();
                        scrollPosition.x = 0;
                    }
                    if (needsVertical)
                        scrollPosition.y = VerticalScrollbar(
                            new Rect(clip.xMax + verticalScrollbar.margin.left, clip.y, verticalScrollbar.fixedWidth,
                                clip.height),
                            scrollPosition.y, clip.height, 0, viewRect.height, verticalScrollbar);
                    else
                    {
                        SkipScrollbarIDs();
                        scrollPosition.y = 0;
                    }
                    break;
            }
            GUIClip.Push(clip, new Vector2(Mathf.Round(-scrollPosition.x - viewRect.x),
                Mathf.Round(-scrollPosition.y - viewRect.y)), Vector2.zero, false);
            return scrollPosition;
        }

        // The IDs a scrollbar takes, asked for where none is drawn so later controls keep theirs.
        private static void SkipScrollbarIDs()
        {
            GUIUtility.GetControlID(s_SliderHint, FocusType.Passive);
            GUIUtility.GetControlID(s_RepeatButtonHint, FocusType.Passive);
            GUIUtility.GetControlID(s_RepeatButtonHint, FocusType.Passive);
        }

        public static void EndScrollView()
        {
            EndScrollView(true);
        }

        public static void EndScrollView(bool handleScrollWheel)
        {
            ScrollViewRecord record = s_ScrollViewStates.Peek();
            GUIUtility.CheckOnGUI();
            GUIClip.Pop();
            s_ScrollViewStates.Pop();
            Event evt = Event.current;
            if (handleScrollWheel && evt.type == EventType.ScrollWheel && record.position.Contains(evt.mousePosition))
            {
                record.scrollPosition += evt.delta * 20;
                record.apply = true;
                evt.Use();
            }
        }

        internal static ScrollViewRecord GetTopScrollView()
        {
            return s_ScrollViewStates.Count != 0 ? s_ScrollViewStates.Peek() : null;
        }

        public static void ScrollTo(Rect position)
        {
            GetTopScrollView().ScrollTo(GUIClip.Unclip(position));
        }
    }
}
