using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // The camera component that draws the GUI elements and finds the one under a screen point.
    public sealed class GUILayer : Behaviour
    {
        // The topmost element under the screen position, or null.
        public GUIElement HitTest(Vector3 screenPosition)
        {
            return INTERNAL_CALL_HitTest(this, ref screenPosition);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern GUIElement INTERNAL_CALL_HitTest(GUILayer self, ref Vector3 screenPosition);
    }
}
