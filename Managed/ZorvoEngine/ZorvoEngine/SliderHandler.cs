using System;

namespace ZorvoEngine
{
    // Does the work of every slider and scrollbar thumb for one event: drags
    // the thumb, jumps it under a press on a plain slider's trough, and pages
    // a scrollbar towards a held press on its trough.
    internal struct SliderHandler
    {
        private readonly Rect position;
        private readonly float currentValue;
        private readonly float size;
        private readonly float start;
        private readonly float end;
        private readonly GUIStyle sliderStyle;
        private readonly GUIStyle thumbStyle;
        private readonly bool horizontal;
        private readonly int controlID;
        private Rect? cachedThumbArea;

        public SliderHandler(Rect position, float currentValue, float size, float start, float end,
            GUIStyle sliderStyle, GUIStyle thumbStyle, bool horizontal, int controlID)
        {
            this.position = position;
            this.currentValue = currentValue;
            this.size = size;
            this.start = start;
            this.end = end;
            this.sliderStyle = sliderStyle;
            this.thumbStyle = thumbStyle;
            this.horizontal = horizontal;
            this.controlID = controlID;
            cachedThumbArea = null;
        }

        public float Run()
        {
            if (sliderStyle == null || thumbStyle == null)
                return currentValue;
            switch (CurrentEvent().GetTypeForControl(controlID))
            {
                case EventType.MouseDown: return PointerDown();
                case EventType.MouseDrag: return PointerDrag();
                case EventType.MouseUp: return PointerUp();
                case EventType.Repaint: return Paint();
                default: return currentValue;
            }
        }

        private float PointerDown()
        {
            if (!position.Contains(CurrentEvent().mousePosition) || HasEmptyRange())
                return currentValue;
            GUI.scrollTroughSide = 0;
            GUIUtility.hotControl = controlID;
            CurrentEvent().Use();
            if (ThumbHitRect().Contains(CurrentEvent().mousePosition))
            {
                BeginDrag(ClampedValue());
                return currentValue;
            }
            GUI.changed = true;
            if (CanPage())
            {
                DragState().dragging = false;
                GUI.nextScrollStepTime = GUI.Now().AddMilliseconds(250);
                GUI.scrollTroughSide = TroughSideOfPointer();
                return PagedValue();
            }
            float value = ValueUnderPointer();
            BeginDrag(value);
            return ClampToRange(value);
        }

        private float PointerDrag()
        {
            if (GUIUtility.hotControl != controlID)
                return currentValue;
            SliderDragState state = DragState();
            if (!state.dragging)
                return currentValue;
            GUI.changed = true;
            CurrentEvent().Use();
            return ClampToRange(state.dragStartValue + (PointerOffset() - state.dragStartPointer) / PixelsPerUnit());
        }

        private float PointerUp()
        {
            if (GUIUtility.hotControl == controlID)
            {
                CurrentEvent().Use();
                GUIUtility.hotControl = 0;
            }
            return currentValue;
        }

        private float Paint()
        {
            sliderStyle.Draw(position, GUIControlContent.emptyContent, controlID);
            thumbStyle.Draw(ThumbArea(), GUIControlContent.emptyContent, controlID);
            Vector2 pointer = CurrentEvent().mousePosition;
            if (GUIUtility.hotControl != controlID || !position.Contains(pointer) || HasEmptyRange())
                return currentValue;
            if (ThumbArea().Contains(pointer))
            {
                if (GUI.scrollTroughSide != 0)
                    GUIUtility.hotControl = 0;
                return currentValue;
            }
            GUI.InternalRepaintEditorWindow();
            DateTime now = GUI.Now();
            if (now < GUI.nextScrollStepTime)
                return currentValue;
            if (TroughSideOfPointer() != GUI.scrollTroughSide)
                return currentValue;
            GUI.nextScrollStepTime = now.AddMilliseconds(30);
            if (!CanPage())
                return ClampedValue();
            DragState().dragging = false;
            GUI.changed = true;
            return PagedValue();
        }

