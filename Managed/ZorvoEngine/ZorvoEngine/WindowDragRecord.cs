namespace ZorvoEngine
{
    // Where a window drag started, kept per drag control.
    internal sealed class WindowDragRecord
    {
        public Vector2 dragStartPos;
        public Rect dragStartRect;
    }
}
