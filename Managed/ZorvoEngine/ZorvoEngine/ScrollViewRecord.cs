namespace ZorvoEngine
{
    // A scroll view's state between passes, kept per control ID: where it was
    // and the scroll position a wheel or a scroll-to request set for the next
    // begin call.
    internal sealed class ScrollViewRecord
    {
        public Rect position;
        public Rect visibleRect;
        public Vector2 scrollPosition;
        public bool apply;
        public bool hasScrollTo;
        public Rect scrollToRect;

        // Rect in screen coordinates; the view scrolls the least that brings it into sight.
        public void ScrollTo(Rect rect)
        {
            hasScrollTo = true;
            scrollToRect = rect;
            Rect visible = new Rect(visibleRect.x + scrollPosition.x, visibleRect.y + scrollPosition.y,
                visibleRect.width, visibleRect.height);
            if (rect.xMax > visible.xMax)
                scrollPosition.x += rect.xMax - visible.xMax;
            if (rect.x < visible.x)
                scrollPosition.x -= visible.x - rect.x;
            if (rect.yMax > visible.yMax)
                scrollPosition.y += rect.yMax - visible.yMax;
            if (rect.y < visible.y)
                scrollPosition.y -= visible.y - rect.y;
            apply = true;
            hasScrollTo = false;
        }
    }
}
