using System;
using System.Collections;
using System.Collections.Generic;

namespace ZorvoEngine
{
    // The recorded layout of one script or window: its top block, the blocks
    // open now, and the block holding its free-standing regions.
    internal sealed class CachedLayout
    {
        public GUILayoutBlock topBlock;
        public Stack<GUILayoutBlock> blockStack;
        public GUILayoutBlock floatingBlock;

        public CachedLayout()
        {
            topBlock = new GUILayoutBlock();
            blockStack = new Stack<GUILayoutBlock>();
            blockStack.Push(topBlock);
            floatingBlock = new GUILayoutBlock();
        }

        // Keeps the other's references, to restore them later.
        public CachedLayout(CachedLayout other)
        {
            CopyFrom(other);
        }

        public void CopyFrom(CachedLayout other)
        {
            topBlock = other.topBlock;
            blockStack = other.blockStack;
            floatingBlock = other.floatingBlock;
        }
    }

    // Two-pass layout: the layout event records an item per layout call and
    // lays the tree out at its end; the next event hands the items' rects out
    // in the same order.
    public class GUILayoutUtility
    {
        private static readonly Hashtable s_StoredLayouts = new Hashtable();
        private static readonly Hashtable s_StoredWindows = new Hashtable();
        internal static readonly CachedLayout current = new CachedLayout();
        private static readonly Rect s_PlaceholderRect = new Rect(0, 0, 1, 1);
        private static GUIStyle s_SpaceStyle;

        internal static GUIStyle spaceStyle
        {
            get
            {
                if (s_SpaceStyle == null)
                    s_SpaceStyle = new GUIStyle();
                s_SpaceStyle.stretchWidth = false;
                return s_SpaceStyle;
            }
        }

        internal static CachedLayout SelectCachedLayout(int id, bool isWindow)
        {
            Hashtable table = isWindow ? s_StoredWindows : s_StoredLayouts;
            CachedLayout layout = (CachedLayout)table[id];
            if (layout == null)
            {
                layout = new CachedLayout();
                table[id] = layout;
            }
            current.CopyFrom(layout);
            return layout;
        }

        internal static void BeginPass(int ownerID)
        {
            CachedLayout layout = SelectCachedLayout(ownerID, false);
            if (Event.current.type == EventType.Layout)
                StartRecording(layout, new GUILayoutBlock());
            else
                current.CopyFrom(layout);
        }

        internal static void BeginWindowPass(int windowID, GUIStyle style, GUILayoutHint[] hints)
        {
            CachedLayout layout = SelectCachedLayout(windowID, true);
            if (Event.current.type != EventType.Layout)
            {
                current.CopyFrom(layout);
                return;
            }
            GUILayoutBlock top = new GUILayoutBlock();
            top.style = style;
            top.windowID = windowID;
            if (hints != null)
                top.ApplyHints(hints);
            StartRecording(layout, top);
        }

        private static void StartRecording(CachedLayout layout, GUILayoutBlock top)
        {
            layout.topBlock = current.topBlock = top;
            current.blockStack.Clear();
            current.blockStack.Push(top);
            layout.floatingBlock = current.floatingBlock = new GUILayoutBlock();
        }

        internal static void LayoutIfLayoutEvent()
        {
            if (Event.current.type == EventType.Layout)
                RunLayout();
        }

        internal static void RunLayout()
        {
            GUILayoutBlock top = current.topBlock;
            if (top.windowID == -1)
            {
                top.MeasureWidth();
                top.PlaceHorizontally(0, Math.Min(Screen.width, top.maxWidth));
                top.MeasureHeight();
                top.PlaceVertically(0, Math.Min(Screen.height, top.maxHeight));
            }
            else
                LayoutBlock(top);
            LayoutFloatingBlocks(current.floatingBlock);
        }

        private static void LayoutFloatingBlocks(GUILayoutBlock holder)
        {
            foreach (GUILayoutItem item in holder.items)
                LayoutBlock((GUILayoutBlock)item);
            holder.Rewind();
        }

        private static void LayoutBlock(GUILayoutBlock block)
        {
            if (!block.isWindow)
            {
                float least = block.minWidth, most = block.maxWidth;
                block.MeasureWidth();
                block.PlaceHorizontally(block.rect.x, Clamp(block.maxWidth, least, most));
                least = block.minHeight;
                most = block.maxHeight;
                block.MeasureHeight();
                block.PlaceVertically(block.rect.y, Clamp(block.maxHeight, least, most));
                return;
            }
            WindowRecord window = WindowRegistry.currentRegistry.Get(block.windowID);
            block.MeasureWidth();
            block.PlaceHorizontally(window.rect.x, Clamp(window.rect.width, block.minWidth, block.maxWidth));
            block.MeasureHeight();
            block.PlaceVertically(window.rect.y, Clamp(window.rect.height, block.minHeight, block.maxHeight));
            if (block.rect != window.rect)
            {
                window.rect = block.rect;
                window.moved = true;
            }
        }

        private static float Clamp(float value, float low, float high)
        {
            if (value < low)
                return low;
            return value > high ? high : value;
        }

        internal static GUILayoutBlock CreateBlock(Type type)
        {
            if (!typeof(GUILayoutBlock).IsAssignableFrom(type))
                throw new ArgumentException("The type of a layout block must derive from GUILayoutBlock");
            return (GUILayoutBlock)Activator.CreateInstance(type, true);
        }

