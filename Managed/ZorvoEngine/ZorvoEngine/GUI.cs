using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // The GUI's global state that controls share during an OnGUI pass.
    public class GUI
    {
        private static bool s_Enabled = true;
        private static bool s_Changed;
        private static readonly int s_BeginGroupHint = "BeginGroup".GetHashCode();
        private static string s_AssignedTooltip = "";
        private static string s_HoverTooltip = "";
        private static string s_LastHoverTooltip = "";
        private static Color s_Color = Color.white;
        private static Color s_BackgroundColor = Color.white;
        private static Color s_ContentColor = Color.white;

        // Reset at the start of every OnGUI pass.
        public static bool enabled
        {
            get { return s_Enabled; }
            set
            {
                s_Enabled = value;
                Internal_SetEnabled(value);
            }
        }

        // The global tint of everything the GUI draws.
        public static Color color
        {
            get { return s_Color; }
            set
            {
                s_Color = value;
                UpdateColors();
            }
        }

        // The tint of style backgrounds.
        public static Color backgroundColor
        {
            get { return s_BackgroundColor; }
            set
            {
                s_BackgroundColor = value;
                UpdateColors();
            }
        }

        // The tint of text and images.
        public static Color contentColor
        {
            get { return s_ContentColor; }
            set
            {
                s_ContentColor = value;
                UpdateColors();
            }
        }

        public static bool changed
        {
            get { return s_Changed; }
            set { s_Changed = value; }
        }

        // The script's order among the OnGUI scripts: lower depths are above.
        public static int depth
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static Matrix4x4 matrix
        {
            get { return GUIClip.GetMatrix(); }
            set { GUIClip.SetMatrix(value); }
        }

        // Opens a clipped coordinate space at position; close it with EndGroup.
        public static void BeginGroup(Rect position)
        {
            GUIUtility.CheckOnGUI();
            GUIUtility.GetControlID(s_BeginGroupHint, FocusType.Passive);
            GUIClip.Push(position, Vector2.zero, Vector2.zero, false);
        }

        public static void EndGroup()
        {
            GUIClip.Pop();
        }

        // The hovered label's tooltip, else the assigned one, else the last hovered label's.
        public static string tooltip
        {
            get
            {
                if (s_HoverTooltip.Length != 0)
                    return s_HoverTooltip;
                return s_AssignedTooltip.Length != 0 ? s_AssignedTooltip : s_LastHoverTooltip;
            }
            set { s_HoverTooltip = s_AssignedTooltip = s_LastHoverTooltip = value; }
        }

        public static void SetNextControlName(string name)
        {
            GUIUtility.SetNextControlName(name);
        }

        public static string GetNameOfFocusedControl()
        {
            return GUIUtility.GetNameOfFocusedControl();
        }

        public static void FocusControl(string name)
        {
            GUIUtility.FocusControlByName(name);
        }

        // Each script's pass forgets the last hovered tooltip of the one before.
        internal static void BeginScriptPass()
        {
            s_LastHoverTooltip = "";
            ResetGlobalState();
        }

        internal static void ResetGlobalState()
        {
            s_Color = Color.white;
            s_BackgroundColor = Color.white;
            s_ContentColor = Color.white;
            enabled = true;
            s_AssignedTooltip = "";
            s_HoverTooltip = "";
            UpdateColors();
        }

        private static void UpdateColors()
        {
            Internal_UpdateColors(ref s_Color, ref s_BackgroundColor, ref s_ContentColor);
        }

        private static void Internal_UpdateColors(ref Color color, ref Color backgroundColor, ref Color contentColor)
        {
            INTERNAL_CALL_Internal_UpdateColors(ref color, ref backgroundColor, ref contentColor);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_SetEnabled(bool enabled);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Internal_UpdateColors(ref Color color, ref Color backgroundColor,
                                                                       ref Color contentColor);
    }
}
