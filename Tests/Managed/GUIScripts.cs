using System;
using ZorvoEngine;

namespace ZorvoTests
{
    // Records every OnGUI pass: the event type, its mouse position and the
    // control IDs of three controls with hints 7, 8 and 7, relative to the
    // first ID of the first pass.
    public class GUIRecorder : MonoBehaviour
    {
        public string label = "g";
        public int depthInLayout = 1;
        public EventType usesType = EventType.Ignore;
        int m_FirstID;

        void OnGUI()
        {
            Event evt = Event.current;
            if (evt.type == EventType.Layout)
                GUI.depth = depthInLayout;
            int first = GUIUtility.GetControlID(7, FocusType.Passive);
            int second = GUIUtility.GetControlID(8, FocusType.Passive);
            int third = GUIUtility.GetControlID(7, FocusType.Passive);
            if (m_FirstID == 0)
                m_FirstID = first;
            Trace.Add(label + ":" + evt.type + ":" + evt.mousePosition.x + "," + evt.mousePosition.y + ":" +
                (first - m_FirstID) + "," + (second - m_FirstID) + "," + (third - m_FirstID));
            if (evt.type == usesType)
                evt.Use();
        }
    }

    // Ends its pass on a press: by ExitGUI, by ExitGUI wrapped in another
    // exception, or by an exception that is an error.
    public class GUIExiter : MonoBehaviour
    {
        public int mode;

        void OnGUI()
        {
            Event evt = Event.current;
            if (evt.type != EventType.MouseDown)
                return;
            evt.Use();
            if (mode == 0)
                GUIUtility.ExitGUI();
            if (mode == 1)
                throw new InvalidOperationException("wrapped", new ExitGUIException());
            throw new InvalidOperationException("GUIExiter failed");
        }
    }

    // Three keyboard-focusable controls; prints the keyboard control's index (0 none) on repaint.
    public class GUIFocusRing : MonoBehaviour
    {
        public static int focusIndex;

        void OnGUI()
        {
            int[] ids = new int[3];
            for (int i = 0; i < ids.Length; ++i)
                ids[i] = GUIUtility.GetControlID(FocusType.Keyboard);
            Event evt = Event.current;
            if (evt.type == EventType.Layout && focusIndex > 0)
            {
                GUIUtility.keyboardControl = ids[focusIndex - 1];
                focusIndex = 0;
            }
            if (evt.type == EventType.Repaint)
                Trace.Add("focus:" + (Array.IndexOf(ids, GUIUtility.keyboardControl) + 1));
        }
    }

    // Scales or turns the GUI on a press and prints where the mouse and a point land.
    public class GUIMatrixUser : MonoBehaviour
    {
        void OnGUI()
        {
            Event evt = Event.current;
            if (evt.type != EventType.MouseDown)
                return;
            GUIUtility.ScaleAroundPivot(new Vector2(2, 2), Vector2.zero);
            Trace.Add("scaled:" + evt.mousePosition.x + "," + evt.mousePosition.y);
            GUI.matrix = Matrix4x4.identity;
            GUIUtility.RotateAroundPivot(90, new Vector2(100, 100));
            Vector2 turned = GUIUtility.GUIToScreenPoint(new Vector2(200, 100));
            Trace.Add("turned:" + Mathf.Round(turned.x) + "," + Mathf.Round(turned.y));
        }
    }

    // OnGUI must take no parameters.
    public class GUIWithParameters : MonoBehaviour
    {
        void OnGUI(int unused)
        {
            Trace.Add("GUIWithParameters ran " + unused);
        }
    }

    // Cases of the managed event outside any pass; each throws with its text.
    public static class GUIEventTests
    {
        static void Check(bool condition, string what)
        {
            if (!condition)
                throw new Exception("expected: " + what);
        }

        public static void KeyStringsGiveTheirKeyEvents()
        {
            Event shiftA = Event.KeyboardEvent("#a");
            Check(shiftA.type == EventType.KeyDown && shiftA.shift && shiftA.character == '\0' &&
                shiftA.keyCode == KeyCode.A, "#a: " + shiftA);
            Event a = Event.KeyboardEvent("a");
            Check(a.character == 'a' && (int)a.keyCode == 97 && a.modifiers == EventModifiers.None, "a: " + a);
            Event up = Event.KeyboardEvent("^%up");
            Check(up.control && up.command && (int)up.keyCode == 273 && up.functionKey, "^%up: " + up);
            Event enter = Event.KeyboardEvent("return");
            Check(enter.character == '\n' && (int)enter.keyCode == 13 && !enter.functionKey, "return: " + enter);
            Event keypad = Event.KeyboardEvent("[equals]");
            Check(keypad.character == '=' && (int)keypad.keyCode == 272, "[equals]: " + keypad);
            Event f15 = Event.KeyboardEvent("F15");
            Check((int)f15.keyCode == 296 && f15.functionKey, "F15: " + f15);
            foreach (string nothing in new string[] { null, "" })
            {
                Event empty = Event.KeyboardEvent(nothing);
                Check(empty.type == EventType.KeyDown && empty.keyCode == KeyCode.None && empty.character == '\0' &&
                    empty.modifiers == EventModifiers.None, "empty key string");
            }
        }

        public static void NumericLeavesShiftAlone()
        {
            Event evt = Event.KeyboardEvent("#x");
            evt.numeric = true;
            Check(evt.modifiers == (EventModifiers.Shift | EventModifiers.Numeric), "numeric and shift");
        }

        public static void TheCurrentEventHidesClicksWhileTheGUIIsDisabled()
        {
            Event click = new Event();
            click.type = EventType.MouseDown;
            Event repaint = new Event();
            repaint.type = EventType.Repaint;
            Check(click.type == EventType.MouseDown, "another event is not filtered");
            Event.current = click;
            try
            {
                GUI.enabled = false;
                Check(click.type == EventType.Ignore, "disabled click reads Ignore");
                Check(click.rawType == EventType.MouseDown, "raw type stays");
                Event.current = repaint;
                Check(repaint.type == EventType.Repaint, "disabled repaint still reads Repaint");
            }
            finally
            {
                GUI.enabled = true;
                Event.current = null;
            }
        }

        public static void CopiesOwnTheirCommandNames()
        {
            Event evt = new Event();
            evt.commandName = "Copy";
            Event copy = new Event(evt);
            evt.commandName = null;
            Check(copy.commandName == "Copy", "copy keeps its name");
            Check(string.IsNullOrEmpty(evt.commandName), "a cleared name reads empty");
        }

        public static void EqualKeyEventsHashAlike()
        {
            Event first = Event.KeyboardEvent("%s");
            Event second = Event.KeyboardEvent("%s");
            Check(first.Equals(second) && first.GetHashCode() == second.GetHashCode(), "same key string");
            Check(!first.Equals(Event.KeyboardEvent("s")), "other modifiers");
        }

        public static void GUIFunctionsOutsideAPassRaise()
        {
            try
            {
                GUIUtility.GetControlID(FocusType.Passive);
            }
            catch (ArgumentException)
            {
                return;
            }
            throw new Exception("expected an ArgumentException");
        }
    }
}