        internal static GUILayoutBlock OpenBlock(GUIStyle style, GUILayoutHint[] hints, Type type)
        {
            return Open(current.topBlock, style, hints, type);
        }

        internal static GUILayoutBlock OpenFloatingBlock(GUIStyle style, Type type)
        {
            return Open(current.floatingBlock, style, null, type);
        }

        private static GUILayoutBlock Open(GUILayoutBlock holder, GUIStyle style, GUILayoutHint[] hints, Type type)
        {
            GUILayoutBlock block;
            EventType eventType = Event.current.type;
            if (eventType == EventType.Layout || eventType == EventType.Used)
            {
                block = CreateBlock(type);
                block.style = style;
                if (hints != null)
                    block.ApplyHints(hints);
                holder.AddItem(block);
            }
            else
            {
                block = holder.NextItem() as GUILayoutBlock;
                if (block == null)
                    throw new ArgumentException("GUI Error: Invalid GUILayout state in " + eventType +
                        ": the layout event recorded another control where this pass opens a group");
                block.Rewind();
            }
            current.blockStack.Push(block);
            current.topBlock = block;
            return block;
        }

        internal static void CloseBlock()
        {
            current.blockStack.Pop();
            current.topBlock = current.blockStack.Peek();
        }

        public static Rect ReserveRect(GUIControlContent content, GUIStyle style) { return ReserveRect(content, style, null); }

        public static Rect ReserveRect(GUIControlContent content, GUIStyle style, GUILayoutHint[] hints)
        {
            GUIUtility.CheckOnGUI();
            switch (Event.current.type)
            {
                case EventType.Layout:
                    if (HeightDependsOnWidth(style))
                        current.topBlock.AddItem(new GUIWrappedTextItem(style, content, hints));
                    else
                    {
                        Vector2 size = style.CalcSize(content);
                        current.topBlock.AddItem(new GUILayoutItem(size.x, size.x, size.y, size.y, style, hints));
                    }
                    return s_PlaceholderRect;
                case EventType.Used:
                    return s_PlaceholderRect;
                default:
                    return current.topBlock.NextItem().rect;
            }
        }

        private static bool HeightDependsOnWidth(GUIStyle style)
        {
            return style.fixedHeight == 0 && style.wordWrap && style.imagePlacement != ImagePlacement.ImageOnly;
        }

        public static Rect ReserveRect(float width, float height) { return ReserveRect(width, width, height, height, GUIStyle.emptyStyle, null); }
        public static Rect ReserveRect(float width, float height, GUIStyle style) { return ReserveRect(width, width, height, height, style, null); }
        public static Rect ReserveRect(float width, float height, GUILayoutHint[] hints) { return ReserveRect(width, width, height, height, GUIStyle.emptyStyle, hints); }
        public static Rect ReserveRect(float width, float height, GUIStyle style, GUILayoutHint[] hints) { return ReserveRect(width, width, height, height, style, hints); }
        public static Rect ReserveRect(float minWidth, float maxWidth, float minHeight, float maxHeight) { return ReserveRect(minWidth, maxWidth, minHeight, maxHeight, GUIStyle.emptyStyle, null); }
        public static Rect ReserveRect(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style) { return ReserveRect(minWidth, maxWidth, minHeight, maxHeight, style, null); }
        public static Rect ReserveRect(float minWidth, float maxWidth, float minHeight, float maxHeight, GUILayoutHint[] hints) { return ReserveRect(minWidth, maxWidth, minHeight, maxHeight, GUIStyle.emptyStyle, hints); }

        public static Rect ReserveRect(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style,
            GUILayoutHint[] hints)
        {
            switch (Event.current.type)
            {
                case EventType.Layout:
                    current.topBlock.AddItem(new GUILayoutItem(minWidth, maxWidth, minHeight, maxHeight, style, hints));
                    return s_PlaceholderRect;
                case EventType.Used:
                    return s_PlaceholderRect;
                default:
                    return current.topBlock.NextItem().rect;
            }
        }

        public static Rect ReserveAspectRect(float aspect) { return ReserveAspectRect(aspect, GUIStyle.emptyStyle, null); }
        public static Rect ReserveAspectRect(float aspect, GUIStyle style) { return ReserveAspectRect(aspect, style, null); }
        public static Rect ReserveAspectRect(float aspect, GUILayoutHint[] hints) { return ReserveAspectRect(aspect, GUIStyle.emptyStyle, hints); }

        // The style is not passed on: aspect items carry no margins.
        public static Rect ReserveAspectRect(float aspect, GUIStyle style, GUILayoutHint[] hints)
        {
            switch (Event.current.type)
            {
                case EventType.Layout:
                    current.topBlock.AddItem(new GUIAspectItem(aspect, hints));
                    return s_PlaceholderRect;
                case EventType.Used:
                    return s_PlaceholderRect;
                default:
                    return current.topBlock.NextItem().rect;
            }
        }

        public static Rect LastReservedRect()
        {
            EventType type = Event.current.type;
            if (type == EventType.Layout || type == EventType.Used)
                return s_PlaceholderRect;
            return current.topBlock.LastItemRect();
        }

        // Called by the engine at every collection of unused assets.
        internal static void ClearCachedLayouts()
        {
            s_StoredLayouts.Clear();
            s_StoredWindows.Clear();
        }
    }
}
