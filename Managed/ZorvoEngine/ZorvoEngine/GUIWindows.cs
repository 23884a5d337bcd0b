using System.Collections;
using System.Collections.Generic;

namespace ZorvoEngine
{
    // In-game windows: a declaration records the window; the window functions
    // run before the scripts for input (the focused window or the one under
    // the pointer) and after them for layout and repaint.
    public partial class GUI
    {
        public delegate void WindowBody(int id);

        internal static int focusedWindowID = -1;
        private static bool s_WindowLayersChanged;
        private static WindowRegistry s_MainWindowList;

        public static Rect Window(int id, Rect clientRect, WindowBody func, string text) { return WindowControl(id, clientRect, func, GUIControlContent.Temp(text), skin.window, true); }
        public static Rect Window(int id, Rect clientRect, WindowBody func, Texture image) { return WindowControl(id, clientRect, func, GUIControlContent.Temp(image), skin.window, true); }
        public static Rect Window(int id, Rect clientRect, WindowBody func, GUIControlContent content) { return WindowControl(id, clientRect, func, content, skin.window, true); }
        public static Rect Window(int id, Rect clientRect, WindowBody func, string text, GUIStyle style) { return WindowControl(id, clientRect, func, GUIControlContent.Temp(text), style, true); }
        public static Rect Window(int id, Rect clientRect, WindowBody func, Texture image, GUIStyle style) { return WindowControl(id, clientRect, func, GUIControlContent.Temp(image), style, true); }
        public static Rect Window(int id, Rect clientRect, WindowBody func, GUIControlContent title, GUIStyle style) { return WindowControl(id, clientRect, func, title, style, true); }

        internal static Rect WindowControl(int id, Rect clientRect, WindowBody func, GUIControlContent title, GUIStyle style,
            bool forceRect)
        {
            GUIUtility.CheckOnGUI();
            WindowRegistry registry = WindowRegistry.currentRegistry;
            WindowRecord record = registry.Find(id);
            if (record == null)
            {
                record = new WindowRecord(id, registry.windows.Count);
                registry.windows[id] = record;
                s_WindowLayersChanged = true;
            }
            if (!record.moved)
                record.rect = clientRect;
            record.moved = false;
            record.opacity = 1;
            record.style = style;
            record.title.text = title.text;
            record.title.image = title.image;
            record.title.tooltip = title.tooltip;
            record.func = func;
            record.used = true;
            record.enabled = enabled;
            record.color = color;
            record.backgroundColor = backgroundColor;
            record.matrix = matrix;
            record.skin = skin;
            record.contentColor = contentColor;
            record.forceRect = forceRect;
            return record.rect;
        }

        public static void DragWindow()
        {
            DragWindow(new Rect(0, 0, 10000, 10000));
        }

        public static void DragWindow(Rect position)
        {
            GUIUtility.CheckOnGUI();
            WindowRecord window = WindowRecord.currentWindow;
            if (window == null)
            {
                Debug.LogError("Dragging a window is only possible inside a window function");
                return;
            }
            int id = GUIUtility.GetControlID(FocusType.Passive);
            WindowDragRecord drag = (WindowDragRecord)GUIUtility.GetStateObject(typeof(WindowDragRecord), id + 100);
            Event evt = Event.current;
            switch (evt.GetTypeForControl(id))
            {
                case EventType.MouseDown:
                    if (position.Contains(evt.mousePosition) && GUIUtility.hotControl == 0)
                    {
                        GUIUtility.hotControl = id;
                        evt.Use();
                        Vector3 corner = window.matrix.MultiplyPoint(new Vector3(window.rect.x, window.rect.y, 0));
                        drag.dragStartPos = GUIClip.GetAbsoluteMousePosition() - new Vector2(corner.x, corner.y);
                        drag.dragStartRect = window.rect;
                    }
                    break;
                case EventType.MouseUp:
                    if (GUIUtility.hotControl == id)
                    {
                        GUIUtility.hotControl = 0;
                        evt.Use();
                    }
                    break;
                case EventType.MouseDrag:
                    if (GUIUtility.hotControl == id)
                    {
                        Vector2 moved = GUIClip.GetAbsoluteMousePosition() - drag.dragStartPos;
                        Vector3 p = window.matrix.inverse.MultiplyPoint(new Vector3(moved.x, moved.y, 0));
                        window.rect = new Rect(p.x, p.y, drag.dragStartRect.width, drag.dragStartRect.height);
                        window.moved = true;
                        evt.Use();
                    }
                    break;
            }
        }

        public static void BringWindowToFront(int windowID)
        {
            MoveWindowBeyondOthers(windowID, -1);
        }

        public static void BringWindowToBack(int windowID)
        {
            MoveWindowBeyondOthers(windowID, 1);
        }

        // Direction -1 puts the window in front of all others, 1 behind them; depth 0 counts as taken.
        private static void MoveWindowBeyondOthers(int windowID, int direction)
        {
            GUIUtility.CheckOnGUI();
            WindowRecord record = WindowRegistry.currentRegistry.Get(windowID);
            if (record == null)
                return;
            int extreme = 0;
            foreach (WindowRecord other in WindowRegistry.currentRegistry.windows.Values)
                if (other.depth * direction > extreme * direction)
                    extreme = other.depth;
            record.depth = extreme + direction;
            s_WindowLayersChanged = true;
        }

        public static void FocusWindow(int windowID)
        {
            GUIUtility.CheckOnGUI();
            focusedWindowID = windowID;
        }

