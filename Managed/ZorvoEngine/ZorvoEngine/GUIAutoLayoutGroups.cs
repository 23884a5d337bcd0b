namespace ZorvoEngine
{
    // Rows, columns, free-standing regions, scroll areas, spaces, laid-out
    // windows and the hint makers of the automatic layout.
    public partial class GUIAutoLayout
    {
        private const string kVerticalBarSuffix = "VerticalScrollbar";
        private const string kHorizontalBarSuffix = "HorizontalScrollbar";
        private const int kFlexibleStretch = 10000;

        public static void Space(float pixels)
        {
            GUIUtility.CheckOnGUI();
            if (GUILayoutUtility.current.topBlock.vertical)
                GUILayoutUtility.ReserveRect(0, pixels, GUILayoutUtility.spaceStyle, new GUILayoutHint[] { FixedHeight(pixels) });
            else
                GUILayoutUtility.ReserveRect(pixels, 0, GUILayoutUtility.spaceStyle, new GUILayoutHint[] { FixedWidth(pixels) });
        }

        public static void FlexibleSpace()
        {
            GUIUtility.CheckOnGUI();
            GUILayoutHint hint = GUILayoutUtility.current.topBlock.vertical ? StretchHeight(true) : StretchWidth(true);
            hint.value = kFlexibleStretch;
            GUILayoutUtility.ReserveRect(0, 0, GUILayoutUtility.spaceStyle, new GUILayoutHint[] { hint });
        }

        public static void BeginRow(params GUILayoutHint[] options) { BeginBlock(false, GUIControlContent.emptyContent, GUIStyle.emptyStyle, options); }
        public static void BeginRow(GUIStyle style, params GUILayoutHint[] options) { BeginBlock(false, GUIControlContent.emptyContent, style, options); }
        public static void BeginRow(string text, GUIStyle style, params GUILayoutHint[] options) { BeginBlock(false, GUIControlContent.Temp(text), style, options); }
        public static void BeginRow(Texture image, GUIStyle style, params GUILayoutHint[] options) { BeginBlock(false, GUIControlContent.Temp(image), style, options); }
        public static void BeginRow(GUIControlContent content, GUIStyle style, params GUILayoutHint[] options) { BeginBlock(false, content, style, options); }

        public static void EndRow()
        {
            GUILayoutUtility.CloseBlock();
        }

        public static void BeginColumn(params GUILayoutHint[] options) { BeginBlock(true, GUIControlContent.emptyContent, GUIStyle.emptyStyle, options); }
        public static void BeginColumn(GUIStyle style, params GUILayoutHint[] options) { BeginBlock(true, GUIControlContent.emptyContent, style, options); }
        public static void BeginColumn(string text, GUIStyle style, params GUILayoutHint[] options) { BeginBlock(true, GUIControlContent.Temp(text), style, options); }
        public static void BeginColumn(Texture image, GUIStyle style, params GUILayoutHint[] options) { BeginBlock(true, GUIControlContent.Temp(image), style, options); }
        public static void BeginColumn(GUIControlContent content, GUIStyle style, params GUILayoutHint[] options) { BeginBlock(true, content, style, options); }

        public static void EndColumn()
        {
            GUILayoutUtility.CloseBlock();
        }

        private static void BeginBlock(bool vertical, GUIControlContent content, GUIStyle style, GUILayoutHint[] options)
        {
            GUILayoutBlock block = GUILayoutUtility.OpenBlock(style, options, typeof(GUILayoutBlock));
            block.vertical = vertical;
            if (!ReferenceEquals(style, GUIStyle.emptyStyle))
                GUI.Box(block.rect, content, style);
        }

        public static void BeginRegion(Rect screenRect) { BeginRegion(screenRect, GUIControlContent.emptyContent, GUIStyle.emptyStyle); }
        public static void BeginRegion(Rect screenRect, string text) { BeginRegion(screenRect, GUIControlContent.Temp(text), GUIStyle.emptyStyle); }
        public static void BeginRegion(Rect screenRect, Texture image) { BeginRegion(screenRect, GUIControlContent.Temp(image), GUIStyle.emptyStyle); }
        public static void BeginRegion(Rect screenRect, GUIControlContent content) { BeginRegion(screenRect, content, GUIStyle.emptyStyle); }
        public static void BeginRegion(Rect screenRect, GUIStyle style) { BeginRegion(screenRect, GUIControlContent.emptyContent, style); }
        public static void BeginRegion(Rect screenRect, string text, GUIStyle style) { BeginRegion(screenRect, GUIControlContent.Temp(text), style); }
        public static void BeginRegion(Rect screenRect, Texture image, GUIStyle style) { BeginRegion(screenRect, GUIControlContent.Temp(image), style); }

        public static void BeginRegion(Rect screenRect, GUIControlContent content, GUIStyle style)
        {
            GUIUtility.CheckOnGUI();
            GUILayoutBlock block = GUILayoutUtility.OpenFloatingBlock(style, typeof(GUILayoutBlock));
            if (Event.current.type == EventType.Layout)
            {
                block.localOrigin = true;
                block.minWidth = block.maxWidth = screenRect.width;
                block.minHeight = block.maxHeight = screenRect.height;
                block.rect = new Rect(screenRect.x, screenRect.y, block.rect.xMax - screenRect.x,
                    block.rect.yMax - screenRect.y);
            }
            GUI.BeginGroup(block.rect, content, style);
        }

        public static void EndRegion()
        {
            GUIUtility.CheckOnGUI();
            if (Event.current.type == EventType.Used)
                return;
            GUILayoutUtility.CloseBlock();
            GUI.EndGroup();
        }

        public static Vector2 BeginScrollArea(Vector2 scrollPosition, params GUILayoutHint[] options)
        {
            return BeginScrollArea(scrollPosition, false, false, skin.horizontalScrollbar, skin.verticalScrollbar,
                skin.scrollView, options);
        }

        public static Vector2 BeginScrollArea(Vector2 scrollPosition, bool alwaysShowHorizontal,
            bool alwaysShowVertical, params GUILayoutHint[] options)
        {
            return BeginScrollArea(scrollPosition, alwaysShowHorizontal, alwaysShowVertical, skin.horizontalScrollbar,
                skin.verticalScrollbar, skin.scrollView, options);
        }

        public static Vector2 BeginScrollArea(Vector2 scrollPosition, GUIStyle horizontalScrollbar,
            GUIStyle verticalScrollbar, params GUILayoutHint[] options)
        {
            return BeginScrollArea(scrollPosition, false, false, horizontalScrollbar, verticalScrollbar,
                skin.scrollView, options);
        }

        public static Vector2 BeginScrollArea(Vector2 scrollPosition, GUIStyle style)
        {
            return BeginScrollArea(scrollPosition, style, null);
        }

        // The bars are the skin's styles named after the background style, else the skin's own bars.
        public static Vector2 BeginScrollArea(Vector2 scrollPosition, GUIStyle style, params GUILayoutHint[] options)
        {
            GUIStyle vertical = GUISkin.current.FindStyle(style.name + kVerticalBarSuffix) ?? skin.verticalScrollbar;
            GUIStyle horizontal = GUISkin.current.FindStyle(style.name + kHorizontalBarSuffix) ?? skin.horizontalScrollbar;
            return BeginScrollArea(scrollPosition, false, false, horizontal, vertical, style, options);
        }

        public static Vector2 BeginScrollArea(Vector2 scrollPosition, bool alwaysShowHorizontal,
            bool alwaysShowVertical, GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar,
            params GUILayoutHint[] options)
        {
            return BeginScrollArea(scrollPosition, alwaysShowHorizontal, alwaysShowVertical, horizontalScrollbar,
                verticalScrollbar, skin.scrollView, options);
        }

        public static Vector2 BeginScrollArea(Vector2 scrollPosition, bool alwaysShowHorizontal,
            bool alwaysShowVertical, GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar, GUIStyle background,
            params GUILayoutHint[] options)
        {
            GUIUtility.CheckOnGUI();
            GUIScrollBlock block = (GUIScrollBlock)GUILayoutUtility.OpenBlock(background, null, typeof(GUIScrollBlock));
            if (Event.current.type == EventType.Layout)
            {
                block.localOrigin = true;
                block.vertical = true;
                block.stretchWidth = 1;
                block.stretchHeight = 1;
                block.verticalBar = verticalScrollbar;
                block.horizontalBar = horizontalScrollbar;
                block.needsVertical = alwaysShowVertical;
                block.ApplyHints(options);
            }
            return GUI.BeginScrollView(block.rect, scrollPosition, new Rect(0, 0, block.clientWidth, block.clientHeight),
                alwaysShowHorizontal, alwaysShowVertical, horizontalScrollbar, verticalScrollbar, background);
        }

        public static void EndScrollArea()
        {
            EndScrollArea(true);
        }

        internal static void EndScrollArea(bool handleScrollWheel)
        {
            GUILayoutUtility.CloseBlock();
            GUI.EndScrollView(handleScrollWheel);
        }

        public static Rect LayoutWindow(int id, Rect screenRect, GUI.WindowBody func, string text, params GUILayoutHint[] options) { return LayoutWindow(id, screenRect, func, GUIControlContent.Temp(text), skin.window, options); }
        public static Rect LayoutWindow(int id, Rect screenRect, GUI.WindowBody func, Texture image, params GUILayoutHint[] options) { return LayoutWindow(id, screenRect, func, GUIControlContent.Temp(image), skin.window, options); }
        public static Rect LayoutWindow(int id, Rect screenRect, GUI.WindowBody func, GUIControlContent content, params GUILayoutHint[] options) { return LayoutWindow(id, screenRect, func, content, skin.window, options); }
        public static Rect LayoutWindow(int id, Rect screenRect, GUI.WindowBody func, string text, GUIStyle style, params GUILayoutHint[] options) { return LayoutWindow(id, screenRect, func, GUIControlContent.Temp(text), style, options); }
        public static Rect LayoutWindow(int id, Rect screenRect, GUI.WindowBody func, Texture image, GUIStyle style, params GUILayoutHint[] options) { return LayoutWindow(id, screenRect, func, GUIControlContent.Temp(image), style, options); }

        public static Rect LayoutWindow(int id, Rect screenRect, GUI.WindowBody func, GUIControlContent content,
            GUIStyle style, params GUILayoutHint[] options)
        {
            GUIUtility.CheckOnGUI();
            LayoutWindowCallback wrapper = new LayoutWindowCallback(func, screenRect, options);
            return GUI.WindowControl(id, screenRect, wrapper.WindowCall, content, style, false);
        }

        public static GUILayoutHint FixedWidth(float width) { return SizeHint(GUILayoutHint.FixedWidth, "FixedWidth", width); }
        public static GUILayoutHint MinWidth(float width) { return SizeHint(GUILayoutHint.MinWidth, "MinWidth", width); }
        public static GUILayoutHint MaxWidth(float width) { return SizeHint(GUILayoutHint.MaxWidth, "MaxWidth", width); }
        public static GUILayoutHint FixedHeight(float height) { return SizeHint(GUILayoutHint.FixedHeight, "FixedHeight", height); }
        public static GUILayoutHint MinHeight(float height) { return SizeHint(GUILayoutHint.MinHeight, "MinHeight", height); }
        public static GUILayoutHint MaxHeight(float height) { return SizeHint(GUILayoutHint.MaxHeight, "MaxHeight", height); }
        public static GUILayoutHint StretchWidth(bool stretch) { return new GUILayoutHint(GUILayoutHint.StretchWidth, stretch ? 1 : 0); }
        public static GUILayoutHint StretchHeight(bool stretch) { return new GUILayoutHint(GUILayoutHint.StretchHeight, stretch ? 1 : 0); }

        // A size that is no number would spread through every rectangle of its group, so the hint is dropped; hints are
        // made again every frame, so each kind is said once a run.
        private static readonly bool[] s_ToldOfSizeNotANumber = new bool[GUILayoutHint.MaxHeight + 1];

        private static GUILayoutHint SizeHint(int kind, string member, float size)
        {
            if (!float.IsNaN(size) && !float.IsInfinity(size))
                return new GUILayoutHint(kind, size);
            if (!s_ToldOfSizeNotANumber[kind])
            {
                s_ToldOfSizeNotANumber[kind] = true;
                Debug.LogError("GUIAutoLayout." + member + " must be a finite number, not " + size +
                               "; the hint is ignored. This is said once a run.");
            }
            return new GUILayoutHint(GUILayoutHint.Ignored, size);
        }
    }

    // Stands between the window code and a laid-out window's function: sets the
    // window's top block up in the layout event.
    internal sealed class LayoutWindowCallback
    {
        public GUI.WindowBody windowFunction;
        public GUILayoutHint[] hints;
        public Rect screenRect;

        public LayoutWindowCallback(GUI.WindowBody function, Rect rect, GUILayoutHint[] windowHints)
        {
            windowFunction = function;
            screenRect = rect;
            hints = windowHints;
        }

        public void WindowCall(int windowID)
        {
            GUILayoutBlock top = GUILayoutUtility.current.topBlock;
            WindowRecord window = WindowRegistry.currentRegistry.Get(windowID);
            if (Event.current.type == EventType.Layout)
            {
                top.localOrigin = true;
                top.rect = screenRect;
                if (hints != null)
                    top.ApplyHints(hints);
                top.isWindow = true;
                top.windowID = windowID;
                top.style = window.style;
            }
            else
                top.Rewind();
            windowFunction(windowID);
        }
    }
}
