namespace ZorvoEngine
{
    // Editable text controls: touching one opens the on-screen keyboard with
    // its text, and each repaint copies the keyboard's text back until the
    // keyboard is done.
    public partial class GUI
    {
        private static int s_FocusedTextFieldID = -1;
        private static readonly GUIControlContent s_MaskedContent = new GUIControlContent();

        public static string TextField(Rect position, string text) { return TextControl(position, text, false, -1, s_Skin.textField); }
        public static string TextField(Rect position, string text, int maxLength) { return TextControl(position, text, false, maxLength, s_Skin.textField); }
        public static string TextField(Rect position, string text, GUIStyle style) { return TextControl(position, text, false, -1, style); }
        public static string TextField(Rect position, string text, int maxLength, GUIStyle style) { return TextControl(position, text, true, maxLength, style); }

        public static string TextArea(Rect position, string text) { return TextControl(position, text, true, -1, s_Skin.textArea); }
        public static string TextArea(Rect position, string text, int maxLength) { return TextControl(position, text, true, maxLength, s_Skin.textArea); }
        public static string TextArea(Rect position, string text, GUIStyle style) { return TextControl(position, text, true, -1, style); }
        public static string TextArea(Rect position, string text, int maxLength, GUIStyle style) { return TextControl(position, text, false, maxLength, style); }

        public static string TextArea(Rect position, GUIControlContent content, int maxLength, GUIStyle style)
        {
            GUIControlContent temp = GUIControlContent.Temp(content.text, content.image);
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard, position), temp, false, maxLength, style);
            return temp.text;
        }

        public static string PasswordField(Rect position, string password, char maskChar) { return PasswordField(position, password, maskChar, -1, s_Skin.textField); }
        public static string PasswordField(Rect position, string password, char maskChar, int maxLength) { return PasswordField(position, password, maskChar, maxLength, s_Skin.textField); }
        public static string PasswordField(Rect position, string password, char maskChar, GUIStyle style) { return PasswordField(position, password, maskChar, -1, style); }

        public static string PasswordField(Rect position, string password, char maskChar, int maxLength, GUIStyle style)
        {
            GUIControlContent content = GUIControlContent.Temp(PasswordDisplayText(password, maskChar));
            bool wasChanged = changed;
            changed = false;
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard), content, false, maxLength, style, password,
                maskChar);
            string result = changed ? content.text : password;
            changed = changed || wasChanged;
            return result;
        }

        // Masks only where the text is drawn or touched, so other events see the real password.
        internal static string PasswordDisplayText(string password, char maskChar)
        {
            EventType type = Event.current.type;
            if (type == EventType.Repaint || type == EventType.MouseDown)
                return new string(maskChar, password.Length);
            return password;
        }

        private static string TextControl(Rect position, string text, bool multiline, int maxLength, GUIStyle style)
        {
            GUIControlContent content = GUIControlContent.Temp(text);
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard, position), content, multiline, maxLength, style);
            return content.text;
        }

        internal static void DoTextField(Rect position, int id, GUIControlContent content, bool multiline, int maxLength,
            GUIStyle style)
        {
            DoTextField(position, id, content, multiline, maxLength, style, null, '\0');
        }

        internal static void DoTextField(Rect position, int id, GUIControlContent content, bool multiline, int maxLength,
            GUIStyle style, string secureText, char maskChar)
        {
            CutToLength(content, maxLength);
            GUIUtility.CheckOnGUI();
            TextFieldEditor editor = (TextFieldEditor)GUIUtility.GetStateObject(typeof(TextFieldEditor), id);
            editor.content.text = content.text;
            editor.SaveBackup();
            editor.position = position;
            editor.style = style;
            editor.multiline = multiline;
            editor.controlID = id;
            editor.ClampPos();

            Event evt = Event.current;
            switch (evt.type)
            {
                case EventType.MouseDown:
                    if (!position.Contains(evt.mousePosition))
                        break;
                    GUIUtility.hotControl = id;
                    if (s_FocusedTextFieldID != -1 && s_FocusedTextFieldID != id)
                    {
                        TextFieldEditor other = (TextFieldEditor)GUIUtility.GetStateObject(typeof(TextFieldEditor), s_FocusedTextFieldID);
                        other.keyboardOnScreen = null;
                    }
                    s_FocusedTextFieldID = id;
                    if (GUIUtility.keyboardControl != id)
                        GUIUtility.keyboardControl = id;
                    editor.keyboardOnScreen = TouchScreenKeyboard.Create(secureText ?? content.text,
                        TouchScreenKeyboardLayout.Default, true, multiline, secureText != null, false, "");
                    evt.Use();
                    break;
                case EventType.Repaint:
                    if (editor.keyboardOnScreen != null)
                    {
                        content.text = editor.keyboardOnScreen.text;
                        CutToLength(content, maxLength);
                        if (editor.keyboardOnScreen.done)
                        {
                            editor.keyboardOnScreen = null;
                            changed = true;
                        }
                    }
                    // The keyboard holds the real password: it is drawn masked.
                    GUIControlContent shown = content;
                    if (secureText != null)
                    {
                        s_MaskedContent.text = new string(maskChar, content.text.Length);
                        shown = s_MaskedContent;
                    }
                    style.Draw(position, shown, id, false);
                    break;
            }
        }

        private static void CutToLength(GUIControlContent content, int maxLength)
        {
            if (maxLength >= 0 && content.text.Length > maxLength)
                content.text = content.text.Substring(0, maxLength);
        }
    }
}