        public static void UnfocusWindow()
        {
            GUIUtility.CheckOnGUI();
            focusedWindowID = -1;
        }

        // The front-most window containing the pointer; GUI.matrix is left at the last one tried.
        private static WindowRecord FindWindowUnderPointer()
        {
            foreach (WindowRecord record in WindowRegistry.currentRegistry.GetSortedWindows())
            {
                matrix = record.matrix;
                if (record.rect.Contains(Event.current.mousePosition))
                    return record;
            }
            return null;
        }

        private static void RenumberWindowDepths()
        {
            int depth = 0;
            foreach (WindowRecord record in WindowRegistry.currentRegistry.GetSortedWindows())
                record.depth = depth++;
            s_WindowLayersChanged = false;
        }

        // Called by the engine before the scripts' OnGUI for an event.
        internal static void BeginWindows(int skinMode, IDList idList, int editorWindowInstanceID)
        {
            CachedLayout kept = new CachedLayout(GUILayoutUtility.current);
            if (editorWindowInstanceID == 0)
            {
                if (s_MainWindowList == null)
                    s_MainWindowList = new WindowRegistry();
                WindowRegistry.currentRegistry = s_MainWindowList;
            }
            else
                WindowRegistry.currentRegistry = WindowRegistry.ForEditorWindow(editorWindowInstanceID);
            WindowRegistry registry = WindowRegistry.currentRegistry;
            Matrix4x4 keptMatrix = matrix;
            Event evt = Event.current;
            WindowRecord target = null;
            switch (evt.type)
            {
                case EventType.Layout:
                    foreach (WindowRecord record in registry.windows.Values)
                        record.used = false;
                    break;
                case EventType.MouseDown:
                    focusedWindowID = -1;
                    foreach (WindowRecord record in registry.GetSortedWindows())
                    {
                        matrix = record.matrix;
                        if (record.rect.Contains(evt.mousePosition))
                        {
                            focusedWindowID = record.id;
                            record.depth = -1;
                            target = record;
                            break;
                        }
                    }
                    if (target != null || s_WindowLayersChanged)
                        RenumberWindowDepths();
                    // The press goes on to the window it focused, so that its controls and drag area can take it.
                    break;
                case EventType.MouseUp:
                case EventType.MouseDrag:
                    target = GUIUtility.hotControl == 0 ? FindWindowUnderPointer() : registry.Find(focusedWindowID);
                    break;
                case (EventType)9:
                case (EventType)10:
                case (EventType)15:
                    target = FindWindowUnderPointer();
                    break;
                case EventType.Repaint:
                    GUILayoutUtility.current.CopyFrom(kept);
                    return;
                default:
                    target = focusedWindowID != -1 ? registry.Find(focusedWindowID) : null;
                    break;
            }
            if (target != null)
            {
                IDList previous = GUIUtility.currentIDList;
                bool layout = evt.type == EventType.Layout;
                target.SetupGUIValues();
                GUIUtility.SelectIDList(idList, target.id, true, layout, true);
                target.Do();
                GUIUtility.SelectIDList(previous, 0, false, layout, false);
                GUIUtility.SetDidGUIWindowsEatLastEvent(true);
            }
            matrix = keptMatrix;
            GUILayoutUtility.current.CopyFrom(kept);
        }

        // Called at the end of the OnGUI pass that carries the windows flag.
        internal static void EndWindows(IDList idList)
        {
            WindowRegistry registry = WindowRegistry.currentRegistry;
            // Without windows there is nothing to lay out or paint, and the
            // script's GUI state stays as it left it until the next pass resets it.
            if (registry.windows.Count == 0)
                return;
            CachedLayout keptLayout = new CachedLayout(GUILayoutUtility.current);
            ResetGlobalState();
            IDList previous = GUIUtility.currentIDList;
            Event evt = Event.current;
            switch (evt.type)
            {
                case EventType.Layout:
                    Hashtable kept = new Hashtable();
                    foreach (WindowRecord record in registry.windows.Values)
                    {
                        if (!record.used)
                            continue;
                        GUILayoutUtility.BeginWindowPass(record.id, record.style, record.forceRect
                            ? new GUILayoutHint[] { GUIAutoLayout.FixedWidth(record.rect.width), GUIAutoLayout.FixedHeight(record.rect.height) }
                            : null);
                        record.SetupGUIValues();
                        GUIUtility.SelectIDList(idList, record.id, true, true, true);
                        record.Do();
                        GUILayoutUtility.RunLayout();
                        kept[record.id] = record;
                    }
                    GUIUtility.SelectIDList(previous, 0, false, false, false);
                    registry.windows = kept;
                    break;
                case EventType.Repaint:
                    List<WindowRecord> sorted = registry.GetSortedWindows();
                    for (int i = sorted.Count - 1; i >= 0; --i)
                    {
                        WindowRecord record = sorted[i];
                        record.SetupGUIValues();
                        bool hover = record.rect.Contains(evt.mousePosition);
                        if (!ReferenceEquals(record.style, GUIStyle.emptyStyle))
                            record.style.Draw(record.rect, record.title, hover, false, focusedWindowID == record.id, false);
                        if (hover)
                            GUIUtility.mouseUsed = true;
                        GUIUtility.SelectIDList(idList, record.id, true, false, true);
                        record.Do();
                    }
                    GUIUtility.SelectIDList(previous, 0, false, false, false);
                    break;
            }
            GUILayoutUtility.current.CopyFrom(keptLayout);
        }
    }
}
