namespace ZorvoEngine
{
    // Kept per slider control between events while its thumb is dragged.
    internal class SliderDragState
    {
        public float dragStartPointer;
        public float dragStartValue;
        public bool dragging;
    }
}
