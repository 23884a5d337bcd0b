namespace ZorvoEngine
{
    // What a control shows: a text, an image and a tooltip.
    public class GUIControlContent
    {
        private string m_Text = "";
        private Texture m_Image;
        private string m_Tooltip = "";

        public static readonly GUIControlContent emptyContent = new GUIControlContent("");

        // Overwritten by the next call of the same Temp overload: never kept.
        private static readonly GUIControlContent s_Text = new GUIControlContent();
        private static readonly GUIControlContent s_Image = new GUIControlContent();
        private static readonly GUIControlContent s_TextImage = new GUIControlContent();

        public GUIControlContent() { }
        public GUIControlContent(string text) { m_Text = text; }
        public GUIControlContent(Texture image) { m_Image = image; }
        public GUIControlContent(string text, Texture image) { m_Text = text; m_Image = image; }
        public GUIControlContent(string text, string tooltip) { m_Text = text; m_Tooltip = tooltip; }
        public GUIControlContent(Texture image, string tooltip) { m_Image = image; m_Tooltip = tooltip; }
        public GUIControlContent(string text, Texture image, string tooltip) { m_Text = text; m_Image = image; m_Tooltip = tooltip; }

        public GUIControlContent(GUIControlContent src)
        {
            m_Text = src.m_Text;
            m_Image = src.m_Image;
            m_Tooltip = src.m_Tooltip;
        }

        public string text { get { return m_Text; } set { m_Text = value; } }
        public Texture image { get { return m_Image; } set { m_Image = value; } }
        public string tooltip { get { return m_Tooltip; } set { m_Tooltip = value; } }

        // Stable for equal texts; the controls make control IDs from it.
        public int hash
        {
            get { return string.IsNullOrEmpty(m_Text) ? 0 : m_Text.GetHashCode() * 37; }
        }

        public static GUIControlContent Temp(string text)
        {
            s_Text.m_Text = text;
            return s_Text;
        }

        public static GUIControlContent Temp(Texture image)
        {
            s_Image.m_Image = image;
            return s_Image;
        }

        public static GUIControlContent Temp(string text, Texture image)
        {
            s_TextImage.m_Text = text;
            s_TextImage.m_Image = image;
            return s_TextImage;
        }

        public static GUIControlContent[] Temp(string[] texts)
        {
            GUIControlContent[] contents = new GUIControlContent[texts.Length];
            for (int i = 0; i < texts.Length; ++i)
                contents[i] = new GUIControlContent(texts[i]);
            return contents;
        }

        public static GUIControlContent[] Temp(Texture[] images)
        {
            GUIControlContent[] contents = new GUIControlContent[images.Length];
            for (int i = 0; i < images.Length; ++i)
                contents[i] = new GUIControlContent(images[i]);
            return contents;
        }
    }
}
