using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // The stack of nested GUI clip areas; calls given an event rewrite its
    // mouse position into the top area's coordinates.
    internal sealed class GUIClip
    {
        public static bool enabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static Rect topmostRect
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }

        public static Rect visibleRect
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }

        internal static void Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset)
        {
            Event evt = Event.current;
            INTERNAL_CALL_Push(evt, (int)evt.rawType, ref screenRect, ref scrollOffset, ref renderOffset, resetOffset);
        }

        internal static void Pop()
        {
            Event evt = Event.current;
            Pop(evt, (int)evt.rawType);
        }

        internal static void Reapply()
        {
            Event evt = Event.current;
            Reapply(evt, (int)evt.rawType);
        }

        internal static void SetMatrix(Matrix4x4 matrix)
        {
            Event evt = Event.current;
            INTERNAL_CALL_SetMatrix(evt, (int)evt.rawType, ref matrix);
        }

        public static Vector2 Clip(Vector2 absolutePos)
        {
            return Clip_Vector2_icall(absolutePos);
        }

        public static Rect Clip(Rect absoluteRect)
        {
            return Clip_Rect_icall(absoluteRect);
        }

        public static Vector2 Unclip(Vector2 pos)
        {
            return Unclip_Vector2_icall(pos);
        }

        public static Rect Unclip(Rect rect)
        {
            return Unclip_Rect_icall(rect);
        }

        private static Vector2 Clip_Vector2_icall(Vector2 point)
        {
            INTERNAL_CALL_Clip_Vector2_icall(ref point);
            return point;
        }

        private static Vector2 Unclip_Vector2_icall(Vector2 point)
        {
            INTERNAL_CALL_Unclip_Vector2_icall(ref point);
            return point;
        }

        private static Rect Clip_Rect_icall(Rect rect)
        {
            INTERNAL_CALL_Clip_Rect_icall(ref rect);
            return rect;
        }

        private static Rect Unclip_Rect_icall(Rect rect)
        {
            INTERNAL_CALL_Unclip_Rect_icall(ref rect);
            return rect;
        }

        internal static Vector2 GetAbsoluteMousePosition()
        {
            Vector2 position;
            INTERNAL_GetAbsoluteMousePosition(out position);
            return position;
        }

        internal static void SetAbsoluteMousePosition(Vector2 position)
        {
            INTERNAL_CALL_SetAbsoluteMousePosition(ref position);
        }

        internal static void SetAbsoluteGUIScroll(Vector2 scroll)
        {
            INTERNAL_CALL_SetAbsoluteGUIScroll(ref scroll);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Begin(Event evt, int type);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void End(int type);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void EndThroughException();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Push(Event evt, int type, ref Rect screenRect, ref Vector2 scrollOffset,
            ref Vector2 renderOffset, bool resetOffset);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Pop(Event evt, int type);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Reapply(Event evt, int type);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetMatrix(Event evt, int type, ref Matrix4x4 matrix);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern Matrix4x4 GetMatrix();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Clip_Vector2_icall(ref Vector2 point);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Unclip_Vector2_icall(ref Vector2 point);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Clip_Rect_icall(ref Rect rect);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Unclip_Rect_icall(ref Rect rect);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_GetAbsoluteMousePosition(out Vector2 position);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetAbsoluteMousePosition(ref Vector2 position);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetAbsoluteGUIScroll(ref Vector2 scroll);

        // Drawing outside the rect is cut off.
        internal static void SetGUIClipRect(Rect rect)
        {
            INTERNAL_CALL_SetGUIClipRect(ref rect);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetGUIClipRect(ref Rect rect);
    }
}
