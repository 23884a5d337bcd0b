using System;
using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // Sliders and scrollbars: a thumb on a trough, and for scrollbars two
    // arrow buttons that step the value while held.
    public partial class GUI
    {
        private static readonly int s_SliderHint = "Slider".GetHashCode();
        private static float s_ScrollStepSize = 10f;
        private static int s_ScrollRepeatControlID;

        internal static DateTime nextScrollStepTime = Now();
        internal static int scrollTroughSide;

        // The clock of held arrows and troughs.
        internal static DateTime Now()
        {
            return DateTime.Now;
        }

        internal static bool usePageScrollbars
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void InternalRepaintEditorWindow();

        public static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue)
        {
            GUISkin current = skin;
            return Slider(position, value, leftValue, rightValue, current.horizontalSlider, current.horizontalSliderThumb, true);
        }

        public static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue,
            GUIStyle slider, GUIStyle thumb)
        {
            return Slider(position, value, leftValue, rightValue, slider, thumb, true);
        }

        public static float VerticalSlider(Rect position, float value, float topValue, float bottomValue)
        {
            GUISkin current = skin;
            return Slider(position, value, topValue, bottomValue, current.verticalSlider, current.verticalSliderThumb, false);
        }

        public static float VerticalSlider(Rect position, float value, float topValue, float bottomValue,
            GUIStyle slider, GUIStyle thumb)
        {
            return Slider(position, value, topValue, bottomValue, slider, thumb, false);
        }

        private static float Slider(Rect position, float value, float start, float end, GUIStyle slider,
            GUIStyle thumb, bool horizontal)
        {
            int id = GUIUtility.GetControlID(s_SliderHint, FocusType.Native);
            return SliderControl(position, value, 0, start, end, slider, thumb, horizontal, id);
        }

        private static float SliderControl(Rect position, float value, float size, float start, float end,
            GUIStyle slider, GUIStyle thumb, bool horizontal, int id)
        {
            GUIUtility.CheckOnGUI();
            return new SliderHandler(position, value, size, start, end, slider, thumb, horizontal, id).Run();
        }

        public static float HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue)
        {
            GUISkin current = skin;
            return ScrollbarControl(position, value, size, leftValue, rightValue, current.horizontalScrollbar,
                current.horizontalScrollbarThumb, current.horizontalScrollbarLeftButton,
                current.horizontalScrollbarRightButton, true);
        }

        public static float HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue,
            GUIStyle style)
        {
            return ScrollbarControl(position, value, size, leftValue, rightValue, style,
                PartStyle(style, "thumb"), PartStyle(style, "leftbutton"), PartStyle(style, "rightbutton"), true);
        }

        public static float VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue)
        {
            GUISkin current = skin;
            return ScrollbarControl(position, value, size, topValue, bottomValue, current.verticalScrollbar,
                current.verticalScrollbarThumb, current.verticalScrollbarUpButton,
                current.verticalScrollbarDownButton, false);
        }

        public static float VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue,
            GUIStyle style)
        {
            return ScrollbarControl(position, value, size, topValue, bottomValue, style,
                PartStyle(style, "thumb"), PartStyle(style, "upbutton"), PartStyle(style, "downbutton"), false);
        }

        // A scrollbar's parts are found in the current skin by the bar style's name.
        private static GUIStyle PartStyle(GUIStyle bar, string suffix)
        {
            return GUISkin.current.GetStyle(bar.name + suffix);
        }

        private static float ScrollbarControl(Rect position, float value, float size, float leftValue, float rightValue,
            GUIStyle bar, GUIStyle thumb, GUIStyle decrement, GUIStyle increment, bool horizontal)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(s_SliderHint, FocusType.Passive);
            Rect sliderRect, decrementRect, incrementRect;
            if (horizontal)
            {
                float left = decrement.fixedWidth, right = increment.fixedWidth;
                sliderRect = new Rect(position.x + left, position.y, position.width - left - right, position.height);
                decrementRect = new Rect(position.x, position.y, left, position.height);
                incrementRect = new Rect(position.xMax - right, position.y, right, position.height);
            }
            else
            {
                float top = decrement.fixedHeight, bottom = increment.fixedHeight;
                sliderRect = new Rect(position.x, position.y + top, position.width, position.height - top - bottom);
                decrementRect = new Rect(position.x, position.y, position.width, top);
                incrementRect = new Rect(position.x, position.yMax - bottom, position.width, bottom);
            }
            value = SliderControl(sliderRect, value, size, leftValue, rightValue, bar, thumb, horizontal, id);
            bool wasMouseUp = Event.current.type == EventType.MouseUp;
            float step = s_ScrollStepSize * (leftValue < rightValue ? 1 : -1);
            if (ScrollRepeatButton(id, decrementRect, decrement))
                value -= step;
            if (ScrollRepeatButton(id, incrementRect, increment))
                value += step;
            if (wasMouseUp && Event.current.type == EventType.Used)
                s_ScrollRepeatControlID = 0;
            return leftValue < rightValue
                ? Mathf.Clamp(value, leftValue, rightValue - size)
                : Mathf.Clamp(value, rightValue, leftValue - size);
        }

        // Steps at once, then after 250 ms, then at most every 30 ms while held.
        private static bool ScrollRepeatButton(int scrollerID, Rect position, GUIStyle style)
        {
            if (!RepeatButtonControl(position, GUIControlContent.emptyContent, style, FocusType.Passive))
                return false;
            bool firstPress = s_ScrollRepeatControlID != scrollerID;
            s_ScrollRepeatControlID = scrollerID;
            bool step = false;
            DateTime now = Now();
            if (firstPress)
            {
                nextScrollStepTime = now.AddMilliseconds(250);
                step = true;
            }
            else if (now > nextScrollStepTime)
            {
                nextScrollStepTime = now.AddMilliseconds(30);
                step = true;
            }
            if (step)
                changed = true;
            if (Event.current.type == EventType.Repaint)
                InternalRepaintEditorWindow();
            return step;
        }
    }
}
