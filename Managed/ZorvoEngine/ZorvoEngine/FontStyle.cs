namespace ZorvoEngine
{
    // Style a dynamic font is drawn in; other fonts draw every style as Normal.
    public enum FontStyle
    {
        Normal = 0,
        Bold = 1,
        Italic = 2,
        BoldAndItalic = 3
    }
}
