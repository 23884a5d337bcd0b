namespace ZorvoEngine
{
    // The engine's consent dialog for the camera and the microphone: a modal
    // window the engine makes while a request is open and sends the GUI
    // events to alone. Its buttons answer the request.
    public sealed class UserAuthorizationDialog : MonoBehaviour
    {
        private const int kWidth = 385;
        private const int kHeight = 155;
        private const string kIconName = "WarningSign.psd";

        public Texture dialogIcon;
        public Rect windowRect;

        private GUISkin m_Skin;

        private void Start()
        {
            dialogIcon = Resources.GetBuiltinResource(typeof(Texture2D), kIconName) as Texture2D;
            if (Screen.width < kWidth || Screen.height < kHeight)
            {
                Debug.LogError("The screen is too small to show the camera and microphone authorization dialog: " +
                               "the request is denied.");
                Application.ReplyToUserAuthorizationRequest(false);
            }
            windowRect = new Rect(Screen.width / 2 - 192, Screen.height / 2 - 77, kWidth, kHeight);
        }

        private void OnGUI()
        {
            GUISkin previous = GUI.skin;
            if (m_Skin == null)
                m_Skin = MakeSkin(previous);
            GUI.skin = m_Skin;
            windowRect = GUI.Window(0, windowRect, DrawWindow, "Authorization request");
            GUI.skin = previous;
        }

        private void DrawWindow(int windowId)
        {
            GUIAutoLayout.FlexibleSpace();
            GUI.color = new Color(0.9f, 0.9f, 0.9f, 0.7f);
            GUIAutoLayout.BeginRow("box");
            GUIAutoLayout.FlexibleSpace();
            GUIAutoLayout.BeginColumn();
            GUIAutoLayout.FlexibleSpace();
            GUIAutoLayout.Label(dialogIcon);
            GUIAutoLayout.FlexibleSpace();
            GUIAutoLayout.EndColumn();
            GUIAutoLayout.FlexibleSpace();
            GUIAutoLayout.BeginColumn();
            GUIAutoLayout.FlexibleSpace();
            GUIAutoLayout.Label(RequestMessage(Application.GetUserAuthorizationRequestMode()));
            GUIAutoLayout.FlexibleSpace();
            GUIAutoLayout.EndColumn();
            GUIAutoLayout.FlexibleSpace();
            GUIAutoLayout.EndRow();
            GUIAutoLayout.FlexibleSpace();
            GUI.color = Color.white;

            GUIAutoLayout.BeginRow();
            bool deny = GUIAutoLayout.Button("Deny");
            GUIAutoLayout.FlexibleSpace();
            bool alwaysAllow = GUIAutoLayout.Button("Always Allow");
            GUIAutoLayout.Space(5);
            bool allow = GUIAutoLayout.Button("Allow");
            GUIAutoLayout.EndRow();
            GUIAutoLayout.FlexibleSpace();

            if (deny)
                Application.ReplyToUserAuthorizationRequest(false);
            else if (alwaysAllow)
                Application.ReplyToUserAuthorizationRequest(true, true);
            else if (allow)
                Application.ReplyToUserAuthorizationRequest(true);
        }

        private static string RequestMessage(UserAuthorization mode)
        {
            switch ((int)mode)
            {
                case 1:
                    return "The application asks to use\nyour camera.";
                case 2:
                    return "The application asks to use\nyour microphone.";
                default:
                    return "The application asks to use\nyour camera and microphone.";
            }
        }

        // The built-in skin's styles with the dialog's own backgrounds, light
        // text and offsets.
        private static GUISkin MakeSkin(GUISkin builtin)
        {
            GUISkin skin = (GUISkin)ScriptableObject.CreateInstance("GUISkin");
            if (skin == null)
                return builtin;
            // Without a current skin, from the new skin's own plain styles.
            if (builtin == null)
                builtin = skin;
            Color light = new Color(0.9f, 0.9f, 0.9f, 1f);
            skin.font = builtin.font;
            skin.label = Styled(builtin.label, null, null, light, null, null);
            skin.box = Styled(builtin.box, "GameSkin/box.png", null, Color.white, new RectEdges(6, 6, 4, 4),
                              new RectEdges(4, 4, 4, 4));
            skin.button = Styled(builtin.button, "GameSkin/button.png", "GameSkin/button active.png", light,
                                 new RectEdges(6, 6, 4, 4), new RectEdges(8, 8, 4, 4));
            skin.window = Styled(builtin.window, "GameSkin/window.png", "GameSkin/window on.png", light,
                                 new RectEdges(8, 8, 18, 8), new RectEdges(8, 8, 20, 5));
            skin.window.contentOffset = new Vector2(0, -18);
            return skin;
        }

        private static GUIStyle Styled(GUIStyle from, string background, string activeBackground, Color textColor,
                                       RectEdges border, RectEdges padding)
        {
            GUIStyle style = new GUIStyle(from);
            if (background != null)
                style.normal.background = BuiltinTexture(background);
            if (activeBackground != null)
                style.active.background = style.onNormal.background = BuiltinTexture(activeBackground);
            style.normal.textColor = style.active.textColor = style.onNormal.textColor = textColor;
            if (border != null)
                style.border = border;
            if (padding != null)
                style.padding = padding;
            return style;
        }

        private static Texture2D BuiltinTexture(string name)
        {
            return Resources.GetBuiltinResource(typeof(Texture2D), name) as Texture2D;
        }
    }
}
