using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // The GUI's global state that controls share during an OnGUI pass.
    public class GUI
    {
        private static bool s_Enabled = true;
        private static bool s_Changed;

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

        internal static void ResetGlobalState()
        {
            s_Enabled = true;
        }
    }
}
