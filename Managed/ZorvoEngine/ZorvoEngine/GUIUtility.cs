using System;
using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // Brackets every OnGUI pass and holds what all controls share: the hot
    // control that captured the mouse, the keyboard control, and the control
    // IDs of the running script. The native dispatcher calls the entry points
    // by name.
    public class GUIUtility
    {
        private static int s_HotControl;
        private static int s_KeyboardControl;
        private static IDList s_CurrentIDList;
        private static IDList s_BeginIDList;
        private static int s_ScriptInstanceID;
        private static bool s_InsideOnGUI;
        private static int s_SkinMode;
        private static bool s_UseLayout;

        // Tab search: 0 idle, 1 looking for the keyboard control, 2 found it, 3 found the one after it.
        private static int s_TabSearchState;
        private static int s_TabFirst;
        private static int s_TabPrevious;
        private static int s_TabNext;
        private static int s_TabLast;

        public static int hotControl
        {
            get { return s_HotControl; }
            set { s_HotControl = value; }
        }

        public static bool HasHotControl()
        {
            return s_HotControl != 0;
        }

        public static int keyboardControl
        {
            get { return s_KeyboardControl; }
            set
            {
                IKeyboardFocusTarget lost = IDList.QueryStateObject(typeof(IKeyboardFocusTarget), s_KeyboardControl)
                    as IKeyboardFocusTarget;
                if (lost != null)
                    lost.OnKeyboardFocusLost();
                s_KeyboardControl = value;
                SetKeyboardScriptInstanceID(s_ScriptInstanceID);
                IKeyboardFocusTarget gained = IDList.QueryStateObject(typeof(IKeyboardFocusTarget), value)
                    as IKeyboardFocusTarget;
                if (gained != null)
                    gained.OnKeyboardFocusGained();
            }
        }

        public static bool mouseUsed
        {
            get { return GetMouseUsed(); }
            set { SetMouseUsed(value); }
        }

        public static string systemCopyBuffer
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        internal static bool textFieldInput
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static int GetControlID(FocusType focus)
        {
            return GetControlID(0, focus);
        }

        public static int GetControlID(int hint, FocusType focus)
        {
            return GetControlID(hint, focus, noPosition);
        }

        public static int GetControlID(GUIControlContent content, FocusType focus)
        {
            return GetControlID(content.hash, focus, noPosition);
        }

        public static int GetControlID(FocusType focus, Rect position)
        {
            return GetControlID(0, focus, position);
        }

        public static int GetControlID(GUIControlContent content, FocusType focus, Rect position)
        {
            return GetControlID(content.hash, focus, position);
        }

        public static int GetControlID(int hint, FocusType focus, Rect position)
        {
            CheckOnGUI();
            return s_CurrentIDList.GetControlID(hint, focus, position);
        }

        // Stands for no position given.
        internal static readonly Rect noPosition = new Rect(0, 0, 1, 1);

        // Controls' rects of the last key-down pass, for scrolling the keyboard control into view.
        private static readonly System.Collections.Hashtable s_NavigationRects = new System.Collections.Hashtable();
        private static ScrollViewRecord s_NavigationScrollView;

        internal static void NoteNavigationRect(int controlID, Rect position)
        {
            if (controlID == s_KeyboardControl)
                s_NavigationScrollView = GUI.GetTopScrollView();
            s_NavigationRects[controlID] = position;
        }

        public static void ClearNavigationRects()
        {
            s_NavigationRects.Clear();
            s_NavigationScrollView = null;
        }

        // Moves the focus as MoveKeyboardFocus across scripts, then scrolls the
        // new keyboard control into view when its rect and scroll view are known.
        public static void MoveKeyboardFocusAndScroll(bool forward)
        {
            int before = s_KeyboardControl;
            MoveKeyboardFocus(s_KeyboardControl, forward, true);
            if (s_KeyboardControl == before || s_NavigationScrollView == null)
                return;
            object rect = s_NavigationRects[s_KeyboardControl];
            if (rect != null)
                s_NavigationScrollView.ScrollTo((Rect)rect);
        }

        public static void SkipToControlID(int controlID)
        {
            CheckOnGUI();
            s_CurrentIDList.SkipToControlID(controlID);
        }

        public static void SetNextControlName(string name)
        {
            IDList.SetNextControlName(name);
        }

        // Moves the keyboard to the control named so, and the keyboard focus to its script.
        public static void FocusControlByName(string name)
        {
            KeyboardFocusRecord record = IDList.FindNamedControl(name);
            if (record == null || record.controlID == s_KeyboardControl)
                return;
            keyboardControl = record.controlID;
            GUI.FocusWindow(record.windowID);
            SetKeyboardScriptInstanceID(record.scriptInstanceID);
        }

        public static string GetNameOfFocusedControl()
        {
            return s_KeyboardControl < 0 ? "" : IDList.NameOfControl(s_KeyboardControl);
        }

        // Within the running script's keyboard-focusable controls; past either
        // end, either the next script is asked for (cross scripts) or the focus wraps.
        public static void MoveKeyboardFocus(int fromID, bool forward, bool crossScripts)
        {
            CheckOnGUI();
            System.Collections.ArrayList ids = s_CurrentIDList.focusableIDs;
            int position = fromID == -1 ? (forward ? -1 : ids.Count) : ids.IndexOf(fromID);
            if (position < 0 && fromID != -1)
                position = ids.Count;
            int target = position + (forward ? 1 : -1);
            if (target >= ids.Count)
            {
                if (crossScripts)
                    SetKeyboardDirection(1);
                else if (ids.Count > 0)
                    keyboardControl = (int)ids[0];
            }
            else if (target < 0)
            {
                if (crossScripts)
                    SetKeyboardDirection(-1);
                else if (ids.Count > 0)
                    keyboardControl = (int)ids[ids.Count - 1];
            }
            else
            {
                keyboardControl = (int)ids[target];
            }
        }

        // Tab and shift-tab inside the running script; the event is not used.
        public static void HandleTabKey()
        {
            Event evt = Event.current;
            if (evt.type != EventType.KeyDown || evt.keyCode != KeyCode.Tab)
                return;
            if (s_CurrentIDList.focusableIDs.Contains(s_KeyboardControl))
                MoveKeyboardFocus(s_KeyboardControl, !evt.shift, false);
        }

        public static object GetStateObject(Type type, int controlID)
        {
            return IDList.GetStateObject(type, controlID);
        }

        public static object QueryStateObject(Type type, int controlID)
        {
            return IDList.QueryStateObject(type, controlID);
        }

        public static int GetCurrentScriptInstanceID()
        {
            return s_ScriptInstanceID;
        }

        public static void CheckOnGUI()
        {
            if (!s_InsideOnGUI)
                throw new ArgumentException("You can only call GUI functions from inside OnGUI.");
        }

        public static void ExitGUI()
        {
            throw new ExitGUIException();
        }

        public static Vector2 GUIToScreenPoint(Vector2 guiPoint)
        {
            return GUIClip.Unclip(guiPoint);
        }

        public static Vector2 ScreenToGUIPoint(Vector2 screenPoint)
        {
            return GUIClip.Clip(screenPoint);
        }

        public static void RotateAroundPivot(float angle, Vector2 pivotPoint)
        {
            Matrix4x4 matrix = GUI.matrix;
            GUI.matrix = Matrix4x4.identity;
            Vector2 pivot = GUIClip.Unclip(pivotPoint);
            Vector3 position = new Vector3(pivot.x, pivot.y, 0);
            GUI.matrix = Matrix4x4.TRS(position, Quaternion.Euler(0, 0, angle), Vector3.one) *
                Matrix4x4.TRS(-position, Quaternion.identity, Vector3.one) * matrix;
        }

        public static void ScaleAroundPivot(Vector2 scale, Vector2 pivotPoint)
        {
            Matrix4x4 matrix = GUI.matrix;
            Vector2 pivot = GUIClip.Unclip(pivotPoint);
            Vector3 position = new Vector3(pivot.x, pivot.y, 0);
            GUI.matrix = Matrix4x4.TRS(position, Quaternion.identity, new Vector3(scale.x, scale.y, 1)) *
                Matrix4x4.TRS(-position, Quaternion.identity, Vector3.one) * matrix;
        }

        internal static GUISkin GetDefaultSkin()
        {
            return GetBuiltinSkin(s_SkinMode);
        }

        internal static GUISkin GetBuiltinSkin(int skin)
        {
            return Internal_LoadSkin(skin, typeof(GUISkin)) as GUISkin;
        }

        // Entry points of the native dispatcher.
        internal static void SetBeginGUIArguments(Event evt, int skinMode, int instanceID, bool useLayout, IDList idList)
        {
            Event.current = evt;
            s_SkinMode = skinMode;
            s_ScriptInstanceID = instanceID;
            s_UseLayout = useLayout;
            s_BeginIDList = idList;
        }

        internal static void BeginGUI()
        {
            s_InsideOnGUI = true;
            // Every pass starts in the built-in skin of its mode.
            GUI.skin = null;
            GUI.BeginScriptPass();
            Event evt = Event.current;
            GUIClip.Begin(evt, (int)evt.rawType);
            SelectIDList(s_BeginIDList, s_ScriptInstanceID, false, evt.rawType == EventType.Layout, true);
            if (s_UseLayout)
                GUILayoutUtility.BeginPass(s_ScriptInstanceID);
            GUI.changed = false;
        }

        internal static void EndGUI(int layoutType, bool windowsFlag, IDList idList)
        {
            try
            {
                s_CurrentIDList = idList;
                if (layoutType != 0)
                    GUILayoutUtility.LayoutIfLayoutEvent();
                if (windowsFlag)
                    GUI.EndWindows(GetInGameWindowsIDList());
                SelectIDList(idList, s_ScriptInstanceID, false, false, true);
                GUIClip.End((int)Event.current.rawType);
            }
            finally
            {
                Event.current = null;
                Internal_ExitGUI();
                s_InsideOnGUI = false;
                s_CurrentIDList = null;
            }
        }

        internal static bool EndGUIFromException(Exception exception)
        {
            if (!IsExitGUIException(exception) && !IsExitGUIException(exception.InnerException))
                return false;
            GUIClip.EndThroughException();
            Internal_ExitGUI();
            s_InsideOnGUI = false;
            s_CurrentIDList = null;
            return true;
        }

        internal static int Internal_GetKeyboardControl()
        {
            return s_KeyboardControl;
        }

        internal static void Internal_SetKeyboardControl(int controlID)
        {
            s_KeyboardControl = controlID;
        }

        internal static void BeginTabControlSearch()
        {
            s_TabFirst = s_TabPrevious = s_TabNext = s_TabLast = 0;
            s_TabSearchState = 1;
        }

        internal static void EndTabControlSearch(int direction)
        {
            if (s_TabSearchState == 0)
            {
                Debug.LogError("Tab control search ended with direction " + direction + " but none was running");
                return;
            }
            if (direction == 1)
                s_KeyboardControl = s_TabSearchState == 3 ? s_TabNext : s_TabFirst;
            else if (direction == -1)
                s_KeyboardControl = s_TabSearchState == 1 || s_TabPrevious == 0 ? s_TabLast : s_TabPrevious;
        }

        // A keyboard-focusable control asked for its ID in a key-down pass.
        internal static void NoteTabStop(int controlID)
        {
            switch (s_TabSearchState)
            {
                case 1:
                    if (s_TabFirst == 0)
                        s_TabFirst = controlID;
                    if (controlID == s_KeyboardControl)
                        s_TabSearchState = 2;
                    else
                        s_TabPrevious = controlID;
                    break;
                case 2:
                    s_TabNext = controlID;
                    s_TabSearchState = 3;
                    break;
            }
            if (s_TabSearchState != 0)
                s_TabLast = controlID;
        }

        internal static IDList currentIDList
        {
            get { return s_CurrentIDList; }
        }

        // The ID is a script's instance ID or, with the window flag, a window's ID.
        internal static void SelectIDList(IDList list, int id, bool isWindow, bool clearFocusable, bool reset)
        {
            s_CurrentIDList = list;
            GUILayoutUtility.SelectCachedLayout(id, isWindow);
            if (reset && list != null)
                list.BeginOnGUI(clearFocusable);
        }

        private static bool IsExitGUIException(Exception exception)
        {
            return exception != null && exception.GetType() == typeof(ExitGUIException);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetKeyboardScriptInstanceID(int instanceID);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern bool CurrentScriptHasKeyboardFocus();

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetHasKeyboardControl(bool has);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int GetKeyboardDirection();

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetKeyboardDirection(int direction);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool GetMouseUsed();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void SetMouseUsed(bool used);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetDidGUIWindowsEatLastEvent(bool used);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern IDList GetInGameWindowsIDList();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_ExitGUI();

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void UpdateUndoName();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Object Internal_LoadSkin(int skin, Type type);
    }
}
