using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // A script's control IDs over its native list, the keyboard-focusable
    // controls of the current key-down pass, and the per-control state objects.
    internal sealed class IDList
    {
        // The native list, set by the engine; zero once the owning script's GUI state is gone.
#pragma warning disable 649
        private IntPtr m_Ptr;
#pragma warning restore 649
        private ArrayList m_FocusableIDs = new ArrayList();

        private static readonly Dictionary<int, object> s_StateObjects = new Dictionary<int, object>();
        private static readonly Dictionary<string, KeyboardFocusRecord> s_NamedControls =
            new Dictionary<string, KeyboardFocusRecord>();
        private static string s_PendingControlName;

        internal ArrayList focusableIDs { get { return m_FocusableIDs; } }

        internal int GetControlID(int hint, FocusType focus)
        {
            return GetControlID(hint, focus, GUIUtility.noPosition);
        }

        // A position other than the placeholder is remembered, in key-down
        // passes, as the control's navigation rect.
        internal int GetControlID(int hint, FocusType focus, Rect position)
        {
            Event evt = Event.current;
            if (evt.rawType == EventType.Used)
                return -1;
            int id = CalculateNextFromHintList(m_Ptr, hint);
            if (s_PendingControlName != null)
            {
                WindowRecord window = WindowRecord.currentWindow;
                s_NamedControls[s_PendingControlName] = new KeyboardFocusRecord(
                    window != null ? window.id : KeyboardFocusRecord.kNoWindow, id, GUIUtility.GetCurrentScriptInstanceID());
                s_PendingControlName = null;
            }
            if (evt.rawType == EventType.KeyDown && GUI.enabled)
            {
                if (IsKeyboardFocus(focus))
                {
                    m_FocusableIDs.Add(id);
                    GUIUtility.NoteTabStop(id);
                }
                if (position != GUIUtility.noPosition)
                    GUIUtility.NoteNavigationRect(id, position);
            }
            return id;
        }

        internal void BeginOnGUI(bool clearFocusable)
        {
            ResetIdx(m_Ptr);
            if (clearFocusable)
                m_FocusableIDs.Clear();
        }

        internal void SkipToControlID(int id)
        {
            Internal_SkipToControlID(m_Ptr, id);
        }

        internal static void SetNextControlName(string name)
        {
            s_PendingControlName = name;
        }

        internal static KeyboardFocusRecord FindNamedControl(string name)
        {
            KeyboardFocusRecord record;
            return name != null && s_NamedControls.TryGetValue(name, out record) ? record : null;
        }

        // The name of the first named control with this ID, or the empty string.
        internal static string NameOfControl(int controlID)
        {
            foreach (KeyValuePair<string, KeyboardFocusRecord> named in s_NamedControls)
                if (named.Value.controlID == controlID)
                    return named.Key;
            return "";
        }

        internal static object GetStateObject(Type type, int controlID)
        {
            object state;
            if (s_StateObjects.TryGetValue(controlID, out state) && state.GetType() == type)
                return state;
            state = Activator.CreateInstance(type);
            s_StateObjects[controlID] = state;
            return state;
        }

        internal static object QueryStateObject(Type type, int controlID)
        {
            object state;
            return s_StateObjects.TryGetValue(controlID, out state) && type.IsInstanceOfType(state) ? state : null;
        }

        private static bool IsKeyboardFocus(FocusType focus)
        {
            return focus != FocusType.Native && focus != FocusType.Passive;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void ResetIdx(IntPtr list);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int CalculateNextFromHintList(IntPtr list, int hint);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_SkipToControlID(IntPtr list, int controlID);
    }
}
