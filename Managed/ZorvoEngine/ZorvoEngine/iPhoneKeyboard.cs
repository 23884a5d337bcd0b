namespace ZorvoEngine
{
    // The older name of TouchScreenKeyboard: every request and member goes to
    // a TouchScreenKeyboard of its own, so both names drive the one keyboard.
    public sealed class iPhoneKeyboard
    {
        private readonly TouchScreenKeyboard keyboard;

        private iPhoneKeyboard(TouchScreenKeyboard keyboard)
        {
            this.keyboard = keyboard;
        }

        public iPhoneKeyboard(string text, TouchScreenKeyboardLayout keyboardType, bool autocorrection,
            bool multiline, bool secure, bool alert, string textPlaceholder)
            : this(new TouchScreenKeyboard(text, keyboardType, autocorrection, multiline, secure, alert, textPlaceholder))
        {
        }

        public static iPhoneKeyboard Create(string text, TouchScreenKeyboardLayout keyboardType, bool autocorrection,
            bool multiline, bool secure, bool alert, string textPlaceholder)
        {
            return new iPhoneKeyboard(text, keyboardType, autocorrection, multiline, secure, alert, textPlaceholder);
        }

        // The shorter forms take the newer class's defaults.
        public static iPhoneKeyboard Create(string text, TouchScreenKeyboardLayout keyboardType, bool autocorrection,
            bool multiline, bool secure, bool alert)
        {
            return new iPhoneKeyboard(TouchScreenKeyboard.Create(text, keyboardType, autocorrection, multiline, secure, alert));
        }

        public static iPhoneKeyboard Create(string text, TouchScreenKeyboardLayout keyboardType, bool autocorrection,
            bool multiline, bool secure)
        {
            return new iPhoneKeyboard(TouchScreenKeyboard.Create(text, keyboardType, autocorrection, multiline, secure));
        }

        public static iPhoneKeyboard Create(string text, TouchScreenKeyboardLayout keyboardType, bool autocorrection,
            bool multiline)
        {
            return new iPhoneKeyboard(TouchScreenKeyboard.Create(text, keyboardType, autocorrection, multiline));
        }

        public static iPhoneKeyboard Create(string text, TouchScreenKeyboardLayout keyboardType, bool autocorrection)
        {
            return new iPhoneKeyboard(TouchScreenKeyboard.Create(text, keyboardType, autocorrection));
        }

        public static iPhoneKeyboard Create(string text, TouchScreenKeyboardLayout keyboardType)
        {
            return new iPhoneKeyboard(TouchScreenKeyboard.Create(text, keyboardType));
        }

        public static iPhoneKeyboard Create(string text)
        {
            return new iPhoneKeyboard(TouchScreenKeyboard.Create(text));
        }

        public string text
        {
            get { return keyboard.text; }
            set { keyboard.text = value; }
        }

        public bool active
        {
            get { return keyboard.active; }
            set { keyboard.active = value; }
        }

        public bool done
        {
            get { return keyboard.done; }
        }

        public static bool visible
        {
            get { return TouchScreenKeyboard.visible; }
        }

        public static Rect area
        {
            get { return TouchScreenKeyboard.area; }
        }

        public static bool hideInput
        {
            get { return TouchScreenKeyboard.hideInput; }
            set { TouchScreenKeyboard.hideInput = value; }
        }

        public static bool autorotateToPortrait
        {
            get { return TouchScreenKeyboard.autorotateToPortrait; }
            set { TouchScreenKeyboard.autorotateToPortrait = value; }
        }

        public static bool autorotateToPortraitUpsideDown
        {
            get { return TouchScreenKeyboard.autorotateToPortraitUpsideDown; }
            set { TouchScreenKeyboard.autorotateToPortraitUpsideDown = value; }
        }

        public static bool autorotateToLandscapeLeft
        {
            get { return TouchScreenKeyboard.autorotateToLandscapeLeft; }
            set { TouchScreenKeyboard.autorotateToLandscapeLeft = value; }
        }

        public static bool autorotateToLandscapeRight
        {
            get { return TouchScreenKeyboard.autorotateToLandscapeRight; }
            set { TouchScreenKeyboard.autorotateToLandscapeRight = value; }
        }
    }
}
