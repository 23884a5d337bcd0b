using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // The GUI's global state that controls share during an OnGUI pass.
    public partial class GUI
    {
        private static bool s_Enabled = true;
        private static bool s_Changed;
        private static readonly int s_BoxHint = "Box".GetHashCode();
        private static readonly int s_ButtonHint = "Button".GetHashCode();
        private static readonly int s_RepeatButtonHint = "RepeatButton".GetHashCode();
        private static readonly int s_ToggleHint = "Toggle".GetHashCode();
        private static readonly int s_BeginGroupHint = "BeginGroup".GetHashCode();
        private static GUISkin s_Skin;
        private static Rect s_TooltipRect;
        private static string s_AssignedTooltip = "";
        private static string s_HoverTooltip = "";
        private static string s_LastHoverTooltip = "";
        private static Color s_Color = Color.white;
        private static Color s_BackgroundColor = Color.white;
        private static Color s_ContentColor = Color.white;

        // Reset at the start of every OnGUI pass.
        public static bool enabled
        {
            get { return s_Enabled; }
            set
            {
                s_Enabled = value;
                Internal_SetEnabled(value);
            }
        }

        // The global tint of everything the GUI draws.
        public static Color color
        {
            get { return s_Color; }
            set
            {
                if (!IsFiniteColor(value, "color"))
                    return;
                s_Color = value;
                UpdateColors();
            }
        }

        // The tint of style backgrounds.
        public static Color backgroundColor
        {
            get { return s_BackgroundColor; }
            set
            {
                if (!IsFiniteColor(value, "backgroundColor"))
                    return;
                s_BackgroundColor = value;
                UpdateColors();
            }
        }

        // The tint of text and images.
        public static Color contentColor
        {
            get { return s_ContentColor; }
            set
            {
                if (!IsFiniteColor(value, "contentColor"))
                    return;
                s_ContentColor = value;
                UpdateColors();
            }
        }

        // Assigning null selects the built-in skin.
        public static GUISkin skin
        {
            get
            {
                GUIUtility.CheckOnGUI();
                return s_Skin;
            }
            set
            {
                GUIUtility.CheckOnGUI();
                if (value == null)
                    value = GUIUtility.GetDefaultSkin();
                s_Skin = value;
                if (value != null)
                    value.MakeCurrent();
            }
        }

        public static Material blendMaterial
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }

        public static Material blitMaterial
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }

        internal static Rect tooltipRect
        {
            get { return s_TooltipRect; }
            set { s_TooltipRect = value; }
        }

        public static void Label(Rect position, string text) { Label(position, GUIControlContent.Temp(text), s_Skin.label); }
        public static void Label(Rect position, Texture image) { Label(position, GUIControlContent.Temp(image), s_Skin.label); }
        public static void Label(Rect position, GUIControlContent content) { Label(position, content, s_Skin.label); }
        public static void Label(Rect position, string text, GUIStyle style) { Label(position, GUIControlContent.Temp(text), style); }
        public static void Label(Rect position, Texture image, GUIStyle style) { Label(position, GUIControlContent.Temp(image), style); }

        public static void Label(Rect position, GUIControlContent content, GUIStyle style)
        {
            GUIUtility.CheckOnGUI();
            Event evt = Event.current;
            if (evt.type != EventType.Repaint)
                return;
            style.Draw(position, content, false, false, false, false);
            if (content.tooltip.Length != 0 && position.Contains(evt.mousePosition) &&
                GUIClip.visibleRect.Contains(evt.mousePosition))
            {
                s_HoverTooltip = s_LastHoverTooltip = content.tooltip;
                Vector2 corner = GUIUtility.GUIToScreenPoint(new Vector2(position.x, position.y));
                s_TooltipRect = new Rect(corner.x, corner.y, position.width, position.height);
            }
        }

        public static void Box(Rect position, string text) { Box(position, GUIControlContent.Temp(text), s_Skin.box); }
        public static void Box(Rect position, Texture image) { Box(position, GUIControlContent.Temp(image), s_Skin.box); }
        public static void Box(Rect position, GUIControlContent content) { Box(position, content, s_Skin.box); }
        public static void Box(Rect position, string text, GUIStyle style) { Box(position, GUIControlContent.Temp(text), style); }
        public static void Box(Rect position, Texture image, GUIStyle style) { Box(position, GUIControlContent.Temp(image), style); }

        public static void Box(Rect position, GUIControlContent content, GUIStyle style)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(s_BoxHint, FocusType.Passive);
            if (Event.current.type == EventType.Repaint)
                style.Draw(position, content, id);
        }

        public static bool Button(Rect position, string text) { return Button(position, GUIControlContent.Temp(text), s_Skin.button); }
        public static bool Button(Rect position, Texture image) { return Button(position, GUIControlContent.Temp(image), s_Skin.button); }
        public static bool Button(Rect position, GUIControlContent content) { return Button(position, content, s_Skin.button); }
        public static bool Button(Rect position, string text, GUIStyle style) { return Button(position, GUIControlContent.Temp(text), style); }
        public static bool Button(Rect position, Texture image, GUIStyle style) { return Button(position, GUIControlContent.Temp(image), style); }

        public static bool Button(Rect position, GUIControlContent content, GUIStyle style)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(s_ButtonHint, FocusType.Native);
            return PressControl(position, id, content, style, true, false) == PressResult.ReleasedInside;
        }

        public static bool RepeatButton(Rect position, string text) { return RepeatButtonControl(position, GUIControlContent.Temp(text), s_Skin.button, FocusType.Native); }
        public static bool RepeatButton(Rect position, Texture image) { return RepeatButtonControl(position, GUIControlContent.Temp(image), s_Skin.button, FocusType.Native); }
        public static bool RepeatButton(Rect position, GUIControlContent content) { return RepeatButtonControl(position, content, s_Skin.button, FocusType.Native); }
        public static bool RepeatButton(Rect position, string text, GUIStyle style) { return RepeatButtonControl(position, GUIControlContent.Temp(text), style, FocusType.Native); }
        public static bool RepeatButton(Rect position, Texture image, GUIStyle style) { return RepeatButtonControl(position, GUIControlContent.Temp(image), style, FocusType.Native); }
        public static bool RepeatButton(Rect position, GUIControlContent content, GUIStyle style) { return RepeatButtonControl(position, content, style, FocusType.Native); }

        private static bool RepeatButtonControl(Rect position, GUIControlContent content, GUIStyle style, FocusType focus)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(s_RepeatButtonHint, focus);
            PressResult result = PressControl(position, id, content, style, false, false);
            if (result == PressResult.ReleasedInside)
                return true;
            return result == PressResult.Repainted && GUIUtility.hotControl == id &&
                position.Contains(Event.current.mousePosition);
        }

        public static bool Toggle(Rect position, bool value, string text) { return Toggle(position, value, GUIControlContent.Temp(text), s_Skin.toggle); }
        public static bool Toggle(Rect position, bool value, Texture image) { return Toggle(position, value, GUIControlContent.Temp(image), s_Skin.toggle); }
        public static bool Toggle(Rect position, bool value, GUIControlContent content) { return Toggle(position, value, content, s_Skin.toggle); }
        public static bool Toggle(Rect position, bool value, string text, GUIStyle style) { return Toggle(position, value, GUIControlContent.Temp(text), style); }
        public static bool Toggle(Rect position, bool value, Texture image, GUIStyle style) { return Toggle(position, value, GUIControlContent.Temp(image), style); }

        public static bool Toggle(Rect position, bool value, GUIControlContent content, GUIStyle style)
        {
            GUIUtility.CheckOnGUI();
            return ToggleControl(position, GUIUtility.GetControlID(s_ToggleHint, FocusType.Native), value, content, style);
        }

        private static bool ToggleControl(Rect position, int id, bool value, GUIControlContent content, GUIStyle style)
        {
            GUIUtility.CheckOnGUI();
            if (PressControl(position, id, content, style, true, value) != PressResult.ReleasedInside)
                return value;
            changed = true;
            return !value;
        }

        public static void DrawTexture(Rect position, Texture image) { DrawTexture(position, image, TextureScaleMode.Stretch, true, 0); }
        public static void DrawTexture(Rect position, Texture image, TextureScaleMode scaleMode) { DrawTexture(position, image, scaleMode, true, 0); }
        public static void DrawTexture(Rect position, Texture image, TextureScaleMode scaleMode, bool alphaBlend) { DrawTexture(position, image, scaleMode, alphaBlend, 0); }

        public static void DrawTexture(Rect position, Texture image, TextureScaleMode scaleMode, bool alphaBlend, float imageAspect)
        {
            if (Event.current.type != EventType.Repaint)
                return;
            if (imageAspect == 0)
                imageAspect = (float)image.width / (float)image.height;
            Material material = alphaBlend ? blendMaterial : blitMaterial;
            float destinationAspect = position.width / position.height;
            Rect screenRect = position;
            Rect sourceRect = new Rect(0, 0, 1, 1);
            switch (scaleMode)
            {
                case TextureScaleMode.Stretch:
                    break;
                case TextureScaleMode.Crop:
                    if (imageAspect < destinationAspect)
                    {
                        float s = imageAspect / destinationAspect;
                        sourceRect = new Rect(0, (1 - s) * 0.5f, 1, s);
                    }
                    else
                    {
                        float s = destinationAspect / imageAspect;
                        sourceRect = new Rect(0.5f - s * 0.5f, 0, s, 1);
                    }
                    break;
                case TextureScaleMode.Fit:
                    if (imageAspect < destinationAspect)
                    {
                        float s = imageAspect / destinationAspect;
                        screenRect = new Rect(position.x + position.width * (1 - s) * 0.5f, position.y, s * position.width, position.height);
                    }
                    else
                    {
                        float s = destinationAspect / imageAspect;
                        screenRect = new Rect(position.x, position.y + position.height * (1 - s) * 0.5f, position.width, s * position.height);
                    }
                    break;
                default:
                    return;
            }
            Graphics.DrawTexture(screenRect, image, sourceRect, 0, 0, 0, 0, color, material);
        }

        public static void DrawTextureWithTexCoords(Rect position, Texture image, Rect texCoords) { DrawTextureWithTexCoords(position, image, texCoords, true); }

        public static void DrawTextureWithTexCoords(Rect position, Texture image, Rect texCoords, bool alphaBlend)
        {
            if (Event.current.type == EventType.Repaint)
                Graphics.DrawTexture(position, image, texCoords, 0, 0, 0, 0, color, alphaBlend ? blendMaterial : blitMaterial);
        }

        private enum PressResult
        {
            None,
            ReleasedInside,
            Repainted
        }

        // The press-and-release pattern shared by buttons and toggles.
        private static PressResult PressControl(Rect position, int id, GUIControlContent content, GUIStyle style,
            bool useDrag, bool on)
        {
            Event evt = Event.current;
            switch (evt.GetTypeForControl(id))
            {
                case EventType.MouseDown:
                    if (position.Contains(evt.mousePosition))
                    {
                        GUIUtility.hotControl = id;
                        evt.Use();
                    }
                    return PressResult.None;
                case EventType.MouseUp:
                    if (GUIUtility.hotControl != id)
                        return PressResult.None;
                    GUIUtility.hotControl = 0;
                    evt.Use();
                    return position.Contains(evt.mousePosition) ? PressResult.ReleasedInside : PressResult.None;
                case EventType.MouseDrag:
                    if (useDrag && GUIUtility.hotControl == id)
                        evt.Use();
                    return PressResult.None;
                case EventType.Repaint:
                    style.Draw(position, content, id, on);
                    return PressResult.Repainted;
                default:
                    return PressResult.None;
            }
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
            s_Color = Color.white;
            s_BackgroundColor = Color.white;
            s_ContentColor = Color.white;
            enabled = true;
            s_AssignedTooltip = "";
            s_HoverTooltip = "";
            UpdateColors();
        }

        // The colours tint every control drawn after them, so a colour that is no number is refused once here.
        private static bool IsFiniteColor(Color value, string property)
        {
            if (!float.IsNaN(value.r) && !float.IsInfinity(value.r) && !float.IsNaN(value.g) && !float.IsInfinity(value.g) &&
                !float.IsNaN(value.b) && !float.IsInfinity(value.b) && !float.IsNaN(value.a) && !float.IsInfinity(value.a))
                return true;
            Debug.LogError("GUI." + property + " must be finite numbers, not (" + value.r + ", " + value.g + ", " + value.b +
                           ", " + value.a + "); it keeps its value.");
            return false;
        }

        private static void UpdateColors()
        {
            Internal_UpdateColors(ref s_Color, ref s_BackgroundColor, ref s_ContentColor);
        }

        private static void Internal_UpdateColors(ref Color color, ref Color backgroundColor, ref Color contentColor)
        {
            INTERNAL_CALL_Internal_UpdateColors(ref color, ref backgroundColor, ref contentColor);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_SetEnabled(bool enabled);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void InitializeGUIClipTexture();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Internal_UpdateColors(ref Color color, ref Color backgroundColor,
                                                                       ref Color contentColor);
    }
}
