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

    // Three keyboard-focusable controls, the second named "middle"; prints the
    // keyboard control's index (0 none) and name on repaint. The statics ask
    // for one focus change in the next layout or key-down pass.
    public class GUIFocusRing : MonoBehaviour
    {
        public static int focusIndex;
        public static string focusByName;
        public static bool handleTabKey;
        public static bool leaveForwardFromLast;

        void OnGUI()
        {
            int[] ids = new int[3];
            for (int i = 0; i < ids.Length; ++i)
            {
                if (i == 1)
                    GUIUtility.SetNextControlName("middle");
                ids[i] = GUIUtility.GetControlID(FocusType.Keyboard);
            }
            Event evt = Event.current;
            if (evt.type == EventType.Layout && focusIndex > 0)
            {
                GUIUtility.keyboardControl = ids[focusIndex - 1];
                focusIndex = 0;
            }
            if (evt.type == EventType.Layout && focusByName != null)
            {
                GUIUtility.FocusControlByName(focusByName);
                focusByName = null;
            }
            if (evt.type == EventType.KeyDown && handleTabKey)
            {
                GUIUtility.HandleTabKey();
                handleTabKey = false;
            }
            if (evt.type == EventType.KeyDown && leaveForwardFromLast)
            {
                GUIUtility.MoveKeyboardFocus(ids[2], true, true);
                leaveForwardFromLast = false;
            }
            if (evt.type == EventType.Repaint)
                Trace.Add("focus:" + (Array.IndexOf(ids, GUIUtility.keyboardControl) + 1) + ":" +
                    GUIUtility.GetNameOfFocusedControl());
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

    // Prints the tooltip it finds, then assigns one on a press.
    public class GUITooltipUser : MonoBehaviour
    {
        void OnGUI()
        {
            Event evt = Event.current;
            if (evt.type == EventType.Layout)
                return;
            Trace.Add("tooltip:" + GUI.tooltip);
            if (evt.type == EventType.MouseDown)
            {
                GUI.tooltip = "set";
                Trace.Add("tooltip:" + GUI.tooltip);
            }
        }
    }

    // Reports whether the pass began untinted and enabled, then tints and disables on a press.
    public class GUITintUser : MonoBehaviour
    {
        void OnGUI()
        {
            Event evt = Event.current;
            if (evt.type == EventType.Layout)
                return;
            bool fresh = GUI.color == Color.white && GUI.backgroundColor == Color.white &&
                         GUI.contentColor == Color.white && GUI.enabled;
            Trace.Add(fresh ? "fresh" : "tinted");
            if (evt.type == EventType.MouseDown)
            {
                GUI.color = new Color(0.5f, 0.25f, 0.125f, 1f);
                GUI.backgroundColor = new Color(0f, 1f, 0f, 0.5f);
                GUI.contentColor = new Color(0.75f, 0f, 1f, 0.25f);
                GUI.enabled = false;
            }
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

        public static void OutsideTheClipOnlyTheHotOrKeyboardControlSeesItsEvents()
        {
            Event key = new Event();
            key.type = EventType.KeyDown;
            Event click = new Event();
            click.type = EventType.MouseDown;
            Event repaint = new Event();
            repaint.type = EventType.Repaint;
            try
            {
                GUIUtility.hotControl = 5;
                GUIUtility.keyboardControl = 6;
                Event.current = key;
                Check(key.GetTypeForControl(5) == EventType.KeyDown, "key for the hot control");
                Check(key.GetTypeForControl(6) == EventType.KeyDown, "key for the keyboard control");
                Check(key.GetTypeForControl(7) == EventType.Ignore, "key for another control");
                Event.current = click;
                Check(click.GetTypeForControl(5) == EventType.MouseDown, "click for the hot control");
                Check(click.GetTypeForControl(6) == EventType.Ignore, "click for the keyboard control");
                Check(click.type == EventType.Ignore, "a click outside the clip");
                Event.current = repaint;
                Check(repaint.GetTypeForControl(7) == EventType.Repaint, "repaint for any control");
            }
            finally
            {
                GUIUtility.hotControl = 0;
                GUIUtility.keyboardControl = 0;
                Event.current = null;
            }
        }

        public static void AnUnknownKeyNameGivesNoKeyCode()
        {
            Event evt = Event.KeyboardEvent("^nosuchkey");
            Check(evt.keyCode == KeyCode.None && evt.control, "unknown key: " + evt);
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

    // Styles, their parts and skins, outside any pass; each throws with its text.
    public static class GUIStyleTests
    {
        static void Check(bool condition, string what)
        {
            if (!condition)
                throw new Exception("expected: " + what);
        }

        // A style whose every copied value differs, for the native record check.
        public static GUIStyle DistinctStyle()
        {
            GUIStyle style = new GUIStyle();
            style.onFocused.textColor = new Color(0.25f, 0.5f, 0.75f, 0.125f);
            style.border = new RectEdges(1, 2, 3, 4);
            style.padding = new RectEdges(5, 6, 7, 8);
            style.margin = new RectEdges(9, 10, 11, 12);
            style.overflow = new RectEdges(13, 14, 15, 16);
            style.alignment = TextAnchor.LowerCenter;
            style.wordWrap = true;
            style.textClipping = TextClipMode.Overflow;
            style.imagePlacement = ImagePlacement.TextOnly;
            style.contentOffset = new Vector2(17, 18);
            style.clipOffset = new Vector2(19, 20);
            style.fixedWidth = 21;
            style.fixedHeight = 22;
            style.fontSize = 23;
            style.fontStyle = FontStyle.BoldAndItalic;
            // Changed through the owned parts after they were assigned.
            style.padding.left = 50;
            style.normal.textColor = Color.green;
            return style;
        }

        // Edits of a look that belongs to no style, or of the look a value was copied from, reach no style.
        public static GUIStyle StyleWithDetachedEdits()
        {
            GUIStyle style = new GUIStyle();
            GUIStateLook loose = new GUIStateLook();
            loose.textColor = Color.blue;
            style.normal = loose;
            loose.textColor = Color.red;
            GUIStyle other = new GUIStyle();
            style.hover = other.hover;
            other.hover.textColor = Color.white;
            return style;
        }

        public static void NewStylesStretchWideAndClip()
        {
            GUIStyle style = new GUIStyle();
            Check(style.stretchWidth && !style.stretchHeight && style.textClipping == TextClipMode.Clip, "defaults");
            Check(style.normal.background == null && style.normal.textColor == Color.black, "no background, black text");
            GUIStyle copy = new GUIStyle(DistinctStyle());
            Check(copy.padding.left == 50 && copy.fontSize == 23 && copy.normal.textColor == Color.green, "copied values");
        }

        public static void ScreenSizesAddPaddingAndRoundUp()
        {
            GUIStyle style = new GUIStyle();
            style.padding = new RectEdges(2, 3, 0, 0);
            Vector2 size = style.CalcScreenSize(new Vector2(10.2f, 3));
            Check(size.x == 16 && size.y == 3, "(10.2, 3) gave " + size);
            style.fixedWidth = 40;
            Check(style.CalcScreenSize(new Vector2(10.2f, 3)).x == 40, "a fixed width wins");
        }

        public static void OnlyWrappedTextThatIsShownMakesHeightDependOnWidth()
        {
            GUIStyle style = new GUIStyle();
            style.wordWrap = true;
            Check(style.heightDependsOnWidth, "wrapped text");
            style.imagePlacement = ImagePlacement.ImageOnly;
            Check(!style.heightDependsOnWidth, "wrapped but image only");
            style.imagePlacement = ImagePlacement.ImageLeft;
            style.fixedHeight = 10;
            Check(!style.heightDependsOnWidth, "fixed height");
        }

        public static void EdgesGrowAndShrinkRects()
        {
            RectEdges edges = new RectEdges(1, 2, 3, 4);
            Check(edges.horizontal == 3 && edges.vertical == 7, "sums");
            Rect grown = edges.Add(new Rect(10, 10, 20, 20));
            Check(grown == new Rect(9, 7, 23, 27), "added " + grown);
            Check(edges.Remove(grown) == new Rect(10, 10, 20, 20), "removed again");
        }

        public static void ScratchContentIsSharedAndEmptyTextsHashToZero()
        {
            GUIControlContent first = GUIControlContent.Temp("one");
            GUIControlContent second = GUIControlContent.Temp("two");
            Check(ReferenceEquals(first, second) && first.text == "two", "one scratch content");
            Check(new GUIControlContent("").hash == 0 && new GUIControlContent().hash == 0, "empty hash");
            Check(new GUIControlContent("a").hash == new GUIControlContent("a").hash, "equal texts hash alike");
            Check(new GUIControlContent((string)null).text == null, "a null text stays null");
        }

        public static void SkinsFindStylesByNameInAnyCase()
        {
            GUISkin skin = (GUISkin)ScriptableObject.CreateInstance(typeof(GUISkin));
            Check(skin.customStyles.Length == 1 && skin.customStyles[0] == null, "one null custom style");
            Check(skin.FindStyle("BUTTON") == skin.button && skin.FindStyle("button") == skin.button, "button");
            Check(skin.button.name == "button" && skin.textField.name == "textfield", "names set");
            GUIStyle custom = new GUIStyle();
            custom.name = "Label";
            skin.customStyles = new GUIStyle[] { null, custom };
            Check(skin.FindStyle("label") == custom, "a custom style hides the built-in one");
            Check(skin.label != custom, "the property keeps the built-in one");
            Check(skin.FindStyle("nothing") == null, "no such style");
            GUIStyle missing = skin.GetStyle("nothing");
            Check(missing.normal.textColor == Color.red && missing.stretchHeight, "the error style");
            int count = 0;
            foreach (GUIStyle style in skin)
                Check(style != null, "enumerated " + (++count));
            Check(count == 20, "twenty styles, the label hidden and the custom one added: " + count);
        }

        public static void NegativeFlashSpeedsMeanThePlatformsOwn()
        {
            GUISettings settings = new GUISettings();
            settings.cursorFlashSpeed = -5;
            Check(settings.cursorFlashSpeed == 2, "platform speed");
            settings.cursorFlashSpeed = 0;
            Check(settings.cursorFlashSpeed == 0, "zero stays");
            Check(settings.selectionColor == new Color(0.5f, 0.5f, 1, 1) && settings.cursorColor == Color.white, "colours");
        }
    }

    // Runs one control in every pass but repaints, which only take its control
    // ID with the hint so that nothing is drawn; traces the event type, the
    // control's result, whether the event was used, whether a control holds
    // the mouse and whether GUI.changed was set.
    public abstract class GUIControlProbe : MonoBehaviour
    {
        protected abstract string controlName { get; }
        protected abstract string RunControl();

        void OnGUI()
        {
            Event evt = Event.current;
            EventType type = evt.type;
            if (type == EventType.Repaint)
            {
                GUIUtility.GetControlID(controlName.GetHashCode(), FocusType.Native);
                return;
            }
            GUI.changed = false;
            string result = RunControl();
            if (type != EventType.Layout)
                Trace.Add(type + ":" + result + ":" + (evt.type == EventType.Used) + ":" + (GUIUtility.hotControl != 0) +
                    ":" + GUI.changed);
        }
    }

    // A horizontal slider over (0, 0, 110, 20) on an unpadded trough with a
    // thumb 10 wide.
    public class GUISliderProbe : GUIControlProbe
    {
        public float start;
        public float end = 100;
        public float value;
        readonly GUIStyle m_Trough = new GUIStyle();
        readonly GUIStyle m_Thumb = new GUIStyle { fixedWidth = 10 };

        protected override string controlName { get { return "Slider"; } }

        protected override string RunControl()
        {
            value = GUI.HorizontalSlider(new Rect(0, 0, 110, 20), value, start, end, m_Trough, m_Thumb);
            return value.ToString();
        }
    }

    // A selection grid of five cells in two columns over (0, 0, 200, 100),
    // its style's margins 10 on every side: cells 95 wide with a gap of 10
    // between the columns.
    public class GUIGridProbe : GUIControlProbe
    {
        public int selected;
        readonly GUIStyle m_Cell = new GUIStyle { margin = new RectEdges(10, 10, 10, 10) };
        static readonly string[] s_Cells = { "a", "b", "c", "d", "e" };

        protected override string controlName { get { return "ButtonGrid"; } }

        protected override string RunControl()
        {
            selected = GUI.SelectionGrid(new Rect(0, 0, 200, 100), selected, s_Cells, 2, m_Cell);
            return selected.ToString();
        }
    }
}
