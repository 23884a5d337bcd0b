using System;

namespace ZorvoEngine
{
    // Toolbars and selection grids: rows of buttons of which one is selected,
    // chosen by releasing the pointer over a button or nearest to it.
    public partial class GUI
    {
        private static readonly int s_ButtonGridHint = "ButtonGrid".GetHashCode();

        public static int Toolbar(Rect position, int selected, string[] texts) { return Toolbar(position, selected, GUIControlContent.Temp(texts), s_Skin.button); }
        public static int Toolbar(Rect position, int selected, Texture[] images) { return Toolbar(position, selected, GUIControlContent.Temp(images), s_Skin.button); }
        public static int Toolbar(Rect position, int selected, GUIControlContent[] contents) { return Toolbar(position, selected, contents, s_Skin.button); }
        public static int Toolbar(Rect position, int selected, string[] texts, GUIStyle style) { return Toolbar(position, selected, GUIControlContent.Temp(texts), style); }
        public static int Toolbar(Rect position, int selected, Texture[] images, GUIStyle style) { return Toolbar(position, selected, GUIControlContent.Temp(images), style); }

        public static int Toolbar(Rect position, int selected, GUIControlContent[] contents, GUIStyle style)
        {
            GUIStyle first, middle, last;
            FindGridStyles(ref style, out first, out middle, out last, "left", "mid", "right");
            return ButtonGridControl(position, selected, contents, contents.Length, style, first, middle, last);
        }

        public static int SelectionGrid(Rect position, int selected, string[] texts, int columns) { return SelectionGrid(position, selected, GUIControlContent.Temp(texts), columns, null); }
        public static int SelectionGrid(Rect position, int selected, Texture[] images, int columns) { return SelectionGrid(position, selected, GUIControlContent.Temp(images), columns, null); }
        public static int SelectionGrid(Rect position, int selected, GUIControlContent[] contents, int columns) { return SelectionGrid(position, selected, contents, columns, null); }
        public static int SelectionGrid(Rect position, int selected, string[] texts, int columns, GUIStyle style) { return SelectionGrid(position, selected, GUIControlContent.Temp(texts), columns, style); }
        public static int SelectionGrid(Rect position, int selected, Texture[] images, int columns, GUIStyle style) { return SelectionGrid(position, selected, GUIControlContent.Temp(images), columns, style); }

        public static int SelectionGrid(Rect position, int selected, GUIControlContent[] contents, int columns, GUIStyle style)
        {
            if (style == null)
                style = s_Skin.button;
            return ButtonGridControl(position, selected, contents, columns, style, style, style, style);
        }

        // A style's end and middle buttons are the skin's styles named after it.
        internal static void FindGridStyles(ref GUIStyle style, out GUIStyle first, out GUIStyle middle, out GUIStyle last,
            string firstSuffix, string middleSuffix, string lastSuffix)
        {
            if (style == null)
                style = s_Skin.button;
            string name = style.name;
            middle = GUISkin.current.FindStyle(name + middleSuffix) ?? style;
            first = GUISkin.current.FindStyle(name + firstSuffix) ?? middle;
            last = GUISkin.current.FindStyle(name + lastSuffix) ?? middle;
        }

        private static int ButtonGridControl(Rect position, int selected, GUIControlContent[] contents, int columns,
            GUIStyle style, GUIStyle first, GUIStyle middle, GUIStyle last)
        {
            GUIUtility.CheckOnGUI();
            int count = contents.Length;
            if (count == 0)
                return selected;
            int id = GUIUtility.GetControlID(s_ButtonGridHint, FocusType.Native);
            int rows = count / columns + (count % columns != 0 ? 1 : 0);
            float horizontalSpacing = CalcGridSpacing(first, middle, last, columns);
            float verticalSpacing = Math.Max(style.margin.top, style.margin.bottom) * (rows - 1);
            float cellWidth = style.fixedWidth != 0 ? style.fixedWidth : (position.width - horizontalSpacing) / columns;
            float cellHeight = style.fixedHeight != 0 ? style.fixedHeight : (position.height - verticalSpacing) / rows;
            Event evt = Event.current;
            switch (evt.GetTypeForControl(id))
            {
                case EventType.MouseDown:
                    if (position.Contains(evt.mousePosition) &&
                        GridCellUnderPointer(GridCellRects(position, count, columns, cellWidth, cellHeight, style, first, middle, last),
                            evt.mousePosition, true) != -1)
                    {
                        GUIUtility.hotControl = id;
                        evt.Use();
                    }
                    return selected;
                case EventType.MouseDrag:
                    if (GUIUtility.hotControl == id)
                        evt.Use();
                    return selected;
                case EventType.MouseUp:
                    if (GUIUtility.hotControl != id)
                        return selected;
                    GUIUtility.hotControl = 0;
                    evt.Use();
                    changed = true;
                    return GridCellUnderPointer(GridCellRects(position, count, columns, cellWidth, cellHeight, style, first, middle, last),
                        evt.mousePosition, true);
                case EventType.Repaint:
                    PaintGrid(position, id, selected, contents, columns, cellWidth, cellHeight, style, first, middle, last);
                    return selected;
                default:
                    return selected;
            }
        }

