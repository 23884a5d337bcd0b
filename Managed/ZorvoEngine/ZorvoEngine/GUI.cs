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

        // Reset at the start of every OnGUI pass.
        public static bool enabled
        {
            get { return s_Enabled; }
            set { s_Enabled = value; }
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
            s_Enabled = true;
            s_AssignedTooltip = "";
            s_HoverTooltip = "";
        }
    }
}
