using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // The screen overlays a camera's GUILayer draws: GUITexture and GUIText.
    public class GUIElement : Behaviour
    {
        // Whether the screen position lies in the element's rectangle for the camera (null: the whole window).
        public bool HitTest(Vector3 screenPosition, Camera camera)
        {
            return INTERNAL_CALL_HitTest(this, ref screenPosition, camera);
        }

        public bool HitTest(Vector3 screenPosition)
        {
            return HitTest(screenPosition, null);
        }

        // The element's rectangle in pixels for the camera (null: the whole window).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Rect GetScreenRect(Camera camera);

        public Rect GetScreenRect()
        {
            return GetScreenRect(null);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_HitTest(GUIElement self, ref Vector3 screenPosition, Camera camera);
    }
}