        private static int CalcGridSpacing(GUIStyle first, GUIStyle middle, GUIStyle last, int columns)
        {
            if (columns < 2)
                return 0;
            if (columns == 2)
                return Math.Max(first.margin.right, last.margin.left);
            int inner = Math.Max(middle.margin.left, middle.margin.right);
            return Math.Max(first.margin.right, middle.margin.left) + Math.Max(middle.margin.right, last.margin.left) +
                inner * (columns - 3);
        }

        // Cells start on whole pixels; each is as wide as its rounded edges are apart.
        private static Rect[] GridCellRects(Rect area, int count, int columns, float cellWidth, float cellHeight,
            GUIStyle style, GUIStyle first, GUIStyle middle, GUIStyle last)
        {
            Rect[] cells = new Rect[count];
            float x = area.x, y = area.y;
            int column = 0;
            GUIStyle current = count == 1 ? style : first;
            for (int i = 0; i < count; ++i)
            {
                float left = (float)Math.Round(x);
                cells[i] = new Rect(left, y, (float)Math.Round(x + cellWidth) - left, cellHeight);
                GUIStyle next = i == count - 2 ? last : middle;
                x += cellWidth + Math.Max(current.margin.right, next.margin.left);
                if (++column == columns)
                {
                    column = 0;
                    y += cellHeight + Math.Max(style.margin.top, style.margin.bottom);
                    x = area.x;
                }
            }
            return cells;
        }

        // With the fallback, the cell nearest to the point when none holds it.
        private static int GridCellUnderPointer(Rect[] cells, Vector2 point, bool nearest)
        {
            for (int i = 0; i < cells.Length; ++i)
                if (cells[i].Contains(point))
                    return i;
            if (!nearest)
                return -1;
            float best = 10000000f;
            int found = -1;
            for (int i = 0; i < cells.Length; ++i)
            {
                Rect cell = cells[i];
                float dx = Mathf.Clamp(point.x, cell.xMin, cell.xMax) - point.x;
                float dy = Mathf.Clamp(point.y, cell.yMin, cell.yMax) - point.y;
                float distance = dx * dx + dy * dy;
                if (distance < best)
                {
                    best = distance;
                    found = i;
                }
            }
            return found;
        }

        private static void PaintGrid(Rect position, int id, int selected, GUIControlContent[] contents, int columns,
            float cellWidth, float cellHeight, GUIStyle style, GUIStyle first, GUIStyle middle, GUIStyle last)
        {
            GUIClip.Push(position, Vector2.zero, Vector2.zero, false);
            Rect local = new Rect(0, 0, position.width, position.height);
            int count = contents.Length;
            Rect[] cells = GridCellRects(local, count, columns, cellWidth, cellHeight, style, first, middle, last);
            bool hot = GUIUtility.hotControl == id;
            bool noHotControl = GUIUtility.hotControl == 0;
            Vector2 pointer = Event.current.mousePosition;
            int hoverIndex = GridCellUnderPointer(cells, pointer, hot);
            GUIUtility.mouseUsed |= local.Contains(pointer);
            bool hoverAllowed = (GUIClip.enabled || hot) && (hot || noHotControl);
            GUIStyle selectedStyle = null;
            for (int i = 0; i < count; ++i)
            {
                GUIStyle cellStyle = count == 1 ? style : i == 0 ? first : i == count - 1 ? last : middle;
                if (i == selected)
                {
                    selectedStyle = cellStyle;
                    continue;
                }
                cellStyle.Draw(cells[i], contents[i], i == hoverIndex && hoverAllowed, hot && enabled, false, false);
            }
            if (selected >= 0 && selected < count)
                selectedStyle.Draw(cells[selected], contents[selected], selected == hoverIndex && hoverAllowed,
                    hot || (selected == hoverIndex && noHotControl), true, false);
            GUIClip.Pop();
        }
    }
}
