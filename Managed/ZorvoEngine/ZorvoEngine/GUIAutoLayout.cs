namespace ZorvoEngine
{
    // Controls without positions: each reserves a rect from the automatic
    // layout for its content and style and draws the positioned control there.
    public partial class GUIAutoLayout
    {
        private const string kHorizontalSliderSample = "mmmm";
        private const string kVerticalSliderSample = "\nmmmm\n";
        private const string kVerticalScrollbarSample = "\n\nmmmm\n\n";

        private static GUISkin skin { get { return GUI.skin; } }

        public static void Label(Texture image, params GUILayoutHint[] options) { Label(GUIControlContent.Temp(image), skin.label, options); }
        public static void Label(string text, params GUILayoutHint[] options) { Label(GUIControlContent.Temp(text), skin.label, options); }
        public static void Label(GUIControlContent content, params GUILayoutHint[] options) { Label(content, skin.label, options); }
        public static void Label(Texture image, GUIStyle style, params GUILayoutHint[] options) { Label(GUIControlContent.Temp(image), style, options); }
        public static void Label(string text, GUIStyle style, params GUILayoutHint[] options) { Label(GUIControlContent.Temp(text), style, options); }

        public static void Label(GUIControlContent content, GUIStyle style, params GUILayoutHint[] options)
        {
            GUI.Label(GUILayoutUtility.ReserveRect(content, style, options), content, style);
        }

        public static void Box(Texture image, params GUILayoutHint[] options) { Box(GUIControlContent.Temp(image), skin.box, options); }
        public static void Box(string text, params GUILayoutHint[] options) { Box(GUIControlContent.Temp(text), skin.box, options); }
        public static void Box(GUIControlContent content, params GUILayoutHint[] options) { Box(content, skin.box, options); }
        public static void Box(Texture image, GUIStyle style, params GUILayoutHint[] options) { Box(GUIControlContent.Temp(image), style, options); }
        public static void Box(string text, GUIStyle style, params GUILayoutHint[] options) { Box(GUIControlContent.Temp(text), style, options); }

        public static void Box(GUIControlContent content, GUIStyle style, params GUILayoutHint[] options)
        {
            GUI.Box(GUILayoutUtility.ReserveRect(content, style, options), content, style);
        }

        public static bool Button(Texture image, params GUILayoutHint[] options) { return Button(GUIControlContent.Temp(image), skin.button, options); }
        public static bool Button(string text, params GUILayoutHint[] options) { return Button(GUIControlContent.Temp(text), skin.button, options); }
        public static bool Button(GUIControlContent content, params GUILayoutHint[] options) { return Button(content, skin.button, options); }
        public static bool Button(Texture image, GUIStyle style, params GUILayoutHint[] options) { return Button(GUIControlContent.Temp(image), style, options); }
        public static bool Button(string text, GUIStyle style, params GUILayoutHint[] options) { return Button(GUIControlContent.Temp(text), style, options); }

        public static bool Button(GUIControlContent content, GUIStyle style, params GUILayoutHint[] options)
        {
            return GUI.Button(GUILayoutUtility.ReserveRect(content, style, options), content, style);
        }

        public static bool RepeatButton(Texture image, params GUILayoutHint[] options) { return RepeatButton(GUIControlContent.Temp(image), skin.button, options); }
        public static bool RepeatButton(string text, params GUILayoutHint[] options) { return RepeatButton(GUIControlContent.Temp(text), skin.button, options); }
        public static bool RepeatButton(GUIControlContent content, params GUILayoutHint[] options) { return RepeatButton(content, skin.button, options); }
        public static bool RepeatButton(Texture image, GUIStyle style, params GUILayoutHint[] options) { return RepeatButton(GUIControlContent.Temp(image), style, options); }
        public static bool RepeatButton(string text, GUIStyle style, params GUILayoutHint[] options) { return RepeatButton(GUIControlContent.Temp(text), style, options); }

        public static bool RepeatButton(GUIControlContent content, GUIStyle style, params GUILayoutHint[] options)
        {
            return GUI.RepeatButton(GUILayoutUtility.ReserveRect(content, style, options), content, style);
        }

        public static bool Toggle(bool value, Texture image, params GUILayoutHint[] options) { return Toggle(value, GUIControlContent.Temp(image), skin.toggle, options); }
        public static bool Toggle(bool value, string text, params GUILayoutHint[] options) { return Toggle(value, GUIControlContent.Temp(text), skin.toggle, options); }
        public static bool Toggle(bool value, GUIControlContent content, params GUILayoutHint[] options) { return Toggle(value, content, skin.toggle, options); }
        public static bool Toggle(bool value, Texture image, GUIStyle style, params GUILayoutHint[] options) { return Toggle(value, GUIControlContent.Temp(image), style, options); }
        public static bool Toggle(bool value, string text, GUIStyle style, params GUILayoutHint[] options) { return Toggle(value, GUIControlContent.Temp(text), style, options); }

        public static bool Toggle(bool value, GUIControlContent content, GUIStyle style, params GUILayoutHint[] options)
        {
            return GUI.Toggle(GUILayoutUtility.ReserveRect(content, style, options), value, content, style);
        }

        public static string TextField(string text, params GUILayoutHint[] options) { return TextEditCore(text, -1, false, skin.textField, options); }
        public static string TextField(string text, int maxLength, params GUILayoutHint[] options) { return TextEditCore(text, maxLength, false, skin.textField, options); }
        public static string TextField(string text, GUIStyle style, params GUILayoutHint[] options) { return TextEditCore(text, -1, false, style, options); }
        public static string TextField(string text, int maxLength, GUIStyle style, params GUILayoutHint[] options) { return TextEditCore(text, maxLength, true, style, options); }

        public static string TextArea(string text, params GUILayoutHint[] options) { return TextEditCore(text, -1, true, skin.textArea, options); }
        public static string TextArea(string text, int maxLength, params GUILayoutHint[] options) { return TextEditCore(text, maxLength, true, skin.textArea, options); }
        public static string TextArea(string text, GUIStyle style, params GUILayoutHint[] options) { return TextEditCore(text, -1, true, style, options); }
        public static string TextArea(string text, int maxLength, GUIStyle style, params GUILayoutHint[] options) { return TextEditCore(text, maxLength, true, style, options); }

        private static string TextEditCore(string text, int maxLength, bool multiline, GUIStyle style,
            GUILayoutHint[] options)
        {
            int id = GUIUtility.GetControlID(FocusType.Keyboard);
            GUIControlContent content = GUIControlContent.Temp(text);
            bool focused = GUIUtility.keyboardControl == id;
            if (focused)
                content.text = text + Input.compositionString;
            Rect position = GUILayoutUtility.ReserveRect(content, style, options);
            if (focused)
                content.text = text;
            GUI.DoTextField(position, id, content, multiline, maxLength, style);
            return content.text;
        }

        public static string PasswordField(string password, char maskChar, params GUILayoutHint[] options) { return PasswordField(password, maskChar, -1, skin.textField, options); }
        public static string PasswordField(string password, char maskChar, int maxLength, params GUILayoutHint[] options) { return PasswordField(password, maskChar, maxLength, skin.textField, options); }
        public static string PasswordField(string password, char maskChar, GUIStyle style, params GUILayoutHint[] options) { return PasswordField(password, maskChar, -1, style, options); }

        public static string PasswordField(string password, char maskChar, int maxLength, GUIStyle style,
            params GUILayoutHint[] options)
        {
            GUIControlContent content = GUIControlContent.Temp(GUI.PasswordDisplayText(password, maskChar));
            return GUI.PasswordField(GUILayoutUtility.ReserveRect(content, style, options), password, maskChar, maxLength, style);
        }

        public static int Toolbar(int selected, string[] texts, params GUILayoutHint[] options) { return Toolbar(selected, GUIControlContent.Temp(texts), skin.button, options); }
        public static int Toolbar(int selected, Texture[] images, params GUILayoutHint[] options) { return Toolbar(selected, GUIControlContent.Temp(images), skin.button, options); }
        public static int Toolbar(int selected, GUIControlContent[] contents, params GUILayoutHint[] options) { return Toolbar(selected, contents, skin.button, options); }
        public static int Toolbar(int selected, string[] texts, GUIStyle style, params GUILayoutHint[] options) { return Toolbar(selected, GUIControlContent.Temp(texts), style, options); }
        public static int Toolbar(int selected, Texture[] images, GUIStyle style, params GUILayoutHint[] options) { return Toolbar(selected, GUIControlContent.Temp(images), style, options); }

        public static int Toolbar(int selected, GUIControlContent[] contents, GUIStyle style, params GUILayoutHint[] options)
        {
            GUIStyle first, middle, last;
            GUI.FindGridStyles(ref style, out first, out middle, out last, "left", "mid", "right");
            int count = contents.Length;
            GUIStyle current = count > 1 ? first : style;
            GUIStyle next = count > 1 ? middle : style;
            GUIStyle end = count > 1 ? last : style;
            float spacing = current.margin.left;
            float widest = 0, tallest = 0;
            for (int i = 0; i < count; ++i)
            {
                if (i == count - 2)
                {
                    current = next;
                    next = end;
                }
                if (i == count - 1)
                    current = end;
                Vector2 size = current.CalcSize(contents[i]);
                widest = System.Math.Max(widest, size.x);
                tallest = System.Math.Max(tallest, size.y);
                spacing += i == count - 1 ? current.margin.right : System.Math.Max(current.margin.right, next.margin.left);
            }
            Rect position = GUILayoutUtility.ReserveRect(widest * count + spacing, tallest, style, options);
            return GUI.Toolbar(position, selected, contents, style);
        }

        public static int SelectionGrid(int selected, string[] texts, int columns, params GUILayoutHint[] options) { return SelectionGrid(selected, GUIControlContent.Temp(texts), columns, skin.button, options); }
        public static int SelectionGrid(int selected, Texture[] images, int columns, params GUILayoutHint[] options) { return SelectionGrid(selected, GUIControlContent.Temp(images), columns, skin.button, options); }
        public static int SelectionGrid(int selected, GUIControlContent[] contents, int columns, params GUILayoutHint[] options) { return SelectionGrid(selected, contents, columns, skin.button, options); }
        public static int SelectionGrid(int selected, string[] texts, int columns, GUIStyle style, params GUILayoutHint[] options) { return SelectionGrid(selected, GUIControlContent.Temp(texts), columns, style, options); }
        public static int SelectionGrid(int selected, Texture[] images, int columns, GUIStyle style, params GUILayoutHint[] options) { return SelectionGrid(selected, GUIControlContent.Temp(images), columns, style, options); }

        public static int SelectionGrid(int selected, GUIControlContent[] contents, int columns, GUIStyle style,
            params GUILayoutHint[] options)
        {
            return GUI.SelectionGrid(GUIGridItem.ReserveGridRect(contents, columns, style, options), selected, contents,
                columns, style);
        }

        public static float HorizontalSlider(float value, float leftValue, float rightValue, params GUILayoutHint[] options) { return HorizontalSlider(value, leftValue, rightValue, skin.horizontalSlider, skin.horizontalSliderThumb, options); }

        public static float HorizontalSlider(float value, float leftValue, float rightValue, GUIStyle slider,
            GUIStyle thumb, params GUILayoutHint[] options)
        {
            Rect position = GUILayoutUtility.ReserveRect(GUIControlContent.Temp(kHorizontalSliderSample), slider, options);
            return GUI.HorizontalSlider(position, value, leftValue, rightValue, slider, thumb);
        }

        public static float VerticalSlider(float value, float topValue, float bottomValue, params GUILayoutHint[] options) { return VerticalSlider(value, topValue, bottomValue, skin.verticalSlider, skin.verticalSliderThumb, options); }

        public static float VerticalSlider(float value, float topValue, float bottomValue, GUIStyle slider,
            GUIStyle thumb, params GUILayoutHint[] options)
        {
            Rect position = GUILayoutUtility.ReserveRect(GUIControlContent.Temp(kVerticalSliderSample), slider, options);
            return GUI.VerticalSlider(position, value, topValue, bottomValue, slider, thumb);
        }

        public static float HorizontalScrollbar(float value, float size, float leftValue, float rightValue, params GUILayoutHint[] options) { return HorizontalScrollbar(value, size, leftValue, rightValue, skin.horizontalScrollbar, options); }

        public static float HorizontalScrollbar(float value, float size, float leftValue, float rightValue,
            GUIStyle style, params GUILayoutHint[] options)
        {
            Rect position = GUILayoutUtility.ReserveRect(GUIControlContent.Temp(kHorizontalSliderSample), style, options);
            return GUI.HorizontalScrollbar(position, value, size, leftValue, rightValue, style);
        }

        public static float VerticalScrollbar(float value, float size, float topValue, float bottomValue, params GUILayoutHint[] options) { return VerticalScrollbar(value, size, topValue, bottomValue, skin.verticalScrollbar, options); }

        public static float VerticalScrollbar(float value, float size, float topValue, float bottomValue,
            GUIStyle style, params GUILayoutHint[] options)
        {
            Rect position = GUILayoutUtility.ReserveRect(GUIControlContent.Temp(kVerticalScrollbarSample), style, options);
            return GUI.VerticalScrollbar(position, value, size, topValue, bottomValue, style);
        }
    }
}