        private static Event CurrentEvent()
        {
            return Event.current;
        }

        private SliderDragState DragState()
        {
            return (SliderDragState)GUIUtility.GetStateObject(typeof(SliderDragState), controlID);
        }

        private void BeginDrag(float value)
        {
            SliderDragState state = DragState();
            state.dragStartPointer = PointerOffset();
            state.dragStartValue = value;
            state.dragging = true;
        }

        private bool HasEmptyRange()
        {
            return start == end;
        }

        private float RangeMin()
        {
            return Math.Min(start, end);
        }

        private float RangeMax()
        {
            return Math.Max(start, end) - size;
        }

        private float ClampToRange(float value)
        {
            if (value < RangeMin())
                return RangeMin();
            return value > RangeMax() ? RangeMax() : value;
        }

        private float ClampedValue()
        {
            return ClampToRange(currentValue);
        }

        private float PointerOffset()
        {
            Vector2 pointer = CurrentEvent().mousePosition;
            return horizontal ? pointer.x - position.x : pointer.y - position.y;
        }

        private float ThumbExtent()
        {
            if (horizontal)
                return thumbStyle.fixedWidth != 0 ? thumbStyle.fixedWidth : thumbStyle.padding.horizontal;
            return thumbStyle.fixedHeight != 0 ? thumbStyle.fixedHeight : thumbStyle.padding.vertical;
        }

        // Negative when the values run against the axis.
        private float PixelsPerUnit()
        {
            RectEdges padding = sliderStyle.padding;
            if (horizontal)
                return (position.width - padding.horizontal - ThumbExtent()) / (end - start);
            return (position.height - padding.vertical - ThumbExtent()) / (end - start);
        }

        private Rect ThumbArea()
        {
            if (cachedThumbArea.HasValue)
                return cachedThumbArea.Value;
            float pixels = PixelsPerUnit();
            RectEdges padding = sliderStyle.padding;
            float value = ClampedValue();
            bool forward = start < end;
            float along = forward ? (value - start) * pixels : (value + size - start) * pixels;
            float length = (forward ? size * pixels : size * -pixels) + ThumbExtent();
            Rect area = horizontal
                ? new Rect(along + position.x + padding.left, position.y + padding.top, length,
                    position.height - padding.top - padding.bottom)
                : new Rect(position.x + padding.left, along + position.y + padding.top,
                    position.width - padding.left - padding.right, length);
            cachedThumbArea = area;
            return area;
        }

        // A thin thumb is still easy to grab.
        private Rect ThumbHitRect()
        {
            Rect area = ThumbArea();
            if (area.width < 12)
            {
                area.x -= (12 - area.width) / 2;
                area.width = 12;
            }
            if (area.height < 12)
            {
                area.y -= (12 - area.height) / 2;
                area.height = 12;
            }
            return area;
        }

        private float ValueUnderPointer()
        {
            Rect area = ThumbArea();
            float thumb = horizontal ? area.width : area.height;
            return (PointerOffset() - thumb * 0.5f) / PixelsPerUnit() + start - size * 0.5f;
        }

        private int TroughSideOfPointer()
        {
            Vector2 pointer = CurrentEvent().mousePosition;
            Rect area = ThumbArea();
            return (horizontal ? pointer.x > area.x : pointer.y > area.y) ? 1 : -1;
        }

        private float PageBoundary()
        {
            Rect area = ThumbArea();
            return horizontal ? area.xMax - position.x : area.yMax - position.y;
        }

        private bool CanPage()
        {
            return size != 0 && GUI.usePageScrollbars;
        }

        private float PagedValue()
        {
            float direction = end < start ? -1 : 1;
            float step = size * direction * 0.9f;
            return ClampToRange(PointerOffset() > PageBoundary() ? currentValue + step : currentValue - step);
        }
    }
}
